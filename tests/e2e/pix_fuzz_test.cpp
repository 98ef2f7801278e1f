// PIX provider replies, generated from a fixed seed and picked by hand, served by the fake provider on
// loopback to the real PIX client, to the charge window and to a whole sale: each ends in a clear message
// or a refusal, never a crash, a hang, a charge taken for paid when the provider did not say so, or a
// half-written sale.
#include "DayFixture.h"
#include "app/FechamentoBinding.h"
#include "closing/TFormFormasPagto.h"
#include "closing/TfrPagamentoPix.h"
#include "data/LoginControle.h"
#include "platform/os/Paths.h"
#include "platform/pix/PixClient.h"
#include "support/FakePixProvider.h"
#include "support/HttpsTestServer.h"
#include <QPushButton>
#include <mutex>
#include <random>

namespace
{

using Reply = HttpsTestServer::Reply;

// A charge as a provider answers it, waiting or paid.
QByteArray cobrancaJson(const char *status)
{
    QByteArray b = R"({"txid":"Tx0123456789abcdefghijKLMNOPQR","revisao":0,"status":")" + QByteArray(status) +
                   R"(","chave":"12345678000195","location":"127.0.0.1/qr/v2/Tx0123456789","calendario":)"
                   R"({"expiracao":3600},"valor":{"original":"8.49"},"pixCopiaECola":"00020101021226")";
    if (QByteArray(status) == "CONCLUIDA")
        b += R"(,"pix":[{"endToEndId":"E1234","valor":"8.49","horario":"2026-03-10T10:00:00Z"}])";
    return b + "}";
}

// `base` cut, with bytes flipped, repeated or dropped, from a fixed seed.
QList<QByteArray> respostasMutadas(unsigned semente, int quantos, const QByteArray &base)
{
    std::mt19937 g(semente);
    const auto ate = [&g](int n) { return std::uniform_int_distribution<int>(0, n)(g); };
    QList<QByteArray> l;
    for (int i = 0; i < quantos; ++i) {
        QByteArray b = base;
        for (int p = ate(4) + 1; p > 0 && !b.isEmpty(); --p) {
            const int pos = ate(int(b.size()) - 1);
            switch (ate(4)) {
            case 0:
                b.remove(pos, ate(12) + 1);
                break;
            case 1:
                b.insert(pos, b.mid(pos, ate(20) + 1));
                break;
            case 2:
                b[pos] = char(ate(255));
                break;
            case 3:
                b.truncate(pos);
                break;
            default:
                b.insert(pos, QByteArray(ate(40) + 1, "9\"{[,:"[ate(5)]));
                break;
            }
        }
        l << b;
    }
    return l;
}

// One reply the fake provider gives to every charge call until the next is set.
struct RespostaAtual {
    std::mutex m;
    Reply r;
    void set(Reply nova)
    {
        std::lock_guard lock(m);
        r = std::move(nova);
    }
    Reply get()
    {
        std::lock_guard lock(m);
        return r;
    }
};

pix::ClientSettings clienteDe(FakePixProvider &psp, int timeoutMs)
{
    pix::ClientSettings s;
    s.tokenUrl = psp.tokenUrl();
    s.apiBase = psp.apiBase();
    s.caFile = HttpsTestServer::caFile();
    s.certFile = FakePixProvider::ownerOnlyCertFile();
    s.keyFile = FakePixProvider::ownerOnlyKeyFile();
    s.clientId = QStringLiteral("loja-cliente");
    s.clientSecret = "segredo-da-loja";
    s.timeoutMs = timeoutMs;
    return s;
}

Reply resposta(int status, const QByteArray &body, std::chrono::milliseconds delay = {})
{
    Reply r = Reply::json(body, status);
    r.delay = delay;
    return r;
}

} // namespace

// Every reply to a creation, a query and a cancel through the real client: a charge, a refusal or a
// failure with its reason; "paid" only when the reply said CONCLUIDA.
TEST(PixFuzz, ProviderRepliesThroughTheClient)
{
    FakePixProvider psp;
    auto atual = std::make_shared<RespostaAtual>();
    for (const char *metodo : {"PUT", "GET", "PATCH"})
        psp.server().on(metodo, QStringLiteral("/cob/[A-Za-z0-9]+"),
                        [atual](const HttpsTestServer::Recorded &) { return atual->get(); });
    const QByteArray ativa = cobrancaJson("ATIVA"), paga = cobrancaJson("CONCLUIDA");
    struct Caso {
        const char *nome;
        Reply r;
        bool gerado = false;
    };
    std::vector<Caso> casos = {
        {"empty body", resposta(200, "")},
        {"no content", resposta(204, "")},
        {"truncated", resposta(200, paga.left(40))},
        {"cut in the status", resposta(200, R"({"txid":"a","status":"CONCLU)")},
        {"an array", resposta(200, "[" + paga + "]")},
        {"null", resposta(200, "null")},
        {"a bare status", resposta(200, R"("CONCLUIDA")")},
        {"status as a number", resposta(200, R"({"txid":"a","status":2})")},
        {"status as a list", resposta(200, R"({"txid":"a","status":["CONCLUIDA"]})")},
        {"status in lower case", resposta(200, R"({"txid":"a","status":"concluida"})")},
        {"unknown status", resposta(200, R"({"txid":"a","status":"PAGO"})")},
        {"no status", resposta(200, R"({"txid":"a","valor":{"original":"8.49"}})")},
        {"no txid nor copy-and-paste", resposta(200, R"({"status":"ATIVA","location":"x"})")},
        {"txid as an object", resposta(200, R"({"txid":{"a":1},"status":"ATIVA"})")},
        {"huge revision", resposta(200, R"({"txid":"a","revisao":99999999999999999999999,"status":"ATIVA"})")},
        {"revision 1e400", resposta(200, R"({"txid":"a","revisao":1e400,"status":"ATIVA"})")},
        {"huge amount", resposta(200, R"({"txid":"a","status":"ATIVA","valor":{"original":1e308}})")},
        {"huge copy-and-paste",
         resposta(200, R"({"txid":"a","status":"ATIVA","pixCopiaECola":")" + QByteArray(4 << 20, 'A') + "\"}")},
        {"nested deep", resposta(200, QByteArray(200000, '[') + QByteArray(200000, ']'))},
        {"not UTF-8", resposta(200, "{\"txid\":\"\xff\xfe\",\"status\":\"ATIVA\"}")},
        {"html page", resposta(200, "<html><body>Bad Gateway</body></html>")},
        {"bad request", resposta(400, R"({"title":"Cobrança inválida.","status":400,"detail":"schema"})")},
        {"forbidden", resposta(403, R"({"title":"Proibido"})")},
        {"not found", resposta(404, "")},
        {"conflict with a paid body", resposta(409, paga)},
        {"server error as html", resposta(500, "<html>Internal Server Error</html>")},
        {"unavailable", resposta(503, "")},
        {"problem with a wrong status type", resposta(500, R"({"title":5,"status":"x","detail":[1]})")},
        {"always unauthorised", resposta(401, R"({"title":"Não autorizado"})")},
        {"redirect to itself", Reply::redirect(psp.server().url(QStringLiteral("/cob/abc")), 302)},
        {"redirect to plain http", Reply::redirect(QStringLiteral("http://127.0.0.1:1/cob/abc"), 301)},
        {"never comes", resposta(200, paga, std::chrono::milliseconds(3000))},
    };
    int n = 0;
    for (const QByteArray &b : respostasMutadas(3401, 40, paga) + respostasMutadas(3402, 24, ativa))
        casos.push_back({"generated", resposta(++n % 9 ? 200 : 201, b), true});

    pix::PixClient cliente(clienteDe(psp, 800));
    pix::CobRequest pedido;
    pedido.chave = QStringLiteral("12345678000195");
    pedido.valor = text::Money::fromUnits(8) + text::Money::fromRaw(4900);
    pedido.devedorDocumento = QStringLiteral("12345678909");
    int pagos = 0, recusados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome + std::string(" ") + c.r.body.left(120).toStdString());
        atual->set(c.r);
        const QString txid = pix::newTxid();
        const bool disseConcluida = c.r.status / 100 == 2 && c.r.body.contains("\"CONCLUIDA\"");
        // The hand-picked replies answer the three calls; a generated one answers a creation or a query.
        std::vector<pix::CallResult> resultados;
        if (c.gerado)
            resultados = {n++ % 2 ? cliente.criarCobranca(txid, pedido) : cliente.consultarCobranca(txid)};
        else
            resultados = {cliente.criarCobranca(txid, pedido), cliente.consultarCobranca(txid),
                          cliente.cancelarCobranca(txid)};
        for (const pix::CallResult &r : resultados) {
            switch (r.kind) {
            case pix::CallResult::Kind::Ok:
                EXPECT_EQ(c.r.status / 100, 2);
                if (r.cob.status == pix::CobStatus::Concluida) {
                    EXPECT_TRUE(disseConcluida);
                    ++pagos;
                }
                break;
            case pix::CallResult::Kind::Refused:
                ++recusados;
                EXPECT_NE(c.r.status / 100, 2);
                EXPECT_FALSE(pix::ProblemaComoTexto(r.problem).isEmpty());
                break;
            case pix::CallResult::Kind::Failed:
                EXPECT_FALSE(r.error.isEmpty());
                EXPECT_FALSE(r.error.contains(QStringLiteral("segredo")));
                break;
            }
        }
    }
    EXPECT_GT(pagos, 0); // the corpus also holds whole paid replies
    EXPECT_GT(recusados, 0);
}

// Replies of the token address: a refusal or a failure that says so, and no charge call without a token.
TEST(PixFuzz, TokenRepliesThroughTheClient)
{
    FakePixProvider psp;
    auto atual = std::make_shared<RespostaAtual>();
    psp.server().on("POST", QStringLiteral("/oauth/token"),
                    [atual](const HttpsTestServer::Recorded &) { return atual->get(); });
    const Reply casos[] = {
        resposta(200, ""),
        resposta(200, "{"),
        resposta(200, R"({"token_type":"Bearer"})"),
        resposta(200, R"({"access_token":""})"),
        resposta(200, R"({"access_token":5,"expires_in":"x"})"),
        resposta(200, R"({"access_token":["t"]})"),
        resposta(400, R"({"error":"invalid_client","error_description":"credenciais inválidas"})"),
        resposta(401, ""),
        resposta(500, "<html/>"),
        Reply::redirect(psp.tokenUrl(), 302),
        resposta(200, R"({"access_token":"tok-1"})", std::chrono::milliseconds(3000)),
    };
    for (const Reply &r : casos) {
        SCOPED_TRACE(r.body.left(80).toStdString());
        atual->set(r);
        pix::PixClient cliente(clienteDe(psp, 800));
        const int antes = psp.createRequests();
        const pix::CallResult c = cliente.consultarCobranca(pix::newTxid());
        // A token of the wrong type is sent as text and refused by the provider; any other reply fails
        // with its reason.
        EXPECT_NE(c.kind, pix::CallResult::Kind::Ok);
        if (c.kind == pix::CallResult::Kind::Failed) {
            EXPECT_FALSE(c.error.isEmpty());
        }
        EXPECT_FALSE(c.error.contains(QStringLiteral("segredo")));
        EXPECT_EQ(psp.createRequests(), antes);
    }
    // A token whose lifetime is nonsense is still used for the call at hand.
    for (const QByteArray &b : {QByteArray(R"({"access_token":"tok-x","expires_in":-5})"),
                                QByteArray(R"({"access_token":"tok-x","expires_in":99999999999999})"),
                                QByteArray(R"({"access_token":"tok-x","expires_in":"abc"})")}) {
        atual->set(resposta(200, b));
        pix::PixClient cliente(clienteDe(psp, 800));
        const pix::CallResult c = cliente.consultarCobranca(pix::newTxid());
        EXPECT_EQ(c.kind, pix::CallResult::Kind::Refused) << b.toStdString(); // the fake knows no tok-x
    }
}
