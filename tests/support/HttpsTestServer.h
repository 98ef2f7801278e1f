#pragma once
// An HTTPS server on 127.0.0.1 for tests: the base of the fake time service, sales-force service and PIX
// provider.
//
//     HttpsTestServer server;                                  // listens on a port the system chose
//     server.on("GET", "/update/api/api.php", HttpsTestServer::Reply::text("01/02/2026 10:00:00"));
//     server.on("POST", "/api/pedidos/\\d+", [](const HttpsTestServer::Recorded &r) {
//         return HttpsTestServer::Reply::json(R"({"ok":true})", r.body.isEmpty() ? 400 : 201);
//     });
//     net::Request request;
//     request.url = server.url("/update/api/api.php?funcao=get_datetime");
//     request.caFile = HttpsTestServer::caFile();                 // trust the test CA
//     ... send ...
//     EXPECT_EQ(server.lastRequest().queryValue("funcao"), "get_datetime");
//
// Certificates are made at run time, once per process: a test CA, a server certificate for "localhost"
// and 127.0.0.1 signed by it, and the bad ones of Certificate below. A client that passes caFile() as its
// extra CA trusts the server; without it, or with a bad certificate, verification fails.
//
// Handlers run on the server's worker threads: they must only touch data that is safe to share
// (captured values, atomics, or data guarded by a mutex). Requests are recorded before the handler runs,
// so also those whose client gave up waiting.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class HttpsTestServer
{
public:
    // The certificate the server presents.
    enum class Certificate {
        Trusted,         // for localhost / 127.0.0.1, signed by the test CA
        WrongHost,       // signed by the test CA but for another host name ("wrong-host.invalid")
        UntrustedIssuer, // for localhost / 127.0.0.1, signed by a CA no client trusts
    };

    struct Options {
        Certificate certificate = Certificate::Trusted;
        // Mutual TLS: the handshake fails unless the client shows a certificate signed by the test CA
        // (clientCertFile()).
        bool requireClientCertificate = false;
        // Keeps a connection open for the client's next requests (a service that does keep-alive), as a
        // long export against the fake needs. Off: one request per connection, so stopping the server
        // never waits for an idle connection. On: stopping waits up to a second for a connection the
        // client still holds open.
        bool keepAlive = false;
        // Off: the requests are recorded without their bodies (a benchmark that sends a whole catalogue
        // measures the client's memory, not what the fake keeps).
        bool keepBodies = true;
    };

    // One request as the server received it.
    struct Recorded {
        QByteArray method;
        QString path;                              // percent-decoded, without the query
        QByteArray target;                         // as sent: path and query, still encoded
        QByteArray query;                          // the raw text after "?"
        QList<QPair<QString, QString>> queryItems; // decoded
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body; // empty for a GET: cpp-httplib never reads a GET's body (Content-Length still tells)
        QString clientCertificateSubject; // the client certificate's subject, mutual TLS only

        QByteArray header(const QByteArray &name) const; // first value, name without case; empty if absent
        QString queryValue(const QString &name) const;
    };

    // The answer to a request.
    struct Reply {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        // Wait this long before answering (cut short when the server stops).
        std::chrono::milliseconds delay{0};

        static Reply text(const QByteArray &body, int status = 200);
        static Reply json(const QByteArray &body, int status = 200);
        static Reply redirect(const QString &location, int status = 302);
        Reply &withHeader(const QByteArray &name, const QByteArray &value);
    };

    using Handler = std::function<Reply(const Recorded &)>;

    HttpsTestServer();
    explicit HttpsTestServer(Options options);
    ~HttpsTestServer(); // stops the server, waking any delayed handler
    HttpsTestServer(const HttpsTestServer &) = delete;
    HttpsTestServer &operator=(const HttpsTestServer &) = delete;

    // Answers requests of that method ("GET", "POST", "PUT", "PATCH", "DELETE") whose decoded path fully
    // matches the regular expression. The last registration that matches wins, so a test can override a
    // fake's default. A request nothing matches gets 404.
    void on(const QByteArray &method, const QString &pathPattern, Handler handler);
    void on(const QByteArray &method, const QString &pathPattern, const Reply &reply);

    int port() const;
    QString baseUrl() const;                        // "https://127.0.0.1:<port>"
    QString url(const QString &pathAndQuery) const; // baseUrl() + pathAndQuery

    std::vector<Recorded> requests() const;
    Recorded lastRequest() const; // an empty record when none arrived
    int requestCount() const;
    void clearRequests();

    // The test CA (PEM), for the client's extra CA file.
    static QString caFile();
    // A client certificate signed by the test CA for mutual TLS, and its key: unencrypted, and encrypted
    // with clientKeyPassword().
    static QString clientCertFile();
    static QString clientKeyFile();
    static QString encryptedClientKeyFile();
    static QByteArray clientKeyPassword();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
