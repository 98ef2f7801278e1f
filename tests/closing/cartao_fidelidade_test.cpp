// The loyalty stamp card: customer look-up, reading the boxes, saving (insert, update, keys).
#include "closing/CartaoFidelidade.h"
#include "platform/db/Database.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

using closing::CartaoFidelidade;
using closing::MarcasCartao;

TEST(CartaoFidelidade, RoundTripInsertsThenUpdates)
{
    testsupport::TestDatabase tdb;
    CartaoFidelidade c(tdb.db());

    // Customer 3 has no card: every box empty; "Gravar" creates the row with the two captions.
    EXPECT_EQ(c.BuscarDados(3), MarcasCartao{});
    MarcasCartao m{};
    m[0] = m[9] = m[10] = m[19] = true;
    c.gravar(3, m, "LINHA UM", "LINHA DOIS");
    EXPECT_EQ(c.BuscarDados(3), m);
    auto r = tdb->lookupRow(QStringLiteral("select * from CARTAO_FIDELIDADE where COD_CLI = 3"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->integer("ID"), 2); // the demo's card is 1
    EXPECT_EQ(r->text("DESCRICAO1"), "LINHA UM");
    EXPECT_EQ(r->text("DESCRICAO2"), "LINHA DOIS");
    EXPECT_EQ(r->text("MARCAR1_1"), "-1");
    EXPECT_EQ(r->text("MARCAR1_2"), "0");
    EXPECT_EQ(r->text("MARCAR2_10"), "-1");

    // Only "-1" reads ticked; what is saved back is "0".
    tdb->execCommitted(QStringLiteral("update CARTAO_FIDELIDADE set MARCAR1_1 = '1', MARCAR1_10 = '', "
                                      "MARCAR2_1 = null where COD_CLI = 3"));
    MarcasCartao lido = c.BuscarDados(3);
    EXPECT_FALSE(lido[0]);
    EXPECT_FALSE(lido[9]);
    EXPECT_FALSE(lido[10]);
    EXPECT_TRUE(lido[19]);
    c.gravar(3, lido, "OUTRA", "OUTRA");
    r = tdb->lookupRow(QStringLiteral("select * from CARTAO_FIDELIDADE where COD_CLI = 3"));
    EXPECT_EQ(r->text("MARCAR1_1"), "0");
    EXPECT_EQ(r->text("MARCAR1_10"), "0");
    EXPECT_EQ(r->text("MARCAR2_1"), "0");
    EXPECT_EQ(r->text("DESCRICAO1"), "LINHA UM"); // an update keeps the captions of the card's creation
    EXPECT_EQ(tdb->lookupRow(QStringLiteral("select count(*) as N from CARTAO_FIDELIDADE"))->integer("N"), 2);

    // The demo card of customer 2.
    const MarcasCartao demo = c.BuscarDados(2);
    EXPECT_TRUE(demo[0] && demo[1] && demo[2] && !demo[3] && demo[10] && !demo[11]);
}

TEST(CartaoFidelidade, KeysDoNotCollideBetweenStations)
{
    testsupport::TestDatabase tdb;
    auto outra = tdb.attachAnother();
    // Another station holds a new card with the next key, not yet committed: this station waits for it, then
    // takes the key after it.
    auto tx = outra->begin();
    tx.exec(QStringLiteral("insert into CARTAO_FIDELIDADE (ID, COD_CLI) values (2, 5)"));
    tx.commit();
    CartaoFidelidade c(tdb.db());
    MarcasCartao m{};
    m[4] = true;
    c.gravar(6, m, "A", "B");
    const auto r = tdb->lookupRow(QStringLiteral("select ID from CARTAO_FIDELIDADE where COD_CLI = 6"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->integer("ID"), 3);
}

TEST(CartaoFidelidade, FailedSaveWritesNothing)
{
    testsupport::TestDatabase tdb;
    CartaoFidelidade c(tdb.db());
    // The database refuses the card of customer 9: the insert fails and nothing stays.
    tdb->execCommitted(QStringLiteral("alter table CARTAO_FIDELIDADE add constraint CK_TESTE check (COD_CLI <> 9)"));
    tdb->clearStatementCache();
    EXPECT_THROW(c.gravar(9, MarcasCartao{}, "A", "B"), db::Error);
    EXPECT_FALSE(tdb->lookupRow(QStringLiteral("select ID from CARTAO_FIDELIDADE where COD_CLI = 9")));
}

TEST(CartaoFidelidade, CustomerSearchByCodeAndNamePrefix)
{
    testsupport::TestDatabase tdb;
    CartaoFidelidade c(tdb.db());
    const auto porCodigo = c.buscarClientes("4");
    ASSERT_EQ(porCodigo.size(), 1u);
    EXPECT_EQ(porCodigo.front().nome, "ANTÔNIO FERREIRA DA SILVA");
    EXPECT_FALSE(c.buscarClientes("ANT").empty());
    EXPECT_EQ(c.buscarClientes("ANT").front().codigo, 4);
    EXPECT_EQ(c.buscarClientes(" ant").front().codigo, 4); // typed in small letters
    // Customer 7 is deactivated: neither its code nor its name finds it.
    EXPECT_TRUE(c.buscarClientes("7").empty());
    EXPECT_TRUE(c.buscarClientes("FRANCISCO").empty());
    EXPECT_TRUE(c.buscarClientes("FERREIRA").empty()); // the name must start with the text
    EXPECT_TRUE(c.buscarClientes("").empty());
}
