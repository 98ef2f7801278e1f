#pragma once
// Client of the public PIX API (immediate charges, "cob") of a payment provider.
//
// OAuth2 client credentials at the provider's token address, mutual TLS with the shop's certificate (PEM
// key and certificate, or a PKCS#12 file with its password), charges created with a txid the client
// chooses (PUT /cob/{txid}), queried (GET) and cancelled (PATCH with status
// REMOVIDA_PELO_USUARIO_RECEBEDOR). A 401 answer renews the token once and repeats the call.
//
// Synchronous and not thread-safe: the windows run it on a worker thread (PixWorker), one call at a time.

#include "platform/net/HttpClient.h"
#include "platform/text/Money.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace pix
{

enum class CobStatus { Nenhum = 0, Ativa = 1, Concluida = 2, RemovidaPeloUsuarioRecebedor = 3, RemovidaPeloPsp = 4 };
CobStatus statusFromText(const QString &text);
QString statusText(CobStatus status);

// A problem answer (RFC 7807) of the provider.
struct Problem {
    QString type;
    QString title;
    QString detail;
    int status = 0;
    QByteArray json; // the answer as received (or built from the fields when it was no JSON)
};

struct PixRecebido {
    QString endToEndId;
    QString valor;
    QString horario;
};

struct Cob {
    QString txid;
    int revisao = 0;
    CobStatus status = CobStatus::Nenhum;
    QString pixCopiaECola;
    QString location;
    QString valorOriginal;
    QString chave;
    QList<PixRecebido> pix;
};

struct CobRequest {
    QString chave;
    int expiracao = 3600;
    QString devedorNome;
    QString devedorDocumento; // digits only: 11 or fewer digits go as CPF, more as CNPJ
    text::Money valor;
    QString solicitacaoPagador;
};

struct CallResult {
    enum class Kind {
        Ok,      // the provider answered with the charge
        Refused, // the provider answered with a problem
        Failed,  // no usable answer (network, TLS, time-out, token)
    };
    Kind kind = Kind::Failed;
    Cob cob;
    Problem problem;
    QString error;   // Failed: what went wrong, in Portuguese, without secrets
    QString detalhe; // Failed: the system's own words, for the log (empty when `error` says it all)
    bool ok() const { return kind == Kind::Ok; }
};

// How the token request carries the client's credentials.
enum class TokenAuth {
    BasicHeader,  // Authorization: Basic base64(client_id:client_secret)
    ClientIdForm, // client_id in the form body, no secret (the certificate identifies the client)
};

struct ClientSettings {
    QString tokenUrl;
    QString apiBase; // "https://host[:port]/path" without the final "/"; "/cob/<txid>" is added
    TokenAuth tokenAuth = TokenAuth::BasicHeader;
    QString scope; // empty: no scope parameter
    QString clientId;
    QByteArray clientSecret;
    QByteArray devAppKey; // sent as the query parameter "gw-dev-app-key" when not empty
    // Mutual TLS: PEM files, or a PKCS#12 file and its password.
    QString certFile;
    QString keyFile;
    QString pfxFile;
    QByteArray pfxPassword;
    QString caFile; // an extra trusted CA (private or test provider)
    QString proxy;  // "host:port"
    QByteArray proxyUserPassword;
    int timeoutMs = 30000;
    QString logFile; // request log; empty: none
    int logLevel = 0;
};

// The access token with its expiry; the client reads it before asking for a token and writes it after.
struct TokenHooks {
    std::function<void(QByteArray *token, QDateTime *validade)> read;
    std::function<void(const QByteArray &token, const QDateTime &validade)> write;
};

// A random txid of 32 letters and digits (the API allows 26 to 35).
QString newTxid();
// "123.45": the API's amount text.
QString apiAmount(text::Money value);
// The request log's form of a text: Authorization headers, access_token and client_secret values blanked.
QByteArray redactForLog(const QByteArray &text);
// The problem as one JSON text (the window shows it on a refused creation).
QString ProblemaComoTexto(const Problem &problem);

class PixClient
{
public:
    explicit PixClient(ClientSettings settings);
    ~PixClient();

    void setTokenHooks(TokenHooks hooks) { hooks_ = std::move(hooks); }
    // The clock the token's validity is judged by (tests).
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

    CallResult criarCobranca(const QString &txid, const CobRequest &request);
    CallResult consultarCobranca(const QString &txid);
    CallResult cancelarCobranca(const QString &txid);

    int tokenRequests() const { return tokenRequests_; }

private:
    CallResult call(net::Method method, const QString &txid, const QByteArray &body);
    bool ensureToken(bool renew, QString *error);
    net::Request baseRequest() const;
    void log(const QString &line) const;

    ClientSettings s_;
    TokenHooks hooks_;
    std::function<QDateTime()> now_;
    std::unique_ptr<net::HttpClient> http_;
    QByteArray token_;
    QDateTime validade_;
    int tokenRequests_ = 0;
    QString falhaToken_; // the system's words of the last failed token request, for the log
};

} // namespace pix
