#include "data/ConfiguredPrograms.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Paths.h"
#include <QDir>
#include <QFileInfo>

namespace data
{

QString programaConfigurado(const QString &chave, QString *erro)
{
    const QString caminho =
        ini::IniFile(os::programIni(QStringLiteral("ZUK"))).readString(u"PROGRAMAS", chave).trimmed();
    QString falha;
    const QString onde = QStringLiteral(" (ZUK.ini, seção PROGRAMAS, chave ") + chave + QLatin1Char(')');
    if (caminho.isEmpty())
        falha = QStringLiteral("Programa não configurado") + onde + QLatin1Char('.');
    else if (!QDir::isAbsolutePath(caminho))
        falha = QStringLiteral("O caminho do programa deve ser absoluto: ") + caminho + onde + QLatin1Char('.');
    else if (!QFileInfo(caminho).isFile())
        falha = QStringLiteral("Programa não encontrado: ") + caminho + onde + QLatin1Char('.');
    else if (!QFileInfo(caminho).isExecutable())
        falha = QStringLiteral("O programa ") + caminho + QStringLiteral(" não tem permissão de execução") + onde +
                QLatin1Char('.');
    if (erro)
        *erro = falha;
    return falha.isEmpty() ? caminho : QString();
}

os::StartResult iniciarProgramaConfigurado(const QString &chave, const QStringList &argumentos)
{
    QString erro;
    const QString caminho = programaConfigurado(chave, &erro);
    if (caminho.isEmpty())
        return {os::StartResult::NotFound, erro, 0};
    return os::startDetached(caminho, argumentos);
}

bool programaDefinido(const QString &chave)
{
    return !ini::IniFile(os::programIni(QStringLiteral("ZUK"))).readString(u"PROGRAMAS", chave).trimmed().isEmpty();
}
} // namespace data
