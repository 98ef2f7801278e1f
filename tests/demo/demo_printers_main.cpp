// The demo's two printers on loopback, writing what ZUK prints into a folder as files a person can read.
//
//     demo_printers FOLDER INFO_FILE [RECEIPT_PORT]
//
// The receipt printer (on RECEIPT_PORT when free, default 9100, else a port the system chooses) appends each
// job to FOLDER/cupons.txt as text, its cuts and drawer pulses shown as "[CORTE]" and "[GAVETA]". The report
// printer (a port the system chooses) writes each job as FOLDER/relatorio-<date>-<time>.pdf. INFO_FILE gets
// the lines "cupom=TCP:127.0.0.1:<port>" and "relatorio=TCP:127.0.0.1:<port>", the ports' values for ZUK's
// settings. Runs until SIGINT or SIGTERM.
#include "platform/os/QuitSignals.h"
#include "support/PrinterTranscript.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <functional>

namespace
{

// A printer: every connection is one job, handed over whole when the sender closes it.
class Printer
{
public:
    Printer(quint16 preferred, std::function<void(const QByteArray &)> onJob) : onJob_(std::move(onJob))
    {
        if (!preferred || !server_.listen(QHostAddress::LocalHost, preferred))
            server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                auto *job = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, job] { *job += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, job] {
                    *job += s->readAll();
                    if (!job->isEmpty())
                        onJob_(*job);
                    delete job;
                    s->deleteLater();
                });
            }
        });
    }
    bool listening() const { return server_.isListening(); }
    QString port() const { return QStringLiteral("TCP:127.0.0.1:%1").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    std::function<void(const QByteArray &)> onJob_;
};

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void appendReceipt(const QString &folder, const QByteArray &job)
{
    QFile roll(folder + QStringLiteral("/cupons.txt"));
    if (!roll.open(QIODevice::WriteOnly | QIODevice::Append)) {
        report(QStringLiteral("impressora de cupom: %1: %2").arg(roll.fileName(), roll.errorString()));
        return;
    }
    roll.write((testsupport::printerJobText(job) + QLatin1Char('\n')).toUtf8());
    report(QStringLiteral("impressora de cupom: %1 bytes em %2").arg(job.size()).arg(roll.fileName()));
}

void writeReport(const QString &folder, const QByteArray &job)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder + QStringLiteral("/relatorio-%1.pdf").arg(stamp);
    for (int n = 2; QFile::exists(path); ++n)
        path = folder + QStringLiteral("/relatorio-%1-%2.pdf").arg(stamp).arg(n);
    QString error;
    if (testsupport::writePagesAsPdf(testsupport::transcribePrinterJob(job), path, &error))
        report(QStringLiteral("impressora de relatórios: %1 bytes em %2").arg(job.size()).arg(path));
    else
        report(QStringLiteral("impressora de relatórios: %1: %2").arg(path, error));
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts for the PDF files, no window: the platform that needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: demo_printers FOLDER INFO_FILE [RECEIPT_PORT]\n");
        return 2;
    }
    const QString folder = QDir(args.at(1)).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const quint16 preferred = args.size() > 3 ? quint16(args.at(3).toUInt()) : 9100;
    Printer receipts(preferred, [&](const QByteArray &job) { appendReceipt(folder, job); });
    Printer reports(0, [&](const QByteArray &job) { writeReport(folder, job); });
    if (!receipts.listening() || !reports.listening()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }

    QSaveFile info(args.at(2));
    if (!info.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    info.write(("cupom=" + receipts.port() + "\nrelatorio=" + reports.port() + "\n").toUtf8());
    if (!info.commit())
        return 1;
    report(QStringLiteral("impressora de cupom em %1, de relatórios em %2; impressões em %3")
               .arg(receipts.port(), reports.port(), folder));
    os::installQuitSignals([](int) { QCoreApplication::quit(); });
    return app.exec();
}
