// Where the data module finds the workstation: folders, clock, database credentials, name and address.
#include "platform/os/Workstation.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"

namespace data
{

QString TDM_NEW::programDir() const
{
    return options_.programDir.isEmpty() ? os::programDir() : options_.programDir;
}

QString TDM_NEW::confIniPath() const
{
    return options_.confIni.isEmpty() ? os::confIni() : options_.confIni;
}

QDateTime TDM_NEW::now() const
{
    return os::Clock::now();
}

db::ConnectParams TDM_NEW::connectionParams(const QString &caminho) const
{
    db::ConnectParams p;
    p.path = caminho;
    // The credentials are settings of the installation: Firebird's ISC_USER / ISC_PASSWORD, else the
    // program's own INI file (readable by the program's user only). Never logged.
    if (qEnvironmentVariableIsEmpty("ISC_USER") || qEnvironmentVariableIsEmpty("ISC_PASSWORD")) {
        const ini::IniFile own(os::programIni(QStringLiteral("ZUK")));
        if (qEnvironmentVariableIsEmpty("ISC_USER"))
            p.user = own.readString(u"BANCO", u"USUARIO");
        if (qEnvironmentVariableIsEmpty("ISC_PASSWORD"))
            p.password = own.readString(u"BANCO", u"SENHA");
    }
    return p;
}

QString TDM_NEW::retornaIP()
{
    return os::ipAddress();
}

QString TDM_NEW::GetComputer_Name()
{
    return os::computerName();
}

} // namespace data
