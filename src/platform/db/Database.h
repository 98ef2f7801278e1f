#pragma once
#include "platform/db/Cursor.h"
#include "platform/db/Error.h"
#include "platform/db/Value.h"
#include <QString>
#include <functional>
#include <memory>

namespace db
{

struct ConnectParams {
    QString path;     // embedded file path, or host:path for a server
    QString user;     // empty: ISC_USER, else SYSDBA
    QString password; // empty: ISC_PASSWORD (never logged)
    QString charset = QStringLiteral("UTF8");
};

enum class TxKind {
    ReadCommitted,         // read committed, record versions, wait: ordinary writes and reads
    ReadCommittedReadOnly, // read-only read committed: long-lived look-ups
    SnapshotNoWait,        // snapshot (concurrency), no wait
};

class Database;

// A transaction. Destroying an active transaction rolls it back.
class Transaction
{
public:
    Transaction(Transaction &&) noexcept;
    Transaction &operator=(Transaction &&) noexcept;
    ~Transaction();

    bool isActive() const;
    void commit();
    void commitRetaining();
    void rollback();

    // Runs a write (or any statement) and returns the rows it affected.
    int exec(const QString &sql, const Params &params = {});
    // Runs a query; the cursor lives within this transaction.
    Cursor query(const QString &sql, const Params &params = {});
    // First row of a query, or an empty optional.
    std::optional<Row> queryRow(const QString &sql, const Params &params = {});
    // The row of a query that gives one row at most (a look-up by a unique key, "first 1"), fetched by the
    // execution itself: one round trip to a server instead of an open and a fetch. A query that gives more
    // than one row fails (Firebird's "multiple rows in singleton select").
    std::optional<Row> queryOne(const QString &sql, const Params &params = {});

    Database &database() const { return *db_; }

private:
    friend class Database;
    Transaction(Database *db, void *handle);
    Database *db_ = nullptr;
    void *handle_ = nullptr; // Firebird::ITransaction*
};

// One attachment to a Firebird database. The object outlives the attachment it holds: reattach() replaces a
// lost attachment in place, so everything that keeps a reference to the object follows a reconnection.
class Database
{
public:
    static std::unique_ptr<Database> attach(const ConnectParams &params);
    // Creates a new database file (default character set WIN1252) and attaches to it.
    // forcedWrites false skips the synchronous writes (throw-away databases of tests only).
    static std::unique_ptr<Database> create(const ConnectParams &params, int pageSize = 8192,
                                            const QString &defaultCharset = QStringLiteral("WIN1252"),
                                            bool forcedWrites = true);
    ~Database();

    const QString &path() const { return path_; }
    // Holds an attachment (which may still have been lost on the server's side).
    bool isAttached() const { return att_ != nullptr; }
    // Holds an attachment that answers (a round trip).
    bool isConnected() const;

    // Ends the attachment: its transactions are rolled back, its statements released, and it is detached
    // (a connection already lost is just let go). Afterwards every operation raises "Cannot perform
    // operation -- DB is not open" until reattach() succeeds. Never raises.
    void detach();
    // Ends the attachment as detach() does and attaches again with `params`, keeping this object (and the
    // lock time-out set on it). On failure the error is raised and the object stays without an attachment.
    void reattach(const ConnectParams &params);

    Transaction begin(TxKind kind = TxKind::ReadCommitted);
    // How long (seconds) a write transaction begun from now on waits for a row another transaction
    // holds before it fails with a lock conflict; 0 (the default) waits as long as it takes.
    void setLockTimeout(int seconds);
    int lockTimeout() const;

    // One statement in its own transaction, committed at once. Returns the rows affected.
    int execCommitted(const QString &sql, const Params &params = {});
    // A unit of work in one transaction: committed when `work` returns, rolled back when it throws.
    template <typename F> auto unitOfWork(F &&work, TxKind kind = TxKind::ReadCommitted)
    {
        Transaction tx = begin(kind);
        if constexpr (std::is_void_v<decltype(work(tx))>) {
            work(tx);
            tx.commit();
        } else {
            auto result = work(tx);
            tx.commit();
            return result;
        }
    }

    // The long-lived read-only transaction that look-ups share (started on first use).
    Transaction &readTransaction();
    // Rows of a query in the shared read transaction.
    Cursor lookup(const QString &sql, const Params &params = {});
    std::optional<Row> lookupRow(const QString &sql, const Params &params = {});
    // queryOne in the shared read transaction.
    std::optional<Row> lookupOne(const QString &sql, const Params &params = {});

    // Generators (sequences). Names must come from the caller's fixed list, never from input.
    int64_t generatorValue(const QString &name);
    void setGenerator(const QString &name, int64_t value);
    // Raises a generator to at least `value` (the next key is then value + 1) and never lowers it.
    // Unlike SET GENERATOR this is not DDL, so it cannot wait on other workstations' metadata locks.
    // Returns true when the generator moved.
    bool raiseGenerator(const QString &name, int64_t value);

    // Runs a script file: statements end with ";" (or the terminator of SET TERM); comments skipped;
    // COMMIT and SET statements handled. Each DDL statement is committed as it runs.
    void runScript(const QString &fileName);
    void runScriptText(const QString &script);

    // The plan Firebird chose for `sql`, prepared (and kept for reuse) as a look-up would prepare it, e.g.
    // "PLAN (PRODUTO INDEX (PK_PRODUTO))". Nothing runs.
    QString plan(const QString &sql);

    // How many statements this attachment has run (each a round trip or more to a server), for the checks
    // that a path runs no more of them than it needs.
    uint64_t statementsRun() const;

    // Drops the prepared statements kept for reuse (they pin the tables they use against DDL).
    void clearStatementCache();

    // Internal: the Firebird attachment (Firebird::IAttachment*).
    void *handle() const { return att_; }

private:
    friend class Transaction;
    struct Impl;
    Database();
    QString path_;
    void *att_ = nullptr;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Transaction> readTx_;
};

} // namespace db
