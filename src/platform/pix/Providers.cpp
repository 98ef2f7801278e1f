#include "platform/pix/Providers.h"

#include <QFileInfo>

namespace pix
{

std::optional<ProviderProfile> providerProfile(int psp)
{
    ProviderProfile p;
    p.psp = psp;
    switch (psp) {
    case 1:
        p.devAppKey = true;
        p.cert = CertForm::None;
        return p;
    case 3:
        p.cert = CertForm::Pfx;
        return p;
    case 5:
        p.clientSecret = false;
        p.tokenAuth = TokenAuth::ClientIdForm;
        return p;
    case 2:
    case 4:
    case 6:
    case 7:
    case 8:
        return p;
    default:
        return std::nullopt;
    }
}

QString checkSecretFile(const QString &path, const QString &what)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("%1 não informado").arg(what);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("%1 não encontrado: %2").arg(what, path);
    if (!info.isReadable())
        return QStringLiteral("%1 sem permissão de leitura: %2").arg(what, path);
    const auto perms = info.permissions();
    if (perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        return QStringLiteral("%1 pode ser lido por outros usuários (%2); deixe-o legível só pelo usuário do "
                              "programa (chmod 600)")
            .arg(what, path);
    return {};
}

} // namespace pix
