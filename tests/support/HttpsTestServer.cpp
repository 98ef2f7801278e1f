#include "support/HttpsTestServer.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{

struct KeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509 *c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

struct Identity {
    Key key;
    Cert cert;
};

[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(std::string("test certificates: ") + what);
}

Key newKey()
{
    // EC keys: generated in microseconds, unlike RSA.
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        fail("key generation");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1))
        fail("extension");
    X509_EXTENSION_free(ext);
}

// A certificate for key, signed by issuer (self-signed when issuer is null).
Identity makeIdentity(const char *commonName, const Identity *issuer, const char *subjectAltName,
                      const char *extendedKeyUsage)
{
    Identity id{newKey(), Cert(X509_new())};
    X509 *cert = id.cert.get();
    X509_set_version(cert, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7F; // positive
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, id.key.get());
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Trob Tests"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1,
                               0);
    X509 *issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));

    addExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    addExtension(cert, issuerCert, NID_authority_key_identifier, "keyid:always");
    if (!issuer) {
        addExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert, issuerCert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert, issuerCert, NID_ext_key_usage, extendedKeyUsage);
        if (subjectAltName)
            addExtension(cert, issuerCert, NID_subject_alt_name, subjectAltName);
    }
    if (!X509_sign(cert, issuer ? issuer->key.get() : id.key.get(), EVP_sha256()))
        fail("signing");
    return id;
}

void writePem(const QString &path, const std::function<int(FILE *)> &write)
{
    FILE *f = fopen(path.toLocal8Bit().constData(), "wb");
    if (!f)
        fail("cannot write a PEM file");
    const int ok = write(f);
    fclose(f);
    if (!ok)
        fail("PEM encoding");
}

// Everything made once per process.
struct Material {
    QTemporaryDir dir;
    Identity ca, server, wrongHost, otherCa, untrusted, client;
    QString caFile, clientCertFile, clientKeyFile, encryptedClientKeyFile;
    QByteArray keyPassword = "test-key-password";

    Material()
    {
        if (!dir.isValid())
            fail("temporary folder");
        const char *localhost = "DNS:localhost,IP:127.0.0.1";
        ca = makeIdentity("Trob Test CA", nullptr, nullptr, nullptr);
        server = makeIdentity("localhost", &ca, localhost, "serverAuth");
        wrongHost = makeIdentity("wrong-host.invalid", &ca, "DNS:wrong-host.invalid", "serverAuth");
        otherCa = makeIdentity("Untrusted Test CA", nullptr, nullptr, nullptr);
        untrusted = makeIdentity("localhost", &otherCa, localhost, "serverAuth");
        client = makeIdentity("Trob Test Client", &ca, nullptr, "clientAuth");

        caFile = dir.filePath(QStringLiteral("test-ca.pem"));
        clientCertFile = dir.filePath(QStringLiteral("client-cert.pem"));
        clientKeyFile = dir.filePath(QStringLiteral("client-key.pem"));
        encryptedClientKeyFile = dir.filePath(QStringLiteral("client-key-encrypted.pem"));
        writePem(caFile, [&](FILE *f) { return PEM_write_X509(f, ca.cert.get()); });
        writePem(clientCertFile, [&](FILE *f) { return PEM_write_X509(f, client.cert.get()); });
        writePem(clientKeyFile, [&](FILE *f) {
            return PEM_write_PrivateKey(f, client.key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
        writePem(encryptedClientKeyFile, [&](FILE *f) {
            return PEM_write_PrivateKey(f, client.key.get(), EVP_aes_256_cbc(),
                                        reinterpret_cast<const unsigned char *>(keyPassword.constData()),
                                        int(keyPassword.size()), nullptr, nullptr);
        });
    }

    const Identity &serverIdentity(HttpsTestServer::Certificate which) const
    {
        switch (which) {
        case HttpsTestServer::Certificate::WrongHost:
            return wrongHost;
        case HttpsTestServer::Certificate::UntrustedIssuer:
            return untrusted;
        case HttpsTestServer::Certificate::Trusted:
            break;
        }
        return server;
    }
};

const Material &material()
{
    static const Material m;
    return m;
}

QByteArray toBytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::string toStd(const QByteArray &b)
{
    return std::string(b.constData(), size_t(b.size()));
}

} // namespace

QByteArray HttpsTestServer::Recorded::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

QString HttpsTestServer::Recorded::queryValue(const QString &name) const
{
    for (const auto &item : queryItems)
        if (item.first == name)
            return item.second;
    return {};
}

HttpsTestServer::Reply HttpsTestServer::Reply::text(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

HttpsTestServer::Reply HttpsTestServer::Reply::json(const QByteArray &body, int status)
{
    Reply r = text(body, status);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

HttpsTestServer::Reply HttpsTestServer::Reply::redirect(const QString &location, int status)
{
    Reply r;
    r.status = status;
    return r.withHeader("Location", location.toUtf8());
}

HttpsTestServer::Reply &HttpsTestServer::Reply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append(qMakePair(name, value));
    return *this;
}

struct HttpsTestServer::Impl {
    struct Route {
        QByteArray method;
        QRegularExpression path;
        Handler handler;
    };

    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable wake; // ends the delays of handlers when the server stops
    bool stopping = false;
    std::vector<Route> routes;
    std::vector<Recorded> requests;
    bool keepBodies = true;

    static Recorded record(const httplib::Request &req)
    {
        Recorded r;
        r.method = QByteArray::fromStdString(req.method);
        r.path = QString::fromStdString(req.path);
        r.target = toBytes(req.target);
        if (const qsizetype q = r.target.indexOf('?'); q >= 0)
            r.query = r.target.mid(q + 1);
        for (const auto &[name, value] : req.params)
            r.queryItems.append(qMakePair(QString::fromStdString(name), QString::fromStdString(value)));
        for (const auto &[name, value] : req.headers)
            r.headers.append(qMakePair(toBytes(name), toBytes(value)));
        r.body = toBytes(req.body);
        if (req.ssl) {
            if (X509 *peer = SSL_get1_peer_certificate(req.ssl)) {
                char buffer[512];
                X509_NAME_oneline(X509_get_subject_name(peer), buffer, sizeof buffer);
                r.clientCertificateSubject = QString::fromUtf8(buffer);
                X509_free(peer);
            }
        }
        return r;
    }

    void dispatch(const httplib::Request &req, httplib::Response &res)
    {
        const Recorded rec = record(req);
        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(rec);
            if (!keepBodies)
                requests.back().body.clear();
            for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
                if (it->method == rec.method && it->path.match(rec.path).hasMatch()) {
                    handler = it->handler;
                    break;
                }
            }
        }
        const Reply reply = handler ? handler(rec) : Reply::text("no handler for this path", 404);
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            wake.wait_for(lock, reply.delay, [this] { return stopping; });
        }
        res.status = reply.status;
        for (const auto &h : reply.headers)
            res.set_header(toStd(h.first), toStd(h.second));
        if (!reply.body.isEmpty())
            res.set_content(toStd(reply.body), toStd(reply.contentType));
    }
};

HttpsTestServer::HttpsTestServer() : HttpsTestServer(Options{}) {}

HttpsTestServer::HttpsTestServer(Options options) : d(std::make_unique<Impl>())
{
    // A client that hangs up before the answer must not kill the test program on the server's write.
    std::signal(SIGPIPE, SIG_IGN);

    d->keepBodies = options.keepBodies;
    const Material &m = material();
    const Identity &identity = m.serverIdentity(options.certificate);
    d->server = std::make_unique<httplib::SSLServer>([&](SSL_CTX &ctx) {
        if (SSL_CTX_use_certificate(&ctx, identity.cert.get()) != 1 ||
            SSL_CTX_use_PrivateKey(&ctx, identity.key.get()) != 1)
            return false;
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        // Without a session context OpenSSL refuses to resume a session when client certificates are
        // checked, and answers a client's second connection with an internal error.
        static const unsigned char sessionContext[] = "trob-test-server";
        SSL_CTX_set_session_id_context(&ctx, sessionContext, sizeof sessionContext - 1);
        if (options.requireClientCertificate) {
            X509_STORE_add_cert(SSL_CTX_get_cert_store(&ctx), m.ca.cert.get());
            SSL_CTX_add_client_CA(&ctx, m.ca.cert.get());
            SSL_CTX_set_verify(&ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        return true;
    });
    if (!d->server->is_valid())
        throw std::runtime_error("HttpsTestServer: TLS set-up failed");

    if (options.keepAlive) {
        // An idle connection keeps its worker until the client closes it or this time-out ends, and the
        // server's stop waits for it: short.
        d->server->set_keep_alive_max_count(100000);
        d->server->set_keep_alive_timeout(1);
        // An answer's header and body go out as separate writes: without this the body of each answer on a
        // kept connection waits for the client's delayed acknowledgement (40 ms).
        d->server->set_tcp_nodelay(true);
    } else {
        // One request per connection: stop() then never waits for an idle keep-alive connection to time out.
        d->server->set_keep_alive_max_count(1);
    }
    Impl *impl = d.get();
    const auto dispatch = [impl](const httplib::Request &req, httplib::Response &res) { impl->dispatch(req, res); };
    d->server->Get(".*", dispatch);
    d->server->Post(".*", dispatch);
    d->server->Put(".*", dispatch);
    d->server->Patch(".*", dispatch);
    d->server->Delete(".*", dispatch);

    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        throw std::runtime_error("HttpsTestServer: cannot bind to 127.0.0.1");
    d->thread = std::thread([impl] {
        impl->server->listen_after_bind();
        impl->listenEnded = true;
    });
    // stop() does nothing before the accept loop has started.
    while (!d->server->is_running() && !d->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpsTestServer::~HttpsTestServer()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
}

void HttpsTestServer::on(const QByteArray &method, const QString &pathPattern, Handler handler)
{
    QRegularExpression re(QRegularExpression::anchoredPattern(pathPattern));
    if (!re.isValid())
        throw std::invalid_argument("HttpsTestServer::on: bad path pattern " + pathPattern.toStdString());
    std::lock_guard lock(d->mutex);
    d->routes.push_back({method.toUpper(), std::move(re), std::move(handler)});
}

void HttpsTestServer::on(const QByteArray &method, const QString &pathPattern, const Reply &reply)
{
    on(method, pathPattern, [reply](const Recorded &) { return reply; });
}

int HttpsTestServer::port() const
{
    return d->port;
}

QString HttpsTestServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(d->port);
}

QString HttpsTestServer::url(const QString &pathAndQuery) const
{
    return baseUrl() + pathAndQuery;
}

std::vector<HttpsTestServer::Recorded> HttpsTestServer::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

HttpsTestServer::Recorded HttpsTestServer::lastRequest() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.empty() ? Recorded{} : d->requests.back();
}

int HttpsTestServer::requestCount() const
{
    std::lock_guard lock(d->mutex);
    return int(d->requests.size());
}

void HttpsTestServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

QString HttpsTestServer::caFile()
{
    return material().caFile;
}

QString HttpsTestServer::clientCertFile()
{
    return material().clientCertFile;
}

QString HttpsTestServer::clientKeyFile()
{
    return material().clientKeyFile;
}

QString HttpsTestServer::encryptedClientKeyFile()
{
    return material().encryptedClientKeyFile;
}

QByteArray HttpsTestServer::clientKeyPassword()
{
    return material().keyPassword;
}
