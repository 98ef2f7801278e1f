#include "app/VersionText.h"
#include "common/cps.h"

namespace app
{

QString versaoTexto(const os::Version &v)
{
    return QStringLiteral("v %1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.patch).arg(v.tweak);
}

QString versaoDigitos(const QString &vVersao)
{
    return common::SoNumeros(vVersao);
}

bool versaoMaisNova(const QString &digits, const QString &stored)
{
    // Compared as numbers: as texts "10100" (1.0.10.0) would sort below "1099" and the record would stop
    // moving up once a part reaches two digits.
    bool okNew = false, okOld = false;
    const qulonglong n = digits.toULongLong(&okNew);
    const qulonglong o = stored.trimmed().toULongLong(&okOld);
    if (!okNew)
        return false;
    return !okOld || n > o;
}

} // namespace app
