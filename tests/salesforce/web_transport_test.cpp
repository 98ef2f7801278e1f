#include "salesforce/WebTransport.h"
#include "support/FakeSalesForce.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace salesforce;
using Endpoint = FakeSalesForce::Endpoint;
using Mode = FakeSalesForce::Mode;

namespace
{

const QString kTransportToken = QStringLiteral("918273645");

FakeSalesForce::Order pedido(const QString &id, const QString &empresa, const QString &razao = {})
{
    FakeSalesForce::Order o;
    o.id = id;
    o.empresa = empresa;
    o.razao_social = razao;
    return o;
}

// A loopback port nobody listens on.
int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

class WebTransportTest : public ::testing::Test
{
protected:
    WebTransportTest() : log(tmp.path(QStringLiteral("Logs/fvenda.log")))
    {
        QDir(tmp.path()).mkdir(QStringLiteral("Logs"));
        fake.setToken(kTransportToken);
        settings.urlApiRest = fake.baseUrl();
        settings.urlApiPhp = fake.baseUrl();
        settings.token = kTransportToken;
        settings.caFile = FakeSalesForce::caFile();
        settings.timeoutGetMs = 30000; // a busy test machine must not turn a handshake into a failure
        settings.urlTesteConexao = fake.baseUrl();
        log.setTela([this](const QString &line) { tela << line; });
    }

    QString logFile() const
    {
        QFile f(log.filePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString verifUrl() const
    {
        return transport.phpUrl(QStringLiteral("api_pedido.php"),
                                {{QStringLiteral("funcao"), QStringLiteral("get_VerifPedido")},
                                 {QStringLiteral("empresa"), QStringLiteral("7")}});
    }

    FakeSalesForce fake;
    TempDir tmp;
    TramSettings settings;
    Log log;
    QStringList tela;
    WebTransport transport{settings, log};
};

} // namespace

TEST_F(WebTransportTest, GetInforAnswersByStatus)
{
    fake.addOrder(pedido(QStringLiteral("15"), QStringLiteral("7")));
    struct Case {
        Mode mode;
        bool body;
        bool errorLine;
    };
    const Case cases[] = {
        {Mode::Normal, true, false},
        {Mode::NoContent, false, false},
        {Mode::NotFound, false, true},
        {Mode::ServerError, false, true},
    };
    for (const auto &c : cases) {
        tela.clear();
        QFile::remove(log.filePath());
        fake.setMode(Endpoint::VerifPedido, c.mode);
        const QString body = transport.GetInfor(verifUrl(), QString(), QString());
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(body, c.body ? QStringLiteral(R"([{"contped":"1"}])") : QString());
        EXPECT_EQ(tela.filter(QStringLiteral("Erro esta no try do GetInfor ")).size(), c.errorLine ? 1 : 0);
        EXPECT_EQ(logFile().contains(QStringLiteral("Erro esta no try do GetInfor ")), c.errorLine);
    }
    // The plain GET carries its own headers and never the token.
    const auto r = fake.server().lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, QStringLiteral("/fvendas/api/api_pedido.php"));
    EXPECT_EQ(r.queryValue(QStringLiteral("funcao")), QStringLiteral("get_VerifPedido"));
    EXPECT_TRUE(r.header("Authorization").isEmpty());
    EXPECT_EQ(r.header("User-Agent"), WebTransport::userAgent);
    EXPECT_EQ(r.header("Accept"), WebTransport::accept);
}

TEST_F(WebTransportTest, GetInforWithTheProbeUnreachableMakesNoRequest)
{
    settings.urlTesteConexao = QStringLiteral("https://127.0.0.1:%1/").arg(closedPort());
    EXPECT_FALSE(transport.VerificaConexao());
    EXPECT_EQ(transport.GetInfor(verifUrl()), QString());
    EXPECT_EQ(fake.requestCount(), 0);
    EXPECT_TRUE(tela.isEmpty());
    EXPECT_TRUE(logFile().isEmpty());

    settings.urlTesteConexao.clear(); // no probe configured: the request is made
    EXPECT_TRUE(transport.VerificaConexao());
    transport.GetInfor(verifUrl());
    EXPECT_EQ(fake.requestCount(), 1);
}

TEST_F(WebTransportTest, GetInforRefusesUnverifiedPeersAndPlainHttp)
{
    settings.caFile.clear(); // the test CA is not trusted: verification fails
    EXPECT_EQ(transport.GetInfor(verifUrl()), QString());
    EXPECT_EQ(tela.filter(QStringLiteral("Erro esta no try do GetInfor")).size(), 1);

    settings.caFile = FakeSalesForce::caFile();
    const int before = fake.requestCount();
    QString http = verifUrl();
    http.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_EQ(transport.GetInfor(http), QString());
    EXPECT_EQ(tela.filter(QStringLiteral("Erro esta no try do GetInfor")).size(), 2);
    EXPECT_EQ(fake.requestCount(), before);
}

TEST_F(WebTransportTest, ValuesInPathsAndQueriesArePercentEncoded)
{
    const QString odd = QString::fromUtf8("a b&c=d/é?#");
    EXPECT_EQ(transport.restUrl({QStringLiteral("clientes"), odd}),
              fake.baseUrl() + QStringLiteral("/api/clientes/a%20b%26c%3Dd%2F%C3%A9%3F%23"));
    transport.GetInfor(transport.phpUrl(QStringLiteral("api_pedido.php"),
                                        {{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                         {QStringLiteral("codemp"), odd},
                                         {QStringLiteral("datasinc"), QStringLiteral("2024-02-28 01:00:00")}}));
    const auto r = fake.server().lastRequest();
    EXPECT_EQ(r.queryValue(QStringLiteral("codemp")), odd);
    EXPECT_EQ(r.queryValue(QStringLiteral("datasinc")), QStringLiteral("2024-02-28 01:00:00"));
    EXPECT_EQ(r.queryItems.size(), 3);
}

TEST_F(WebTransportTest, EnviaApiSendsTheBearerTokenAndKeepsTheReply)
{
    QStringList memo1, memo2, memo4, retorno;
    TransportMemos memos;
    memos.memo4 = [&](const QString &t) { memo4 << t; };
    memos.memo1 = [&](const QString &t) { memo1 << t; };
    memos.memo2 = [&](const QString &t) { memo2 << t; };
    memos.memoRetorno = [&](const QString &t) { retorno << t; };
    transport.setMemos(memos);
    const QString body = QString::fromUtf8(R"([{"codigo_cliente":"1","nome_fantasia":"Ação"}])");
    const QString url = transport.restUrl({QStringLiteral("clientes"), QStringLiteral("12")});
    EXPECT_TRUE(transport.enviaAPI(url, body, QStringLiteral("POST")));

    const auto r = fake.server().lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, QStringLiteral("/api/clientes/12"));
    EXPECT_EQ(r.header("Authorization"), "Bearer " + kTransportToken.toUtf8());
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(QString::fromUtf8(r.body), body);
    ASSERT_EQ(fake.batches(QStringLiteral("/api/clientes/")).size(), 1u);

    const RestResponse &resp = transport.RESTResponse1_POST();
    EXPECT_EQ(resp.StatusCode, 201);
    ASSERT_TRUE(resp.json);
    EXPECT_EQ((*resp.json)["recebidos"], 1);
    EXPECT_EQ(resp.JSONText, QStringLiteral("{\n  \"status\":\"ok\",\n  \"recebidos\":1\n}"));
    EXPECT_TRUE(resp.ErrorMessage.isEmpty());

    ASSERT_EQ(memo4.size(), 1);
    EXPECT_EQ(memo1, QStringList{body});
    ASSERT_EQ(memo2.size(), 1);
    EXPECT_TRUE(memo2[0].startsWith(url + QStringLiteral("\n\n201\n")));
    EXPECT_FALSE(memo2[0].contains(kTransportToken));
    EXPECT_EQ(retorno.size(), 1);
    EXPECT_TRUE(tela.contains(QStringLiteral("Sincronizando com servidor remoto, aguarde...")));
    EXPECT_TRUE(tela.last().endsWith(QStringLiteral(" - EnviaAPI")));
    EXPECT_FALSE(logFile().contains(kTransportToken));
    EXPECT_FALSE(tela.join(QLatin1Char('\n')).contains(kTransportToken));
}

TEST_F(WebTransportTest, EmptyPostAndGetWithoutBody)
{
    // The sample service refuses an empty body (422), which is a failure; the token went all the same.
    EXPECT_FALSE(transport.enviaAPI(transport.restUrl({QStringLiteral("usuario"), QStringLiteral("2")}), QString(),
                                    QStringLiteral("POST")));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 422);
    auto r = fake.server().lastRequest();
    EXPECT_EQ(r.header("Authorization"), "Bearer " + kTransportToken.toUtf8());
    EXPECT_TRUE(r.body.isEmpty());

    fake.addSalesperson(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("44"));
    EXPECT_TRUE(transport.enviaAPI(transport.restUrl({QStringLiteral("usuarios"), QStringLiteral("7")}), QString(),
                                   QStringLiteral("GET")));
    r = fake.server().lastRequest();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.header("Authorization"), "Bearer " + kTransportToken.toUtf8());
    EXPECT_EQ(TextoValorJSON(transport.RESTResponse1_POST().Content, QStringLiteral("id")), QStringLiteral("44"));
}

TEST_F(WebTransportTest, TokenOnlyToTheRestServiceAndNoRedirectsWithIt)
{
    FakeSalesForce outro; // another port on loopback: another service
    const QString alheio = outro.baseUrl() + QStringLiteral("/api/cliente_user/35");
    EXPECT_TRUE(transport.enviaAPI(alheio, QStringLiteral("[]"), QStringLiteral("POST")));
    ASSERT_EQ(outro.requestCount(), 1);
    EXPECT_TRUE(outro.server().lastRequest().header("Authorization").isEmpty());
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 201);

    // The REST service redirecting a request that carries the token: the redirect is not followed.
    fake.server().on("POST", QStringLiteral("/api/desvio"), HttpsTestServer::Reply::redirect(alheio, 307));
    const int antes = outro.requestCount();
    transport.enviaAPI(transport.restUrl({QStringLiteral("desvio")}), QStringLiteral("[]"), QStringLiteral("POST"));
    EXPECT_EQ(fake.server().lastRequest().header("Authorization"), "Bearer " + kTransportToken.toUtf8());
    EXPECT_EQ(outro.requestCount(), antes);
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 307);
}

// The order API may live on another host than the REST API: its requests carry the token as well, and
// still only to the configured addresses.
TEST_F(WebTransportTest, TokenGoesToBothConfiguredServicesWhateverTheirHosts)
{
    FakeSalesForce pedidosApi; // the order API on a host (port) of its own
    settings.urlApiPhp = pedidosApi.baseUrl();
    const QString url =
        transport.phpUrl(QStringLiteral("api_pedido.php"), {{QStringLiteral("funcao"), QStringLiteral("get_ped_item")},
                                                            {QStringLiteral("pedido"), QStringLiteral("1")}});
    EXPECT_TRUE(transport.enviaAPI(url, QString(), QStringLiteral("GET")));
    EXPECT_EQ(pedidosApi.server().lastRequest().header("Authorization"), "Bearer " + kTransportToken.toUtf8());
    EXPECT_TRUE(transport.enviaAPI(transport.restUrl({QStringLiteral("usuario"), QStringLiteral("2")}),
                                   QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(fake.server().lastRequest().header("Authorization"), "Bearer " + kTransportToken.toUtf8());

    struct Caso {
        QString url;
        bool token;
    };
    const Caso casos[] = {{pedidosApi.baseUrl() + QStringLiteral("/fvendas/api/x.php"), true},
                          {fake.baseUrl() + QStringLiteral("/api/x"), true},
                          {QStringLiteral("https://127.0.0.1:1/api/x"), false},
                          {QStringLiteral("https://outro.invalid/fvendas/api/x.php"), false}};
    for (const Caso &c : casos)
        EXPECT_EQ(paraServicoConfigurado(c.url, settings), c.token) << c.url.toStdString();
}

TEST(TramOrigem, TokenOnlyForTheRestBase)
{
    const QString base = QStringLiteral("https://api.exemplo.invalid");
    struct Caso {
        const char *url;
        bool mesma;
    };
    for (const Caso &c :
         {Caso{"https://api.exemplo.invalid/api/x", true}, Caso{"https://API.exemplo.invalid:443/y", true},
          Caso{"https://api.exemplo.invalid:8443/api/x", false}, Caso{"http://api.exemplo.invalid/api/x", false},
          Caso{"https://api.exemplo.invalid.outro.invalid/api", false}, Caso{"https://outro.invalid/api/x", false},
          Caso{"https://api.exemplo.invalid@outro.invalid/api/x", false}, Caso{"lixo", false}})
        EXPECT_EQ(salesforce::mesmaOrigem(QString::fromLatin1(c.url), base), c.mesma) << c.url;
}

TEST_F(WebTransportTest, ServerErrorsAndFailuresAreLoggedAsExcept)
{
    const QString url = transport.restUrl({QStringLiteral("produtos"), QStringLiteral("7")});
    fake.setMode(Endpoint::Produtos, Mode::ServerError);
    EXPECT_FALSE(transport.enviaAPI(url, QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 500);
    EXPECT_EQ(transport.RESTResponse1_POST().Content, QStringLiteral("Internal Server Error"));
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: HTTP 500")).size(), 1);
    EXPECT_TRUE(logFile().contains(QStringLiteral(" :  Except: HTTP 500")));

    // A refusal (404 here, 401 for a wrong token) is a failure too: logged, never read as data.
    tela.clear();
    fake.setMode(Endpoint::Produtos, Mode::NotFound);
    EXPECT_FALSE(transport.enviaAPI(url, QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 404);
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: HTTP 404")).size(), 1);
    fake.setMode(Endpoint::Produtos, Mode::Normal);
    fake.setToken(QStringLiteral("outro-token"));
    EXPECT_FALSE(transport.enviaAPI(url, QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: HTTP 401")).size(), 1);
    fake.setToken(kTransportToken);
    tela.clear();

    // A wrong token is answered 401 by the service; no token at all is not sent.
    settings.token.clear();
    const int before = fake.requestCount();
    EXPECT_FALSE(transport.enviaAPI(url, QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(fake.requestCount(), before);
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: ")).size(), 1);

    // The service cannot be reached at all.
    settings.token = kTransportToken;
    settings.urlApiRest = QStringLiteral("https://127.0.0.1:%1").arg(closedPort());
    EXPECT_FALSE(
        transport.enviaAPI(transport.restUrl({QStringLiteral("produtos")}), QString(), QStringLiteral("POST")));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 0);
    EXPECT_TRUE(transport.RESTResponse1_POST().Content.isEmpty());
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: ")).size(), 2);
}

TEST_F(WebTransportTest, SlowAndBrokenReplies)
{
    const QString url = transport.restUrl({QStringLiteral("usuarios"), QStringLiteral("7")});
    fake.setMode(Endpoint::Usuarios, Mode::BrokenJson);
    EXPECT_TRUE(transport.enviaAPI(url, QString(), QStringLiteral("GET")));
    EXPECT_FALSE(transport.RESTResponse1_POST().json);
    EXPECT_EQ(transport.RESTResponse1_POST().JSONText, transport.RESTResponse1_POST().Content);

    settings.timeoutApiMs = 200;
    fake.setBehaviour(Endpoint::Usuarios, {Mode::Normal, std::chrono::milliseconds(3000)});
    EXPECT_FALSE(transport.enviaAPI(url, QString(), QStringLiteral("GET")));
    EXPECT_EQ(tela.filter(QStringLiteral(" Except: ")).size(), 1);
}

TEST_F(WebTransportTest, AutomaticCycleLeavesTheMemosAlone)
{
    int memoCalls = 0;
    auto count = [&](const QString &) { ++memoCalls; };
    transport.setMemos({count, count, count, count, count});
    transport.setAutomatico(true);
    EXPECT_TRUE(transport.enviaAPI(transport.restUrl({QStringLiteral("produtos"), QStringLiteral("7")}),
                                   QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(memoCalls, 0);
    transport.setAutomatico(false);
    transport.enviaAPI(transport.restUrl({QStringLiteral("produtos"), QStringLiteral("7")}), QStringLiteral("[]"),
                       QStringLiteral("POST"));
    EXPECT_EQ(memoCalls, 5);
}

TEST_F(WebTransportTest, RepliesAreDecodedAsUtf8)
{
    fake.addOrder(pedido(QStringLiteral("15"), QStringLiteral("7"), QString::fromUtf8("Padaria São João \"Açúcar\"")));
    transport.enviaAPI(transport.phpUrl(QStringLiteral("api_pedido.php"),
                                        {{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                         {QStringLiteral("codemp"), QStringLiteral("7")},
                                         {QStringLiteral("datasinc"), QStringLiteral("2023.11.01 01:09:54")}}),
                       QString(), QStringLiteral("GET"));
    const RestResponse &r = transport.RESTResponse1_POST();
    ASSERT_TRUE(r.json);
    EXPECT_EQ(jsonValueText((*r.json)[0]["razao_social"]), QString::fromUtf8("Padaria São João \"Açúcar\""));
    const QStringList lines = r.JSONText.split(QLatin1Char('\n'));
    const QStringList razao = lines.filter(QStringLiteral("\"razao_social\":"));
    ASSERT_EQ(razao.size(), 1);
    EXPECT_EQ(ValorLinhaJSON(razao[0]), QString::fromUtf8("Padaria São João \"Açúcar\""));
}
