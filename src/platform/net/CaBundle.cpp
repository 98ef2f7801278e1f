#include "platform/net/CaBundle.h"

#include "platform/net/CurlGlobal.h"

#include <QFile>

#include <curl/curl.h>

namespace net
{

QString systemCaBundlePath()
{
    ensureCurlInitialised();
    QString path;
    if (CURL *curl = curl_easy_init()) {
        char *info = nullptr;
        if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &info) == CURLE_OK && info)
            path = QString::fromLocal8Bit(info);
        curl_easy_cleanup(curl);
    }
    if (path.isEmpty() || !QFile::exists(path)) {
        for (const char *known : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
            if (QFile::exists(QString::fromLatin1(known)))
                return QString::fromLatin1(known);
        }
    }
    return path;
}

QByteArray caBundleWith(const QString &extraCaFile, QString *error)
{
    QFile extra(extraCaFile);
    if (!extra.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("CA file %1 cannot be read: %2").arg(extraCaFile, extra.errorString());
        return {};
    }
    const QByteArray extraPem = extra.readAll();
    if (!extraPem.contains("-----BEGIN CERTIFICATE-----")) {
        *error = QStringLiteral("CA file %1 holds no PEM certificate").arg(extraCaFile);
        return {};
    }
    QFile system(systemCaBundlePath());
    if (system.fileName().isEmpty() || !system.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the system's CA bundle cannot be read");
        return {};
    }
    QByteArray bundle = system.readAll();
    if (!bundle.isEmpty() && !bundle.endsWith('\n'))
        bundle += '\n';
    bundle += extraPem;
    return bundle;
}

} // namespace net
