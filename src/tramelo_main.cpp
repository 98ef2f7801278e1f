// Tramelo: syncs the shop's data with the sales-force web services and imports their orders.
#include "common/ufrmStatus.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/ui/Application.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TFrPrincipal.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"

int main(int argc, char *argv[])
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramelo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tramelo"));

    const salesforce::TramSettings settings = salesforce::TramSettings::load(os::programIni(QStringLiteral("tramelo")));
    salesforce::Log log(salesforce::Log::caminhoPadrao(), [] { return os::Clock::now(); });
    // Tramelo runs unattended: an error that escapes a handler goes to the screen log and the log file,
    // never to a box that waits for a click.
    ui::Application::setExceptionHandler([&log](const std::exception_ptr &error, QObject *) {
        log.except(ui::Application::describe(error));
    });

    // Without a database the program does not reach the window (the message has been shown).
    salesforce::TDM dm(settings, log);
    if (!dm.DataModuleCreate(QApplication::arguments().mid(1)))
        return 1;
    salesforce::WebTransport web(settings, log);

    salesforce::TFrPrincipal FrPrincipal(dm, web, log, settings);
    common::TfrmStatus::ensure();
    common::setStatusAnchor(&FrPrincipal);
    FrPrincipal.show();
    FrPrincipal.iniciarTimers();
    const int rc = QApplication::exec();
    common::setStatusAnchor(nullptr);
    return rc;
}
