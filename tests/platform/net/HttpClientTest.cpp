#include "platform/net/HttpClient.h"
#include "platform/net/CaBundle.h"
#include "support/HttpsTestServer.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace net;
using Reply = HttpsTestServer::Reply;
using Recorded = HttpsTestServer::Recorded;

namespace
{

class HttpClientTest : public ::testing::Test
{
protected:
    // A request the test server's certificate verifies for.
    Request request(const QString &pathAndQuery, Method method = Method::Get) const
    {
        Request r;
        r.method = method;
        r.url = server.url(pathAndQuery);
        r.caFile = HttpsTestServer::caFile();
        r.timeoutMs = 10000;
        return r;
    }

    HttpsTestServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders)
{
    server.on("GET", "/update/api/api.php", Reply::text("01/02/2026 10:00:00").withHeader("X-Served-By", "fake"));

    Request r = request("/update/api/api.php?funcao=get_datetime");
    r.setHeader("Accept", "text/html, */*");
    const Response response = client.send(r);

    EXPECT_EQ(response.error, ErrorKind::None) << response.errorText.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.statusText, "OK");
    EXPECT_EQ(response.body, "01/02/2026 10:00:00");
    EXPECT_EQ(response.header("x-served-by"), "fake");
    EXPECT_TRUE(response.header("Content-Type").startsWith("text/plain"));
    EXPECT_TRUE(response.verified);
    EXPECT_TRUE(response.isSuccess());

    const Recorded got = server.lastRequest();
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/update/api/api.php");
    EXPECT_EQ(got.queryValue("funcao"), "get_datetime");
    EXPECT_EQ(got.header("Accept"), "text/html, */*");
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotATransportError)
{
    server.on("GET", "/fvendas/api/.*", Reply::text("falhou", 500));

    const Response missing = client.send(request("/nada"));
    EXPECT_EQ(missing.error, ErrorKind::None);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.statusText, "Not Found");
    EXPECT_FALSE(missing.isSuccess());
    EXPECT_TRUE(missing.verified);

    const Response failed = client.send(request("/fvendas/api/pedidos.php"));
    EXPECT_EQ(failed.error, ErrorKind::None);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "falhou");
}

TEST_F(HttpClientTest, PostSendsJsonBodyAndBearerToken)
{
    server.on("POST", "/api/pedidos", [](const Recorded &got) {
        return Reply::json(R"({"recebido":)" + QByteArray::number(got.body.size()) + "}", 201);
    });

    Request r = request("/api/pedidos", Method::Post);
    r.setJsonBody(R"({"pedido":15,"cliente":"José"})");
    r.setBearerToken("123456789");
    const Response response = client.send(r);

    EXPECT_EQ(response.status, 201) << response.errorText.toStdString();
    EXPECT_EQ(response.body, R"({"recebido":31})");
    const Recorded got = server.lastRequest();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.body, r.body);
    EXPECT_EQ(got.header("Authorization"), "Bearer 123456789");
    EXPECT_EQ(got.header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, EmptyPostStillCarriesTheToken)
{
    server.on("POST", "/api/.*", Reply::json("[]"));
    Request r = request("/api/produtos", Method::Post);
    r.setJsonBody({});
    r.setBearerToken("123456789");
    EXPECT_EQ(client.send(r).status, 200);
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer 123456789");
    EXPECT_EQ(server.lastRequest().header("Content-Length"), "0");
}

TEST_F(HttpClientTest, EveryMethodReachesTheServerWithItsBody)
{
    const struct {
        Method method;
        QByteArray name;
        QByteArray body;
    } cases[] = {
        {Method::Get, "GET", R"({"filtro":1})"}, // a GET may carry a JSON body
        {Method::Put, "PUT", R"({"valor":"1.00"})"},
        {Method::Patch, "PATCH", R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})"},
        {Method::Delete, "DELETE", ""},
    };
    for (const auto &c : cases) {
        server.on(c.name, "/cob/.*", Reply::json("{}"));
        Request r = request("/cob/abc", c.method);
        r.setJsonBody(c.body);
        const Response response = client.send(r);
        EXPECT_EQ(response.status, 200) << c.name.constData() << ' ' << response.errorText.toStdString();
        const Recorded got = server.lastRequest();
        EXPECT_EQ(got.method, c.name);
        EXPECT_EQ(got.header("Content-Length").toInt(), c.body.size()) << c.name.constData();
        if (c.method != Method::Get) { // the test server does not read the body of a GET
            EXPECT_EQ(got.body, c.body) << c.name.constData();
        }
    }
}

TEST_F(HttpClientTest, EarlierTrustDoesNotCarryOverToTheNextRequest)
{
    // A request that trusted the test CA leaves a TLS session behind; the next request, which does not
    // trust it, must verify again instead of resuming that session.
    server.on("GET", "/x", Reply::text("ok"));
    EXPECT_EQ(client.send(request("/x")).status, 200);
    Request untrusting = request("/x");
    untrusting.caFile.clear();
    const Response refused = client.send(untrusting);
    EXPECT_EQ(refused.error, ErrorKind::TlsFailure) << refused.errorText.toStdString();
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HttpClientTest, SlowAnswerTimesOut)
{
    Reply slow = Reply::text("tarde demais");
    slow.delay = std::chrono::seconds(2);
    server.on("GET", "/lento", slow);

    Request r = request("/lento");
    r.timeoutMs = 300;
    const Response response = client.send(r);

    EXPECT_EQ(response.error, ErrorKind::Timeout);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.isEmpty());
    EXPECT_FALSE(response.verified);
    EXPECT_FALSE(response.errorText.isEmpty());
}

// A connection kept open (and its TLS session) that was verified with one extra CA is not used for a
// request that trusts another one: that request is verified again and fails here; the first CA again
// works, over a kept or a new connection.
TEST(HttpClientCertificates, AnotherExtraCaIsNotServedByAKeptConnection)
{
    HttpsTestServer::Options options;
    options.keepAlive = true;
    HttpsTestServer server(options);
    server.on("GET", "/.*", Reply::text("ok"));
    HttpClient client;
    Request trusting;
    trusting.url = server.url("/x");
    trusting.caFile = HttpsTestServer::caFile();
    trusting.timeoutMs = 10000;
    ASSERT_EQ(client.send(trusting).status, 200);

    Request other = trusting;
    other.caFile = HttpsTestServer::clientCertFile(); // a certificate that signed nothing the server shows
    const Response refused = client.send(other);
    EXPECT_EQ(refused.error, ErrorKind::TlsFailure) << refused.errorText.toStdString();
    EXPECT_FALSE(refused.verified);
    EXPECT_EQ(server.requestCount(), 1);

    for (int i = 0; i < 3; ++i) {
        const Response again = client.send(trusting);
        EXPECT_EQ(again.status, 200) << again.errorText.toStdString();
        EXPECT_TRUE(again.verified);
    }
    EXPECT_EQ(server.requestCount(), 4);
}

TEST(HttpClientCertificates, CertificateThatDoesNotVerifyIsRefused)
{
    const struct {
        HttpsTestServer::Certificate certificate;
        bool passTestCa;
        const char *what;
    } cases[] = {
        {HttpsTestServer::Certificate::WrongHost, true, "certificate for another host"},
        {HttpsTestServer::Certificate::UntrustedIssuer, true, "certificate from an unknown CA"},
        {HttpsTestServer::Certificate::Trusted, false, "test CA not trusted by the system"},
    };
    for (const auto &c : cases) {
        HttpsTestServer server({c.certificate});
        server.on("GET", "/.*", Reply::text("segredo"));
        Request r;
        r.url = server.url("/x");
        if (c.passTestCa)
            r.caFile = HttpsTestServer::caFile();
        HttpClient client;
        const Response response = client.send(r);
        EXPECT_EQ(response.error, ErrorKind::TlsFailure) << c.what << ": " << response.errorText.toStdString();
        EXPECT_EQ(response.status, 0) << c.what;
        EXPECT_TRUE(response.body.isEmpty()) << c.what;
        EXPECT_FALSE(response.verified) << c.what;
        EXPECT_EQ(server.requestCount(), 0) << c.what;
    }
}

TEST(HttpClientCertificates, ClientCertificateForMutualTls)
{
    HttpsTestServer server({HttpsTestServer::Certificate::Trusted, true});
    server.on("POST", "/oauth/token", Reply::json(R"({"access_token":"t","token_type":"Bearer"})"));
    HttpClient client;
    const auto tokenRequest = [&] {
        Request r;
        r.method = Method::Post;
        r.url = server.url("/oauth/token");
        r.caFile = HttpsTestServer::caFile();
        r.setBasicAuth("client-id", "client-secret");
        r.setFormBody({{"grant_type", "client_credentials"}});
        return r;
    };

    Request plain = tokenRequest();
    plain.clientCertFile = HttpsTestServer::clientCertFile();
    plain.clientKeyFile = HttpsTestServer::clientKeyFile();
    const Response ok = client.send(plain);
    EXPECT_EQ(ok.status, 200) << ok.errorText.toStdString();
    EXPECT_TRUE(ok.verified);
    const Recorded got = server.lastRequest();
    EXPECT_TRUE(got.clientCertificateSubject.contains("Trob Test Client"))
        << got.clientCertificateSubject.toStdString();
    EXPECT_EQ(got.body, "grant_type=client_credentials");
    EXPECT_EQ(got.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.header("Authorization"), "Basic " + QByteArray("client-id:client-secret").toBase64());

    Request encrypted = tokenRequest();
    encrypted.clientCertFile = HttpsTestServer::clientCertFile();
    encrypted.clientKeyFile = HttpsTestServer::encryptedClientKeyFile();
    encrypted.clientKeyPassword = HttpsTestServer::clientKeyPassword();
    const Response withPassword = client.send(encrypted);
    EXPECT_EQ(withPassword.status, 200) << withPassword.errorText.toStdString();
    EXPECT_EQ(server.requestCount(), 2);

    Request wrongPassword = encrypted;
    wrongPassword.clientKeyPassword = "wrong";
    const Response badKey = client.send(wrongPassword);
    EXPECT_EQ(badKey.error, ErrorKind::TlsFailure) << badKey.errorText.toStdString();

    // Under TLS 1.3 the server checks the client certificate after the client has finished its handshake
    // and sent the request, so the refusal reaches the client as an alert or as a reset connection.
    const Response noCertificate = client.send(tokenRequest());
    EXPECT_TRUE(noCertificate.hasError());
    EXPECT_EQ(noCertificate.status, 0);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(HttpClientTest, RedirectIsFollowedOverHttpsOnly)
{
    server.on("GET", "/antigo", Reply::redirect(server.url("/novo?x=1")));
    server.on("GET", "/novo", Reply::text("chegou"));
    server.on("GET", "/para-http", Reply::redirect(QStringLiteral("http://127.0.0.1:%1/novo").arg(server.port())));
    server.on("GET", "/laco", Reply::redirect(server.url("/laco")));

    const Response followed = client.send(request("/antigo"));
    EXPECT_EQ(followed.status, 200) << followed.errorText.toStdString();
    EXPECT_EQ(followed.body, "chegou");
    EXPECT_EQ(followed.finalUrl, server.url("/novo?x=1"));
    EXPECT_EQ(followed.header("Location"), ""); // headers are those of the final answer
    EXPECT_EQ(server.requestCount(), 2);

    Request notFollowed = request("/antigo");
    notFollowed.followRedirects = false;
    const Response redirect = client.send(notFollowed);
    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(redirect.header("Location"), server.url("/novo?x=1").toUtf8());
    EXPECT_EQ(server.requestCount(), 3);

    const Response downgraded = client.send(request("/para-http"));
    EXPECT_EQ(downgraded.error, ErrorKind::Other);
    EXPECT_EQ(downgraded.status, 0);
    EXPECT_EQ(server.requestCount(), 4); // the plain http address was never asked

    Request loop = request("/laco");
    loop.maxRedirects = 3;
    const Response tooMany = client.send(loop);
    EXPECT_EQ(tooMany.error, ErrorKind::Other);
    EXPECT_EQ(server.requestCount(), 4 + 4);
}

// A cookie set on the way through a redirect chain reaches the next hop of that chain, and no later
// request of the same client carries it. The same client serves several chains in a row: cookies keep
// working after the first request, not only on a fresh client.
TEST_F(HttpClientTest, CookieLivesForOneRedirectChainOnly)
{
    server.on("GET", "/entrar", Reply::redirect(server.url("/painel")).withHeader("Set-Cookie", "sessao=abc; Path=/"));
    server.on("GET", "/painel", Reply::text("ok"));

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const Response chain = client.send(request("/entrar"));
        ASSERT_EQ(chain.status, 200) << chain.errorText.toStdString();
        EXPECT_EQ(server.lastRequest().path, "/painel");
        EXPECT_EQ(server.lastRequest().header("Cookie"), "sessao=abc");

        const Response alone = client.send(request("/painel"));
        ASSERT_EQ(alone.status, 200) << alone.errorText.toStdString();
        EXPECT_EQ(server.lastRequest().header("Cookie"), "");
    }
    EXPECT_EQ(server.requestCount(), 3 * 3);
}

TEST_F(HttpClientTest, RefusedBeforeSendingWhenUnsafeOrMalformed)
{
    server.on("GET", "/.*", Reply::text("nao devia"));
    const struct {
        const char *what;
        std::function<void(Request &)> spoil;
        ErrorKind expected;
    } cases[] = {
        {"plain http", [&](Request &r) { r.url = QStringLiteral("http://127.0.0.1:%1/x").arg(server.port()); },
         ErrorKind::Other},
        {"no host", [](Request &r) { r.url = "https:///x"; }, ErrorKind::Other},
        {"line break in a header value", [](Request &r) { r.setHeader("X-Nome", "a\r\nX-Injetado: 1"); },
         ErrorKind::Other},
        {"colon in a header name", [](Request &r) { r.setHeader("X-A: b", "c"); }, ErrorKind::Other},
        {"unreadable CA file", [](Request &r) { r.caFile = "/nonexistent/ca.pem"; }, ErrorKind::TlsFailure},
    };
    for (const auto &c : cases) {
        Request r = request("/x");
        c.spoil(r);
        const Response response = client.send(r);
        EXPECT_EQ(response.error, c.expected) << c.what << ": " << response.errorText.toStdString();
        EXPECT_EQ(response.status, 0) << c.what;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, ConnectionRefused)
{
    int port = 0;
    {
        HttpsTestServer gone;
        port = gone.port();
    }
    Request r;
    r.url = QStringLiteral("https://127.0.0.1:%1/").arg(port);
    const Response response = client.send(r);
    EXPECT_EQ(response.error, ErrorKind::ConnectFailure) << response.errorText.toStdString();
    EXPECT_EQ(response.status, 0);
}

TEST_F(HttpClientTest, PercentEncodedQueryArrivesIntact)
{
    server.on("GET", "/busca/.*", Reply::text("ok"));
    const QString value = QString::fromUtf8("a b/ç?&=+%");

    client.send(request(appendQuery("/busca/" + percentEncode(QString::fromUtf8("São Paulo")), {{"q", value}})));
    Recorded got = server.lastRequest();
    EXPECT_EQ(got.path, QString::fromUtf8("/busca/São Paulo"));
    EXPECT_EQ(got.queryValue("q"), value);
    EXPECT_EQ(got.query, "q=a%20b%2F%C3%A7%3F%26%3D%2B%25");

    // Characters a URL may not hold, typed raw, are encoded on sending rather than refused.
    const Response raw = client.send(request(QString::fromUtf8("/busca/x?nome=João Silva")));
    EXPECT_EQ(raw.status, 200) << raw.errorText.toStdString();
    EXPECT_EQ(server.lastRequest().queryValue("nome"), QString::fromUtf8("João Silva"));
}

TEST_F(HttpClientTest, CompressedAnswerIsDecoded)
{
    QByteArray big;
    for (int i = 0; i < 2000; ++i)
        big += "linha " + QByteArray::number(i) + " do relatorio\n";
    server.on("GET", "/grande", Reply::text(big));

    const Response response = client.send(request("/grande"));
    EXPECT_EQ(response.status, 200) << response.errorText.toStdString();
    EXPECT_FALSE(server.lastRequest().header("Accept-Encoding").isEmpty());
    EXPECT_FALSE(response.header("Content-Encoding").isEmpty());
    EXPECT_EQ(response.body, big);
}

TEST_F(HttpClientTest, AnswerLargerThanTheLimitFails)
{
    server.on("GET", "/grande", Reply::text(QByteArray(5000, 'x')));
    Request r = request("/grande");
    r.maxBodyBytes = 1000;
    const Response response = client.send(r);
    EXPECT_EQ(response.error, ErrorKind::Other);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.isEmpty());
}

TEST_F(HttpClientTest, WaitingLetsTheEventLoopRunButNeverReentersTheClient)
{
    Reply slow = Reply::text("pronto");
    slow.delay = std::chrono::milliseconds(300);
    server.on("GET", "/lento", slow);

    bool timerRan = false;
    Response nested;
    QTimer::singleShot(0, [&] {
        timerRan = true;
        nested = client.send(request("/lento"));
    });
    Request r = request("/lento");
    r.processEvents = true;
    const Response response = client.send(r);

    EXPECT_EQ(response.body, "pronto");
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(nested.error, ErrorKind::Other);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(CaBundle, ExtraCaIsAddedToTheSystemBundle)
{
    QFile system(systemCaBundlePath());
    ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << systemCaBundlePath().toStdString();
    QFile extra(HttpsTestServer::caFile());
    ASSERT_TRUE(extra.open(QIODevice::ReadOnly));

    QString error;
    const QByteArray bundle = caBundleWith(HttpsTestServer::caFile(), &error);
    EXPECT_TRUE(bundle.startsWith(system.readAll().trimmed()));
    EXPECT_TRUE(bundle.endsWith(extra.readAll()));

    TempDir tmp;
    QFile notPem(tmp.path("ca.pem"));
    ASSERT_TRUE(notPem.open(QIODevice::WriteOnly));
    notPem.write("not a certificate");
    notPem.close();
    EXPECT_TRUE(caBundleWith(notPem.fileName(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

// The reason of a failure in the operator's words, from real failures on loopback: the service's own
// (English) text stays in errorText for the log and never reaches the reason.
TEST_F(HttpClientTest, FailuresHaveAReasonInPortuguese)
{
    int fechada = 0;
    {
        HttpsTestServer gone;
        fechada = gone.port();
    }
    Reply slow = Reply::text("tarde demais");
    slow.delay = std::chrono::seconds(2);
    server.on("GET", "/lento", slow);
    server.on("GET", "/x", Reply::text("ok"));
    struct Caso {
        const char *nome;
        std::function<void(Request &)> muda;
        const char *motivo;
    } casos[] = {
        {"refused", [&](Request &r) { r.url = QStringLiteral("https://127.0.0.1:%1/").arg(fechada); },
         "o serviço recusou a conexão"},
        {"untrusted", [](Request &r) { r.caFile.clear(); }, "o certificado do serviço não é confiável"},
        {"plain http", [](Request &r) { r.url.replace(QStringLiteral("https://"), QStringLiteral("http://")); },
         "precisa começar com https://"},
        {"time-out",
         [&](Request &r) {
             r.url = server.url(QStringLiteral("/lento"));
             r.timeoutMs = 300;
         },
         "tempo esgotado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Request r = request(QStringLiteral("/x"));
        c.muda(r);
        const Response resp = client.send(r);
        ASSERT_TRUE(resp.hasError());
        const QString motivo = motivoFalha(resp);
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo)))
            << motivo.toStdString() << " / " << resp.errorText.toStdString();
        EXPECT_FALSE(resp.errorText.isEmpty());
        EXPECT_FALSE(motivo.contains(resp.errorText));
    }
    EXPECT_TRUE(motivoFalha(client.send(request(QStringLiteral("/x")))).isEmpty());
}
