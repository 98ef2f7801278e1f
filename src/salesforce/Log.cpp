#include "salesforce/Log.h"

#include "platform/os/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace salesforce
{

Log::Log(QString filePath, Clock clock) : filePath_(std::move(filePath)), clock_(std::move(clock)) {}

QDateTime Log::agora() const
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

QString Log::dataHora() const
{
    return agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void Log::doSaveLog(const QString &message) noexcept
{
    try {
        if (filePath_.isEmpty() || !QFileInfo(QFileInfo(filePath_).absolutePath()).isDir())
            return; // the folder is the operator's choice: no folder, no log
        QFile f(filePath_);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        f.write((dataHora() + QStringLiteral(" : ") + message + QStringLiteral("\r\n")).toUtf8());
    } catch (...) {
        // Logging never takes the caller down.
    }
}

void Log::tela(const QString &line)
{
    if (tela_)
        tela_(line);
}

void Log::progresso(const QString &message)
{
    if (habilitarLog_)
        doSaveLog(message);
}

void Log::except(const QString &errorText)
{
    const QString line = QStringLiteral(" Except: ") + errorText;
    doSaveLog(line); // the file first: it must not depend on the window
    tela(line);
}

bool Log::guard(const std::function<void()> &handler) noexcept
{
    QString error;
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("erro desconhecido");
    }
    try {
        except(error);
    } catch (...) {
        // The screen log itself failed: the file line is already written or impossible.
    }
    return false;
}

QString Log::caminhoPadrao()
{
    return QDir(os::logsDir()).filePath(QStringLiteral("fvenda.log"));
}

} // namespace salesforce
