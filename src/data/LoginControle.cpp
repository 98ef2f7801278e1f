#include "data/LoginControle.h"
#include "data/ExceptionHandler.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"

namespace data
{

QString secaoCaixa(const QString &cnpj)
{
    return QStringLiteral("CAIXA_") + cnpj;
}

QString secaoCaixaFunc(const QString &cnpj, const QString &codFunc)
{
    return secaoCaixa(cnpj) + QLatin1Char('_') + codFunc;
}

QString textoData(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString lerComSemente(const QString &secao, const QString &chave, const QString &semente)
{
    ini::IniFile f(os::controleIni());
    QString v = f.readString(secao, chave);
    if (v.trimmed().isEmpty()) {
        if (!f.writeString(secao, chave, semente))
            appendLog(logLine(QStringLiteral("CONTROLE.INI ") + chave, f.lastError(), os::Clock::now()));
        v = semente;
    }
    return v;
}

QString dataFechamento(const QString &cnpj, const QString &codFunc)
{
    return lerComSemente(secaoCaixaFunc(cnpj, codFunc), QStringLiteral("DATA_FECHAMENTO"), DataSemente);
}

QString dataAbertura(const QString &cnpj, const QString &codFunc)
{
    return lerComSemente(secaoCaixaFunc(cnpj, codFunc), QStringLiteral("DATA_ABERTURA"), DataSemente);
}

} // namespace data
