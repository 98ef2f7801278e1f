#include "app/ZukSettings.h"
#include "platform/ini/IniFile.h"
#include "platform/os/ArquivoSecreto.h"
#include "platform/os/Paths.h"

namespace app
{

TimeServiceSettings timeServiceSettings()
{
    const ini::IniFile own(os::programIni(QStringLiteral("ZUK")));
    TimeServiceSettings s;
    s.url = own.readString(u"RELOGIO", u"URL").trimmed();
    s.caFile = own.readString(u"RELOGIO", u"CA").trimmed();
    s.timeoutMs = own.readInteger(u"RELOGIO", u"TIMEOUT_MS", s.timeoutMs);
    return s;
}

QString avisoPermissaoZukIni()
{
    const QString arquivo = os::programIni(QStringLiteral("ZUK"));
    if (ini::IniFile(arquivo).readString(u"BANCO", u"SENHA").isEmpty())
        return {};
    return os::avisoArquivoSecreto(arquivo);
}

QString timeServiceRequestUrl(const QString &base)
{
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + QStringLiteral("/update/api/api.php?funcao=get_datetime");
}

} // namespace app
