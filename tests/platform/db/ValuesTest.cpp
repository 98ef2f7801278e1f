#include "support/DbFixture.h"
#include <gtest/gtest.h>
#include <ibase.h>

using db::Param;
using text::Money;

namespace
{

// A WIN1252 database with one table holding every field type the layer reads and writes.
class ValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t_ = testsupport::TestDatabase::empty();
        db().execCommitted(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SIGLA CHAR(5), MEMO BLOB SUB_TYPE "
            "TEXT, "
            "VALOR NUMERIC(18,4), PRECO NUMERIC(15,2), QTD DOUBLE PRECISION, GRANDE BIGINT, PEQ SMALLINT, "
            "DIA DATE, HORA TIME, QUANDO TIMESTAMP)"));
    }
    db::Database &db() { return t_->db(); }
    db::Row roundTrip(const QString &column, const db::Value &v)
    {
        db().execCommitted(QStringLiteral("DELETE FROM T"));
        db().execCommitted(QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, :V)").arg(column), {{"V", v}});
        auto row = db().begin().queryRow(QStringLiteral("SELECT %1 FROM T WHERE ID = 1").arg(column));
        EXPECT_TRUE(row.has_value());
        return *row;
    }
    std::unique_ptr<testsupport::TestDatabase> t_;
};

TEST_F(ValuesTest, AccentedTextSurvivesWin1252Columns)
{
    for (const QString &s : {QStringLiteral("ação"), QStringLiteral("Pão de Açúcar"), QStringLiteral("ç"),
                             QStringLiteral("€"), QStringLiteral("ÁÉÍÓÚ âêô ãõ ü")}) {
        EXPECT_EQ(roundTrip("NOME", s).text("NOME"), s);
        EXPECT_EQ(roundTrip("MEMO", s).text("memo"), s) << "text blob";
    }
    // CHAR keeps its padding to the declared length, in characters.
    EXPECT_EQ(roundTrip("SIGLA", QStringLiteral("çã")).text("SIGLA"), QStringLiteral("çã   "));
}

TEST_F(ValuesTest, TextOutsideWin1252IsRefused)
{
    EXPECT_THROW(roundTrip("NOME", QStringLiteral("日本")), db::Error);
}

TEST_F(ValuesTest, LongTextBlob)
{
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("linha %1 ção\n").arg(i);
    EXPECT_EQ(roundTrip("MEMO", big).text("MEMO"), big);
}

TEST_F(ValuesTest, MoneyIsExact)
{
    const Money sum = Money::fromDouble(0.1) + Money::fromDouble(0.2);
    EXPECT_EQ(roundTrip("VALOR", sum).money("VALOR"), Money::fromRaw(3000));
    EXPECT_EQ(roundTrip("VALOR", Money::fromRaw(123456789012345678)).money("VALOR").raw(), 123456789012345678);
    EXPECT_EQ(roundTrip("VALOR", Money::fromRaw(-1)).money("VALOR").raw(), -1);
    // Two decimals: read back scaled to four.
    EXPECT_EQ(roundTrip("PRECO", Money::fromRaw(12345600)).money("PRECO").raw(), 12345600);
    // Summing in SQL stays exact too.
    db().execCommitted(QStringLiteral("DELETE FROM T"));
    for (int i = 1; i <= 10; ++i)
        db().execCommitted(QStringLiteral("INSERT INTO T (ID, VALOR) VALUES (:I, :V)"),
                           {{"I", i}, {"V", Money::fromDouble(0.1)}});
    EXPECT_EQ(db().lookupRow(QStringLiteral("SELECT SUM(VALOR) AS S FROM T"))->money("S"), Money::fromUnits(1));
}

TEST_F(ValuesTest, EveryTypeRoundTrips)
{
    const QDate d(2024, 2, 29);
    const QTime tm(23, 59, 58, 123);
    const QDateTime ts(QDate(1999, 12, 31), QTime(8, 5, 1, 7));
    EXPECT_EQ(roundTrip("DIA", d).date("DIA"), d);
    EXPECT_EQ(roundTrip("HORA", tm).time("HORA"), tm);
    EXPECT_EQ(roundTrip("QUANDO", ts).timestamp("QUANDO"), ts);
    EXPECT_EQ(roundTrip("QTD", 1.0 / 3.0).number("QTD"), 1.0 / 3.0);
    EXPECT_EQ(roundTrip("GRANDE", int64_t(9007199254740993)).int64("GRANDE"), 9007199254740993);
    EXPECT_EQ(roundTrip("PEQ", -32768).integer("PEQ"), -32768);
}

TEST_F(ValuesTest, ValuesConvertToTheColumnType)
{
    // int to NUMERIC, money to int, text to number and date, date to timestamp.
    EXPECT_EQ(roundTrip("VALOR", 5).money("VALOR"), Money::fromUnits(5));
    EXPECT_EQ(roundTrip("PRECO", Money::fromRaw(12345)).money("PRECO"), Money::fromRaw(12300)) << "rounded to 2 places";
    EXPECT_EQ(roundTrip("GRANDE", Money::fromUnits(42)).int64("GRANDE"), 42);
    EXPECT_EQ(roundTrip("VALOR", QStringLiteral("12.5")).money("VALOR"), Money::fromRaw(125000));
    EXPECT_EQ(roundTrip("DIA", QStringLiteral("2023-05-17")).date("DIA"), QDate(2023, 5, 17));
    EXPECT_EQ(roundTrip("QUANDO", QDate(2023, 5, 17)).timestamp("QUANDO"), QDateTime(QDate(2023, 5, 17), QTime(0, 0)));
    EXPECT_EQ(roundTrip("NOME", 123).text("NOME"), QStringLiteral("123"));
    EXPECT_EQ(roundTrip("MEMO", Money::fromRaw(15000)).text("MEMO"), QStringLiteral("1.5000"));
    // Text that is no number gives a clear error, not a zero.
    try {
        roundTrip("VALOR", QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("conversion error"), Qt::CaseInsensitive)) << e.what();
    }
}

TEST_F(ValuesTest, NullsInEveryType)
{
    const char *columns[] = {"NOME",   "SIGLA", "MEMO", "VALOR", "PRECO", "QTD",
                             "GRANDE", "PEQ",   "DIA",  "HORA",  "QUANDO"};
    for (const char *c : columns) {
        const db::Row r = roundTrip(c, db::Null);
        EXPECT_TRUE(r.isNull(c)) << c;
        EXPECT_EQ(r.text(c), QString()) << c;
        EXPECT_EQ(r.money(c), Money()) << c;
        EXPECT_EQ(r.integer(c), 0) << c;
    }
    // Invalid dates and times are NULL too.
    EXPECT_TRUE(roundTrip("DIA", QDate()).isNull("DIA"));
    EXPECT_TRUE(roundTrip("QUANDO", QDateTime()).isNull("QUANDO"));
    EXPECT_FALSE(roundTrip("DIA", QDate(2020, 1, 1)).date("DIA").isNull());
}

TEST_F(ValuesTest, SqlInParametersIsStoredVerbatim)
{
    for (const QString &s : {QStringLiteral("x'; DROP TABLE T; --"), QStringLiteral("O'Brien \"aspas\" :NOME ?"),
                             QStringLiteral("/* nada */ -- fim")}) {
        EXPECT_EQ(roundTrip("NOME", s).text("NOME"), s);
        EXPECT_EQ(roundTrip("MEMO", s).text("MEMO"), s);
    }
    EXPECT_EQ(db().lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM T"))->integer("N"), 1);
}

TEST_F(ValuesTest, NamedParameters)
{
    // A name used twice; literals, quoted names and comments that look like parameters are left alone.
    db().execCommitted(QStringLiteral("INSERT INTO T (ID, NOME, MEMO) VALUES (:ID, ':X' || :n, :N) -- :Y"),
                       {{"ID", 3}, {"N", "abc"}});
    auto r = db().lookupRow(QStringLiteral("SELECT NOME AS \":A\", MEMO /* :B */ FROM T WHERE ID = :ID AND ID = :id"),
                            {{"ID", 3}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text(":a"), QStringLiteral(":Xabc"));
    EXPECT_EQ(r->text("MEMO"), QStringLiteral("abc"));
    try {
        db().lookupRow(QStringLiteral("SELECT * FROM T WHERE ID = :CODIGO"), {{"ID", 3}});
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CODIGO"))) << e.what();
    }
    EXPECT_THROW(r->text("NAO_EXISTE"), db::Error);
}

TEST_F(ValuesTest, TooLongTextIsAnErrorNotTruncated)
{
    try {
        roundTrip("SIGLA", QStringLiteral("abcdef"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.hasCode(isc_string_truncation) || e.hasCode(isc_arith_except)) << e.what();
    }
    EXPECT_THROW(roundTrip("NOME", QString(41, u'x')), db::Error);
    EXPECT_EQ(roundTrip("NOME", QString(40, u'ç')).text("NOME"), QString(40, u'ç'));
}

TEST_F(ValuesTest, CursorWalksRowsInOrder)
{
    auto tx = db().begin();
    for (int i = 1; i <= 50; ++i)
        tx.exec(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"),
                {{"ID", i}, {"NOME", QString::number(i)}});
    db::Cursor c = tx.query(QStringLiteral("SELECT ID, NOME FROM T ORDER BY ID"));
    int n = 0;
    while (c.next()) {
        ++n;
        EXPECT_EQ(c.integer("id"), n);
        // The same statement again while the cursor is open gets a statement of its own.
        auto inner = tx.queryRow(QStringLiteral("SELECT ID, NOME FROM T ORDER BY ID"));
        EXPECT_EQ(inner->integer("ID"), 1);
    }
    EXPECT_EQ(n, 50);
    EXPECT_FALSE(c.next());
    EXPECT_THROW(c.row(), db::Error);
    EXPECT_EQ(tx.exec(QStringLiteral("UPDATE T SET NOME = 'x' WHERE ID > 40")), 10);
}

} // namespace
