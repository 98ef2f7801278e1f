#include "app/ClockCheck.h"
#include "app/TFormPrincipal.h"
#include "app/ZukSettings.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Clock.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace app
{

ClockDecision decideClock(const QDateTime &now, const QString &answer)
{
    ClockDecision d;
    const QString texto = answer.trimmed();
    if (texto.isEmpty())
        return d;
    const auto server = text::parseDateTime(texto);
    if (!server || !(now < *server))
        return d;
    d.setClock = true;
    d.server = *server;
    const QString local = text::formatDateTime(now);
    if (texto.left(10) != local.left(10)) {
        d.showMessage = true;
        d.message = QStringLiteral("ATENÇÃO: Data e/ou Hora do computador errada, VERIFIQUE!\r\rServidor ON-LINE:  ") +
                    texto + QStringLiteral("\r") + QStringLiteral("Seu Computador:    ") + local;
    }
    return d;
}

void ClockCheck::run()
{
    try {
        const TimeServiceSettings s = timeServiceSettings();
        if (s.url.isEmpty())
            return;
        net::Request request;
        request.url = timeServiceRequestUrl(s.url);
        request.caFile = s.caFile;
        request.timeoutMs = s.timeoutMs;
        request.connectTimeoutMs = s.timeoutMs;
        net::HttpClient client;
        const net::Response r = client.send(request);
        // An unverified answer could come from anybody on the way: it never sets the clock.
        if (!r.isSuccess() || !r.verified)
            return;
        const ClockDecision d = decideClock(os::Clock::now(), QString::fromUtf8(r.body));
        if (!d.setClock)
            return;
        if (d.showMessage)
            ui::showMessage(d.message);
        const os::SetClockResult set = os::setSystemClock(d.server);
        if (!set.ok) {
            data::appendLog(data::logLine(QStringLiteral("Sincronizar_Data_Hora"), set.error, os::Clock::now()));
            if (data::DM_NEW)
                data::DM_NEW->LogError(QStringLiteral("Sincronizar_Data_Hora"), set.error);
            ui::messageBox(QStringLiteral("Não foi possível acertar a data e a hora do computador (") + set.error +
                               QStringLiteral(").\rServidor ON-LINE:  ") + text::formatDateTime(d.server) +
                               QStringLiteral("\rAcerte a data e a hora do computador, VERIFIQUE!"),
                           QStringLiteral("::: Aviso :::"), ui::MbOk | ui::MbIconWarning);
        }
    } catch (...) {
        // The check never stops the start-up.
    }
}

} // namespace app
