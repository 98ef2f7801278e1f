#include "platform/db/AttachFailure.h"
#include <ibase.h>
#include <iberror.h>

namespace db
{

AttachFailure attachFailure(const Error &e)
{
    const auto any = [&](std::initializer_list<intptr_t> codes) {
        for (intptr_t c : codes)
            if (e.hasCode(c))
                return true;
        return false;
    };
    // The character set first: a server without it also reports a failed login on some versions.
    if (any({isc_charset_not_installed, isc_charset_not_found}))
        return AttachFailure::CharsetNotInstalled;
    if (any({isc_login, isc_login_error}))
        return AttachFailure::WrongPassword;
    if (any({isc_network_error, isc_net_connect_err, isc_net_connect_listen_err, isc_unavailable, isc_conn_lost,
             isc_lost_db_connection, isc_net_read_err, isc_net_write_err}))
        return AttachFailure::ServerDown;
    if (any({isc_io_error, isc_io_open_err}))
        return AttachFailure::FileMissing;
    return AttachFailure::Other;
}

QString attachFailureText(AttachFailure f)
{
    switch (f) {
    case AttachFailure::WrongPassword:
        return QStringLiteral("Usuário ou senha do banco de dados recusados: confira o usuário e a senha do banco "
                              "nas configurações da estação.");
    case AttachFailure::FileMissing:
        return QStringLiteral("Arquivo do banco de dados não encontrado ou sem permissão de acesso: confira o "
                              "caminho do banco.");
    case AttachFailure::ServerDown:
        return QStringLiteral("Servidor do banco de dados não responde: confira se o servidor está ligado e se a "
                              "rede está funcionando.");
    case AttachFailure::CharsetNotInstalled:
        return QStringLiteral("Conjunto de caracteres não instalado no servidor do banco de dados: confira a "
                              "instalação do servidor.");
    case AttachFailure::Other:
        break;
    }
    return QStringLiteral("O banco de dados recusou a conexão.");
}

QString attachFailureReason(const Error &e)
{
    return attachFailureText(attachFailure(e)) + QStringLiteral("\n") + e.message();
}

} // namespace db
