#include "data/SupervisorPassword.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace data
{

namespace
{

QByteArray digest(const QString &salt, const QString &senha)
{
    return QCryptographicHash::hash((salt + senha).toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

QString hashSenhaSupervisor(const QString &senha)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QString s = QString::fromLatin1(salt.toHex());
    return s + QLatin1Char('$') + QString::fromLatin1(digest(s, senha));
}

bool conferirSenhaSupervisor(const QString &storedHash, const QString &digitada)
{
    const qsizetype sep = storedHash.indexOf(QLatin1Char('$'));
    if (sep <= 0 || digitada.isEmpty())
        return false;
    const QString salt = storedHash.left(sep);
    const QByteArray expected = storedHash.mid(sep + 1).trimmed().toLower().toLatin1();
    if (expected.size() != 64)
        return false;
    const QByteArray got = digest(salt, digitada);
    // Compare every byte, so the time taken says nothing about how much matched.
    unsigned diff = 0;
    for (int i = 0; i < 64; ++i)
        diff |= unsigned(got[i] ^ expected[i]);
    return diff == 0;
}

QString senhaSupervisorHash()
{
    return ini::IniFile(os::programIni(QStringLiteral("ZUK"))).readString(u"SUPERVISOR", u"SenhaHash").trimmed();
}

bool gravarSenhaSupervisor(const QString &senha)
{
    ini::IniFile own(os::programIni(QStringLiteral("ZUK")));
    return own.writeString(u"SUPERVISOR", u"SenhaHash", hashSenhaSupervisor(senha));
}

bool isSenhaSupervisor(const QString &digitada)
{
    return conferirSenhaSupervisor(senhaSupervisorHash(), digitada);
}

} // namespace data
