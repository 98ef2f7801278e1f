// Tramelo: syncs the shop's data with the sales-force web services and imports their orders.
#include "common/ufrmStatus.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/ui/Application.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"

int main(int argc, char *argv[])
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tramelo"));

    const salesforce::TramSettings settings = salesforce::TramSettings::load(os::programIni(QStringLiteral("tramelo")));
    salesforce::Log log(salesforce::Log::caminhoPadrao(), [] { return os::Clock::now(); });
    // An error that escapes a handler is logged like the handlers' own errors; the program goes on.
    ui::Application::setExceptionHandler([&log](const std::exception_ptr &error, QObject *) {
        log.except(ui::Application::describe(error));
    });

    salesforce::TDM dm(settings, log);
    if (!dm.DataModuleCreate(QApplication::arguments().mid(1)))
        return 1; // the message has been shown
    common::TfrmStatus::ensure();

    // The main window and its five-minute cycle are not part of this build yet: end here.
    return 0;
}
