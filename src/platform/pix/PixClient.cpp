#include "platform/pix/PixClient.h"

#include "platform/net/UrlEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>

#include <nlohmann/json.hpp>
#include <openssl/provider.h>

namespace pix
{

using json = nlohmann::json;

CobStatus statusFromText(const QString &text)
{
    if (text == QLatin1String("ATIVA"))
        return CobStatus::Ativa;
    if (text == QLatin1String("CONCLUIDA"))
        return CobStatus::Concluida;
    if (text == QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR"))
        return CobStatus::RemovidaPeloUsuarioRecebedor;
    if (text == QLatin1String("REMOVIDA_PELO_PSP"))
        return CobStatus::RemovidaPeloPsp;
    return CobStatus::Nenhum;
}

QString statusText(CobStatus status)
{
    switch (status) {
    case CobStatus::Ativa:
        return QStringLiteral("ATIVA");
    case CobStatus::Concluida:
        return QStringLiteral("CONCLUIDA");
    case CobStatus::RemovidaPeloUsuarioRecebedor:
        return QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR");
    case CobStatus::RemovidaPeloPsp:
        return QStringLiteral("REMOVIDA_PELO_PSP");
    case CobStatus::Nenhum:
        break;
    }
    return {};
}

QString newTxid()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    out.reserve(32);
    for (int i = 0; i < 32; ++i)
        out.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return out;
}

QString apiAmount(text::Money value)
{
    const text::Money cents = value.rounded(2);
    const int64_t raw = cents.raw() / 100; // hundredths
    const bool negative = raw < 0;
    const int64_t a = negative ? -raw : raw;
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

QByteArray redactForLog(const QByteArray &text)
{
    QString s = QString::fromUtf8(text);
    static const QRegularExpression header(QStringLiteral("(Authorization\\s*:\\s*)[^\\r\\n]*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A value cut before its closing quote is hidden up to the end of the text.
    static const QRegularExpression jsonField(
        QStringLiteral("(\"(?:access_token|client_secret|refresh_token|id_token)\"\\s*:\\s*\")[^\"]*(\"|$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formField(QStringLiteral("((?:^|[&?])(?:access_token|client_secret)=)[^&\\s]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    s.replace(header, QStringLiteral("\\1***"));
    s.replace(jsonField, QStringLiteral("\\1***\\2"));
    s.replace(formField, QStringLiteral("\\1***"));
    return s.toUtf8();
}

QString ProblemaComoTexto(const Problem &problem)
{
    if (!problem.json.isEmpty()) {
        const json j = json::parse(problem.json.constData(), nullptr, false);
        if (!j.is_discarded())
            return QString::fromStdString(j.dump(2));
        return QString::fromUtf8(problem.json);
    }
    json j = {{"type", problem.type.toStdString()},
              {"title", problem.title.toStdString()},
              {"status", problem.status},
              {"detail", problem.detail.toStdString()}};
    return QString::fromStdString(j.dump(2));
}

namespace
{

QString str(const json &j, const char *key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

Cob parseCob(const json &j)
{
    Cob cob;
    cob.txid = str(j, "txid");
    if (auto it = j.find("revisao"); it != j.end() && it->is_number_integer())
        cob.revisao = it->get<int>();
    cob.status = statusFromText(str(j, "status"));
    cob.pixCopiaECola = str(j, "pixCopiaECola");
    cob.location = str(j, "location");
    if (cob.location.isEmpty())
        if (auto loc = j.find("loc"); loc != j.end() && loc->is_object())
            cob.location = str(*loc, "location");
    if (auto v = j.find("valor"); v != j.end() && v->is_object())
        cob.valorOriginal = str(*v, "original");
    cob.chave = str(j, "chave");
    if (auto p = j.find("pix"); p != j.end() && p->is_array())
        for (const auto &e : *p)
            if (e.is_object())
                cob.pix.append({str(e, "endToEndId"), str(e, "valor"), str(e, "horario")});
    return cob;
}

Problem parseProblem(const net::Response &r)
{
    Problem p;
    p.status = r.status;
    const json j = json::parse(r.body.constData(), r.body.constData() + r.body.size(), nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
        p.type = str(j, "type");
        p.title = str(j, "title");
        p.detail = str(j, "detail");
        if (auto s = j.find("status"); s != j.end() && s->is_number_integer())
            p.status = s->get<int>();
        p.json = r.body;
    } else {
        p.title = QStringLiteral("HTTP %1").arg(r.status);
        p.detail = QString::fromUtf8(r.body.left(500));
    }
    return p;
}

// The system's words of a failed request, for the log.
QString failureText(const net::Response &r)
{
    return QStringLiteral("%1 (%2)").arg(r.errorText, net::errorKindName(r.error));
}

} // namespace

PixClient::PixClient(ClientSettings settings)
    : s_(std::move(settings)), now_([] { return QDateTime::currentDateTime(); }),
      http_(std::make_unique<net::HttpClient>())
{
    if (!s_.pfxFile.isEmpty()) {
        // PFX files exported by older tools use ciphers that OpenSSL 3 keeps in its legacy provider; loading
        // it (with the default one kept) lets them open.
        static const bool legacy = [] {
            OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
            return true;
        }();
        (void)legacy;
    }
}

PixClient::~PixClient() = default;

void PixClient::log(const QString &line) const
{
    if (s_.logFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(s_.logFile).absolutePath());
    QFile f(s_.logFile);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    f.write(now_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")).toUtf8() + redactForLog(line.toUtf8()) + '\n');
}

net::Request PixClient::baseRequest() const
{
    net::Request r;
    r.timeoutMs = s_.timeoutMs > 0 ? s_.timeoutMs : 30000;
    r.caFile = s_.caFile;
    r.followRedirects = false; // never hand the token or the certificate to another address
    if (!s_.pfxFile.isEmpty()) {
        r.clientCertFile = s_.pfxFile;
        r.clientCertType = "P12";
        r.clientKeyPassword = s_.pfxPassword;
    } else {
        r.clientCertFile = s_.certFile;
        r.clientKeyFile = s_.keyFile;
    }
    r.proxy = s_.proxy;
    r.proxyUserPassword = s_.proxyUserPassword;
    return r;
}

bool PixClient::ensureToken(bool renew, QString *error)
{
    const QDateTime now = now_();
    if (!renew && token_.isEmpty() && hooks_.read)
        hooks_.read(&token_, &validade_);
    // A token close to its end is renewed rather than sent to expire on the way.
    if (!renew && !token_.isEmpty() && validade_.isValid() && now.addSecs(10) < validade_)
        return true;

    net::Request r = baseRequest();
    r.method = net::Method::Post;
    r.url = s_.tokenUrl;
    net::QueryItems form{{QStringLiteral("grant_type"), QStringLiteral("client_credentials")}};
    if (!s_.scope.isEmpty())
        form.append({QStringLiteral("scope"), s_.scope});
    if (s_.tokenAuth == TokenAuth::ClientIdForm)
        form.append({QStringLiteral("client_id"), s_.clientId});
    r.setFormBody(form);
    if (s_.tokenAuth == TokenAuth::BasicHeader)
        r.setBasicAuth(s_.clientId, QString::fromUtf8(s_.clientSecret));
    ++tokenRequests_;
    const net::Response resp = http_->send(r);
    // A token reply is never logged: only a refusal's body, hidden where it names a secret and then cut.
    log(QStringLiteral("POST %1 -> %2 %3")
            .arg(r.url)
            .arg(resp.status)
            .arg(resp.isSuccess() ? QStringLiteral("(resposta do token omitida do log)")
                                  : QString::fromUtf8(redactForLog(resp.body.left(16000)).left(2000))));
    token_.clear();
    validade_ = QDateTime();
    if (resp.hasError()) {
        falhaToken_ = failureText(resp);
        log(QStringLiteral("falha: ") + falhaToken_);
        *error = QStringLiteral("Falha ao obter o token de acesso: %1").arg(net::motivoFalha(resp));
        return false;
    }
    const json j = json::parse(resp.body.constData(), resp.body.constData() + resp.body.size(), nullptr, false);
    if (!resp.isSuccess() || j.is_discarded() || !j.is_object() || str(j, "access_token").isEmpty()) {
        const Problem p = parseProblem(resp);
        *error = QStringLiteral("O PSP recusou as credenciais (HTTP %1): %2 %3")
                     .arg(resp.status)
                     .arg(p.title, str(j.is_object() ? j : json::object(), "error_description"));
        return false;
    }
    token_ = str(j, "access_token").toUtf8();
    int expiresIn = 3600;
    if (auto e = j.find("expires_in"); e != j.end()) {
        if (e->is_number_integer())
            expiresIn = e->get<int>();
        else if (e->is_string())
            expiresIn = QString::fromStdString(e->get<std::string>()).toInt();
    }
    validade_ = now.addSecs(expiresIn);
    if (hooks_.write)
        hooks_.write(token_, validade_);
    return true;
}

CallResult PixClient::call(net::Method method, const QString &txid, const QByteArray &body)
{
    CallResult result;
    QString error;
    for (int attempt = 0; attempt < 2; ++attempt) {
        falhaToken_.clear();
        if (!ensureToken(attempt > 0, &error)) {
            result.kind = CallResult::Kind::Failed;
            result.error = error;
            result.detalhe = falhaToken_;
            return result;
        }
        net::Request r = baseRequest();
        r.method = method;
        r.url = s_.apiBase + QStringLiteral("/cob/") + txid;
        if (!s_.devAppKey.isEmpty())
            r.url += QStringLiteral("?gw-dev-app-key=") + net::percentEncode(QString::fromUtf8(s_.devAppKey));
        r.setBearerToken(token_);
        if (!body.isEmpty())
            r.setJsonBody(body);
        const net::Response resp = http_->send(r);
        log(QStringLiteral("%1 %2 -> %3 %4")
                .arg(QString::fromLatin1(net::methodName(method)), s_.apiBase + QStringLiteral("/cob/") + txid)
                .arg(resp.status)
                // Hidden, then cut; a secret cut short at the first bound is hidden to its end.
                .arg(s_.logLevel > 1 ? QString::fromUtf8(redactForLog(resp.body.left(16000)).left(4000)) : QString()));
        if (resp.hasError()) {
            log(QStringLiteral("falha: ") + failureText(resp));
            result.kind = CallResult::Kind::Failed;
            result.error = net::motivoFalha(resp);
            result.detalhe = failureText(resp);
            return result;
        }
        if (resp.status == 401 && attempt == 0)
            continue; // the token was revoked or expired early: one renewal
        if (resp.isSuccess()) {
            const json j = json::parse(resp.body.constData(), resp.body.constData() + resp.body.size(), nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                result.kind = CallResult::Kind::Failed;
                result.error = QStringLiteral("Resposta do PSP não é um JSON válido (HTTP %1)").arg(resp.status);
                return result;
            }
            result.kind = CallResult::Kind::Ok;
            result.cob = parseCob(j);
            if (result.cob.txid.isEmpty())
                result.cob.txid = txid;
            return result;
        }
        result.kind = CallResult::Kind::Refused;
        result.problem = parseProblem(resp);
        return result;
    }
    result.kind = CallResult::Kind::Refused;
    return result;
}

CallResult PixClient::criarCobranca(const QString &txid, const CobRequest &request)
{
    json body;
    body["calendario"] = {{"expiracao", request.expiracao > 0 ? request.expiracao : 3600}};
    const QString doc = request.devedorDocumento;
    if (!doc.isEmpty()) {
        json devedor = {{"nome", request.devedorNome.toStdString()}};
        devedor[doc.size() < 12 ? "cpf" : "cnpj"] = doc.toStdString();
        body["devedor"] = devedor;
    }
    body["valor"] = {{"original", apiAmount(request.valor).toStdString()}};
    body["chave"] = request.chave.toStdString();
    if (!request.solicitacaoPagador.isEmpty())
        body["solicitacaoPagador"] = request.solicitacaoPagador.toStdString();
    return call(net::Method::Put, txid, QByteArray::fromStdString(body.dump()));
}

CallResult PixClient::consultarCobranca(const QString &txid)
{
    return call(net::Method::Get, txid, {});
}

CallResult PixClient::cancelarCobranca(const QString &txid)
{
    return call(net::Method::Patch, txid, R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})");
}

} // namespace pix
