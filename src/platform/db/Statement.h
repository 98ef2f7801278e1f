#pragma once
// Internal: prepared statements, their cache, parameter binding and row decoding.
#include "platform/db/Fb.h"
#include "platform/db/Value.h"
#include <QHash>
#include <list>
#include <memory>
#include <vector>

namespace db::detail
{

// The input message for one combination of value kinds (parameters coerced to what the values are).
struct InputLayout {
    Firebird::IMessageMetadata *meta = nullptr;
    unsigned length = 0;
    std::vector<unsigned> offsets, nullOffsets;
    std::vector<bool> blob; // parameter written as a blob
    ~InputLayout();
};

struct OutField {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0, nullOffset = 0;
};

struct Prepared {
    Firebird::IStatement *stmt = nullptr;
    QString sql;                     // as the caller wrote it
    std::vector<QString> paramNames; // per ? in order
    unsigned type = 0;
    bool hasCursor = false;
    bool dmlReturning = false;
    Firebird::IMessageMetadata *inMeta = nullptr;
    Firebird::IMessageMetadata *outMeta = nullptr;
    unsigned outLength = 0;
    std::vector<OutField> outFields;
    std::shared_ptr<const std::vector<QString>> outNames;
    QHash<QByteArray, std::shared_ptr<InputLayout>> layouts;
    bool busy = false; // a cursor is open on it

    ~Prepared();
};

// Prepares `sql` (named parameters translated unless `raw`).
std::shared_ptr<Prepared> prepare(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QString &sql,
                                  bool raw = false);

// Prepared statements of one attachment by SQL text, least recently used dropped first.
class StatementCache
{
public:
    explicit StatementCache(size_t capacity = 256) : capacity_(capacity) {}
    // A statement ready to run: the cached one, or a fresh one when the cached one has a cursor open.
    std::shared_ptr<Prepared> get(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QString &sql);
    void clear();
    size_t size() const { return lru_.size(); }

private:
    size_t capacity_;
    std::list<std::shared_ptr<Prepared>> lru_; // most recent first
    QHash<QString, std::list<std::shared_ptr<Prepared>>::iterator> index_;
};

// Builds the input message for `params`. The layout pointer stays valid while `prep` lives.
std::vector<unsigned char> bindParams(Prepared &prep, const Params &params, Firebird::IAttachment *att,
                                      Firebird::ITransaction *tra, InputLayout **layout);

// Decodes one output message into values.
std::vector<Value> decodeRow(const Prepared &prep, const unsigned char *buffer, Firebird::IAttachment *att,
                             Firebird::ITransaction *tra);

} // namespace db::detail
