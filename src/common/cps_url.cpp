#include "common/cps.h"
#include "platform/net/HttpClient.h"

namespace common
{

QString ConsultarURL(const QString &endereco, const QString &caFile)
{
    try {
        net::Request req;
        req.method = net::Method::Get;
        req.url = endereco;
        req.timeoutMs = 2000;
        req.connectTimeoutMs = 2000;
        req.followRedirects = true;
        req.maxRedirects = 35;
        req.caFile = caFile;
        req.setHeader("User-Agent", "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");
        req.setHeader("Accept", "text/html, */*");
        req.setHeader("Content-Type", "application/x-www-form-urlencoded");
        net::HttpClient client;
        const net::Response resp = client.send(req);
        // The client verifies the server certificate; an unverified or failed answer gives nothing.
        if (resp.hasError() || (resp.status != 100 && resp.status != 200))
            return {};
        return QString::fromUtf8(resp.body);
    } catch (...) {
        return {};
    }
}

} // namespace common
