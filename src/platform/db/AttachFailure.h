#pragma once
// Why an attachment to a database failed, in the terms the operator and the installer act on.
#include "platform/db/Error.h"
#include <QString>

namespace db
{

enum class AttachFailure {
    Other,               // anything else: the database server's own message says what
    WrongPassword,       // user or password refused
    FileMissing,         // the database file is not there, or cannot be opened
    ServerDown,          // no server answers at the host, or the host is unreachable
    CharsetNotInstalled, // the connection character set is not installed on the server
};

AttachFailure attachFailure(const Error &e);

// One line for the operator: what went wrong and what to check ("Usuário ou senha do banco de dados
// recusados: confira USUARIO e SENHA em ZUK.ini ..."). No password is part of it.
QString attachFailureText(AttachFailure f);

// The operator's line followed by the server's message (the underlying reason).
QString attachFailureReason(const Error &e);

} // namespace db
