#include "platform/db/Database.h"
#include "platform/db/CursorImpl.h"
#include "platform/db/Fb.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include <iberror.h>
#include <set>

using namespace Firebird;

namespace db
{

namespace fb
{

IMaster *master()
{
    static IMaster *m = fb_get_master_interface();
    return m;
}

IUtil *util()
{
    static IUtil *u = master()->getUtilInterface();
    return u;
}

IProvider *provider()
{
    static IProvider *p = master()->getDispatcher();
    return p;
}

} // namespace fb

struct Database::Impl {
    detail::StatementCache cache;
    std::set<Transaction *> live; // so that they can be rolled back when the attachment goes
    int lockTimeout = 0;          // seconds a write waits for a row another transaction holds; 0: no limit
    uint64_t statementsRun = 0;
};

namespace
{

IAttachment *attachment(const Database &db)
{
    return static_cast<IAttachment *>(db.handle());
}

// Connection parameters as a DPB. The password goes only into the buffer, never into messages.
IXpbBuilder *connectDpb(const ConnectParams &p, fb::Status &st)
{
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    QString user = p.user;
    if (user.isEmpty())
        user = qEnvironmentVariable("ISC_USER");
    if (user.isEmpty())
        user = QStringLiteral("SYSDBA");
    QString password = p.password;
    if (password.isEmpty())
        password = qEnvironmentVariable("ISC_PASSWORD");
    dpb->insertTag(&st, isc_dpb_utf8_filename);
    dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
    if (!password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype,
                      (p.charset.isEmpty() ? QStringLiteral("UTF8") : p.charset).toUtf8().constData());
    return dpb;
}

std::vector<unsigned char> tpbFor(TxKind kind, int lockTimeout)
{
    switch (kind) {
    case TxKind::ReadCommitted:
        if (lockTimeout > 0)
            return {isc_tpb_version3,
                    isc_tpb_write,
                    isc_tpb_read_committed,
                    isc_tpb_rec_version,
                    isc_tpb_wait,
                    isc_tpb_lock_timeout,
                    4,
                    static_cast<unsigned char>(lockTimeout & 0xff),
                    static_cast<unsigned char>((lockTimeout >> 8) & 0xff),
                    static_cast<unsigned char>((lockTimeout >> 16) & 0xff),
                    static_cast<unsigned char>((lockTimeout >> 24) & 0xff)};
        return {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    case TxKind::ReadCommittedReadOnly:
        return {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_wait};
    case TxKind::SnapshotNoWait:
        return {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
    }
    return {};
}

void quietRollback(ITransaction *t)
{
    fb::QuietStatus st;
    t->rollback(&st);
    if (st.failed())
        t->release();
}

// Keeps a cached statement marked busy while a cursor runs over it inside one call.
struct BusyGuard {
    detail::Prepared &p;
    bool was;
    explicit BusyGuard(detail::Prepared &prep) : p(prep), was(prep.busy) { p.busy = true; }
    ~BusyGuard() { p.busy = was; }
};

} // namespace

// --- Transaction ---

Transaction::Transaction(Database *db, void *handle) : db_(db), handle_(handle)
{
    db_->impl_->live.insert(this);
}

Transaction::Transaction(Transaction &&o) noexcept : db_(o.db_), handle_(o.handle_)
{
    if (db_) {
        db_->impl_->live.erase(&o);
        db_->impl_->live.insert(this);
    }
    o.db_ = nullptr;
    o.handle_ = nullptr;
}

Transaction &Transaction::operator=(Transaction &&o) noexcept
{
    if (this == &o)
        return *this;
    if (handle_)
        quietRollback(static_cast<ITransaction *>(handle_));
    if (db_)
        db_->impl_->live.erase(this);
    db_ = o.db_;
    handle_ = o.handle_;
    if (db_) {
        db_->impl_->live.erase(&o);
        db_->impl_->live.insert(this);
    }
    o.db_ = nullptr;
    o.handle_ = nullptr;
    return *this;
}

Transaction::~Transaction()
{
    if (handle_)
        quietRollback(static_cast<ITransaction *>(handle_));
    if (db_)
        db_->impl_->live.erase(this);
}

bool Transaction::isActive() const
{
    return handle_ != nullptr;
}

namespace
{
ITransaction *activeHandle(void *handle)
{
    if (!handle)
        throw Error(QStringLiteral("The transaction is not active"));
    return static_cast<ITransaction *>(handle);
}
} // namespace

void Transaction::commit()
{
    ITransaction *t = activeHandle(handle_);
    fb::guard([&] {
        fb::Status st;
        t->commit(&st); // releases the interface on success
    });
    handle_ = nullptr;
}

void Transaction::commitRetaining()
{
    ITransaction *t = activeHandle(handle_);
    fb::guard([&] {
        fb::Status st;
        t->commitRetaining(&st);
    });
}

void Transaction::rollback()
{
    ITransaction *t = activeHandle(handle_);
    handle_ = nullptr;
    fb::guard([&] {
        fb::Status st;
        try {
            t->rollback(&st);
        } catch (...) {
            t->release(); // the transaction is gone either way
            throw;
        }
    });
}

int Transaction::exec(const QString &sql, const Params &params)
{
    ITransaction *tra = activeHandle(handle_);
    IAttachment *att = attachment(*db_);
    return fb::guard([&]() -> int {
        std::shared_ptr<detail::Prepared> prep;
        ++db_->impl_->statementsRun;
        if (sql::isDdl(sql)) {
            db_->clearStatementCache();
            prep = detail::prepare(att, tra, sql);
        } else {
            prep = db_->impl_->cache.get(att, tra, sql);
        }
        detail::InputLayout *layout = nullptr;
        auto in = detail::bindParams(*prep, params, att, tra, &layout);
        fb::Status st;
        IMessageMetadata *inMeta = layout ? layout->meta : nullptr;
        if (prep->hasCursor) {
            // A select run for its effect (e.g. WITH LOCK): fetch every row.
            BusyGuard busy(*prep);
            std::vector<unsigned char> out(prep->outLength);
            IResultSet *rs = prep->stmt->openCursor(&st, tra, inMeta, in.data(), prep->outMeta, 0);
            int rows = 0;
            try {
                while (rs->fetchNext(&st, out.data()) == IStatus::RESULT_OK)
                    ++rows;
                rs->close(&st);
            } catch (...) {
                rs->release();
                throw;
            }
            return rows;
        }
        std::vector<unsigned char> out(prep->outLength);
        prep->stmt->execute(&st, tra, inMeta, in.data(), prep->outFields.empty() ? nullptr : prep->outMeta,
                            prep->outFields.empty() ? nullptr : out.data());
        return int(prep->stmt->getAffectedRecords(&st));
    });
}

Cursor Transaction::query(const QString &sql, const Params &params)
{
    ITransaction *tra = activeHandle(handle_);
    IAttachment *att = attachment(*db_);
    return fb::guard([&] {
        ++db_->impl_->statementsRun;
        auto prep = db_->impl_->cache.get(att, tra, sql);
        detail::InputLayout *layout = nullptr;
        auto in = detail::bindParams(*prep, params, att, tra, &layout);
        IMessageMetadata *inMeta = layout ? layout->meta : nullptr;
        auto d = std::make_unique<Cursor::Impl>();
        d->prep = prep;
        d->att = att;
        d->tra = tra;
        d->buffer.resize(prep->outLength);
        fb::Status st;
        if (prep->hasCursor) {
            d->rs = prep->stmt->openCursor(&st, tra, inMeta, in.data(), prep->outMeta, 0);
            prep->busy = true;
            d->marksBusy = true;
        } else {
            // EXECUTE PROCEDURE and DML with RETURNING give their row in the output message.
            const bool hasOut = !prep->outFields.empty();
            prep->stmt->execute(&st, tra, inMeta, in.data(), hasOut ? prep->outMeta : nullptr,
                                hasOut ? d->buffer.data() : nullptr);
            if (hasOut && (!prep->dmlReturning || prep->stmt->getAffectedRecords(&st) > 0))
                d->pending.push_back(detail::decodeRow(*prep, d->buffer.data(), att, tra));
        }
        return Cursor(std::move(d));
    });
}

std::optional<Row> Transaction::queryRow(const QString &sql, const Params &params)
{
    Cursor c = query(sql, params);
    if (!c.next())
        return std::nullopt;
    return c.row();
}

std::optional<Row> Transaction::queryOne(const QString &sql, const Params &params)
{
    ITransaction *tra = activeHandle(handle_);
    IAttachment *att = attachment(*db_);
    std::optional<Row> row;
    const bool singleton = fb::guard([&] {
        auto prep = db_->impl_->cache.get(att, tra, sql);
        if (!prep->hasCursor || prep->outFields.empty())
            return false; // not a query: run as queryRow runs it
        ++db_->impl_->statementsRun;
        detail::InputLayout *layout = nullptr;
        auto in = detail::bindParams(*prep, params, att, tra, &layout);
        IMessageMetadata *inMeta = layout ? layout->meta : nullptr;
        std::vector<unsigned char> out(prep->outLength);
        fb::QuietStatus st;
        prep->stmt->execute(&st, tra, inMeta, in.data(), prep->outMeta, out.data());
        if (st.failed()) {
            // A singleton select that finds nothing reports the end of the stream.
            const intptr_t *e = (&st)->getErrors();
            if (e[0] == isc_arg_gds && e[1] == isc_stream_eof)
                return true;
            throw fb::toError(&st);
        }
        row.emplace();
        row->names_ = prep->outNames;
        row->values_ = detail::decodeRow(*prep, out.data(), att, tra);
        return true;
    });
    if (!singleton)
        return queryRow(sql, params);
    return row;
}

// --- Database ---

Database::Database() : impl_(std::make_unique<Impl>()) {}

Database::~Database()
{
    detach();
}

void Database::detach()
{
    readTx_.reset();
    for (Transaction *t : std::set<Transaction *>(impl_->live)) {
        if (t->handle_)
            quietRollback(static_cast<ITransaction *>(t->handle_));
        t->handle_ = nullptr;
        t->db_ = nullptr;
    }
    impl_->live.clear();
    impl_->cache.clear();
    if (auto *att = static_cast<IAttachment *>(att_)) {
        att_ = nullptr;
        fb::QuietStatus st;
        att->detach(&st);
        if (st.failed())
            att->release();
    }
}

namespace
{
// Opens an attachment with `params`; `create` makes the database file first. The DPB never leaves here.
IAttachment *openAttachment(const ConnectParams &params, bool create, int pageSize, const QString &defaultCharset,
                            bool forcedWrites)
{
    return fb::guard([&] {
        fb::Status st;
        IXpbBuilder *dpb = connectDpb(params, st);
        const QByteArray path = params.path.toUtf8();
        IAttachment *att = nullptr;
        try {
            if (create) {
                dpb->insertInt(&st, isc_dpb_page_size, pageSize);
                dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
                dpb->insertString(&st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
                dpb->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
                att = fb::provider()->createDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                     dpb->getBuffer(&st));
            } else {
                att = fb::provider()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                     dpb->getBuffer(&st));
            }
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
        return att;
    });
}
} // namespace

void Database::reattach(const ConnectParams &params)
{
    detach();
    path_ = params.path;
    att_ = openAttachment(params, false, 0, {}, false);
}

std::unique_ptr<Database> Database::attach(const ConnectParams &params)
{
    std::unique_ptr<Database> db(new Database);
    db->reattach(params);
    return db;
}

std::unique_ptr<Database> Database::create(const ConnectParams &params, int pageSize, const QString &defaultCharset,
                                           bool forcedWrites)
{
    std::unique_ptr<Database> db(new Database);
    db->path_ = params.path;
    db->att_ = openAttachment(params, true, pageSize, defaultCharset, forcedWrites);
    return db;
}

bool Database::isConnected() const
{
    auto *att = static_cast<IAttachment *>(att_);
    if (!att)
        return false;
    // A cheap round trip: asks the attachment for its database page size.
    const unsigned char items[] = {isc_info_page_size, isc_info_end};
    unsigned char buf[32];
    fb::QuietStatus st;
    att->getInfo(&st, sizeof items, items, sizeof buf, buf);
    return !st.failed();
}

Transaction Database::begin(TxKind kind)
{
    auto *att = static_cast<IAttachment *>(att_);
    if (!att)
        throw Error(QStringLiteral("Cannot perform operation -- DB is not open"));
    const std::vector<unsigned char> tpb = tpbFor(kind, impl_->lockTimeout);
    ITransaction *t = fb::guard([&] {
        fb::Status st;
        return att->startTransaction(&st, unsigned(tpb.size()), tpb.data());
    });
    return Transaction(this, t);
}

void Database::setLockTimeout(int seconds)
{
    impl_->lockTimeout = seconds > 0 ? seconds : 0;
}

int Database::lockTimeout() const
{
    return impl_->lockTimeout;
}

int Database::execCommitted(const QString &sql, const Params &params)
{
    Transaction tx = begin();
    const int n = tx.exec(sql, params);
    tx.commit();
    return n;
}

Transaction &Database::readTransaction()
{
    if (!readTx_ || !readTx_->isActive())
        readTx_ = std::make_unique<Transaction>(begin(TxKind::ReadCommittedReadOnly));
    return *readTx_;
}

Cursor Database::lookup(const QString &sql, const Params &params)
{
    return readTransaction().query(sql, params);
}

std::optional<Row> Database::lookupRow(const QString &sql, const Params &params)
{
    return readTransaction().queryRow(sql, params);
}

std::optional<Row> Database::lookupOne(const QString &sql, const Params &params)
{
    return readTransaction().queryOne(sql, params);
}

namespace
{
void checkGeneratorName(const QString &name)
{
    if (!sql::isPlainIdentifier(name))
        throw Error(QStringLiteral("Invalid generator name"));
}
} // namespace

int64_t Database::generatorValue(const QString &name)
{
    checkGeneratorName(name);
    auto row = lookupRow(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name));
    return row ? row->int64(row->fieldName(0)) : 0;
}

void Database::setGenerator(const QString &name, int64_t value)
{
    checkGeneratorName(name);
    execCommitted(QStringLiteral("SET GENERATOR %1 TO %2").arg(name).arg(value));
}

bool Database::raiseGenerator(const QString &name, int64_t value)
{
    checkGeneratorName(name);
    // GEN_ID is outside transaction control: another station may step the generator between the read
    // and the step, which only leaves it higher than asked, never lower.
    const int64_t current = generatorValue(name);
    if (current >= value)
        return false;
    execCommitted(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(name).arg(value - current));
    return true;
}

QString Database::plan(const QString &sql)
{
    auto *tra = static_cast<ITransaction *>(readTransaction().handle_);
    return fb::guard([&] {
        auto prep = impl_->cache.get(attachment(*this), tra, sql);
        fb::Status st;
        const char *text = prep->stmt->getPlan(&st, false);
        return text ? QString::fromUtf8(text).trimmed() : QString();
    });
}

uint64_t Database::statementsRun() const
{
    return impl_->statementsRun;
}

void Database::clearStatementCache()
{
    impl_->cache.clear();
}

} // namespace db
