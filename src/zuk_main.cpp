#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/UMultEmp.h"
#include "platform/db/Engine.h"
#include "platform/db/ShutdownSignals.h"
#include "platform/os/QuitSignals.h"
#include "platform/ui/Application.h"
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Ends last: the engine stops after everything that holds an attachment is gone.
    db::EngineShutdown engine;
    QElapsedTimer inicio;
    inicio.start();
    // The command line first: argument 1 is a database path, argument 2 the text preset in the password box.
    data::TerminalContext &c = data::ctx();
    if (argc > 1 && argv[1][0] != '\0')
        c.vParametro1 = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && argv[2][0] != '\0')
        c.vParametro2 = QString::fromLocal8Bit(argv[2]);

    ui::Application app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZUK"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZUK"));
    data::installExceptionHandler();

    // SIGTERM, Ctrl-C and a closed terminal end ZUK as closing its windows does, through the event loop, with
    // the attachment kept until the end (the database client would otherwise drop it under the program).
    // In place before the first attachment, so a signal during the connection is not lost, and installed
    // again after it, so these handlers are the ones in place.
    bool quitRequested = false;
    const auto quit = [&quitRequested](int signal) {
        if (!quitRequested)
            data::appendLog(QStringLiteral("ZUK encerrado pelo sinal %1").arg(signal));
        quitRequested = true;
        QApplication::closeAllWindows();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    };
    os::installQuitSignals(quit);
    db::keepAttachmentsOnSignals([](int signal) { os::requestQuit(signal); });

    // The data module connects as it is created (offering the multi-company picker when the register
    // exists and no path was given); then the main window, whose first show runs the start-up.
    data::DataModuleOptions options;
    options.picker = data::escolherEmpresa;
    data::TDM_NEW dm(std::move(options));
    os::installQuitSignals(quit);
    data::appendLog(QStringLiteral("ZUK iniciado, processo %1").arg(QCoreApplication::applicationPid()));

    app::TFormPrincipal FormPrincipal;
    FormPrincipal.show();
    if (FormPrincipal.startupAborted())
        return 1;
    if (quitRequested)
        return 0;

    // TROB_EXIT_WHEN_SHOWN=1: once the main window is shown with its start-up done (the password panel
    // waiting), print "ZUK shown after <ms> ms" (since main began) on stdout and end: the start-up benchmark
    // (bench_startup) times the start to this line.
    if (qEnvironmentVariableIsSet("TROB_EXIT_WHEN_SHOWN")) {
        QCoreApplication::processEvents();
        std::printf("ZUK shown after %lld ms\n", static_cast<long long>(inicio.elapsed()));
        std::fflush(stdout);
        return 0;
    }

    // TROB_SCREENSHOT=<file.png>: a picture of the main window once it has settled, then the program ends
    // (checks of an installation or the demo without a person at the screen).
    const QString screenshot = qEnvironmentVariable("TROB_SCREENSHOT");
    if (!screenshot.isEmpty())
        QTimer::singleShot(1500, &FormPrincipal, [&] {
            const bool ok = FormPrincipal.grab().save(screenshot);
            QCoreApplication::exit(ok ? 0 : 1);
        });
    return app.exec();
}
