#include "salesforce/TramSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/os/ArquivoSecreto.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace salesforce
{

namespace
{

QString sha256Hex(const QString &salt, const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash((salt + text).toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Compares without an early exit, so the time taken says nothing about how much matched.
bool sameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

} // namespace

TramSettings TramSettings::read(const std::function<QString(const QString &, const QString &)> &value)
{
    TramSettings s;
    auto text = [&](const char *section, const char *key, QString &target) {
        const QString v = value(QString::fromLatin1(section), QString::fromLatin1(key)).trimmed();
        if (!v.isEmpty())
            target = v;
    };
    text("FVENDAS", "UrlApiRest", s.urlApiRest);
    text("FVENDAS", "UrlApiPhp", s.urlApiPhp);
    text("FVENDAS", "Token", s.token);
    text("FVENDAS", "UrlTesteConexao", s.urlTesteConexao);
    text("FVENDAS", "DominioEmailEmpresa", s.dominioEmailEmpresa);
    text("FVENDAS", "DominioEmailPadrao", s.dominioEmailPadrao);
    text("FVENDAS", "CaFile", s.caFile);
    auto milliseconds = [&](const char *key, int &target) {
        QString t;
        text("FVENDAS", key, t);
        bool ok = false;
        const int ms = t.toInt(&ok);
        if (ok && ms > 0)
            target = ms;
    };
    milliseconds("TimeoutApi", s.timeoutApiMs);
    milliseconds("TimeoutGet", s.timeoutGetMs);
    {
        QString t;
        text("BANCO", "EsperaBloqueio", t);
        bool ok = false;
        const int segundos = t.toInt(&ok);
        if (ok && segundos >= 0)
            s.esperaBloqueioSeg = segundos;
    }
    text("SUPORTE", "SenhaHash", s.senhaSuporteHash);
    text("BANCO", "Usuario", s.dbUsuario);
    // A password may carry blanks at its ends: read it as stored.
    s.dbSenha = value(QStringLiteral("BANCO"), QStringLiteral("Senha"));
    // Base addresses are joined with paths that start with "/".
    for (QString *base : {&s.urlApiRest, &s.urlApiPhp})
        while (base->endsWith(QLatin1Char('/')))
            base->chop(1);
    return s;
}

TramSettings TramSettings::load(const QString &iniPath)
{
    const ini::IniFile file(iniPath);
    TramSettings s = read([&](const QString &section, const QString &key) { return file.readString(section, key); });
    if (!s.token.isEmpty() || !s.dbSenha.isEmpty())
        s.avisoPermissao = os::avisoArquivoSecreto(iniPath);
    return s;
}

QString hashSenhaSuporte(const QString &senha)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QString saltHex = QString::fromLatin1(salt.toHex());
    return saltHex + QLatin1Char('$') + sha256Hex(saltHex, senha.toLower());
}

bool verificarSenhaSuporte(const QString &storedHash, const QString &digitada)
{
    const qsizetype dollar = storedHash.indexOf(QLatin1Char('$'));
    if (dollar <= 0 || digitada.isEmpty())
        return false;
    const QString salt = storedHash.left(dollar);
    const QString hash = storedHash.mid(dollar + 1).toLower();
    if (hash.size() != 64)
        return false;
    // The stored hash is of the lower-case form: the entry matches it as typed, or, when typed all in
    // capitals, in its lower-case form.
    const bool lower = sameText(sha256Hex(salt, digitada), hash) && digitada == digitada.toLower();
    const bool upper = digitada == digitada.toUpper() && sameText(sha256Hex(salt, digitada.toLower()), hash);
    return lower || upper;
}

} // namespace salesforce
