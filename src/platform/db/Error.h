#pragma once
#include <QString>
#include <stdexcept>
#include <vector>

namespace db
{

// A failure reported by Firebird (or by this layer), with Firebird's status vector codes.
class Error : public std::runtime_error
{
public:
    Error(const QString &message, std::vector<intptr_t> gdsCodes = {}, int sqlCode = 0);
    QString message() const { return QString::fromUtf8(what()); }
    // The isc_* codes of the status vector, in order (first is the main error).
    const std::vector<intptr_t> &gdsCodes() const { return codes_; }
    bool hasCode(intptr_t gdsCode) const;
    int sqlCode() const { return sqlCode_; }

    // Classes of error the callers react to.
    bool isUpdateConflict() const;  // lock conflict / deadlock / update conflict
    bool isUniqueViolation() const; // primary or unique key violation
    bool isConnectionLost() const;  // network error, connection shut down or lost
    bool isMetadataInUse() const;   // object in use
    // A value the column or its character set cannot hold (overflow, truncation, a character the character
    // set lacks, a conversion or validation failure): the same statement fails again until the value changes.
    bool isValueRejected() const;
    // A concurrent change: an update conflict, the row this statement waited for was erased by the
    // transaction that held it ("cannot update erased record"), or the row an UPDATE ... RETURNING was
    // on was changed under it while the engine restarted the statement ("no current record for fetch
    // operation", seen with several stations drawing one counter). Drawing again is the answer to each.
    bool isConcurrentChange() const;

private:
    std::vector<intptr_t> codes_;
    int sqlCode_ = 0;
};

} // namespace db
