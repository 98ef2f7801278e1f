#include "common/TextoCampo.h"
#include "platform/ini/Windows1252.h"

namespace common
{

QString caractereRecusado(const QString &texto)
{
    if (ini::encodeWindows1252(texto))
        return {};
    // The first character the character set lacks, whole (an emoji is two UTF-16 units).
    for (int i = 0; i < texto.size();) {
        const int n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString c = texto.mid(i, n);
        if (!ini::encodeWindows1252(c))
            return c;
        i += n;
    }
    return {};
}

QString textoRecusado(const QString &campo, const QString &texto, int tamanho)
{
    if (const QString caractere = caractereRecusado(texto); !caractere.isEmpty())
        return QStringLiteral("O campo \"%1\" tem um caractere que o banco de dados não aceita (\"%2\"). Apague "
                              "esse caractere (emojis e símbolos especiais não são gravados) e tente de novo.")
            .arg(campo, caractere);
    if (tamanho > 0 && texto.size() > tamanho)
        return QStringLiteral("O campo \"%1\" aceita até %2 caracteres e tem %3. Encurte o texto e tente de novo.")
            .arg(campo)
            .arg(tamanho)
            .arg(texto.size());
    return {};
}

} // namespace common
