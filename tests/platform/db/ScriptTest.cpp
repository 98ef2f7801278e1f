#include "support/DbFixture.h"
#include <QFile>
#include <gtest/gtest.h>

namespace
{

TEST(ScriptTest, SetTermTriggersCommitsAndComments)
{
    auto t = testsupport::TestDatabase::empty();
    db::Database &db = t->db();
    db.runScriptText(QStringLiteral(R"(SET SQL DIALECT 3;
SET NAMES UTF8;
SET AUTODDL ON;
/* A table; a ; inside a comment is no terminator */
CREATE TABLE CLIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), ALTERADO INTEGER DEFAULT 0);
CREATE GENERATOR GEN_CLIENTE;
-- a line comment; with a semicolon
SET TERM ^ ;
CREATE TRIGGER CLIENTE_BI FOR CLIENTE ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.CODIGO IS NULL) THEN NEW.CODIGO = GEN_ID(GEN_CLIENTE, 1);
  NEW.NOME = UPPER(NEW.NOME) || ';';
END^
SET TERM ; ^
INSERT INTO CLIENTE (NOME) VALUES ('joão; ''da'' silva');
COMMIT WORK;
INSERT INTO CLIENTE (NOME) VALUES ('ana');
COMMIT;
INSERT INTO CLIENTE (NOME) VALUES ('sem ponto e virgula no fim')
)"));
    db::Transaction tx = db.begin();
    auto c = tx.query(QStringLiteral("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.integer("CODIGO"), 1);
    EXPECT_EQ(c.text("NOME"), QStringLiteral("JOÃO; 'DA' SILVA;"));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.text("NOME"), QStringLiteral("ANA;"));
    ASSERT_TRUE(c.next());
    EXPECT_FALSE(c.next());
    EXPECT_EQ(db.generatorValue(QStringLiteral("GEN_CLIENTE")), 3);
}

TEST(ScriptTest, ErrorNamesTheLineAndKeepsWhatWasCommitted)
{
    auto t = testsupport::TestDatabase::empty();
    db::Database &db = t->db();
    try {
        db.runScriptText(QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                        "INSERT INTO A VALUES (1);\n"
                                        "COMMIT;\n"
                                        "INSERT INTO A VALUES (2);\n"
                                        "\n"
                                        "INSERT INTO NAO_EXISTE\n  VALUES (3);\n"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("line 6"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("INSERT INTO NAO_EXISTE"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.what();
    }
    // The committed part stays, the uncommitted insert does not.
    EXPECT_EQ(db.lookupRow(QStringLiteral("SELECT COUNT(*) AS N FROM A"))->integer("N"), 1);
}

TEST(ScriptTest, ScriptFileAndDdlAfterUse)
{
    auto t = testsupport::TestDatabase::empty();
    db::Database &db = t->db();
    db.runScriptText(QStringLiteral("CREATE TABLE B (X INTEGER);"));
    // A statement prepared (and kept) on B must not keep a later script from altering B.
    db.execCommitted(QStringLiteral("INSERT INTO B VALUES (:X)"), {{"X", 1}});
    db.lookupRow(QStringLiteral("SELECT X FROM B"));
    const QString file = t->path() + QStringLiteral(".sql");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ALTER TABLE B ADD Y VARCHAR(10) CHARACTER SET WIN1252;\nUPDATE B SET Y = 'ção';\n");
    f.close();
    db.runScript(file);
    EXPECT_EQ(db.begin().queryRow(QStringLiteral("SELECT Y FROM B"))->text("Y"), QStringLiteral("ção"));
    EXPECT_THROW(db.runScript(file + QStringLiteral(".nao")), db::Error);
    QFile::remove(file);
}

TEST(ScriptTest, TemplateCopiesAreIndependent)
{
    testsupport::TestDatabase a, b;
    auto second = a.attachAnother();
    const QString draw = QStringLiteral(
        "UPDATE TAB_AUXILIAR SET SEQUENCIA = COALESCE(SEQUENCIA, 0) + 1 WHERE TITULO = :T RETURNING SEQUENCIA");
    auto first = a->lookupRow(QStringLiteral("SELECT FIRST 1 TITULO, SEQUENCIA FROM TAB_AUXILIAR ORDER BY TITULO"));
    ASSERT_TRUE(first) << "the demo data has sequence titles";
    const QString title = first->text("TITULO");
    const int before = first->integer("SEQUENCIA");
    const int n = second->unitOfWork([&](db::Transaction &tx) {
        return tx.queryRow(draw, {{"T", title}})->integer("SEQUENCIA");
    });
    EXPECT_EQ(n, before + 1);
    EXPECT_EQ(a->lookupRow(QStringLiteral("SELECT SEQUENCIA FROM TAB_AUXILIAR WHERE TITULO = :T"), {{"T", title}})
                  ->integer("SEQUENCIA"),
              before + 1);
    EXPECT_EQ(b->lookupRow(QStringLiteral("SELECT SEQUENCIA FROM TAB_AUXILIAR WHERE TITULO = :T"), {{"T", title}})
                  ->integer("SEQUENCIA"),
              before)
        << "another copy is untouched";
}

} // namespace
