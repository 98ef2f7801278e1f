#pragma once
#include "platform/net/HttpClient.h"
#include "salesforce/JsonText.h"
#include "salesforce/Log.h"
#include "salesforce/TramSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace salesforce
{

// The last REST exchange, kept until the next request (the response component of the data module).
struct RestResponse {
    QString url;         // full request address
    QString metodo;      // "GET" or "POST"
    QString requestBody; // the JSON sent
    int StatusCode = 0;  // 0: no answer
    QString StatusText;
    QString Content;  // raw content, decoded as UTF-8
    QString JSONText; // formatted JSON text, for display (the raw content when it is not JSON)
    QString ContentType;
    QString ErrorMessage; // empty when the exchange succeeded
    net::HeaderList Headers;
    std::optional<Json> json; // the parsed content, when it is JSON
};

// True when `url` has the scheme, host and port of `base` (default ports filled in): only such requests
// may carry the bearer token.
bool mesmaOrigem(const QString &url, const QString &base);
// True when `url` goes to one of the configured services (REST or order API): the requests that carry
// the bearer token.
bool paraServicoConfigurado(const QString &url, const TramSettings &settings);

// What the window shows of an exchange outside the automatic cycle. Each hook is optional.
struct TransportMemos {
    std::function<void(const QString &)> memo4;       // request body, before sending
    std::function<void(const QString &)> memo1;       // JSON sent
    std::function<void(const QString &)> memo2;       // request address and response details
    std::function<void(const QString &)> memoPedido;  // formatted reply (the window decides when)
    std::function<void(const QString &)> memoRetorno; // formatted reply, then raw content
};

// Tramelo's web transport: the plain GET of the PHP API and of the company look-up (`GetInfor`) and the
// REST requests with the bearer token (`enviaAPI`). Every call is HTTPS with the server certificate and
// host name verified; every value placed in a path or a query is percent-encoded by the URL builders.
class WebTransport
{
public:
    WebTransport(const TramSettings &settings, Log &log);

    // URL builders. `segments` are path segments after "/api/"; query values are percent-encoded.
    QString restUrl(const QStringList &segments) const;
    QString phpUrl(const QString &script, const net::QueryItems &query) const;

    // Body of a successful GET (status 100 or 200), else empty. No request at all when the probe fails.
    // Only GET is made; `data` and `method` are accepted for the callers' signature and ignored.
    QString GetInfor(const QString &url, const QString &data = {}, const QString &method = {});
    // True when the last GetInfor got no usable answer (no connection, probe down, time-out, TLS, a 4xx
    // or 5xx status): the service could not be asked, which is not the same as an empty answer.
    bool ultimoGetFalhou() const { return ultimoGetFalhou_; }

    // GET or POST with the JSON body. The bearer token goes only to the configured services (REST and
    // order API: same scheme, host and port), and a request carrying it never follows a redirect; any
    // other address is called without it. Returns true when a verified answer arrived with a status
    // below 400; anything else (no answer, 4xx, 5xx) is a failure logged " Except: " + text, to be tried
    // again next cycle, never data. The exchange stays in RESTResponse1_POST.
    bool enviaAPI(const QString &url, const QString &json, const QString &metodo);
    const RestResponse &RESTResponse1_POST() const { return response_; }

    // A new cycle: the HTTPS client of the previous one (its connection and trust store) is dropped, so
    // the cycle's requests share one fresh client and changed certificates are read again.
    void novoCiclo();

    // True when a connection to the probe address can be opened (no probe set: true).
    bool VerificaConexao() const;

    // The automatic cycle is running: no diagnostic memos are touched.
    void setAutomatico(bool on) { automatico_ = on; }
    bool automatico() const { return automatico_; }
    void setMemos(TransportMemos memos) { memos_ = std::move(memos); }

    // The user agent and Accept header of the plain GET.
    static const QByteArray userAgent;
    static const QByteArray accept;

private:
    void showExchange();
    net::HttpClient &client();

    const TramSettings &settings_;
    Log &log_;
    bool automatico_ = false;
    TransportMemos memos_;
    RestResponse response_;
    // One client for all requests of a cycle (both services): its connections and trusted certificates
    // are reused; every request still sets all its options.
    std::unique_ptr<net::HttpClient> client_;
    bool ultimoGetFalhou_ = false;
};

} // namespace salesforce
