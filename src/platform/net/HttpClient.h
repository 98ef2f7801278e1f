#pragma once
// HTTPS requests over libcurl, synchronous.
//
// The peers (time service, sales-force services, PIX providers) are all reached over HTTPS: the peer
// certificate and host name are always verified and there is no way to turn that off; TLS 1.2 is the
// minimum; plain http is refused, also as the target of a redirect.

#include "platform/net/Headers.h"
#include "platform/net/UrlEncoding.h"

#include <QByteArray>
#include <QString>

namespace net
{

enum class Method { Get, Post, Put, Patch, Delete };

QByteArray methodName(Method method);

struct Request {
    Method method = Method::Get;
    QString url; // https only; spaces and other characters not allowed in a URL are percent-encoded on sending
    HeaderList headers;
    QByteArray body; // sent when not empty, with any method (a GET may carry a JSON body)

    int timeoutMs = 30000;        // whole exchange; 0: no limit
    int connectTimeoutMs = 10000; // connection and TLS handshake; 0: curl's default
    bool followRedirects = true;  // https targets only
    int maxRedirects = 5;
    qint64 maxBodyBytes = 64 * 1024 * 1024; // a larger answer fails instead of filling the memory

    // Mutual TLS: the client certificate and its private key, PEM files. The password only for an
    // encrypted key.
    QString clientCertFile;
    QString clientKeyFile;
    QByteArray clientKeyPassword;
    // "PEM" (default) or "P12": a PKCS#12 (PFX) file in clientCertFile holding certificate and key, opened
    // with clientKeyPassword.
    QByteArray clientCertType = "PEM";

    // An HTTP proxy ("host:port") and its "user:password"; empty: no proxy. The password is never logged.
    QString proxy;
    QByteArray proxyUserPassword;

    // An extra trusted CA (PEM file), e.g. for a shop's private service. The system's trusted
    // certificates are still used.
    QString caFile;

    // Let the caller's window repaint while waiting (user input stays queued, so the same client is never
    // re-entered from a click).
    bool processEvents = false;

    // Sets a header, replacing any header of the same name (names compare without case).
    void setHeader(const QByteArray &name, const QByteArray &value);
    void setBearerToken(const QByteArray &token);
    void setBasicAuth(const QString &user, const QString &password);
    // Body as application/x-www-form-urlencoded (an OAuth2 token request, for one).
    void setFormBody(const QueryItems &fields);
    void setJsonBody(const QByteArray &json);
};

enum class ErrorKind {
    None,
    Timeout,
    ConnectFailure, // name not resolved, connection refused or unreachable
    TlsFailure,     // handshake failed, certificate not verified, client certificate or key unusable
    Cancelled,      // the program is ending (os::quitRequested): the request was given up or not started
    Other,          // bad URL, plain http, too many redirects, answer too large, ...
};

QString errorKindName(ErrorKind kind);

struct Response {
    // The HTTP status of the final answer; 0 when there was no complete answer. On any error the status
    // is 0 and the body empty, so a truncated answer is never taken for a good one.
    int status = 0;
    QByteArray statusText; // reason phrase of the status line ("OK", "Not Found")
    HeaderList headers;    // of the final answer
    QByteArray body;       // decoded (gzip, deflate, br) when the server compressed it
    QString finalUrl;      // after redirects
    ErrorKind error = ErrorKind::None;
    QString errorText;
    // True only when the answer came over TLS with the peer certificate and host name verified.
    bool verified = false;

    QByteArray header(const QByteArray &name) const { return headerValue(headers, name); }
    bool hasError() const { return error != ErrorKind::None; }
    bool isSuccess() const { return error == ErrorKind::None && status >= 200 && status < 300; }
};

// One client holds one curl handle, so successive requests can reuse a connection (and the trusted
// certificates of an extra CA file, read once per client). Not thread-safe; one
// request at a time (a nested call while a request runs fails with ErrorKind::Other).
class HttpClient
{
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    Response send(const Request &request);

    Response get(const QString &url, const HeaderList &headers = {});
    Response post(const QString &url, const QByteArray &body, const HeaderList &headers = {});

private:
    void *curl_ = nullptr;
    bool busy_ = false;
    // The cookie engine is switched on once per handle: it outlives curl_easy_reset.
    bool cookiesOn_ = false;
    // The joined trust store of the last extra CA file, read and parsed once per client and handed to
    // each new connection as it is (a client that serves many requests, also over new connections,
    // neither joins nor parses the system bundle for each).
    QString caFile_;
    QByteArray caBundle_;
    QByteArray caExtra_;      // the extra CA file as read
    void *caStore_ = nullptr; // X509_STORE*, when libcurl uses OpenSSL
    void dropCaStore();
};

// Why a request failed, in Portuguese, for the operator (the service refused the connection, its
// certificate is not trusted, time-out, ...); the system's own words stay in errorText, for the log.
// Empty when the request did not fail.
QString motivoFalha(const Response &r);

} // namespace net
