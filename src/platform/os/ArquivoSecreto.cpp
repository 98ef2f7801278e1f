#include "platform/os/ArquivoSecreto.h"
#include <QFileInfo>

namespace os
{

QString avisoArquivoSecreto(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists())
        return {};
    if (!(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        return {};
    return QStringLiteral("Atenção: o arquivo de configuração %1 guarda uma senha ou token e pode ser lido por "
                          "outros usuários deste computador. Deixe-o legível só pelo usuário do programa: chmod "
                          "600 \"%1\"")
        .arg(info.absoluteFilePath());
}

} // namespace os
