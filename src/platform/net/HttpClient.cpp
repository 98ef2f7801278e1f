#include "platform/net/HttpClient.h"

#include "platform/net/CaBundle.h"
#include "platform/net/CurlGlobal.h"
#include "platform/os/QuitSignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace net
{

QByteArray methodName(Method method)
{
    switch (method) {
    case Method::Get:
        return "GET";
    case Method::Post:
        return "POST";
    case Method::Put:
        return "PUT";
    case Method::Patch:
        return "PATCH";
    case Method::Delete:
        return "DELETE";
    }
    return "GET";
}

QString errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::None:
        return QStringLiteral("none");
    case ErrorKind::Timeout:
        return QStringLiteral("timeout");
    case ErrorKind::ConnectFailure:
        return QStringLiteral("connect failure");
    case ErrorKind::TlsFailure:
        return QStringLiteral("TLS failure");
    case ErrorKind::Cancelled:
        return QStringLiteral("cancelled");
    case ErrorKind::Other:
        return QStringLiteral("other");
    }
    return {};
}

QString motivoFalha(const Response &r)
{
    const auto tem = [&r](const char *t) { return r.errorText.contains(QLatin1String(t), Qt::CaseInsensitive); };
    switch (r.error) {
    case ErrorKind::None:
        return {};
    case ErrorKind::Timeout:
        return QStringLiteral("o serviço não respondeu a tempo (tempo esgotado); confira a internet e tente de novo");
    case ErrorKind::ConnectFailure:
        if (tem("resolve"))
            return QStringLiteral("o endereço do serviço não foi encontrado; confira o endereço configurado e a "
                                  "internet");
        // A host that was found but took no connection: it refused it or could not be reached.
        return QStringLiteral("o serviço recusou a conexão ou não está acessível (pode estar fora do ar, ou o "
                              "endereço ou a porta estão errados); confira a internet");
    case ErrorKind::TlsFailure:
        if (tem("client") || tem("private key") || tem("PEM") || tem("P12") || tem("PKCS12") || tem("alert"))
            return QStringLiteral("o certificado ou a chave da loja não foram aceitos ou não puderam ser lidos");
        if (tem("certificate") || tem("issuer") || tem("verif"))
            return QStringLiteral("o certificado do serviço não é confiável (a conexão não é segura)");
        return QStringLiteral("a conexão segura (TLS) com o serviço falhou");
    case ErrorKind::Other:
        if (tem("only https"))
            return QStringLiteral("o endereço do serviço precisa começar com https://");
        if (tem("invalid address"))
            return QStringLiteral("o endereço do serviço é inválido");
        if (tem("larger than"))
            return QStringLiteral("a resposta do serviço é grande demais");
        return QStringLiteral("falha na comunicação com o serviço");
    case ErrorKind::Cancelled:
        return QStringLiteral("o programa está sendo encerrado");
    }
    return {};
}

void Request::setHeader(const QByteArray &name, const QByteArray &value)
{
    setHeaderValue(headers, name, value);
}

void Request::setBearerToken(const QByteArray &token)
{
    setHeader("Authorization", "Bearer " + token);
}

void Request::setBasicAuth(const QString &user, const QString &password)
{
    setHeader("Authorization", "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64());
}

void Request::setFormBody(const QueryItems &fields)
{
    body = formEncode(fields);
    setHeader("Content-Type", "application/x-www-form-urlencoded");
}

void Request::setJsonBody(const QByteArray &json)
{
    body = json;
    setHeader("Content-Type", "application/json");
}

namespace
{

// What the callbacks fill during one transfer.
struct Transfer {
    QByteArray body;
    HeaderList headers;
    QByteArray statusText;
    qint64 maxBodyBytes = 0;
    bool tooLarge = false;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    if (t->maxBodyBytes > 0 && t->body.size() + qint64(n) > t->maxBodyBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, qsizetype(n));
    return n;
}

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    QByteArray line(data, qsizetype(n));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.startsWith("HTTP/")) {
        // A new answer (an interim 100, or the next hop of a redirect): only the last one counts.
        t->headers.clear();
        t->body.clear();
        const QList<QByteArray> parts = line.split(' ');
        t->statusText = parts.size() > 2 ? line.mid(parts[0].size() + parts[1].size() + 2).trimmed() : QByteArray();
    } else if (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t')) {
        if (!t->headers.isEmpty())
            t->headers.last().second += ' ' + line.trimmed();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    return n;
}

// Called by libcurl at least once a second while a request runs, also while it waits for a silent peer:
// a quit request ends the transfer at once (CURLE_ABORTED_BY_CALLBACK).
int onProgress(void *request, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    if (static_cast<const Request *>(request)->processEvents && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return os::quitRequested() ? 1 : 0;
}

ErrorKind kindOf(CURLcode rc, const QByteArray &message)
{
    switch (rc) {
    case CURLE_OK:
        return ErrorKind::None;
    case CURLE_OPERATION_TIMEDOUT:
        return ErrorKind::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        return ErrorKind::Cancelled;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return ErrorKind::ConnectFailure;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
        return ErrorKind::TlsFailure;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        // Under TLS 1.3 a server that refuses the client certificate says so with an alert after the
        // handshake, so it shows up as a failed read.
        if (message.contains("SSL") && message.contains("alert"))
            return ErrorKind::TlsFailure;
        return ErrorKind::Other;
    default:
        return ErrorKind::Other;
    }
}

Response failure(ErrorKind kind, const QString &text)
{
    Response r;
    r.error = kind;
    r.errorText = text;
    return r;
}

bool hasLineBreak(const QByteArray &s)
{
    return s.contains('\r') || s.contains('\n') || s.contains('\0');
}

// Frees the header list whatever way send() returns.
struct SList {
    curl_slist *list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    bool append(const QByteArray &line)
    {
        curl_slist *next = curl_slist_append(list, line.constData());
        if (!next)
            return false;
        list = next;
        return true;
    }
};

// The certificates (and revocation lists) of a PEM bundle in one trust store, verified as libcurl
// verifies with a CA file: trusted certificates first, an intermediate in the store an anchor. Null
// when the bundle holds no certificate.
X509_STORE *storeFrom(const QByteArray &bundle)
{
    X509_STORE *store = X509_STORE_new();
    BIO *bio = BIO_new_mem_buf(bundle.constData(), int(bundle.size()));
    STACK_OF(X509_INFO) *infos = bio ? PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr) : nullptr;
    int certificates = 0;
    for (int i = 0; store && infos && i < sk_X509_INFO_num(infos); ++i) {
        const X509_INFO *info = sk_X509_INFO_value(infos, i);
        if (info->x509 && X509_STORE_add_cert(store, info->x509))
            ++certificates;
        if (info->crl)
            X509_STORE_add_crl(store, info->crl);
    }
    if (infos)
        sk_X509_INFO_pop_free(infos, X509_INFO_free);
    BIO_free(bio);
    if (store && certificates == 0) {
        X509_STORE_free(store);
        return nullptr;
    }
    if (store)
        X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    return store;
}

// Called by libcurl for each new connection's TLS context, before the handshake: the client's store in
// place of the one libcurl made.
CURLcode installStore(CURL *, void *sslContext, void *store)
{
    auto *s = static_cast<X509_STORE *>(store);
    if (!X509_STORE_up_ref(s))
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set_cert_store(static_cast<SSL_CTX *>(sslContext), s);
    return CURLE_OK;
}

} // namespace

void HttpClient::dropCaStore()
{
    X509_STORE_free(static_cast<X509_STORE *>(caStore_));
    caStore_ = nullptr;
}

HttpClient::HttpClient()
{
    ensureCurlInitialised();
    curl_ = curl_easy_init();
}

HttpClient::~HttpClient()
{
    if (curl_)
        curl_easy_cleanup(static_cast<CURL *>(curl_));
    dropCaStore();
}

Response HttpClient::get(const QString &url, const HeaderList &headers)
{
    Request request;
    request.url = url;
    request.headers = headers;
    return send(request);
}

Response HttpClient::post(const QString &url, const QByteArray &body, const HeaderList &headers)
{
    Request request;
    request.method = Method::Post;
    request.url = url;
    request.headers = headers;
    request.body = body;
    return send(request);
}

Response HttpClient::send(const Request &request)
{
    auto *curl = static_cast<CURL *>(curl_);
    if (!curl)
        return failure(ErrorKind::Other, QStringLiteral("libcurl could not be initialised"));
    if (busy_)
        return failure(ErrorKind::Other, QStringLiteral("a request is already running on this client"));
    if (os::quitRequested())
        return failure(ErrorKind::Cancelled, QStringLiteral("not sent: the program is ending"));

    const QUrl url(request.url.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return failure(ErrorKind::Other, QStringLiteral("invalid address: %1").arg(request.url));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return failure(ErrorKind::Other, QStringLiteral("only https addresses are allowed: %1").arg(request.url));
    const QByteArray encodedUrl = url.toEncoded();

    SList headerList;
    for (const auto &h : request.headers) {
        // A line break in a name or value would smuggle extra headers into the request.
        if (h.first.isEmpty() || hasLineBreak(h.first) || hasLineBreak(h.second) || h.first.contains(':'))
            return failure(
                ErrorKind::Other,
                QStringLiteral("invalid header name or value (%1)").arg(QString::fromUtf8(h.first.left(64))));
        // "Name;" is curl's way to send a header with an empty value.
        headerList.append(h.second.isEmpty() ? h.first + ';' : h.first + ": " + h.second);
    }
    // No "Expect: 100-continue" round trip before a body.
    if (!hasHeader(request.headers, "Expect"))
        headerList.append("Expect:");

    const bool extraCa = !request.caFile.isEmpty();
    if (extraCa && (request.caFile != caFile_ || caBundle_.isEmpty())) {
        QString error;
        dropCaStore();
        caBundle_ = caBundleWith(request.caFile, &error);
        caFile_ = request.caFile;
        if (caBundle_.isEmpty())
            return failure(ErrorKind::TlsFailure, error);
        caStore_ = storeFrom(caBundle_);
        QFile extra(request.caFile);
        caExtra_ = extra.open(QIODevice::ReadOnly) ? extra.readAll() : QByteArray();
    }

    busy_ = true;
    struct Release {
        bool &flag;
        ~Release() { flag = false; }
    } release{busy_};

    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    transfer.maxBodyBytes = request.maxBodyBytes;

    curl_easy_setopt(curl, CURLOPT_URL, encodedUrl.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(std::max(0, request.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max(0, request.timeoutMs)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::max(0, request.connectTimeoutMs)));
    // Cookies live for one request only (a redirect chain may set and expect one): the engine is switched
    // on once per handle, its store outlives curl_easy_reset, and it is emptied before each request. It is
    // switched on by handing it one cookie for a domain nothing matches, not by CURLOPT_COOKIEFILE: the
    // libcurl we ship with drops that option's file list at curl_easy_reset without freeing it.
    if (!cookiesOn_) {
        curl_easy_setopt(curl, CURLOPT_COOKIELIST, "Set-Cookie: engine=on; domain=cookie-engine.invalid");
        cookiesOn_ = true;
    }
    curl_easy_setopt(curl, CURLOPT_COOKIELIST, "ALL");
    if (request.maxBodyBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.list);

    const QByteArray certFile = request.clientCertFile.toLocal8Bit();
    const QByteArray keyFile = request.clientKeyFile.toLocal8Bit();
    if (!certFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSLCERT, certFile.constData());
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, request.clientCertType == "P12" ? "P12" : "PEM");
    }
    if (!keyFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSLKEY, keyFile.constData());
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
    }
    if (!request.clientKeyPassword.isEmpty())
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, request.clientKeyPassword.constData());
    const QByteArray proxy = request.proxy.toUtf8();
    if (!proxy.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
        if (!request.proxyUserPassword.isEmpty())
            curl_easy_setopt(curl, CURLOPT_PROXYUSERPWD, request.proxyUserPassword.constData());
    }
    // The client's parsed store goes to each new connection: libcurl would parse the joined bundle again
    // for every connection (and copy it for every request), most of the work of a long export to a
    // service that closes its connections. libcurl itself gets only the extra CA file, which it compares
    // before reusing a connection or a TLS session: one made with other trusted certificates is never
    // reused. Without OpenSSL underneath, the joined bundle goes. Bundles are handed over without a copy:
    // they stay unchanged in this client while the request runs, and the reset before the next request
    // drops the pointer.
    if (extraCa) {
        const bool store = caStore_ && !caExtra_.isEmpty() &&
                           curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, installStore) == CURLE_OK &&
                           curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, caStore_) == CURLE_OK;
        if (!store)
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, nullptr);
        const QByteArray &pem = store ? caExtra_ : caBundle_;
        curl_blob blob{const_cast<char *>(pem.constData()), size_t(pem.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const bool hasBody = !request.body.isEmpty();
    const auto setBody = [&] {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    };
    switch (request.method) {
    case Method::Get:
        if (hasBody) {
            setBody();
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "GET");
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        break;
    case Method::Post:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        setBody();
        break;
    case Method::Put:
    case Method::Patch:
        // Always with a length, even when empty: some servers refuse a PUT without one.
        setBody();
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, methodName(request.method).constData());
        break;
    case Method::Delete:
        if (hasBody)
            setBody();
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    }

    const CURLcode rc = curl_easy_perform(curl);

    // The options point at locals of this call: drop them before they go out of scope.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

    char *effective = nullptr;
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    const QString finalUrl = effective ? QString::fromUtf8(effective) : QString();

    if (rc != CURLE_OK) {
        // curl keeps the first detail message of a transfer, which is not always about the failure that
        // ended it: say what failed, then the detail.
        QByteArray message(curl_easy_strerror(rc));
        if (errorBuffer[0] != '\0')
            message += QByteArray(": ") + errorBuffer;
        Response r = failure(kindOf(rc, message), QString::fromUtf8(message));
        if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            r.errorText = QStringLiteral("answer larger than %1 bytes").arg(request.maxBodyBytes);
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            r.errorText = QStringLiteral("given up: the program is ending");
        r.finalUrl = finalUrl;
        return r;
    }

    Response r;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    r.statusText = transfer.statusText;
    r.headers = std::move(transfer.headers);
    r.body = std::move(transfer.body);
    r.finalUrl = finalUrl;
    char *scheme = nullptr;
    long verifyResult = -1;
    curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    r.verified = scheme && qstricmp(scheme, "https") == 0 && verifyResult == 0 && status > 0;
    return r;
}

} // namespace net
