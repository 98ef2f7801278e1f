#include "salesforce/WebTransport.h"
#include "platform/os/QuitSignals.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace salesforce
{

const QByteArray WebTransport::userAgent = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";
const QByteArray WebTransport::accept = "application/json, text/plain; q=0.9, text/html;q=0.8,";

namespace
{

struct TransportError : std::runtime_error {
    explicit TransportError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

QString statusLine(const net::Response &r)
{
    return QStringLiteral("HTTP %1 %2").arg(r.status).arg(QString::fromUtf8(r.statusText)).trimmed();
}

int portaPadrao(const QUrl &u)
{
    return u.port(u.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? 80 : 443);
}

} // namespace

bool mesmaOrigem(const QString &url, const QString &base)
{
    const QUrl a(url.trimmed(), QUrl::StrictMode), b(base.trimmed(), QUrl::StrictMode);
    if (!a.isValid() || !b.isValid() || a.host().isEmpty() || b.host().isEmpty())
        return false;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portaPadrao(a) == portaPadrao(b);
}

bool paraServicoConfigurado(const QString &url, const TramSettings &settings)
{
    return (!settings.urlApiRest.isEmpty() && mesmaOrigem(url, settings.urlApiRest)) ||
           (!settings.urlApiPhp.isEmpty() && mesmaOrigem(url, settings.urlApiPhp));
}

WebTransport::WebTransport(const TramSettings &settings, Log &log) : settings_(settings), log_(log) {}

void WebTransport::novoCiclo()
{
    client_.reset();
}

net::HttpClient &WebTransport::client()
{
    if (!client_)
        client_ = std::make_unique<net::HttpClient>();
    return *client_;
}

QString WebTransport::restUrl(const QStringList &segments) const
{
    QStringList encoded;
    for (const QString &s : segments)
        encoded << net::percentEncode(s);
    return settings_.urlApiRest + QStringLiteral("/api/") + encoded.join(QLatin1Char('/'));
}

QString WebTransport::phpUrl(const QString &script, const net::QueryItems &query) const
{
    return net::appendQuery(settings_.urlApiPhp + QStringLiteral("/fvendas/api/") + net::percentEncode(script), query);
}

bool WebTransport::VerificaConexao() const
{
    if (settings_.urlTesteConexao.isEmpty())
        return true;
    try {
        const QUrl url(settings_.urlTesteConexao);
        if (!url.isValid() || url.host().isEmpty())
            return false;
        const int defaultPort = url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? 80 : 443;
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port(defaultPort)));
        // In short waits, so that a quit request is not kept waiting for the whole time-out.
        const QDeadlineTimer prazo(settings_.timeoutGetMs);
        bool up = false;
        while (!up && socket.state() != QAbstractSocket::UnconnectedState && !prazo.hasExpired() &&
               !os::quitRequested())
            up = socket.waitForConnected(int(std::min<qint64>(200, prazo.remainingTime())));
        socket.abort();
        return up;
    } catch (...) {
        return false;
    }
}

QString WebTransport::GetInfor(const QString &url, const QString &data, const QString &method)
{
    ultimoGetFalhou_ = true;
    if (!VerificaConexao())
        return {};
    try {
        net::Request rq;
        rq.method = net::Method::Get;
        rq.url = url;
        rq.connectTimeoutMs = settings_.timeoutGetMs;
        rq.timeoutMs = 2 * settings_.timeoutGetMs; // connect plus read
        rq.followRedirects = true;
        rq.maxRedirects = 35;
        rq.caFile = settings_.caFile;
        rq.setHeader("User-Agent", userAgent);
        rq.setHeader("Accept", accept);
        rq.setHeader("Content-Type", "application/json");
        const net::Response r = client().send(rq);
        if (r.hasError())
            throw TransportError(net::motivoFalha(r) + QStringLiteral(" [") + r.errorText + QLatin1Char(']'));
        if (!r.verified)
            throw TransportError(QStringLiteral("certificado do servidor não verificado"));
        if (r.status >= 400 || r.status == 0)
            throw TransportError(statusLine(r));
        ultimoGetFalhou_ = false;
        if (r.status == 100 || r.status == 200)
            return QString::fromUtf8(r.body);
        return {}; // another success code (204, ...): nothing to read, and no error
    } catch (const std::exception &e) {
        const QString line = QStringLiteral("Erro esta no try do GetInfor ") + QString::fromUtf8(e.what());
        log_.tela(line);
        log_.doSaveLog(line);
        return {};
    }
}

bool WebTransport::enviaAPI(const QString &url, const QString &json, const QString &metodo)
{
    log_.progresso(QStringLiteral(" ** Posição codigo 1468 **"));
    response_ = RestResponse{};
    response_.url = url;
    response_.metodo = metodo;
    response_.requestBody = json;
    bool ok = false;
    try {
        const QString m = metodo.trimmed().toUpper();
        if (m != QLatin1String("GET") && m != QLatin1String("POST"))
            throw TransportError(QStringLiteral("método não suportado: ") + metodo);
        if (!automatico_ && memos_.memo4)
            memos_.memo4(json);
        log_.tela(QStringLiteral("Sincronizando com servidor remoto, aguarde..."));
        const bool comToken = paraServicoConfigurado(url, settings_);
        if (comToken && settings_.token.isEmpty())
            throw TransportError(QStringLiteral("token da API não configurado"));

        // Every option is set again for each request, so none depends on the previous one.
        net::Request rq;
        rq.method = m == QLatin1String("POST") ? net::Method::Post : net::Method::Get;
        rq.url = url;
        rq.timeoutMs = settings_.timeoutApiMs;
        rq.connectTimeoutMs = std::min(settings_.timeoutApiMs, 10000);
        // A redirect could carry the token elsewhere: a request with the token answers with the redirect.
        rq.followRedirects = !comToken;
        rq.caFile = settings_.caFile;
        rq.setHeader("Accept", accept);
        rq.setHeader("Accept-Charset", "UTF-8,*;q=0.8");
        rq.setHeader("Content-Type", "application/json");
        if (comToken)
            rq.setBearerToken(settings_.token.toUtf8());
        // A POST always carries its body (also an empty one); a GET only when there is one.
        if (rq.method == net::Method::Post || !json.isEmpty())
            rq.body = json.toUtf8();

        const net::Response r = client().send(rq);
        response_.StatusCode = r.status;
        response_.StatusText = QString::fromUtf8(r.statusText);
        // Read as UTF-8 JSON whatever the server declares.
        response_.Content = QString::fromUtf8(r.body);
        response_.ContentType = QString::fromUtf8(r.header("Content-Type"));
        response_.Headers = r.headers;
        response_.json = parseJson(response_.Content);
        response_.JSONText = formatarJson(response_.Content);
        if (r.hasError())
            throw TransportError(net::motivoFalha(r) + QStringLiteral(" [") + r.errorText + QLatin1Char(']'));
        if (!r.verified)
            throw TransportError(QStringLiteral("certificado do servidor não verificado"));
        // A refusal (401 with a wrong token, 404, ...) or a server error is no data to read.
        if (r.status >= 400 || r.status == 0)
            throw TransportError(statusLine(r));
        ok = true;
    } catch (const std::exception &e) {
        response_.ErrorMessage = QString::fromUtf8(e.what());
        log_.except(response_.ErrorMessage);
    }
    try {
        if (!automatico_)
            showExchange();
        const QString line = log_.dataHora() + QStringLiteral(" - EnviaAPI");
        log_.tela(line);
        log_.progresso(line);
    } catch (const std::exception &e) {
        log_.except(QString::fromUtf8(e.what()));
    }
    return ok;
}

void WebTransport::showExchange()
{
    const RestResponse &r = response_;
    if (memos_.memo1)
        memos_.memo1(r.requestBody);
    if (memos_.memo2) {
        // The response headers only; the request's Authorization is never shown.
        const QStringList lines{r.url,         QString(),      QString::number(r.StatusCode),  r.StatusText, r.Content,
                                r.ContentType, r.ErrorMessage, net::redactedHeaders(r.Headers)};
        memos_.memo2(lines.join(QLatin1Char('\n')));
    }
    if (memos_.memoPedido)
        memos_.memoPedido(r.JSONText);
    if (memos_.memoRetorno)
        memos_.memoRetorno(r.JSONText + QLatin1Char('\n') + r.Content);
}

} // namespace salesforce
