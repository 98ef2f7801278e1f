#pragma once
// The supervisor password of the installation: it opens the device configuration tab at the login and
// the configuration page of the multi-company picker. Only a salted hash is stored, in ZUK.ini:
//   [SUPERVISOR] SenhaHash = salt + "$" + hex SHA-256 of (salt + password); the compare is exact, case included.
// No password is built in: without the setting no text is the supervisor password.
#include <QString>

namespace data
{

// "salt$hash" of a password with a fresh random salt.
QString hashSenhaSupervisor(const QString &senha);
// True when `digitada` matches the stored "salt$hash"; an empty or malformed hash accepts nothing.
bool conferirSenhaSupervisor(const QString &storedHash, const QString &digitada);

// The stored hash from ZUK.ini in the program folder (empty when not set).
QString senhaSupervisorHash();
// Stores the hash of a new supervisor password; false when the file could not be written.
bool gravarSenhaSupervisor(const QString &senha);
// The typed text against the stored setting.
bool isSenhaSupervisor(const QString &digitada);

} // namespace data
