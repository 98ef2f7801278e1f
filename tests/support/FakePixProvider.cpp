#include "support/FakePixProvider.h"

#include "platform/pix/BrCode.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace
{

HttpsTestServer::Reply problem(int status, const QString &title, const QString &detail)
{
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("https://pix.bcb.gov.br/api/v2/error/CobOperacaoInvalida")},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("detail"), detail}};
    auto r = HttpsTestServer::Reply::json(QJsonDocument(o).toJson(QJsonDocument::Compact), status);
    r.contentType = "application/problem+json";
    return r;
}

QString txidOf(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

struct OwnerOnlyFiles {
    QTemporaryDir dir;
    QString cert, key;
    OwnerOnlyFiles()
    {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        cert = dir.filePath(QStringLiteral("cert.pem"));
        key = dir.filePath(QStringLiteral("key.pem"));
        QFile::copy(HttpsTestServer::clientCertFile(), cert);
        QFile::copy(HttpsTestServer::clientKeyFile(), key);
        QFile::setPermissions(cert, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

OwnerOnlyFiles &ownerOnly()
{
    static OwnerOnlyFiles f;
    return f;
}

} // namespace

QString FakePixProvider::ownerOnlyCertFile()
{
    return ownerOnly().cert;
}

QString FakePixProvider::ownerOnlyKeyFile()
{
    return ownerOnly().key;
}

FakePixProvider::FakePixProvider(QString clientId, QByteArray clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret))
{
    HttpsTestServer::Options options;
    options.requireClientCertificate = true;
    server_ = std::make_unique<HttpsTestServer>(options);

    server_->on("POST", QStringLiteral("/oauth/token"), [this](const HttpsTestServer::Recorded &r) {
        std::lock_guard lock(mutex_);
        ++tokenRequests_;
        const QUrlQuery form(QString::fromUtf8(r.body));
        const QByteArray expected =
            "Basic " + (clientId_ + QLatin1Char(':') + QString::fromUtf8(clientSecret_)).toUtf8().toBase64();
        const bool byForm = form.queryItemValue(QStringLiteral("client_id")) == clientId_;
        if (form.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("client_credentials") ||
            (r.header("Authorization") != expected && !byForm))
            return HttpsTestServer::Reply::json(R"({"error":"invalid_client"})", 401);
        QByteArray token = "tok-" + QByteArray::number(++tokenSerial_);
        if (token.size() < fate_.tokenLength)
            token += QByteArray(fate_.tokenLength - token.size(), 'T');
        tokens_[token] = QDateTime::currentMSecsSinceEpoch() + qint64(fate_.expiresIn) * 1000;
        auto reply = HttpsTestServer::Reply::json(
            QJsonDocument(QJsonObject{{QStringLiteral("access_token"), QString::fromLatin1(token)},
                                      {QStringLiteral("token_type"), QStringLiteral("Bearer")},
                                      {QStringLiteral("expires_in"), fate_.expiresIn}})
                .toJson(QJsonDocument::Compact));
        reply.delay = std::chrono::milliseconds(fate_.delayMs);
        return reply;
    });

    const auto authorised = [this](const HttpsTestServer::Recorded &r) {
        const QByteArray auth = r.header("Authorization");
        if (!auth.startsWith("Bearer "))
            return false;
        if (fate_.revokeNextToken) {
            fate_.revokeNextToken = false;
            return false;
        }
        auto it = tokens_.find(auth.mid(7));
        return it != tokens_.end() && it->second > QDateTime::currentMSecsSinceEpoch();
    };

    const auto chargeJson = [](const Charge &c, bool withCopiaECola, const QString &base) {
        const QString location = base.mid(8) + QStringLiteral("/qr/v2/") + c.txid;
        QJsonObject o{{QStringLiteral("txid"), c.txid},
                      {QStringLiteral("revisao"), c.revisao},
                      {QStringLiteral("status"), c.status},
                      {QStringLiteral("chave"), c.chave},
                      {QStringLiteral("location"), location},
                      {QStringLiteral("calendario"), QJsonObject{{QStringLiteral("expiracao"), 3600}}},
                      {QStringLiteral("valor"), QJsonObject{{QStringLiteral("original"), c.valor}}}};
        if (withCopiaECola)
            o.insert(QStringLiteral("pixCopiaECola"),
                     QString::fromLatin1(
                         pix::dynamicPayload({location, QStringLiteral("LOJA FAKE"), QStringLiteral("CIDADE")})));
        if (c.status == QLatin1String("CONCLUIDA"))
            o.insert(QStringLiteral("pix"),
                     QJsonArray{QJsonObject{{QStringLiteral("endToEndId"), c.endToEndId},
                                            {QStringLiteral("txid"), c.txid},
                                            {QStringLiteral("valor"), c.valor},
                                            {QStringLiteral("horario"), QStringLiteral("2026-12-17T10:00:00Z")}}});
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };

    server_->on("PUT", QStringLiteral("/cob/[A-Za-z0-9]+"), [=, this](const HttpsTestServer::Recorded &r) {
        std::lock_guard lock(mutex_);
        ++createRequests_;
        if (!authorised(r))
            return problem(401, QStringLiteral("Não autorizado"), QStringLiteral("Token inválido ou expirado."));
        const QString txid = txidOf(r.path);
        if (txid.size() < 26 || txid.size() > 35)
            return problem(400, QStringLiteral("Cobrança inválida."), QStringLiteral("txid fora do padrão."));
        if (fate_.refuseCreate)
            return problem(400, QStringLiteral("Cobrança inválida."),
                           QStringLiteral("A requisição que busca alterar ou criar uma cobrança não respeita o "
                                          "schema ou está semanticamente errada."));
        if (charges_.count(txid))
            return problem(409, QStringLiteral("Cobrança já existe."), QStringLiteral("txid em uso."));
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        Charge c;
        c.txid = txid;
        c.valor = body.value(QStringLiteral("valor")).toObject().value(QStringLiteral("original")).toString();
        c.chave = body.value(QStringLiteral("chave")).toString();
        const QJsonObject devedor = body.value(QStringLiteral("devedor")).toObject();
        c.devedorDoc = devedor.contains(QStringLiteral("cpf"))
                           ? QStringLiteral("cpf:") + devedor.value(QStringLiteral("cpf")).toString()
                           : QStringLiteral("cnpj:") + devedor.value(QStringLiteral("cnpj")).toString();
        if (c.valor.isEmpty() || c.valor.toDouble() <= 0)
            return problem(400, QStringLiteral("Cobrança inválida."), QStringLiteral("valor.original inválido."));
        charges_[txid] = c;
        auto reply = HttpsTestServer::Reply::json(chargeJson(c, !fate_.omitCopiaECola, server_->baseUrl()), 201);
        reply.delay = std::chrono::milliseconds(fate_.delayMs);
        return reply;
    });

    server_->on("GET", QStringLiteral("/cob/[A-Za-z0-9]+"), [=, this](const HttpsTestServer::Recorded &r) {
        std::lock_guard lock(mutex_);
        if (!authorised(r))
            return problem(401, QStringLiteral("Não autorizado"), QStringLiteral("Token inválido ou expirado."));
        auto it = charges_.find(txidOf(r.path));
        if (it == charges_.end())
            return problem(404, QStringLiteral("Cobrança não encontrada."), QStringLiteral("txid desconhecido."));
        Charge &c = it->second;
        ++c.queries;
        if (c.queries == fate_.queryErrorAt)
            return problem(500, QStringLiteral("Serviço indisponível"), QStringLiteral("Falha interna do PSP."));
        if (c.status == QLatin1String("ATIVA")) {
            if (c.queries == fate_.paidAfterQueries) {
                c.status = QStringLiteral("CONCLUIDA");
                c.endToEndId = QStringLiteral("E12345678202612171000abcdef12345");
            } else if (c.queries == fate_.removedAfterQueries) {
                c.status = QStringLiteral("REMOVIDA_PELO_PSP");
            }
        }
        Charge answered = c;
        if (fate_.replyFromQuery > 0 && c.queries >= fate_.replyFromQuery) {
            const bool outra = !fate_.replyTxid.isEmpty() || !fate_.replyValor.isEmpty();
            if (!fate_.replyStatus.isEmpty())
                answered.status = fate_.replyStatus;
            if (answered.status == QLatin1String("CONCLUIDA"))
                answered.endToEndId = QStringLiteral("E12345678202612171000abcdef12345");
            if (!outra) {
                c.status = answered.status;
                c.endToEndId = answered.endToEndId;
            }
            if (!fate_.replyTxid.isEmpty())
                answered.txid = fate_.replyTxid;
            if (!fate_.replyValor.isEmpty())
                answered.valor = fate_.replyValor;
        }
        auto reply = HttpsTestServer::Reply::json(chargeJson(answered, !fate_.omitCopiaECola, server_->baseUrl()));
        reply.delay = std::chrono::milliseconds(fate_.delayMs);
        return reply;
    });

    server_->on("PATCH", QStringLiteral("/cob/[A-Za-z0-9]+"), [=, this](const HttpsTestServer::Recorded &r) {
        std::lock_guard lock(mutex_);
        ++cancelRequests_;
        if (!authorised(r))
            return problem(401, QStringLiteral("Não autorizado"), QStringLiteral("Token inválido ou expirado."));
        auto it = charges_.find(txidOf(r.path));
        if (it == charges_.end())
            return problem(404, QStringLiteral("Cobrança não encontrada."), QStringLiteral("txid desconhecido."));
        Charge &c = it->second;
        if (fate_.payOnCancel && c.status == QLatin1String("ATIVA")) {
            c.status = QStringLiteral("CONCLUIDA");
            c.endToEndId = QStringLiteral("E12345678202612171000paidoncancel");
        }
        if (fate_.failCancel)
            return problem(500, QStringLiteral("Serviço indisponível"), QStringLiteral("Falha interna do PSP."));
        if (c.status != QLatin1String("ATIVA"))
            return problem(400, QStringLiteral("Cobrança em estado inválido."),
                           QStringLiteral("A cobrança não está ATIVA."));
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        if (body.value(QStringLiteral("status")).toString() != QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR"))
            return problem(400, QStringLiteral("Cobrança inválida."), QStringLiteral("status inválido."));
        c.status = QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR");
        ++c.revisao;
        return HttpsTestServer::Reply::json(chargeJson(c, !fate_.omitCopiaECola, server_->baseUrl()));
    });
}

FakePixProvider::~FakePixProvider() = default;

QString FakePixProvider::tokenUrl() const
{
    return server_->url(QStringLiteral("/oauth/token"));
}

QString FakePixProvider::apiBase() const
{
    return server_->baseUrl();
}

void FakePixProvider::setFate(const Fate &fate)
{
    std::lock_guard lock(mutex_);
    fate_ = fate;
}

FakePixProvider::Fate FakePixProvider::fateCopy() const
{
    std::lock_guard lock(mutex_);
    return fate_;
}

int FakePixProvider::tokenRequests() const
{
    std::lock_guard lock(mutex_);
    return tokenRequests_;
}

int FakePixProvider::createRequests() const
{
    std::lock_guard lock(mutex_);
    return createRequests_;
}

int FakePixProvider::cancelRequests() const
{
    std::lock_guard lock(mutex_);
    return cancelRequests_;
}

std::map<QString, FakePixProvider::Charge> FakePixProvider::charges() const
{
    std::lock_guard lock(mutex_);
    return charges_;
}

FakePixProvider::Charge FakePixProvider::charge(const QString &txid) const
{
    std::lock_guard lock(mutex_);
    auto it = charges_.find(txid);
    return it == charges_.end() ? Charge{} : it->second;
}

void FakePixProvider::pay(const QString &txid)
{
    std::lock_guard lock(mutex_);
    auto it = charges_.find(txid);
    if (it != charges_.end() && it->second.status == QLatin1String("ATIVA")) {
        it->second.status = QStringLiteral("CONCLUIDA");
        it->second.endToEndId = QStringLiteral("E12345678202612171000manualpay01");
    }
}
