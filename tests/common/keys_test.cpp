#include "common/Keys.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

using namespace common;

TEST(Keys, NextKeyAndHighestDocumentOnEmptyAndFilledTables)
{
    auto t = testsupport::TestDatabase::empty();
    t->db().runScript(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/db/schema.sql"));
    EXPECT_EQ(Verificar_Reg(t->db(), QStringLiteral("id"), QStringLiteral("erros")), 1);
    EXPECT_EQ(ULTIMAVENDA_MOV(t->db()), 0);

    t->db().execCommitted(QStringLiteral("insert into MOV (NUMERO) values (41)"));
    t->db().execCommitted(QStringLiteral("insert into MOV (NUMERO) values (7)"));
    EXPECT_EQ(ULTIMAVENDA_MOV(t->db()), 41);
    EXPECT_EQ(Verificar_Reg(t->db(), QStringLiteral("NUMERO"), QStringLiteral("MOV")), 42);
}

TEST(Keys, OnlyListedNamesReachTheStatement)
{
    testsupport::TestDatabase t;
    const std::pair<const char *, const char *> refused[] = {
        {"NOME", "CLIENTES"}, {"ID", "ERROS; drop table MOV"}, {"ID) from ERROS --", "ERROS"}, {"", ""}};
    for (const auto &[campo, tabela] : refused) {
        EXPECT_FALSE(isKnownKey(QLatin1String(campo), QLatin1String(tabela)));
        EXPECT_THROW(Verificar_Reg(t.db(), QLatin1String(campo), QLatin1String(tabela)), UnknownNameError) << campo;
    }
    for (const char *tabela : {"TAB_AUXILIAR", "tab_auxiliar"})
        EXPECT_GE(Verificar_Reg(t.db(), QStringLiteral("nreg"), QLatin1String(tabela)), 1);
}
