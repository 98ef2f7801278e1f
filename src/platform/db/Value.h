#pragma once
#include "platform/text/Money.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

namespace db
{

// A value bound to a statement parameter. Null is std::monostate.
using Value = std::variant<std::monostate, QString, int32_t, int64_t, text::Money, double, QDate, QTime, QDateTime>;

inline const Value Null{};

// A named parameter for statements written with :NAME placeholders.
struct Param {
    QString name;
    Value value;
    Param(const char *n, Value v) : name(QString::fromLatin1(n)), value(std::move(v)) {}
    Param(QString n, Value v) : name(std::move(n)), value(std::move(v)) {}
    // Convenience overloads, so callers can write {"NOME", "abc"} or {"CODIGO", 5}.
    Param(const char *n, const char *v) : Param(n, Value(QString::fromUtf8(v))) {}
    Param(const char *n, int v) : Param(n, Value(int32_t(v))) {}
    // 64-bit numbers (keys, counters) keep their width: they never narrow to the 32-bit overload above.
    Param(const char *n, long v) : Param(n, Value(int64_t(v))) {}
    Param(const char *n, long long v) : Param(n, Value(int64_t(v))) {}
};
using Params = std::vector<Param>;

} // namespace db
