#include "platform/db/Statement.h"
#include "platform/db/SqlText.h"
#include <cstring>
#include <iberror.h>

using namespace Firebird;

namespace db::detail
{

namespace
{

// Kinds of bound value; the layout of the input message depends on them.
enum Kind : char {
    KNull = 'n',
    KText = 's',
    KInt = 'i',
    KInt64 = 'l',
    KMoney = 'm',
    KDouble = 'd',
    KDate = 'D',
    KTime = 'T',
    KTimestamp = 'S',
    KBlob = 'b',
};

// Longest text accepted for a numeric or date parameter given as text.
constexpr unsigned kTextForOtherType = 256;

bool isTextType(unsigned t)
{
    return t == SQL_TEXT || t == SQL_VARYING;
}

Kind kindOf(const Value &v)
{
    switch (v.index()) {
    case 0:
        return KNull;
    case 1:
        return KText;
    case 2:
        return KInt;
    case 3:
        return KInt64;
    case 4:
        return KMoney;
    case 5:
        return KDouble;
    case 6:
        return std::get<QDate>(v).isValid() ? KDate : KNull;
    case 7:
        return std::get<QTime>(v).isValid() ? KTime : KNull;
    case 8:
        return std::get<QDateTime>(v).isValid() ? KTimestamp : KNull;
    }
    return KNull;
}

QString valueAsText(const Value &v)
{
    switch (v.index()) {
    case 1:
        return std::get<QString>(v);
    case 2:
        return QString::number(std::get<int32_t>(v));
    case 3:
        return QString::number(std::get<int64_t>(v));
    case 4:
        return std::get<text::Money>(v).toPlainText();
    case 5:
        return QString::number(std::get<double>(v), 'g', 17);
    case 6:
        return std::get<QDate>(v).toString(Qt::ISODate);
    case 7:
        return std::get<QTime>(v).toString(QStringLiteral("HH:mm:ss.zzz"));
    case 8:
        return std::get<QDateTime>(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    }
    return {};
}

ISC_TIME encodeTime(const QTime &t)
{
    return fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                  unsigned(t.msec()) * 10);
}

ISC_DATE encodeDate(const QDate &d)
{
    return fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

QDate decodeDate(ISC_DATE d)
{
    unsigned y, m, day;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(int(y), int(m), int(day));
}

QTime decodeTime(ISC_TIME t)
{
    unsigned h, m, s, f;
    fb::util()->decodeTime(t, &h, &m, &s, &f);
    return QTime(int(h), int(m), int(s), int(f / 10));
}

template <typename T> T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QString decodeText(const char *data, int size, unsigned charSet)
{
    // OCTETS are bytes; everything else arrives in the connection character set (UTF-8).
    return charSet == 1 ? QString::fromLatin1(data, size) : QString::fromUtf8(data, size);
}

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 4:
        return 4; // UTF8
    case 3:
        return 3; // UNICODE_FSS
    default:
        return 1;
    }
}

// A CHAR(n) in UTF-8 comes padded to n*4 bytes; keep the padding of n characters as stored.
QString decodeChar(const char *data, unsigned length, unsigned charSet)
{
    QString s = decodeText(data, int(length), charSet);
    const int bpc = bytesPerChar(charSet);
    if (bpc == 1)
        return s;
    const int chars = int(length) / bpc;
    int end = int(s.size());
    while (end > 0 && s[end - 1] == u' ')
        --end;
    s.truncate(end);
    int count = 0;
    for (int i = 0; i < end; ++i)
        if (!s[i].isLowSurrogate())
            ++count;
    if (count < chars)
        s.append(QString(chars - count, u' '));
    return s;
}

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// A scaled integer as Money when the scale fits four decimals, else as double.
Value scaledValue(int64_t v, int scale)
{
    if (scale >= -4) {
        int64_t raw;
        if (!__builtin_mul_overflow(v, pow10(4 + scale), &raw))
            return text::Money::fromRaw(raw);
    }
    return double(static_cast<long double>(v) / static_cast<long double>(pow10(-scale)));
}

QString readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD id, bool text, unsigned charSet)
{
    fb::Status st;
    IBlob *blob = att->openBlob(&st, tra, &id, 0, nullptr);
    QByteArray bytes;
    char buf[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, sizeof buf, buf, &got);
            if (r == IStatus::RESULT_NO_DATA)
                break;
            bytes.append(buf, int(got));
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return text ? decodeText(bytes.constData(), int(bytes.size()), charSet) : QString::fromLatin1(bytes);
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QString &value)
{
    fb::Status st;
    ISC_QUAD id{};
    IBlob *blob = att->createBlob(&st, tra, &id, 0, nullptr);
    const QByteArray bytes = value.toUtf8();
    try {
        for (qsizetype off = 0; off < bytes.size(); off += 32768) {
            const unsigned n = unsigned(std::min<qsizetype>(32768, bytes.size() - off));
            blob->putSegment(&st, n, bytes.constData() + off);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

std::shared_ptr<InputLayout> buildLayout(Prepared &prep, const QByteArray &sig)
{
    fb::Status st;
    IMetadataBuilder *b = prep.inMeta->getBuilder(&st);
    auto layout = std::make_shared<InputLayout>();
    try {
        for (unsigned i = 0; i < unsigned(sig.size()); ++i) {
            const unsigned orig = prep.inMeta->getType(&st, i) & ~1u;
            auto set = [&](unsigned type, unsigned length, int scale = 0) {
                b->setType(&st, i, type);
                b->setLength(&st, i, length);
                b->setScale(&st, i, scale);
                b->setSubType(&st, i, 0);
            };
            switch (Kind(sig[i])) {
            case KNull:
            case KBlob:
                break;
            case KText:
                if (isTextType(orig)) {
                    b->setType(&st, i, SQL_VARYING); // keeps length and character set
                } else {
                    set(SQL_VARYING, kTextForOtherType);
                    b->setCharSet(&st, i, prep.inMeta->getCharSet(&st, i));
                }
                break;
            case KInt:
                set(SQL_LONG, 4);
                break;
            case KInt64:
                set(SQL_INT64, 8);
                break;
            case KMoney:
                set(SQL_INT64, 8, -4);
                break;
            case KDouble:
                set(SQL_DOUBLE, 8);
                break;
            case KDate:
                set(SQL_TYPE_DATE, 4);
                break;
            case KTime:
                set(SQL_TYPE_TIME, 4);
                break;
            case KTimestamp:
                set(SQL_TIMESTAMP, 8);
                break;
            }
        }
        layout->meta = b->getMetadata(&st);
        b->release();
    } catch (...) {
        b->release();
        throw;
    }
    const unsigned n = unsigned(sig.size());
    layout->length = layout->meta->getMessageLength(&st);
    layout->offsets.resize(n);
    layout->nullOffsets.resize(n);
    layout->blob.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        layout->offsets[i] = layout->meta->getOffset(&st, i);
        layout->nullOffsets[i] = layout->meta->getNullOffset(&st, i);
        layout->blob[i] = sig[i] == KBlob;
    }
    return layout;
}

} // namespace

InputLayout::~InputLayout()
{
    if (meta)
        meta->release();
}

Prepared::~Prepared()
{
    if (inMeta)
        inMeta->release();
    if (outMeta)
        outMeta->release();
    if (stmt) {
        fb::QuietStatus st;
        stmt->free(&st);
        if (st.failed())
            stmt->release();
    }
}

std::shared_ptr<Prepared> prepare(IAttachment *att, ITransaction *tra, const QString &sql, bool raw)
{
    auto p = std::make_shared<Prepared>();
    p->sql = sql;
    QString text = sql;
    if (!raw) {
        sql::NamedSql named = sql::translateNamedParams(sql);
        text = std::move(named.sql);
        p->paramNames = std::move(named.names);
    }
    fb::Status st;
    const QByteArray utf = text.toUtf8();
    p->stmt = att->prepare(&st, tra, unsigned(utf.size()), utf.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    p->type = p->stmt->getType(&st);
    p->hasCursor = (p->stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
    p->dmlReturning = sql::isDmlReturning(sql);
    p->inMeta = p->stmt->getInputMetadata(&st);
    p->outMeta = p->stmt->getOutputMetadata(&st);
    const unsigned inCount = p->inMeta->getCount(&st);
    if (!raw && inCount != p->paramNames.size())
        throw Error(QStringLiteral("The statement has %1 parameters but names %2; write each as :NAME")
                        .arg(inCount)
                        .arg(p->paramNames.size()));
    const unsigned outCount = p->outMeta->getCount(&st);
    auto names = std::make_shared<std::vector<QString>>();
    names->reserve(outCount);
    p->outFields.resize(outCount);
    for (unsigned i = 0; i < outCount; ++i) {
        OutField &f = p->outFields[i];
        f.type = p->outMeta->getType(&st, i) & ~1u;
        f.subType = p->outMeta->getSubType(&st, i);
        f.scale = p->outMeta->getScale(&st, i);
        f.length = p->outMeta->getLength(&st, i);
        f.charSet = p->outMeta->getCharSet(&st, i);
        f.offset = p->outMeta->getOffset(&st, i);
        f.nullOffset = p->outMeta->getNullOffset(&st, i);
        const char *alias = p->outMeta->getAlias(&st, i);
        if (!alias || !*alias)
            alias = p->outMeta->getField(&st, i);
        names->push_back(QString::fromUtf8(alias ? alias : ""));
    }
    p->outNames = std::move(names);
    p->outLength = p->outMeta->getMessageLength(&st);
    return p;
}

std::shared_ptr<Prepared> StatementCache::get(IAttachment *att, ITransaction *tra, const QString &sql)
{
    auto it = index_.find(sql);
    if (it != index_.end()) {
        auto entry = *it.value();
        if (entry->busy)
            return prepare(att, tra, sql); // nested use of the same text: a private statement
        lru_.splice(lru_.begin(), lru_, it.value());
        return entry;
    }
    auto p = prepare(att, tra, sql);
    lru_.push_front(p);
    index_.insert(sql, lru_.begin());
    while (lru_.size() > capacity_) {
        index_.remove(lru_.back()->sql);
        lru_.pop_back();
    }
    return p;
}

void StatementCache::clear()
{
    index_.clear();
    lru_.clear();
}

std::vector<unsigned char> bindParams(Prepared &prep, const Params &params, IAttachment *att, ITransaction *tra,
                                      InputLayout **layout)
{
    const size_t n = prep.paramNames.size();
    *layout = nullptr;
    if (n == 0)
        return {};
    fb::Status st;
    std::vector<const Value *> values(n);
    QByteArray sig(qsizetype(n), KNull);
    for (size_t i = 0; i < n; ++i) {
        const QString &name = prep.paramNames[i];
        const auto sameName = [&](const Param &x) { return x.name.compare(name, Qt::CaseInsensitive) == 0; };
        // Values are mostly given in the order the statement names them: that one is tried first, so a
        // row of many columns is not a search per column.
        const auto p = i < params.size() && sameName(params[i]) ? params.begin() + qsizetype(i)
                                                                : std::find_if(params.begin(), params.end(), sameName);
        if (p == params.end())
            throw Error(QStringLiteral("Missing value for parameter :%1").arg(name));
        values[i] = &p->value;
        Kind k = kindOf(p->value);
        if (k != KNull && (prep.inMeta->getType(&st, unsigned(i)) & ~1u) == SQL_BLOB)
            k = KBlob;
        sig[qsizetype(i)] = k;
    }
    auto found = prep.layouts.find(sig);
    if (found == prep.layouts.end())
        found = prep.layouts.insert(sig, buildLayout(prep, sig));
    InputLayout &l = *found.value();
    *layout = &l;
    std::vector<unsigned char> buf(l.length, 0);
    for (size_t i = 0; i < n; ++i) {
        unsigned char *data = buf.data() + l.offsets[i];
        const Value &v = *values[i];
        const Kind k = Kind(sig[qsizetype(i)]);
        store<ISC_SHORT>(buf.data() + l.nullOffsets[i], k == KNull ? -1 : 0);
        switch (k) {
        case KNull:
            break;
        case KText: {
            const QByteArray u = std::get<QString>(v).toUtf8();
            const unsigned max = l.meta->getLength(&st, unsigned(i));
            if (unsigned(u.size()) > max)
                throw Error(QStringLiteral("Value of parameter :%1 is too long (%2 bytes, at most %3)")
                                .arg(prep.paramNames[i])
                                .arg(u.size())
                                .arg(max),
                            {isc_arith_except, isc_string_truncation});
            store<ISC_USHORT>(data, ISC_USHORT(u.size()));
            std::memcpy(data + sizeof(ISC_USHORT), u.constData(), size_t(u.size()));
            break;
        }
        case KInt:
            store<ISC_LONG>(data, std::get<int32_t>(v));
            break;
        case KInt64:
            store<ISC_INT64>(data, std::get<int64_t>(v));
            break;
        case KMoney:
            store<ISC_INT64>(data, std::get<text::Money>(v).raw());
            break;
        case KDouble:
            store<double>(data, std::get<double>(v));
            break;
        case KDate:
            store<ISC_DATE>(data, encodeDate(std::get<QDate>(v)));
            break;
        case KTime:
            store<ISC_TIME>(data, encodeTime(std::get<QTime>(v)));
            break;
        case KTimestamp: {
            const QDateTime &dt = std::get<QDateTime>(v);
            store<ISC_DATE>(data, encodeDate(dt.date()));
            store<ISC_TIME>(data + sizeof(ISC_DATE), encodeTime(dt.time()));
            break;
        }
        case KBlob:
            store<ISC_QUAD>(data, writeBlob(att, tra, valueAsText(v)));
            break;
        }
    }
    return buf;
}

std::vector<Value> decodeRow(const Prepared &prep, const unsigned char *buffer, IAttachment *att, ITransaction *tra)
{
    std::vector<Value> row;
    row.reserve(prep.outFields.size());
    for (const OutField &f : prep.outFields) {
        const unsigned char *p = buffer + f.offset;
        if (load<ISC_SHORT>(buffer + f.nullOffset) != 0) {
            row.emplace_back();
            continue;
        }
        switch (f.type) {
        case SQL_TEXT:
            row.emplace_back(decodeChar(reinterpret_cast<const char *>(p), f.length, f.charSet));
            break;
        case SQL_VARYING: {
            const ISC_USHORT len = load<ISC_USHORT>(p);
            row.emplace_back(decodeText(reinterpret_cast<const char *>(p + sizeof(ISC_USHORT)), len, f.charSet));
            break;
        }
        case SQL_SHORT:
            row.emplace_back(f.scale == 0 ? Value(int32_t(load<ISC_SHORT>(p)))
                                          : scaledValue(load<ISC_SHORT>(p), f.scale));
            break;
        case SQL_LONG:
            row.emplace_back(f.scale == 0 ? Value(int32_t(load<ISC_LONG>(p)))
                                          : scaledValue(load<ISC_LONG>(p), f.scale));
            break;
        case SQL_INT64:
            row.emplace_back(f.scale == 0 ? Value(int64_t(load<ISC_INT64>(p)))
                                          : scaledValue(load<ISC_INT64>(p), f.scale));
            break;
        case SQL_FLOAT:
            row.emplace_back(double(load<float>(p)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            row.emplace_back(load<double>(p));
            break;
        case SQL_TYPE_DATE:
            row.emplace_back(decodeDate(load<ISC_DATE>(p)));
            break;
        case SQL_TYPE_TIME:
            row.emplace_back(decodeTime(load<ISC_TIME>(p)));
            break;
        case SQL_TIMESTAMP:
            row.emplace_back(
                QDateTime(decodeDate(load<ISC_DATE>(p)), decodeTime(load<ISC_TIME>(p + sizeof(ISC_DATE)))));
            break;
        case SQL_BOOLEAN:
            row.emplace_back(int32_t(*p != 0));
            break;
        case SQL_BLOB:
            row.emplace_back(readBlob(att, tra, load<ISC_QUAD>(p), f.subType == 1, f.charSet));
            break;
        case SQL_NULL:
            row.emplace_back();
            break;
        default:
            throw Error(
                QStringLiteral("Unsupported SQL type %1 in column %2").arg(f.type).arg(prep.outNames->at(row.size())));
        }
    }
    return row;
}

} // namespace db::detail
