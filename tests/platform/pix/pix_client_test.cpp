#include "platform/pix/PixClient.h"
#include "platform/pix/Providers.h"
#include "platform/pix/TokenCache.h"
#include "platform/text/Format.h"
#include "support/FakePixProvider.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <gtest/gtest.h>

using namespace pix;

namespace
{

ClientSettings settingsFor(const FakePixProvider &psp)
{
    ClientSettings s;
    s.tokenUrl = psp.tokenUrl();
    s.apiBase = psp.apiBase();
    s.clientId = QStringLiteral("loja-cliente");
    s.clientSecret = "segredo-da-loja";
    s.caFile = HttpsTestServer::caFile();
    s.certFile = FakePixProvider::ownerOnlyCertFile();
    s.keyFile = FakePixProvider::ownerOnlyKeyFile();
    s.timeoutMs = 10000;
    return s;
}

CobRequest request(const char *valor, const QString &doc = QStringLiteral("12345678909"))
{
    CobRequest r;
    r.chave = QStringLiteral("12345678000195");
    r.expiracao = 600;
    r.devedorNome = QStringLiteral("Cliente Pix");
    r.devedorDocumento = doc;
    r.valor = text::parseAmount(QString::fromLatin1(valor)).value();
    return r;
}

} // namespace

TEST(PixClient, CreatesQueriesAndCancelsAChargeOverMutualTls)
{
    FakePixProvider psp;
    PixClient client(settingsFor(psp));
    const QString txid = newTxid();
    ASSERT_EQ(txid.size(), 32);

    const CallResult created = client.criarCobranca(txid, request("1.234,5"));
    ASSERT_TRUE(created.ok()) << created.error.toStdString();
    EXPECT_EQ(created.cob.txid, txid);
    EXPECT_EQ(created.cob.status, CobStatus::Ativa);
    EXPECT_EQ(created.cob.valorOriginal, QStringLiteral("1234.50"));
    EXPECT_TRUE(created.cob.pixCopiaECola.startsWith(QLatin1String("000201")));
    EXPECT_EQ(psp.charge(txid).devedorDoc, QStringLiteral("cpf:12345678909"));
    const auto put = psp.server().requests();
    ASSERT_FALSE(put.empty());
    EXPECT_FALSE(put.back().clientCertificateSubject.isEmpty());

    psp.changeFate([](auto &f) { f.paidAfterQueries = 2; });
    EXPECT_EQ(client.consultarCobranca(txid).cob.status, CobStatus::Ativa);
    const CallResult paid = client.consultarCobranca(txid);
    EXPECT_EQ(paid.cob.status, CobStatus::Concluida);
    ASSERT_EQ(paid.cob.pix.size(), 1);
    EXPECT_FALSE(paid.cob.pix[0].endToEndId.isEmpty());

    // A paid charge cannot be removed: the provider's problem comes back.
    const CallResult refused = client.cancelarCobranca(txid);
    EXPECT_EQ(refused.kind, CallResult::Kind::Refused);
    EXPECT_EQ(refused.problem.status, 400);
    EXPECT_FALSE(refused.problem.title.isEmpty());
    EXPECT_TRUE(ProblemaComoTexto(refused.problem).contains(QLatin1String("\"title\"")));

    const QString other = newTxid();
    ASSERT_TRUE(client.criarCobranca(other, request("10,00", QStringLiteral("12345678000195"))).ok());
    EXPECT_EQ(psp.charge(other).devedorDoc, QStringLiteral("cnpj:12345678000195"));
    const CallResult removed = client.cancelarCobranca(other);
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.cob.status, CobStatus::RemovidaPeloUsuarioRecebedor);
    EXPECT_EQ(client.tokenRequests(), 1); // one token served every call
}

TEST(PixClient, TokenReusedWhileValidRenewedWhenExpiredAndOnceAfter401)
{
    FakePixProvider psp;
    PixClient client(settingsFor(psp));
    QDateTime now = QDateTime::currentDateTime();
    client.setClock([&] { return now; });
    const QString txid = newTxid();
    ASSERT_TRUE(client.criarCobranca(txid, request("5,00")).ok());
    ASSERT_TRUE(client.consultarCobranca(txid).ok());
    EXPECT_EQ(psp.tokenRequests(), 1);

    now = now.addSecs(3600); // the token's hour is over
    ASSERT_TRUE(client.consultarCobranca(txid).ok());
    EXPECT_EQ(psp.tokenRequests(), 2);

    psp.changeFate([](auto &f) { f.revokeNextToken = true; });
    const CallResult after401 = client.consultarCobranca(txid);
    EXPECT_TRUE(after401.ok());
    EXPECT_EQ(psp.tokenRequests(), 3);

    // A provider that keeps answering 401 is not asked forever: one renewal, then its answer.
    PixClient wrong([&] {
        ClientSettings s = settingsFor(psp);
        s.apiBase = psp.apiBase() + QStringLiteral("/none");
        return s;
    }());
    psp.server().on("GET", QStringLiteral("/none/cob/.*"), HttpsTestServer::Reply::json(R"({"title":"x"})", 401));
    const CallResult denied = wrong.consultarCobranca(txid);
    EXPECT_EQ(denied.kind, CallResult::Kind::Refused);
    EXPECT_EQ(wrong.tokenRequests(), 2);
}

TEST(PixClient, TokenCacheHandsTheTokenToTheNextClient)
{
    FakePixProvider psp;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZUK.ini"));
    const QString key = dir.filePath(QStringLiteral("pix-token.key"));
    const auto hooks = [&] {
        auto cache = std::make_shared<TokenCache>(ini, key);
        return TokenHooks{[cache](QByteArray *t, QDateTime *v) { cache->read(t, v); },
                          [cache](const QByteArray &t, const QDateTime &v) { cache->write(t, v); }};
    };
    const QString txid = newTxid();
    {
        PixClient first(settingsFor(psp));
        first.setTokenHooks(hooks());
        ASSERT_TRUE(first.criarCobranca(txid, request("3,00")).ok());
    }
    PixClient second(settingsFor(psp));
    second.setTokenHooks(hooks());
    ASSERT_TRUE(second.consultarCobranca(txid).ok());
    EXPECT_EQ(psp.tokenRequests(), 1);
    EXPECT_EQ(second.tokenRequests(), 0);

    // Sealed at rest, and both files readable by the owner only.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    EXPECT_TRUE(stored.contains("[Autenticar]"));
    EXPECT_FALSE(stored.contains("tok-1"));
    for (const QString &p : {ini, key})
        EXPECT_EQ(QFile::permissions(p) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            << p.toStdString();

    // A token sealed under another key reads as none.
    QByteArray token;
    QDateTime until;
    TokenCache(ini, dir.filePath(QStringLiteral("other.key"))).read(&token, &until);
    EXPECT_TRUE(token.isEmpty());
    EXPECT_FALSE(TokenCache::open(QByteArray(32, 'k'), TokenCache::seal(QByteArray(32, 'j'), "abc")));
    EXPECT_EQ(TokenCache::open(QByteArray(32, 'k'), TokenCache::seal(QByteArray(32, 'k'), "abc")), "abc");
}

TEST(PixClient, WithoutClientCertificateNothingIsCharged)
{
    FakePixProvider psp;
    ClientSettings s = settingsFor(psp);
    s.certFile.clear();
    s.keyFile.clear();
    PixClient client(s);
    const CallResult r = client.criarCobranca(newTxid(), request("5,00"));
    EXPECT_EQ(r.kind, CallResult::Kind::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(psp.createRequests(), 0);
    EXPECT_TRUE(psp.charges().empty());

    // A wrong client secret is refused by the token endpoint, again before any charge.
    ClientSettings bad = settingsFor(psp);
    bad.clientSecret = "errado";
    const CallResult denied = PixClient(bad).criarCobranca(newTxid(), request("5,00"));
    EXPECT_EQ(denied.kind, CallResult::Kind::Failed);
    EXPECT_FALSE(denied.error.contains(QLatin1String("errado")));
    EXPECT_EQ(psp.createRequests(), 0);
}

TEST(PixClient, SecretsNeverReachTheRequestLog)
{
    FakePixProvider psp;
    QTemporaryDir dir;
    ClientSettings s = settingsFor(psp);
    s.logFile = dir.filePath(QStringLiteral("pix.log"));
    s.logLevel = 4;
    PixClient client(s);
    const QString txid = newTxid();
    ASSERT_TRUE(client.criarCobranca(txid, request("7,00")).ok());
    QFile f(s.logFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    EXPECT_TRUE(log.contains("/oauth/token"));
    EXPECT_FALSE(log.contains("tok-1"));
    EXPECT_FALSE(log.contains("segredo-da-loja"));

    struct Case {
        QByteArray in, out;
    } cases[] = {
        {"Authorization: Bearer abc.def", "Authorization: ***"},
        {"authorization:Basic Zm9vOmJhcg==\r\nX: 1", "authorization:***\r\nX: 1"},
        {R"({"access_token":"tok-9","expires_in":3600})", R"({"access_token":"***","expires_in":3600})"},
        {R"({"client_secret" : "s3"})", R"({"client_secret" : "***"})"},
        {"grant_type=client_credentials&client_secret=s3&x=1", "grant_type=client_credentials&client_secret=***&x=1"},
        {"access_token=abc", "access_token=***"},
        {R"({"token_type":"Bearer","access_token":"tok-9TTTT)", R"({"token_type":"Bearer","access_token":"***)"},
        {R"({"refresh_token":"r","id_token":"i"})", R"({"refresh_token":"***","id_token":"***"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(redactForLog(c.in), c.out) << c.in.constData();
}

// A token longer than the log keeps of a reply is not logged either, whatever its length: the token reply
// is left out of the log, and a refusal's body is hidden before it is cut.
TEST(PixClient, ALongTokenNeverReachesTheLog)
{
    for (int tamanho : {10, 1999, 2200, 5000}) {
        SCOPED_TRACE(tamanho);
        FakePixProvider psp;
        FakePixProvider::Fate fate;
        fate.tokenLength = tamanho;
        psp.setFate(fate);
        QTemporaryDir dir;
        ClientSettings s = settingsFor(psp);
        s.logFile = dir.filePath(QStringLiteral("Logs/pix.log"));
        s.logLevel = 4;
        PixClient client(s);
        ASSERT_TRUE(client.criarCobranca(newTxid(), request("7,00")).ok());
        QFile f(s.logFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)); // the log folder is made when missing
        const QByteArray log = f.readAll();
        EXPECT_TRUE(log.contains("/oauth/token"));
        EXPECT_FALSE(log.contains("tok-1"));
        EXPECT_FALSE(log.contains("TTTTTTTT"));
        EXPECT_FALSE(log.contains("segredo-da-loja"));
    }
    // A refused token request: its body is logged, hidden where it names a secret.
    const QByteArray cortado = redactForLog(R"({"error":"x","access_token":")" + QByteArray(2200, 'T') + "\"}");
    EXPECT_FALSE(cortado.left(2000).contains("TTTT"));
}

// The token key file is created readable and writable by its owner only, whatever the umask, and a key
// file of the wrong size that others could read is replaced by one they cannot.
TEST(PixClient, TheTokenKeyFileIsCreatedForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZUK.ini"));
    const QString key = dir.filePath(QStringLiteral("pix-token.key"));
    for (const bool existia : {false, true}) {
        SCOPED_TRACE(existia);
        QFile::remove(key);
        if (existia) {
            QFile velho(key);
            ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
            velho.write("curta");
            velho.close();
            QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ReadOther);
        }
        const mode_t antes = ::umask(0);
        TokenCache cache(ini, key);
        const bool ok = cache.write("tok-1", QDateTime::currentDateTime().addSecs(60));
        ::umask(antes);
        ASSERT_TRUE(ok);
        struct stat st {
        };
        ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 32);
        QByteArray token;
        QDateTime ate;
        cache.read(&token, &ate);
        EXPECT_EQ(token, "tok-1");
    }
}

TEST(PixClient, AmountsAndStatusTexts)
{
    struct Case {
        const char *typed;
        const char *api;
    } cases[] = {
        {"0,01", "0.01"}, {"1.234,56", "1234.56"}, {"10", "10.00"}, {"0,005", "0.01"}, {"99999,9", "99999.90"}};
    for (const auto &c : cases)
        EXPECT_EQ(apiAmount(text::parseAmount(QString::fromLatin1(c.typed)).value()), QString::fromLatin1(c.api));
    for (auto s :
         {CobStatus::Ativa, CobStatus::Concluida, CobStatus::RemovidaPeloUsuarioRecebedor, CobStatus::RemovidaPeloPsp})
        EXPECT_EQ(statusFromText(statusText(s)), s);
    EXPECT_EQ(statusFromText(QStringLiteral("OUTRO")), CobStatus::Nenhum);
}

TEST(PixProviders, ProfilesAndKeyFilePermissions)
{
    EXPECT_FALSE(providerProfile(0));
    EXPECT_FALSE(providerProfile(9));
    EXPECT_FALSE(providerProfile(-1));
    EXPECT_EQ(providerProfile(3)->cert, CertForm::Pfx);
    EXPECT_FALSE(providerProfile(5)->clientSecret);
    EXPECT_TRUE(providerProfile(1)->devAppKey);
    for (int psp : {2, 4, 6, 7, 8})
        EXPECT_EQ(providerProfile(psp)->cert, CertForm::Pem) << psp;

    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QFile f(key);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_TRUE(checkSecretFile(key, QStringLiteral("Chave")).contains(QStringLiteral("outros usuários")));
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(checkSecretFile(key, QStringLiteral("Chave")).isEmpty());
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(checkSecretFile(key, QStringLiteral("Chave")).isEmpty());
    EXPECT_FALSE(checkSecretFile(dir.filePath(QStringLiteral("none.pem")), QStringLiteral("Chave")).isEmpty());
    EXPECT_FALSE(checkSecretFile(QString(), QStringLiteral("Chave")).isEmpty());
}

TEST(PixClient, PkcsTwelveCertificateWithItsPassword)
{
    // The test client identity as a PFX file with a password, readable by its owner only.
    QTemporaryDir dir;
    const QString pfx = dir.filePath(QStringLiteral("loja.pfx"));
    {
        FILE *cf = fopen(FakePixProvider::ownerOnlyCertFile().toLocal8Bit().constData(), "rb");
        FILE *kf = fopen(FakePixProvider::ownerOnlyKeyFile().toLocal8Bit().constData(), "rb");
        ASSERT_TRUE(cf && kf);
        X509 *cert = PEM_read_X509(cf, nullptr, nullptr, nullptr);
        EVP_PKEY *key = PEM_read_PrivateKey(kf, nullptr, nullptr, nullptr);
        fclose(cf);
        fclose(kf);
        PKCS12 *p12 = PKCS12_create("senha-pfx", "loja", key, cert, nullptr, 0, 0, 0, 0, 0);
        ASSERT_NE(p12, nullptr);
        FILE *out = fopen(pfx.toLocal8Bit().constData(), "wb");
        ASSERT_TRUE(out);
        i2d_PKCS12_fp(out, p12);
        fclose(out);
        PKCS12_free(p12);
        X509_free(cert);
        EVP_PKEY_free(key);
        QFile::setPermissions(pfx, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_TRUE(checkSecretFile(pfx, QStringLiteral("Certificado PFX")).isEmpty());

    FakePixProvider psp;
    ClientSettings s = settingsFor(psp);
    s.certFile.clear();
    s.keyFile.clear();
    s.pfxFile = pfx;
    s.pfxPassword = "senha-pfx";
    const CallResult r = PixClient(s).criarCobranca(newTxid(), request("2,50"));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();

    s.pfxPassword = "errada";
    const CallResult wrong = PixClient(s).criarCobranca(newTxid(), request("2,50"));
    EXPECT_EQ(wrong.kind, CallResult::Kind::Failed);
    EXPECT_FALSE(wrong.error.contains(QLatin1String("errada")));
    EXPECT_EQ(psp.charges().size(), 1u);
}
