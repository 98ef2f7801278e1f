#include "app/ShellHooks.h"
#include "data/DataModule.h"
#include <QCoreApplication>
#include <QTimer>

namespace app
{

ShellHooks &shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}

QString conftela(const QString &sigla)
{
    if (shellHooks().switchValue)
        return shellHooks().switchValue(sigla);
    return data::DM_NEW ? data::DM_NEW->VerParamConfTela(sigla) : QString();
}

void requestTerminate()
{
    if (shellHooks().terminate) {
        shellHooks().terminate();
        return;
    }
    // Queued: a request made before the message loop runs still takes effect once it does.
    if (QCoreApplication *a = QCoreApplication::instance())
        QTimer::singleShot(0, a, &QCoreApplication::quit);
}

} // namespace app
