// Tramelo: syncs the shop's data with the sales-force web services and imports their orders.
#include "common/ufrmStatus.h"
#include "platform/db/Engine.h"
#include "platform/db/ShutdownSignals.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/os/QuitSignals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "salesforce/InstanciaUnica.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TFrPrincipal.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Ends last: the engine stops after everything that holds an attachment is gone.
    db::EngineShutdown engine;
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramelo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tramelo"));

    const salesforce::TramSettings settings = salesforce::TramSettings::load(os::programIni(QStringLiteral("tramelo")));
    salesforce::Log log(salesforce::Log::caminhoPadrao(), [] { return os::Clock::now(); });
    // Tramelo runs unattended: an error that escapes a handler goes to the screen log and the log file,
    // never to a box that waits for a click.
    ui::Application::setExceptionHandler(
        [&log](const std::exception_ptr &error, QObject *) { log.except(ui::Application::describe(error)); });

    // Without a screen (run as a service, QT_QPA_PLATFORM=offscreen) nobody could answer a box, not even at the
    // start: what it would say goes to the log file and to the console (the service's journal), and a start
    // that fails ends the program, so that the service manager starts it again.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        ui::setUnattended([&log](const QString &texto) {
            log.except(texto);
            std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        });

    // Ctrl-C and SIGTERM end Tramelo through the event loop: the current step finishes, the window closes,
    // the attachment is detached. In place from the start, so a signal during the connection is not lost
    // (the database library's own handler would close the attachment and leave the program running on a
    // dead connection).
    const auto quit = [&log](int sinal) {
        const QString linha = QStringLiteral("Tramelo encerrado pelo sinal %1").arg(sinal);
        log.tela(log.dataHora() + QStringLiteral(" ") + linha);
        log.doSaveLog(linha);
        QApplication::quit();
    };
    os::installQuitSignals(quit);
    db::keepAttachmentsOnSignals([](int sinal) { os::requestQuit(sinal); });

    // Two Tramelos on one database would import and export side by side: the second one stops here,
    // saying so on its console and in the log file (nobody may be at the screen to read a box).
    const QStringList argumentos = QApplication::arguments().mid(1);
    salesforce::InstanciaUnica instancia(salesforce::TDM::caminhoBanco(argumentos));
    if (!instancia.adquirir()) {
        log.doSaveLog(QStringLiteral(" Except: ") + instancia.motivo());
        std::fprintf(stderr, "%s\n", instancia.motivo().toLocal8Bit().constData());
        return 3;
    }

    // Without a database the program does not reach the window (the message has been shown).
    salesforce::TDM dm(settings, log);
    if (!dm.DataModuleCreate(argumentos))
        return 1;
    salesforce::WebTransport web(settings, log);

    salesforce::TFrPrincipal FrPrincipal(dm, web, log, settings);
    // A settings file with the token that others can read: said in the log and on the screen log.
    if (!settings.avisoPermissao.isEmpty()) {
        log.doSaveLog(settings.avisoPermissao);
        log.tela(log.dataHora() + QStringLiteral(" ") + settings.avisoPermissao);
    }
    common::TfrmStatus::ensure();
    common::setStatusAnchor(&FrPrincipal);

    // Installed again after the first attachment, so these handlers are the ones in place.
    os::installQuitSignals(quit);

    FrPrincipal.show();
    FrPrincipal.iniciarTimers();
    const int rc = QApplication::exec();
    common::setStatusAnchor(nullptr);
    return rc;
}
