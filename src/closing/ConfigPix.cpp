#include "closing/ConfigPix.h"

#include "common/cps.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace closing
{

namespace
{
QString iniValue(const ini::IniFile &ini, const QString &key, int ambiente)
{
    const QString specific = ini.readString(u"PIX", QStringLiteral("%1_%2").arg(key).arg(ambiente)).trimmed();
    return specific.isEmpty() ? ini.readString(u"PIX", key).trimmed() : specific;
}
} // namespace

QString arquivoLogPix(const QString &configurado)
{
    // The setting names the file only (a Windows path of the ERP included): the folder is always the
    // program's log folder, so no setting can make the program append to a file elsewhere.
    QString nome = configurado.trimmed();
    nome = nome.mid(std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return {};
    return QDir(os::logsDir()).filePath(nome);
}

ConfigPix ConfigurarPIX(db::Database &db, const QString &programIni)
{
    ConfigPix c;
    c.programIni = programIni;
    std::optional<db::Row> row;
    try {
        row = db.lookupRow(QStringLiteral(
            "SELECT FIRST 1 RECEBEDOR_NOME, RECEBEDOR_CIDADE, AMBIENTE, TIMEOUT, PROXY_HOST, PROXY_PORTA, "
            "PROXY_USER, PROXY_PASS, LOG_ARQUIVO, LOG_NIVEL, PIX_PSP, AUTENTICACAO_MANUAL, BANCO_CHAVEPIX, "
            "BANCO_CLIENTID, BANCO_CLIENTSECRET, BANCO_DEVELAPPKEY, BANCO_ARQ_CHAVEPRIVADA, BANCO_ARQ_CERTIFICADO, "
            "ARQUIVO_CERT_PFX, SENHA_CERT, COBRANCA_EXPIRAR FROM CONFIG_PIX"));
    } catch (const std::exception &e) {
        c.erro = QStringLiteral("Configuração PIX não pôde ser lida: %1").arg(QString::fromUtf8(e.what()));
        return c;
    }
    if (!row) {
        c.erro = QStringLiteral("Configuração PIX não cadastrada");
        return c;
    }
    const auto t = [&](const char *f) { return row->text(QString::fromLatin1(f)).trimmed(); };
    c.psp = row->isNull(QStringLiteral("PIX_PSP")) ? -1 : row->integer(QStringLiteral("PIX_PSP"));
    c.recebedorNome = t("RECEBEDOR_NOME");
    c.recebedorCidade = t("RECEBEDOR_CIDADE");
    c.autenticacaoManual = row->integer(QStringLiteral("AUTENTICACAO_MANUAL")) == 1;
    const int ambiente = row->integer(QStringLiteral("AMBIENTE"));

    const auto profile = pix::providerProfile(c.psp);
    if (!profile) {
        c.erro = c.psp == 0 ? QStringLiteral("PSP configurado é inválido (o PSP 0 não é atendido por esta versão)")
                            : QStringLiteral("PSP configurado é inválido");
        return c;
    }

    const ini::IniFile ini(programIni);
    pix::ClientSettings &s = c.client;
    s.tokenUrl = iniValue(ini, QStringLiteral("UrlToken"), ambiente);
    s.apiBase = iniValue(ini, QStringLiteral("UrlApi"), ambiente);
    while (s.apiBase.endsWith(QLatin1Char('/')))
        s.apiBase.chop(1);
    // The providers grant the token for the immediate charges and the PIX received; a setting replaces it.
    s.scope = ini.readString(u"PIX", u"Escopo").trimmed();
    if (s.scope.isEmpty())
        s.scope = QString::fromLatin1(kEscopoPadrao);
    s.caFile = ini.readString(u"PIX", u"CaFile").trimmed();
    s.tokenAuth = profile->tokenAuth;
    s.clientId = t("BANCO_CLIENTID");
    if (profile->clientSecret)
        s.clientSecret = row->text(QStringLiteral("BANCO_CLIENTSECRET")).toUtf8();
    if (profile->devAppKey)
        s.devAppKey = t("BANCO_DEVELAPPKEY").toUtf8();
    const int timeout = row->integer(QStringLiteral("TIMEOUT"));
    // The setting is in seconds when small, in milliseconds otherwise.
    s.timeoutMs = timeout <= 0 ? 30000 : (timeout < 1000 ? timeout * 1000 : timeout);
    const QString proxyHost = t("PROXY_HOST");
    if (!proxyHost.isEmpty()) {
        s.proxy = t("PROXY_PORTA").isEmpty() ? proxyHost : proxyHost + QLatin1Char(':') + t("PROXY_PORTA");
        if (!t("PROXY_USER").isEmpty())
            s.proxyUserPassword =
                (t("PROXY_USER") + QLatin1Char(':') + row->text(QStringLiteral("PROXY_PASS"))).toUtf8();
    }
    s.logFile = arquivoLogPix(t("LOG_ARQUIVO"));
    s.logLevel = row->integer(QStringLiteral("LOG_NIVEL"));

    if (s.tokenUrl.isEmpty() || s.apiBase.isEmpty()) {
        c.erro = QStringLiteral("Endereços do PSP não configurados (ZUK.ini, seção PIX: UrlToken e UrlApi)");
        return c;
    }
    if (!s.tokenUrl.startsWith(QLatin1String("https://")) || !s.apiBase.startsWith(QLatin1String("https://"))) {
        c.erro = QStringLiteral("Os endereços do PSP devem começar com https://");
        return c;
    }
    if (s.clientId.isEmpty()) {
        c.erro = QStringLiteral("Client ID do PSP não informado");
        return c;
    }
    if (profile->clientSecret && s.clientSecret.isEmpty()) {
        c.erro = QStringLiteral("Client Secret do PSP não informado");
        return c;
    }
    switch (profile->cert) {
    case pix::CertForm::None:
        break;
    case pix::CertForm::Pem: {
        s.certFile = t("BANCO_ARQ_CERTIFICADO");
        s.keyFile = t("BANCO_ARQ_CHAVEPRIVADA");
        if (s.certFile.isEmpty() || !QFileInfo(s.certFile).isFile()) {
            c.erro = QStringLiteral("Certificado do PSP não encontrado: %1")
                         .arg(s.certFile.isEmpty() ? QStringLiteral("(não informado)") : s.certFile);
            return c;
        }
        const QString why = pix::checkSecretFile(s.keyFile, QStringLiteral("Arquivo da chave privada"));
        if (!why.isEmpty()) {
            c.erro = why;
            return c;
        }
        break;
    }
    case pix::CertForm::Pfx: {
        s.pfxFile = t("ARQUIVO_CERT_PFX");
        s.pfxPassword = row->text(QStringLiteral("SENHA_CERT")).toUtf8();
        const QString why = pix::checkSecretFile(s.pfxFile, QStringLiteral("Certificado PFX"));
        if (!why.isEmpty()) {
            c.erro = why;
            return c;
        }
        break;
    }
    }

    c.cobranca.chave = t("BANCO_CHAVEPIX");
    if (c.cobranca.chave.isEmpty()) {
        c.erro = QStringLiteral("Chave PIX do recebedor não informada");
        return c;
    }
    const int expirar = row->integer(QStringLiteral("COBRANCA_EXPIRAR"));
    c.cobranca.expiracao = expirar > 0 ? expirar : 3600;
    c.cobranca.devedorNome = QStringLiteral("Cliente Pix");
    c.cobranca.devedorDocumento = common::SoNumeros(ini.readString(u"PIX", u"DocumentoPagador"));

    c.tokenKeyFile = ini.readString(u"PIX", u"ArquivoChaveToken").trimmed();
    if (c.tokenKeyFile.isEmpty())
        c.tokenKeyFile = QFileInfo(programIni).absolutePath() + QStringLiteral("/pix-token.key");
    return c;
}

} // namespace closing
