#pragma once
// Internal: the state behind a db::Cursor.
#include "platform/db/Cursor.h"
#include "platform/db/Statement.h"
#include <deque>

namespace db
{

struct Cursor::Impl {
    std::shared_ptr<detail::Prepared> prep;
    Firebird::IAttachment *att = nullptr;
    Firebird::ITransaction *tra = nullptr;
    Firebird::IResultSet *rs = nullptr; // open result set, or null once exhausted
    bool marksBusy = false;             // this cursor holds prep busy
    std::vector<unsigned char> buffer;
    std::deque<std::vector<Value>> pending; // rows already fetched (a RETURNING row)
    Row row;
    bool hasRow = false;

    void closeResultSet();
    ~Impl();
};

} // namespace db
