#include "DataFixture.h"
#include "data/Queries.h"

namespace
{

class Queries : public DataFixture
{
};

TEST_F(Queries, NamedStatementsRunOnTheSchema)
{
    for (const QString &sql :
         {data::sql::IBQueryPesqProdutos(), data::sql::IBQueryPesqCli(), data::sql::IBQueryPesqOpe(),
          data::sql::IBQueryVERCAMPOS(), data::sql::TBMov(), data::sql::TBForm_Codicao(), data::sql::QNserie(),
          data::sql::TBHistorico(), data::sql::TBFaltas()})
        EXPECT_NO_THROW(db().lookup(sql)) << sql.toStdString();
    EXPECT_NO_THROW(db().lookup(data::sql::QItensComanda(), {{"COMANDA", 1}}));
}

TEST_F(Queries, CashPriceIsThePriceLessThePermittedDiscount)
{
    db().execCommitted(QStringLiteral("update PRODUTO set PVENDA = 10, DESCMAXPERMITIDO = 15 where CODIGO = "
                                      "(select min(CODIGO) from PRODUTO)"));
    auto row = db().lookupRow(data::sql::IBQueryPesqProdutos() +
                              QStringLiteral(" where CODIGO = (select min(CODIGO) from PRODUTO)"));
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->number(QStringLiteral("PCAVISTA")), 8.5);
    EXPECT_DOUBLE_EQ(data::sql::PCAVISTA(10, 15), 8.5);
}

} // namespace
