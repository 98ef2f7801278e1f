#include "support/FakeSalesForce.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using Recorded = HttpsTestServer::Recorded;
using Reply = HttpsTestServer::Reply;

struct FakeSalesForce::State {
    mutable std::mutex mutex;
    QString token;
    std::map<Endpoint, Behaviour> behaviour;
    std::vector<Order> orders;
    std::map<QString, QString> companies;                  // cnpj -> id
    std::map<QString, QString> tipoPv;                     // empresa -> id
    std::map<std::pair<QString, QString>, QString> people; // (empresa, codusuario) -> id
    std::vector<Batch> batches;
    std::vector<QString> deactivated;
    bool keepBodies = true; // HttpsTestServer::Options::keepBodies: the batches without their bodies when off
};

namespace
{

std::string s(const QString &t)
{
    return t.toStdString();
}

QByteArray dump(const Json &j)
{
    return QByteArray::fromStdString(j.dump());
}

// The marks Tramelo sends: "2024-03-01 10:20:30" or "2023.11.01 01:09:54".
QDateTime parseMark(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Json orderJson(const FakeSalesForce::Order &o)
{
    // Member order as the service sends it; "importado" closes each order.
    Json j;
    j["id"] = s(o.id);
    j["codigo_usuario"] = s(o.codigo_usuario);
    j["codigo_cliente"] = s(o.codigo_cliente);
    j["razao_social"] = s(o.razao_social);
    j["total_desconto"] = s(o.total_desconto);
    j["DescForpgto"] = s(o.DescForpgto);
    j["DescParcela"] = s(o.DescParcela);
    j["total_pedido"] = s(o.total_pedido);
    j["datahora"] = s(o.datahora);
    j["importado"] = s(o.importado);
    return j;
}

Json itemJson(const QString &pedido, const FakeSalesForce::Item &i)
{
    Json j;
    j["Pedido"] = s(pedido);
    j["Codigo"] = s(i.Codigo);
    j["Descricao"] = s(i.Descricao);
    j["qtde"] = s(i.qtde);
    j["valor_nominal"] = s(i.valor_nominal);
    j["desc_Valor"] = s(i.desc_Valor);
    j["Total_liquido"] = s(i.Total_liquido);
    return j;
}

Reply ok()
{
    return Reply::json(R"({"status":"ok"})");
}

} // namespace

FakeSalesForce::FakeSalesForce() : FakeSalesForce(HttpsTestServer::Options{}) {}

FakeSalesForce::FakeSalesForce(HttpsTestServer::Options options)
    : server_(std::make_unique<HttpsTestServer>(options)), state_(std::make_unique<State>())
{
    state_->keepBodies = options.keepBodies;
    auto route = [this](const QByteArray &method, const QString &pattern, Endpoint endpoint) {
        server_->on(method, pattern, [this, endpoint](const Recorded &r) { return answer(endpoint, r); });
    };
    server_->on("GET", QStringLiteral("/fvendas/api/api_pedido\\.php"),
                [this](const Recorded &r) { return phpPedido(r); });
    route("GET", QStringLiteral("/fvendas/api/api_busca_forpgto\\.php"), Endpoint::BuscaForpgto);
    route("GET", QStringLiteral("/fvendas/api/api_busca_idfunc\\.php"), Endpoint::BuscaIdFunc);
    route("GET", QStringLiteral("/fvendas/api/api_desatprod\\.php"), Endpoint::DesatProd);
    // A CNPJ holds a slash ("12.345.678/0001-95"): it arrives percent-encoded and is decoded into the path.
    route("GET", QStringLiteral("/api/empresacnpj/.+"), Endpoint::EmpresaCnpj);
    route("GET", QStringLiteral("/api/usuarios/[^/]*"), Endpoint::Usuarios);
    route("POST", QStringLiteral("/api/clientes/[^/]*"), Endpoint::Clientes);
    route("POST", QStringLiteral("/api/produtos/[^/]*"), Endpoint::Produtos);
    route("POST", QStringLiteral("/api/tabelas_pv/[^/]*"), Endpoint::TabelasPv);
    for (const char *m : {"GET", "POST"})
        route(m, QStringLiteral("/api/(usuario|formapgto|parcela|produto|tabela_pv|cliente_user)/[^/]*"),
              Endpoint::Amostras);
}

FakeSalesForce::~FakeSalesForce() = default;

QString FakeSalesForce::baseUrl() const
{
    return server_->baseUrl();
}
QString FakeSalesForce::caFile()
{
    return HttpsTestServer::caFile();
}

void FakeSalesForce::setToken(const QString &token)
{
    std::lock_guard lock(state_->mutex);
    state_->token = token;
}

void FakeSalesForce::setBehaviour(Endpoint endpoint, Behaviour behaviour)
{
    std::lock_guard lock(state_->mutex);
    state_->behaviour[endpoint] = behaviour;
}

void FakeSalesForce::addOrder(const Order &order)
{
    std::lock_guard lock(state_->mutex);
    state_->orders.push_back(order);
}

std::vector<FakeSalesForce::Order> FakeSalesForce::orders() const
{
    std::lock_guard lock(state_->mutex);
    return state_->orders;
}

std::optional<FakeSalesForce::Order> FakeSalesForce::order(const QString &id) const
{
    std::lock_guard lock(state_->mutex);
    for (const auto &o : state_->orders)
        if (o.id == id)
            return o;
    return std::nullopt;
}

bool FakeSalesForce::isImported(const QString &id) const
{
    const auto o = order(id);
    return o && o->importado == QLatin1String("1");
}

void FakeSalesForce::addCompany(const QString &cnpj, const QString &id)
{
    std::lock_guard lock(state_->mutex);
    state_->companies[cnpj] = id;
}

void FakeSalesForce::setTipoPv(const QString &empresa, const QString &id)
{
    std::lock_guard lock(state_->mutex);
    state_->tipoPv[empresa] = id;
}

void FakeSalesForce::addSalesperson(const QString &empresa, const QString &codusuario, const QString &id)
{
    std::lock_guard lock(state_->mutex);
    state_->people[{empresa, codusuario}] = id;
}

std::vector<FakeSalesForce::Batch> FakeSalesForce::batches() const
{
    std::lock_guard lock(state_->mutex);
    return state_->batches;
}

std::vector<FakeSalesForce::Batch> FakeSalesForce::batches(const QString &pathPrefix) const
{
    std::vector<Batch> out;
    for (auto &b : batches())
        if (b.path.startsWith(pathPrefix))
            out.push_back(b);
    return out;
}

std::vector<QString> FakeSalesForce::deactivated() const
{
    std::lock_guard lock(state_->mutex);
    return state_->deactivated;
}

bool FakeSalesForce::authorised(const Recorded &r) const
{
    std::lock_guard lock(state_->mutex);
    if (state_->token.isEmpty())
        return true;
    return r.header("Authorization") == "Bearer " + state_->token.toUtf8();
}

HttpsTestServer::Reply FakeSalesForce::phpPedido(const Recorded &r)
{
    const QString funcao = r.queryValue(QStringLiteral("funcao"));
    if (funcao == QLatin1String("get_VerifPedido"))
        return answer(Endpoint::VerifPedido, r);
    if (funcao == QLatin1String("get_ped_item"))
        return answer(Endpoint::ItensPedido, r);
    if (funcao == QLatin1String("get_pedido") && !r.queryValue(QStringLiteral("codemp")).isEmpty())
        return answer(Endpoint::ListaPedidos, r);
    if (funcao == QLatin1String("get_pedido") && !r.queryValue(QStringLiteral("pedido")).isEmpty())
        return answer(Endpoint::MarcaImportado, r);
    return Reply::json(R"({"erro":"funcao desconhecida"})", 400);
}

HttpsTestServer::Reply FakeSalesForce::answer(Endpoint endpoint, const Recorded &r)
{
    Behaviour b;
    {
        std::lock_guard lock(state_->mutex);
        if (auto it = state_->behaviour.find(endpoint); it != state_->behaviour.end())
            b = it->second;
    }
    Reply reply;
    switch (b.mode) {
    case Mode::Normal:
        reply = normal(endpoint, r);
        break;
    case Mode::NoContent:
        reply = Reply::text({}, 204);
        break;
    case Mode::NotFound:
        reply = Reply::json(R"({"erro":"nao encontrado"})", 404);
        break;
    case Mode::ServerError:
        reply = Reply::text("Internal Server Error", 500);
        break;
    case Mode::BrokenJson:
        reply = Reply::json(R"([{"id":"1","razao_social":"sem fim)");
        break;
    case Mode::Empty:
        reply = Reply::json({});
        break;
    }
    reply.delay = b.delay;
    return reply;
}

HttpsTestServer::Reply FakeSalesForce::normal(Endpoint endpoint, const Recorded &r)
{
    const bool rest = r.path.startsWith(QLatin1String("/api/"));
    // The company look-up is a plain GET without the token; every other REST call needs it.
    if (rest && endpoint != Endpoint::EmpresaCnpj && !authorised(r))
        return Reply::json(R"({"message":"Unauthenticated."})", 401);
    const QString lastSegment = r.path.section(QLatin1Char('/'), -1);

    std::lock_guard lock(state_->mutex);
    switch (endpoint) {
    case Endpoint::VerifPedido: {
        const QString empresa = r.queryValue(QStringLiteral("empresa"));
        int n = 0;
        for (const auto &o : state_->orders)
            n += o.empresa == empresa && o.importado != QLatin1String("1");
        Json one;
        one["contped"] = n > 0 ? Json(s(QString::number(n))) : Json(nullptr);
        return Reply::json(dump(Json::array({one})));
    }
    case Endpoint::ListaPedidos: {
        const QString empresa = r.queryValue(QStringLiteral("codemp"));
        const QDateTime since = parseMark(r.queryValue(QStringLiteral("datasinc")));
        Json list = Json::array();
        for (const auto &o : state_->orders) {
            if (o.empresa != empresa)
                continue;
            // Orders not yet imported, and imported ones sent since the mark.
            const bool recent = !since.isValid() || parseMark(o.datahora) >= since;
            if (o.importado != QLatin1String("1") || recent)
                list.push_back(orderJson(o));
        }
        return Reply::json(dump(list));
    }
    case Endpoint::ItensPedido: {
        const QString pedido = r.queryValue(QStringLiteral("pedido"));
        Json list = Json::array();
        for (const auto &o : state_->orders)
            if (o.id == pedido)
                for (const auto &i : o.itens)
                    list.push_back(itemJson(o.id, i));
        return Reply::json(dump(list));
    }
    case Endpoint::MarcaImportado: {
        const QString pedido = r.queryValue(QStringLiteral("pedido"));
        for (auto &o : state_->orders)
            if (o.id == pedido) {
                o.importado = QStringLiteral("1");
                return ok();
            }
        return Reply::json(R"({"status":"pedido nao encontrado"})");
    }
    case Endpoint::BuscaForpgto: {
        const auto it = state_->tipoPv.find(r.queryValue(QStringLiteral("empresa")));
        Json one;
        one["id"] = it == state_->tipoPv.end() ? "0" : s(it->second);
        return Reply::json(dump(Json::array({one})));
    }
    case Endpoint::BuscaIdFunc: {
        const auto it =
            state_->people.find({r.queryValue(QStringLiteral("empresa")), r.queryValue(QStringLiteral("codusuario"))});
        if (it == state_->people.end())
            return Reply::json("[]");
        Json one;
        one["id"] = s(it->second);
        return Reply::json(dump(Json::array({one})));
    }
    case Endpoint::DesatProd:
        state_->deactivated.push_back(r.queryValue(QStringLiteral("codproduto")));
        return ok();
    case Endpoint::EmpresaCnpj: {
        const auto it = state_->companies.find(r.path.mid(int(qstrlen("/api/empresacnpj/"))));
        if (it == state_->companies.end())
            return Reply::json(R"({"id":"0"})");
        Json one;
        // A number, as the service sends its ids; an id that is no number (a damaged service) as text.
        bool numero = false;
        const int id = it->second.toInt(&numero);
        one["id"] = numero ? Json(id) : Json(s(it->second));
        one["cnpj"] = s(it->first);
        return Reply::json(dump(one));
    }
    case Endpoint::Usuarios: {
        Json list = Json::array();
        for (const auto &[key, id] : state_->people)
            if (key.first == lastSegment) {
                Json one;
                one["id"] = id.toInt();
                one["codigo_usuario"] = s(key.second);
                list.push_back(one);
            }
        return Reply::json(dump(list));
    }
    case Endpoint::Clientes:
    case Endpoint::Produtos:
    case Endpoint::TabelasPv:
    case Endpoint::Amostras: {
        state_->batches.push_back({r.path, state_->keepBodies ? r.body : QByteArray()});
        const Json body = Json::parse(r.body.constBegin(), r.body.constEnd(), nullptr, false);
        if (body.is_discarded())
            return Reply::json(R"({"message":"JSON invalido"})", 422);
        Json result;
        result["status"] = "ok";
        result["recebidos"] = body.is_array() ? body.size() : 1;
        return Reply::json(dump(result), 201);
    }
    }
    return Reply::json("{}", 404);
}
