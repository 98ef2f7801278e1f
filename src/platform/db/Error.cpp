#include "platform/db/Error.h"
#include "platform/db/Fb.h"
#include <algorithm>
#include <ibase.h>
#include <iberror.h>

namespace db
{

Error::Error(const QString &message, std::vector<intptr_t> gdsCodes, int sqlCode)
    : std::runtime_error(message.toStdString()), codes_(std::move(gdsCodes)), sqlCode_(sqlCode)
{
}

bool Error::hasCode(intptr_t gdsCode) const
{
    return std::find(codes_.begin(), codes_.end(), gdsCode) != codes_.end();
}

bool Error::isUpdateConflict() const
{
    return hasCode(isc_lock_conflict) || hasCode(isc_update_conflict) || hasCode(isc_deadlock) ||
           hasCode(isc_lock_timeout);
}

bool Error::isConcurrentChange() const
{
    return isUpdateConflict() || hasCode(isc_no_cur_rec) ||
           (hasCode(isc_random) && message().contains(QLatin1String("erased record")));
}

bool Error::isUniqueViolation() const
{
    return hasCode(isc_unique_key_violation) || hasCode(isc_no_dup);
}

bool Error::isConnectionLost() const
{
    for (intptr_t c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_shutdown,
                       isc_att_shutdown, isc_conn_lost, isc_shutinprog})
        if (hasCode(c))
            return true;
    return false;
}

bool Error::isValueRejected() const
{
    for (intptr_t c : {isc_arith_except, isc_convert_error, isc_not_valid, isc_transliteration_failed,
                       isc_exception_integer_overflow, isc_malformed_string, isc_not_valid_for_var,
                       isc_string_truncation, isc_numeric_out_of_range})
        if (hasCode(c))
            return true;
    return false;
}

bool Error::isMetadataInUse() const
{
    return hasCode(isc_obj_in_use);
}

namespace fb
{

Error toError(const Firebird::IStatus *status, const QString &context)
{
    const ISC_STATUS *v = status->getErrors();
    std::vector<intptr_t> codes;
    for (const ISC_STATUS *p = v; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(intptr_t(*p));
        // A counted string takes two slots; every other argument one.
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    char buf[4096];
    const unsigned n = util()->formatStatus(buf, sizeof buf - 1, const_cast<Firebird::IStatus *>(status));
    QString message = QString::fromUtf8(buf, int(std::min<unsigned>(n, sizeof buf - 1))).trimmed();
    if (message.isEmpty())
        message = QStringLiteral("Firebird error");
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    return Error(message, std::move(codes), int(isc_sqlcode(v)));
}

} // namespace fb
} // namespace db
