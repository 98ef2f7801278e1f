#include "support/DbFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using db::TxKind;

namespace
{

class TransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t_ = testsupport::TestDatabase::empty();
        db().runScriptText(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20));\n"
                                          "CREATE TABLE TAB_AUXILIAR (TITULO VARCHAR(30) NOT NULL PRIMARY KEY, "
                                          "SEQUENCIA INTEGER);\n"
                                          "INSERT INTO TAB_AUXILIAR VALUES ('VENDA', 0);\n"));
    }
    db::Database &db() { return t_->db(); }
    int count(const QString &where = QStringLiteral("1 = 1"))
    {
        return db().begin().queryRow(QStringLiteral("SELECT COUNT(*) AS N FROM T WHERE ") + where)->integer("N");
    }
    std::unique_ptr<testsupport::TestDatabase> t_;
};

// Draws the next number of a title as the data module does: own short transaction, retried on conflict.
int drawNumber(db::Database &db, int *conflicts = nullptr)
{
    for (;;) {
        try {
            return db.unitOfWork([](db::Transaction &tx) {
                auto row = tx.queryRow(
                    QStringLiteral(
                        "UPDATE TAB_AUXILIAR SET SEQUENCIA = SEQUENCIA + 1 WHERE TITULO = :T RETURNING SEQUENCIA"),
                    {{"T", "VENDA"}});
                if (!row)
                    throw db::Error(QStringLiteral("no such title"));
                return row->integer("SEQUENCIA");
            });
        } catch (const db::Error &e) {
            if (!e.isUpdateConflict())
                throw;
            if (conflicts)
                ++*conflicts;
        }
    }
}

TEST_F(TransactionTest, UnitOfWorkThatThrowsLeavesNothing)
{
    EXPECT_THROW(db().unitOfWork([](db::Transaction &tx) {
        tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
        tx.exec(QStringLiteral("INSERT INTO T VALUES (2, 'b')"));
        throw std::runtime_error("halfway");
    }),
                 std::runtime_error);
    EXPECT_EQ(count(), 0);
    // A failing statement in the middle: also nothing.
    EXPECT_THROW(db().unitOfWork([](db::Transaction &tx) {
        tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
        tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'again')"));
    }),
                 db::Error);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(
        db().unitOfWork([](db::Transaction &tx) { return tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'a')")); }),
        1);
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, CommittedStatementSurvivesAnotherRollback)
{
    db::Transaction work = db().begin();
    work.exec(QStringLiteral("INSERT INTO T VALUES (1, 'sale')"));
    // The error log row, written outside the unit of work.
    db().execCommitted(QStringLiteral("INSERT INTO T VALUES (2, 'log')"));
    work.rollback();
    EXPECT_FALSE(work.isActive());
    EXPECT_THROW(work.exec(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), db::Error);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(count(QStringLiteral("NOME = 'log'")), 1);
}

TEST_F(TransactionTest, DestroyedTransactionRollsBackAndRetainingKeepsGoing)
{
    {
        db::Transaction tx = db().begin();
        tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    }
    EXPECT_EQ(count(), 0);
    db::Transaction tx = db().begin();
    tx.exec(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    tx.commitRetaining();
    tx.exec(QStringLiteral("INSERT INTO T VALUES (2, 'b')"));
    tx.rollback();
    EXPECT_EQ(count(), 1);
}

TEST_F(TransactionTest, ReadTransactionSeesLaterCommits)
{
    EXPECT_EQ(db().lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM T"))->integer("N"), 0);
    auto other = t_->attachAnother();
    other->execCommitted(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    EXPECT_EQ(db().lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM T"))->integer("N"), 1);
    // It is read-only.
    EXPECT_THROW(db().readTransaction().exec(QStringLiteral("INSERT INTO T VALUES (2, 'b')")), db::Error);
}

TEST_F(TransactionTest, UpdateReturningGivesTheRowOrNone)
{
    EXPECT_EQ(drawNumber(db()), 1);
    EXPECT_EQ(drawNumber(db()), 2);
    auto tx = db().begin();
    EXPECT_FALSE(tx.queryRow(QStringLiteral("UPDATE TAB_AUXILIAR SET SEQUENCIA = SEQUENCIA + 1 WHERE TITULO = :T "
                                            "RETURNING SEQUENCIA"),
                             {{"T", "NADA"}}));
    auto ins = tx.queryRow(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (5, :N) RETURNING ID, NOME"), {{"N", "ç"}});
    ASSERT_TRUE(ins);
    EXPECT_EQ(ins->integer("ID"), 5);
    EXPECT_EQ(ins->text("NOME"), QStringLiteral("ç"));
}

TEST_F(TransactionTest, HeldRowMakesTheOtherWorkstationConflictThenRetry)
{
    auto other = t_->attachAnother();
    db::Transaction holder = db().begin();
    auto mine = holder.queryRow(
        QStringLiteral("UPDATE TAB_AUXILIAR SET SEQUENCIA = SEQUENCIA + 1 WHERE TITULO = 'VENDA' RETURNING SEQUENCIA"));
    EXPECT_EQ(mine->integer("SEQUENCIA"), 1);
    // The other attachment cannot take the row while it is held.
    db::Transaction tryTx = other->begin(TxKind::SnapshotNoWait);
    try {
        tryTx.exec(QStringLiteral("UPDATE TAB_AUXILIAR SET SEQUENCIA = SEQUENCIA + 1 WHERE TITULO = 'VENDA'"));
        FAIL() << "no conflict";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.what();
        EXPECT_FALSE(e.isUniqueViolation());
    }
    tryTx.rollback();
    holder.commit();
    EXPECT_EQ(drawNumber(*other), 2);
}

TEST_F(TransactionTest, TwoAttachmentsNeverDrawTheSameNumber)
{
    constexpr int perSide = 60;
    auto other = t_->attachAnother();
    std::vector<int> a, b;
    int conflictsB = 0;
    std::exception_ptr failure;
    std::thread side([&] {
        try {
            for (int i = 0; i < perSide; ++i)
                b.push_back(drawNumber(*other, &conflictsB));
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // A failure on this side must not skip the join (that would end the whole test program).
    std::exception_ptr mine;
    try {
        for (int i = 0; i < perSide; ++i)
            a.push_back(drawNumber(db()));
    } catch (...) {
        mine = std::current_exception();
    }
    side.join();
    if (mine)
        std::rethrow_exception(mine);
    if (failure)
        std::rethrow_exception(failure);
    std::vector<int> all = a;
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end());
    std::vector<int> expected(2 * perSide);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(all, expected) << "duplicates or gaps";
    EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    EXPECT_TRUE(std::is_sorted(b.begin(), b.end()));
}

TEST_F(TransactionTest, ErrorsAreClassified)
{
    db().execCommitted(QStringLiteral("INSERT INTO T VALUES (1, 'a')"));
    try {
        db().execCommitted(QStringLiteral("INSERT INTO T VALUES (1, 'b')"));
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.what();
        EXPECT_FALSE(e.isUpdateConflict());
        EXPECT_FALSE(e.isConnectionLost());
        EXPECT_EQ(e.sqlCode(), -803);
    }
    // Snapshot without wait: a row changed by a concurrent transaction that committed after our start.
    db::Transaction snap = db().begin(TxKind::SnapshotNoWait);
    snap.queryRow(QStringLiteral("SELECT COUNT(*) FROM T"));
    auto other = t_->attachAnother();
    other->execCommitted(QStringLiteral("UPDATE T SET NOME = 'x' WHERE ID = 1"));
    try {
        snap.exec(QStringLiteral("UPDATE T SET NOME = 'y' WHERE ID = 1"));
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.what();
    }
    snap.rollback();
    try {
        db().execCommitted(QStringLiteral("SELEC NOME FROM T"));
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Token unknown"))) << e.what();
        EXPECT_EQ(e.sqlCode(), -104);
    }
    try {
        db().execCommitted(QStringLiteral("SELECT NADA FROM T"));
        FAIL();
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NADA"))) << e.what();
    }
}

TEST_F(TransactionTest, Generators)
{
    db().execCommitted(QStringLiteral("CREATE GENERATOR GEN_VENDA"));
    EXPECT_EQ(db().generatorValue(QStringLiteral("GEN_VENDA")), 0);
    db().setGenerator(QStringLiteral("GEN_VENDA"), 5000000000LL);
    EXPECT_EQ(db().generatorValue(QStringLiteral("gen_venda")), 5000000000LL);
    auto next = db().lookupRow(QStringLiteral("SELECT GEN_ID(GEN_VENDA, 1) AS N FROM RDB$DATABASE"));
    EXPECT_EQ(next->int64("N"), 5000000001LL);
    EXPECT_EQ(db().generatorValue(QStringLiteral("GEN_VENDA")), 5000000001LL);
    for (const QString &bad : {QStringLiteral("GEN_VENDA, 1) FROM RDB$DATABASE; --"), QStringLiteral(""),
                               QStringLiteral("1GEN"), QStringLiteral("\"GEN\""), QStringLiteral("GEN VENDA")}) {
        EXPECT_THROW(db().generatorValue(bad), db::Error) << bad.toStdString();
        EXPECT_THROW(db().setGenerator(bad, 1), db::Error) << bad.toStdString();
    }
    EXPECT_EQ(db().generatorValue(QStringLiteral("GEN_VENDA")), 5000000001LL);
}

// The daily re-alignment runs while other stations are attached and hold statements on the generator:
// raising it must neither wait on them nor ever move it back.
TEST_F(TransactionTest, RaiseGeneratorOnlyMovesForwardWhileOthersUseIt)
{
    db().execCommitted(QStringLiteral("CREATE GENERATOR GEN_ES"));
    auto other = t_->attachAnother();
    const auto step = [&] {
        return other->unitOfWork([](db::Transaction &tx) {
            return tx.queryRow(QStringLiteral("SELECT GEN_ID(GEN_ES, 1) AS N FROM RDB$DATABASE"))->int64("N");
        });
    };
    EXPECT_EQ(step(), 1); // the statement stays prepared in the other attachment's cache

    EXPECT_TRUE(db().raiseGenerator(QStringLiteral("GEN_ES"), 40));
    EXPECT_EQ(db().generatorValue(QStringLiteral("GEN_ES")), 40);
    EXPECT_FALSE(db().raiseGenerator(QStringLiteral("GEN_ES"), 10));
    EXPECT_EQ(db().generatorValue(QStringLiteral("GEN_ES")), 40);
    EXPECT_EQ(step(), 41);
    EXPECT_THROW(db().raiseGenerator(QStringLiteral("GEN_ES; --"), 1), db::Error);
}

TEST_F(TransactionTest, ConnectionStateAndSecondDatabase)
{
    EXPECT_TRUE(db().isConnected());
    db::ConnectParams missing;
    missing.path = t_->path() + QStringLiteral(".nao-existe");
    EXPECT_THROW(db::Database::attach(missing), db::Error);
}

// The object outlives its attachment: without one every operation says the database is not open (the text
// the central handler reconnects on), a transaction of the old attachment is ended, and a new attachment
// serves whoever kept a reference to the object, with the lock time-out it had.
TEST_F(TransactionTest, DetachedObjectRefusesThenReattachesInPlace)
{
    db::Database &mantido = db();
    mantido.setLockTimeout(3);
    db::Transaction antiga = mantido.begin();
    antiga.exec(QStringLiteral("INSERT INTO T VALUES (1, 'A')"));
    mantido.lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM T"));

    mantido.detach();
    EXPECT_FALSE(mantido.isAttached());
    EXPECT_FALSE(mantido.isConnected());
    EXPECT_FALSE(antiga.isActive());
    for (const auto &operacao : std::vector<std::function<void()>>{
             [&] { mantido.begin(); }, [&] { mantido.lookupRow(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); },
             [&] { antiga.exec(QStringLiteral("INSERT INTO T VALUES (2, 'B')")); }}) {
        try {
            operacao();
            ADD_FAILURE() << "ran without an attachment";
        } catch (const db::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("not open")) ||
                        e.message().contains(QStringLiteral("not active")))
                << e.message().toStdString();
        }
    }

    db::ConnectParams p = testsupport::paramsFor(t_->path());
    mantido.reattach(p);
    EXPECT_TRUE(mantido.isConnected());
    EXPECT_EQ(&mantido, &db());
    EXPECT_EQ(mantido.lockTimeout(), 3);
    EXPECT_EQ(count(), 0); // the old attachment's write was rolled back
    mantido.execCommitted(QStringLiteral("INSERT INTO T VALUES (3, 'C')"));
    EXPECT_EQ(count(), 1);

    // A failed attachment leaves the object without one, and it can still try again.
    db::ConnectParams errado = p;
    errado.path += QStringLiteral(".nao-existe");
    EXPECT_THROW(mantido.reattach(errado), db::Error);
    EXPECT_FALSE(mantido.isAttached());
    EXPECT_THROW(mantido.begin(), db::Error);
    mantido.reattach(p);
    EXPECT_EQ(count(), 1);
}

} // namespace
