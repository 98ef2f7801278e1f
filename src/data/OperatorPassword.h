#pragma once
// Confirms that a typed password is the logged-in operator's own login password, by the login table,
// so no screen has to keep the password of the login in memory to compare with it later.
#include <QString>

namespace data
{

// True when CONSPW holds exactly `digitada` (case and blanks count) for operator `codFunc`. An empty
// text or operator accepts nothing. Database errors reach the caller.
bool senhaDoOperador(const QString &codFunc, const QString &digitada);

} // namespace data
