#pragma once
// Settings of the installation that live in ZUK's own INI file in the program folder (ZUK.ini).
#include <QString>

namespace app
{

struct TimeServiceSettings {
    QString url;          // [RELOGIO] URL: base address of the time service, https only; empty: no clock check
    QString caFile;       // [RELOGIO] CA: extra trusted CA (PEM) of a service with a private certificate
    int timeoutMs = 2000; // [RELOGIO] TIMEOUT_MS: connect and answer, as the utility routine waits
};
TimeServiceSettings timeServiceSettings();

// The warning when ZUK.ini holds the database password ([BANCO] SENHA) and others can read it; empty
// otherwise.
QString avisoPermissaoZukIni();

// The request of the clock check: the base address + "/update/api/api.php?funcao=get_datetime".
QString timeServiceRequestUrl(const QString &base);

} // namespace app
