#include "platform/db/Cursor.h"
#include "platform/db/CursorImpl.h"
#include <cmath>

namespace db
{

namespace
{

[[noreturn]] void notConvertible(const QString &field, const char *what)
{
    throw Error(QStringLiteral("Field %1 cannot be read as %2").arg(field, QLatin1String(what)));
}

// Parses a decimal text ("-12.5" or "-12,5") exactly into Money.
bool parseMoney(const QString &s, text::Money *out)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool neg = false;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        ++i;
    }
    int64_t units = 0, frac = 0;
    int fracDigits = 0;
    bool digits = false, point = false;
    int roundDigit = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (point)
                return false;
            point = true;
        } else if (c.isDigit()) {
            digits = true;
            const int d = c.digitValue();
            if (!point) {
                if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, d, &units))
                    return false;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == 4) {
                roundDigit = d;
                ++fracDigits;
            }
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    for (; fracDigits < 4; ++fracDigits)
        frac *= 10;
    int64_t raw;
    if (__builtin_mul_overflow(units, int64_t(10000), &raw))
        return false;
    raw += frac + (roundDigit >= 5 ? 1 : 0);
    *out = text::Money::fromRaw(neg ? -raw : raw);
    return true;
}

} // namespace

int Row::indexOf(const QString &field) const
{
    if (names_)
        for (size_t i = 0; i < names_->size(); ++i)
            if ((*names_)[i].size() == field.size() &&
                ((*names_)[i] == field || (*names_)[i].compare(field, Qt::CaseInsensitive) == 0))
                return int(i);
    throw Error(QStringLiteral("Unknown field %1").arg(field));
}

const Value &Row::value(const QString &field) const
{
    return values_[size_t(indexOf(field))];
}

bool Row::isNull(const QString &field) const
{
    return std::holds_alternative<std::monostate>(value(field));
}

QString Row::text(const QString &field) const
{
    const Value &v = value(field);
    switch (v.index()) {
    case 0:
        return {};
    case 1:
        return std::get<QString>(v);
    case 2:
        return QString::number(std::get<int32_t>(v));
    case 3:
        return QString::number(std::get<int64_t>(v));
    case 4:
        return std::get<text::Money>(v).toPlainText();
    case 5:
        return QString::number(std::get<double>(v), 'g', 15);
    case 6:
        return std::get<QDate>(v).toString(QStringLiteral("dd/MM/yyyy"));
    case 7:
        return std::get<QTime>(v).toString(QStringLiteral("HH:mm:ss"));
    case 8:
        return std::get<QDateTime>(v).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

int64_t Row::int64(const QString &field) const
{
    const Value &v = value(field);
    switch (v.index()) {
    case 0:
        return 0;
    case 1: {
        bool ok = false;
        const qlonglong n = std::get<QString>(v).trimmed().toLongLong(&ok);
        if (!ok)
            notConvertible(field, "an integer");
        return n;
    }
    case 2:
        return std::get<int32_t>(v);
    case 3:
        return std::get<int64_t>(v);
    case 4:
        return std::get<text::Money>(v).rounded(0).raw() / 10000;
    case 5:
        return std::llround(std::get<double>(v));
    }
    notConvertible(field, "an integer");
}

int32_t Row::integer(const QString &field) const
{
    const int64_t n = int64(field);
    if (n < INT32_MIN || n > INT32_MAX)
        throw Error(QStringLiteral("Field %1 is out of the integer range").arg(field));
    return int32_t(n);
}

text::Money Row::money(const QString &field) const
{
    const Value &v = value(field);
    switch (v.index()) {
    case 0:
        return {};
    case 1: {
        text::Money m;
        if (!parseMoney(std::get<QString>(v), &m))
            notConvertible(field, "an amount");
        return m;
    }
    case 2:
        return text::Money::fromUnits(std::get<int32_t>(v));
    case 3:
        return text::Money::fromUnits(std::get<int64_t>(v));
    case 4:
        return std::get<text::Money>(v);
    case 5:
        return text::Money::fromDouble(std::get<double>(v));
    }
    notConvertible(field, "an amount");
}

double Row::number(const QString &field) const
{
    const Value &v = value(field);
    switch (v.index()) {
    case 0:
        return 0;
    case 1: {
        bool ok = false;
        const double d = std::get<QString>(v).trimmed().toDouble(&ok);
        if (!ok)
            notConvertible(field, "a number");
        return d;
    }
    case 2:
        return std::get<int32_t>(v);
    case 3:
        return double(std::get<int64_t>(v));
    case 4:
        return std::get<text::Money>(v).toDouble();
    case 5:
        return std::get<double>(v);
    }
    notConvertible(field, "a number");
}

QDate Row::date(const QString &field) const
{
    const Value &v = value(field);
    if (auto d = std::get_if<QDate>(&v))
        return *d;
    if (auto dt = std::get_if<QDateTime>(&v))
        return dt->date();
    if (std::holds_alternative<std::monostate>(v))
        return {};
    notConvertible(field, "a date");
}

QTime Row::time(const QString &field) const
{
    const Value &v = value(field);
    if (auto t = std::get_if<QTime>(&v))
        return *t;
    if (auto dt = std::get_if<QDateTime>(&v))
        return dt->time();
    if (std::holds_alternative<std::monostate>(v))
        return {};
    notConvertible(field, "a time");
}

QDateTime Row::timestamp(const QString &field) const
{
    const Value &v = value(field);
    if (auto dt = std::get_if<QDateTime>(&v))
        return *dt;
    if (auto d = std::get_if<QDate>(&v))
        return QDateTime(*d, QTime(0, 0));
    if (std::holds_alternative<std::monostate>(v))
        return {};
    notConvertible(field, "a timestamp");
}

void Cursor::Impl::closeResultSet()
{
    if (!rs)
        return;
    fb::QuietStatus st;
    rs->close(&st);
    if (st.failed())
        rs->release();
    rs = nullptr;
    if (marksBusy) {
        prep->busy = false;
        marksBusy = false;
    }
}

Cursor::Impl::~Impl()
{
    closeResultSet();
}

Cursor::Cursor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Cursor::Cursor(Cursor &&) noexcept = default;
Cursor &Cursor::operator=(Cursor &&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    Impl &d = *impl_;
    d.hasRow = false;
    if (!d.pending.empty()) {
        d.row.names_ = d.prep->outNames;
        d.row.values_ = std::move(d.pending.front());
        d.pending.pop_front();
        d.hasRow = true;
        return true;
    }
    if (!d.rs)
        return false;
    fb::guard([&] {
        try {
            fb::Status st;
            if (d.rs->fetchNext(&st, d.buffer.data()) == Firebird::IStatus::RESULT_OK) {
                d.row.names_ = d.prep->outNames;
                d.row.values_ = detail::decodeRow(*d.prep, d.buffer.data(), d.att, d.tra);
                d.hasRow = true;
            } else {
                d.closeResultSet();
            }
        } catch (...) {
            d.closeResultSet();
            throw;
        }
    });
    return d.hasRow;
}

const Row &Cursor::row() const
{
    if (!impl_ || !impl_->hasRow)
        throw Error(QStringLiteral("No current row"));
    return impl_->row;
}

} // namespace db
