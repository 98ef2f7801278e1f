#include "platform/db/SqlText.h"
#include <gtest/gtest.h>

using namespace db::sql;

namespace
{

TEST(SqlTextTest, NamedParameters)
{
    struct Case {
        const char *in, *out, *names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b_2", "SELECT * FROM T WHERE A = ? AND B = ?", "A,B_2"},
        {"UPDATE T SET X = :X WHERE Y = :X", "UPDATE T SET X = ? WHERE Y = ?", "X,X"},
        {"SELECT ':A', \":B\", q'{:C}' FROM T WHERE D = :D", "SELECT ':A', \":B\", q'{:C}' FROM T WHERE D = ?", "D"},
        {"SELECT 'it''s :A' FROM T -- :B\nWHERE C = :C /* :D */",
         "SELECT 'it''s :A' FROM T -- :B\nWHERE C = ? /* :D */", "C"},
        {"SELECT X FROM T WHERE Y = :Y$1", "SELECT X FROM T WHERE Y = ?", "Y$1"},
        {"CREATE TRIGGER TR FOR T AS BEGIN NEW.X = :Y; END", "CREATE TRIGGER TR FOR T AS BEGIN NEW.X = :Y; END", ""},
        {"EXECUTE BLOCK (P INTEGER = :P) RETURNS (R INTEGER) AS DECLARE V INTEGER; BEGIN V = :P; R = :V; SUSPEND; END",
         "EXECUTE BLOCK (P INTEGER = ?) RETURNS (R INTEGER) AS DECLARE V INTEGER; BEGIN V = :P; R = :V; SUSPEND; END",
         "P"},
    };
    for (const Case &c : cases) {
        const NamedSql r = translateNamedParams(QString::fromUtf8(c.in));
        EXPECT_EQ(r.sql, QString::fromUtf8(c.out)) << c.in;
        QStringList names(r.names.begin(), r.names.end());
        EXPECT_EQ(names.join(u','), QString::fromUtf8(c.names)) << c.in;
    }
}

TEST(SqlTextTest, Keywords)
{
    EXPECT_EQ(leadingWords(QStringLiteral("  /* x */ -- y\n select\n\tfirst 1"), 2), QStringLiteral("SELECT FIRST"));
    EXPECT_TRUE(isDdl(QStringLiteral("create or alter procedure P as begin end")));
    EXPECT_TRUE(isDdl(QStringLiteral("SET GENERATOR G TO 5")));
    EXPECT_FALSE(isDdl(QStringLiteral("UPDATE T SET X = 1")));
    EXPECT_TRUE(isDmlReturning(QStringLiteral("update T set X = 1 returning X")));
    EXPECT_FALSE(isDmlReturning(QStringLiteral("EXECUTE PROCEDURE P")));
    for (const char *ok : {"GEN_VENDA", "_x", "A1$"})
        EXPECT_TRUE(isPlainIdentifier(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"", "1A", "A B", "A;", "\"A\"", "A-B", "Á"})
        EXPECT_FALSE(isPlainIdentifier(QString::fromUtf8(bad))) << bad;
}

TEST(SqlTextTest, ScriptSplitting)
{
    const auto s = splitScript(QStringLiteral("A 1;\n\n  -- c;\nB 'x;y' \"q;\" /* ; */ 2 ;\n"
                                              "SET TERM !! ;\nC; D!!\nset term ;!!\nE"));
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].text, QStringLiteral("A 1"));
    EXPECT_EQ(s[0].line, 1);
    EXPECT_EQ(s[1].text, QStringLiteral("B 'x;y' \"q;\" /* ; */ 2"));
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].text, QStringLiteral("C; D"));
    EXPECT_EQ(s[2].line, 6);
    EXPECT_EQ(s[3].text, QStringLiteral("E"));
    EXPECT_EQ(s[3].line, 8);
}

} // namespace
