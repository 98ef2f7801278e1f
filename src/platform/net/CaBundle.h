#pragma once
// Trusted certificates for a request that names an extra CA file.

#include <QByteArray>
#include <QString>

namespace net
{

// The system's trusted CA bundle followed by the certificates of extraCaFile (PEM). libcurl's CA file
// option replaces the system bundle instead of adding to it, so the two are joined and handed over as
// one in-memory bundle. Empty with *error set when the extra file is unreadable or holds no certificate,
// or when no system bundle is found.
QByteArray caBundleWith(const QString &extraCaFile, QString *error);

// The path of the system bundle libcurl uses by default ("/etc/ssl/certs/ca-certificates.crt" on Debian).
QString systemCaBundlePath();

} // namespace net
