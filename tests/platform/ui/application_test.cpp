#include "platform/ui/Application.h"
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>

// The test program already runs with a plain QApplication, and a process holds only one; so the
// Application is exercised in a child run of this same program, started with TROB_UI_APP_CHILD set.
// The child does its work before main() and exits, never reaching the tests.

namespace
{

int childScenario(const QByteArray &mode)
{
    static int argc = 1;
    static char name[] = "ui_app_child";
    static char *argv[] = {name, nullptr};
    ui::Application app(argc, argv);
    QStringList seen;
    if (mode == "handler") {
        ui::Application::setExceptionHandler([&](const std::exception_ptr &e, QObject *receiver) {
            seen << ui::Application::describe(e) + QStringLiteral("@") +
                        QString::fromLatin1(receiver ? receiver->metaObject()->className() : "null");
        });
    }
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("falha no clique"); });
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("falha no slot"); });
    QTimer::singleShot(0, &app, [&] { seen << QStringLiteral("continued"); });
    QTimer::singleShot(0, &app, [] { throw 42; });
    QTimer::singleShot(0, &app, [&] { button.click(); });
    QTimer::singleShot(0, &app, [&] {
        seen << QStringLiteral("end");
        app.quit();
    });
    const int rc = app.exec();
    std::printf("%s\n", seen.join(QLatin1Char('|')).toUtf8().constData());
    return rc;
}

int runChildIfAsked()
{
    const char *mode = std::getenv("TROB_UI_APP_CHILD");
    if (!mode)
        return 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int rc = childScenario(QByteArray(mode));
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(rc);
}

const int childRun = runChildIfAsked();

struct ChildResult {
    int exitCode = -1;
    QString out;
    QString err;
};

ChildResult runChild(const QString &mode)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TROB_UI_APP_CHILD"), mode);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(Application, ExceptionsInSlotsReachTheHandlerAndTheLoopGoesOn)
{
    (void)childRun;
    const ChildResult r = runChild(QStringLiteral("handler"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(),
              QStringLiteral("falha no slot@ui::Application|continued|unknown exception@ui::Application|"
                             "falha no clique@ui::Application|end"))
        << r.err.toStdString();
}

TEST(Application, WithoutHandlerExceptionsAreLoggedAndTheLoopGoesOn)
{
    const ChildResult r = runChild(QStringLiteral("plain"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("continued|end"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("falha no slot"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("unknown exception"))) << r.err.toStdString();
}

TEST(Application, DescribeNamesTheMessage)
{
    EXPECT_EQ(ui::Application::describe(std::make_exception_ptr(std::logic_error("x"))), QStringLiteral("x"));
    EXPECT_EQ(ui::Application::describe(std::make_exception_ptr(7)), QStringLiteral("unknown exception"));
    EXPECT_EQ(ui::Application::describe(nullptr), QString());
}
