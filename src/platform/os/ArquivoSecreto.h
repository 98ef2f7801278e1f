#pragma once
// A settings file that holds a secret (a password, a token) should be readable by its owner only.
#include <QString>

namespace os
{

// The warning, in Portuguese, when the group or others can read `arquivo`: it names the file and the
// command that mends it. Empty when only its owner can read it, or when it does not exist.
QString avisoArquivoSecreto(const QString &arquivo);

} // namespace os
