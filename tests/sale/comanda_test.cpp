// Order tickets: the order pad's codes and descriptions, and the import of an open ticket into either grid.
#include "ZukAbertoFixture.h"
#include "sale/Checkout.h"
#include "sale/Comanda.h"

using namespace zuktest;

namespace
{

class ComandaTest : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    db::Database &db() { return tdb.db(); }
    void SetUp() override
    {
        sale::session().reset();
        db().runScriptText(QStringLiteral(
            "delete from PRODUTO where CODIGO in (71, 7777);\n"
            "delete from COMANDA;\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (13, 'ACAI 400ML', 14.5) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (22, 'BANANA', 0) matching (CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (310, 'NUTELLA', 4) matching (CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (42, 'TACA FRAPUCCINO', 1234.5) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (53, 'MILK SHAKE 500ML', 16) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (75, 'COBERTURA MENTA', 2) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (9001, 'PRODUTO A TESTE', 10) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (9002, 'PRODUTO B TESTE', 7.25) matching "
            "(CODIGO);\n"
            // ticket 40: two lines priced differently from the product, one without product, one without
            // description, one already closed
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, "
            "STATUS) values (40, 'MESA 4', 'RUA A, 1', 9001, 'PRODUTO A TESTE', 2, 9, 18, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, "
            "STATUS) values (40, 'MESA 4', 'RUA A, 1', 7777, 'SUMIU', 1, 3, 3, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, "
            "STATUS) values (40, 'MESA 4', 'RUA A, 1', 9002, '', 1, 7, 7, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, "
            "STATUS) values (40, 'MESA 4', 'RUA A, 1', 9002, 'PRODUTO B TESTE', 1.5, 7, 10.5, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, "
            "STATUS) values (40, 'MESA 4', 'RUA A, 1', 9001, 'PRODUTO A TESTE', 1, 10, 10, 'FECHADO');\n"
            // ticket 41: only lines that cannot be imported
            "insert into COMANDA (COMANDA, NOME_CLIENTE, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) values "
            "(41, 'BALCAO', 9001, '  ', 1, 10, 10, 'ABERTO');\n"));
    }
    void TearDown() override { sale::session().reset(); }
};

QStringList codigos(const std::vector<sale::LinhaCodigo> &v)
{
    QStringList out;
    for (const auto &l : v)
        out << (l.sabor.isEmpty() ? l.codigo : l.codigo + QLatin1Char('/') + l.sabor);
    return out;
}

TEST(MontarCodigos, ChoiceSetsGiveTheSizeRowThenOneRowPerOptionThenAnEmptyRow)
{
    struct Caso {
        const char *nome;
        std::function<void(sale::EscolhasComanda &)> escolher;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"nada", [](auto &) {}, {"", ""}},
        {"so o copo", [](auto &e) { e.tamanho = 13; }, {"13", ""}},
        {"so coberturas",
         [](auto &e) {
             e.coberturas[0] = true;
             e.coberturas[4] = true;
         },
         {"", "71", "75", ""}},
        {"ultimos de cada grupo",
         [](auto &e) {
             e.tamanho = 18;
             e.complementos[9] = true;
             e.adicionais[9] = true;
             e.adicionais[11] = true;
             e.tacas[5] = true;
         },
         {"18", "210", "310", "312", "46", ""}},
        {"milk shakes com e sem sabor",
         [](auto &e) {
             e.milk[1] = true;
             e.milk[2] = true;
             e.sabores[2] = QStringLiteral("flocos");
         },
         {"", "52", "53/flocos", ""}},
        {"ordem dos grupos",
         [](auto &e) {
             e.coberturas[1] = true;
             e.milk[0] = true;
             e.tacas[0] = true;
             e.adicionais[0] = true;
             e.complementos[0] = true;
             e.tamanho = 11;
         },
         {"11", "21", "31", "41", "51", "72", ""}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sale::EscolhasComanda e;
        c.escolher(e);
        EXPECT_EQ(codigos(sale::MONTARCODIGOS(e)), c.esperado);
    }
}

TEST(MontarCodigos, DescriptionsCarryTheFlavourAndTheCupSize)
{
    sale::EscolhasComanda e;
    e.sabores[2] = QStringLiteral("morango");
    EXPECT_EQ(sale::descricaoComanda(53, QStringLiteral("MILK SHAKE"), e), QStringLiteral("MILK SHAKE MORANGO"));
    EXPECT_EQ(sale::descricaoComanda(51, QStringLiteral("MILK SHAKE"), e), QStringLiteral("MILK SHAKE "));
    EXPECT_EQ(sale::descricaoComanda(42, QStringLiteral("TACA"), e), QStringLiteral("TACA")); // no size chosen
    e.tamanhoTaca = 500;
    EXPECT_EQ(sale::descricaoComanda(42, QStringLiteral("TACA"), e), QStringLiteral("TACA 500ml"));
    e.tamanhoTaca = 300;
    EXPECT_EQ(sale::descricaoComanda(46, QStringLiteral("TACA"), e), QStringLiteral("TACA 300ml"));
    EXPECT_EQ(sale::descricaoComanda(13, QStringLiteral("ACAI"), e), QStringLiteral("ACAI"));
}

TEST_F(ComandaTest, ThePadFillsTheItemGridFromTheProductsAndHandsOverItsHeader)
{
    sale::EscolhasComanda e;
    e.tamanho = 13;
    e.complementos[1] = true;
    e.adicionais[9] = true;
    e.tacas[1] = true;
    e.milk[2] = true;
    e.sabores[2] = QStringLiteral("creme");
    e.coberturas[0] = true; // 71: no product
    MemGrid grid(3);
    grid.setCells(1, 2, QStringLiteral("VELHA"));
    const QStringList faltam = sale::AlimentarItens_Venda(db(), sale::MONTARCODIGOS(e), e, grid);
    EXPECT_EQ(faltam, QStringList{QStringLiteral("71")});
    ASSERT_EQ(grid.rowCount(), 6);
    EXPECT_EQ(grid.line(0, 6), QStringLiteral("13|ACAI 400ML|1|14,50||14,50"));
    EXPECT_EQ(grid.line(1, 6), QStringLiteral("22|BANANA|1|0,00||0,00"));
    EXPECT_EQ(grid.line(2, 6), QStringLiteral("310|NUTELLA|1|4,00||4,00"));
    EXPECT_EQ(grid.line(3, 6), QStringLiteral("42|TACA FRAPUCCINO|1|1.234,50||1.234,50"));
    EXPECT_EQ(grid.line(4, 6), QStringLiteral("53|MILK SHAKE 500ML CREME|1|16,00||16,00"));
    EXPECT_EQ(grid.line(5, 6), QStringLiteral("71||1|0,00||0,00"));

    // Nothing ticked: the grid is emptied.
    sale::EscolhasComanda nada;
    EXPECT_TRUE(sale::AlimentarItens_Venda(db(), sale::MONTARCODIGOS(nada), nada, grid).isEmpty());
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.line(0, 6), QStringLiteral("|||||"));

    auto &s = sale::session();
    sale::CabecalhoComanda c{QStringLiteral("ANA"), QStringLiteral("RUA B, 2"), QStringLiteral("9999-0000"),
                             QStringLiteral("SEM ACUCAR"), true};
    const auto obs = sale::entregarCabecalho(s, c);
    EXPECT_EQ(obs.first, QStringLiteral("SEM ACUCAR"));
    EXPECT_EQ(obs.second, QStringLiteral("ANA, F:9999-0000"));
    EXPECT_EQ(s.vComandaTipo, QStringLiteral("E"));
    EXPECT_EQ(s.vComandaMesaEndereco, QStringLiteral("RUA B, 2"));
    c.entregar = false;
    sale::entregarCabecalho(s, c);
    EXPECT_EQ(s.vComandaTipo, QStringLiteral("M"));
}

TEST_F(ComandaTest, OpenTicketsAndTheirLinesAreListed)
{
    const auto t = sale::ticketsAbertos(db());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].comanda, 40);
    EXPECT_EQ(t[0].endereco, QStringLiteral("RUA A, 1"));
    EXPECT_EQ(t[0].valorTotal, text::Money::fromDouble(38.5));
    EXPECT_EQ(sale::itensTicket(db(), 40).size(), 4u);
}

TEST_F(ComandaTest, ImportPricesFromTheProductSkipsUnusableLinesAndSetsTheTicketInBothModels)
{
    for (bool pdv : {false, true}) {
        SCOPED_TRACE(pdv ? "PDV" : "PEDIDO");
        auto &s = sale::session();
        s.reset();
        s.numeroReaberto = 505;
        s.vStatusZuk = QStringLiteral("Aberto");
        s.vNumZukVendas = 7788;
        s.vContadorItens = 1;
        MemGrid grid(3);
        grid.setCells(1, 2, QStringLiteral("VELHA"));
        grid.setCells(2, 2, QStringLiteral("VELHA"));
        const auto r = sale::importarComanda(db(), 40, pdv ? nullptr : &grid, s);
        EXPECT_EQ(r.importadas, 2);
        EXPECT_EQ(r.ignoradas, (QStringList{QStringLiteral("7777 - SUMIU: produto não cadastrado"),
                                            QStringLiteral("9002: sem descrição")}));
        EXPECT_EQ(r.nomeCliente, QStringLiteral("MESA 4"));
        if (pdv) {
            // The checkout's lines are the session's: its grid shows them, then the empty entry row.
            ASSERT_EQ(s.linhas.size(), 2);
            sale::mostrarLinhasCaixa(s.linhas, grid);
            EXPECT_TRUE(grid.cells(2, 2).isEmpty());
        } else {
            ASSERT_EQ(grid.rowCount(), 2);
        }
        if (pdv) {
            EXPECT_EQ(grid.line(0, 6), QStringLiteral("1|9001|PRODUTO A TESTE|2,000|10,00|20,00"));
            EXPECT_EQ(grid.line(1, 6), QStringLiteral("2|9002|PRODUTO B TESTE|1,500|7,25|10,88"));
            EXPECT_EQ(s.vContadorItens, 3);
        } else {
            EXPECT_EQ(grid.line(0, 6), QStringLiteral("9001|PRODUTO A TESTE|2,000|10,00||20,00"));
            EXPECT_EQ(grid.line(1, 6), QStringLiteral("9002|PRODUTO B TESTE|1,500|7,25||10,88"));
        }
        EXPECT_EQ(s.vComandaAtual, QStringLiteral("40"));
        EXPECT_EQ(s.numeroReaberto, 0);
        EXPECT_EQ(s.vStatusZuk, QString());
        EXPECT_EQ(s.vNumZukVendas, 0);
    }
}

TEST_F(ComandaTest, ATicketWithNothingToImportLeavesTheSaleAsItWas)
{
    for (int ticket : {41, 99}) {
        SCOPED_TRACE(ticket);
        auto &s = sale::session();
        s.reset();
        s.numeroReaberto = 505;
        MemGrid grid(1);
        grid.setCells(1, 0, QStringLiteral("VENDA NA TELA"));
        const auto r = sale::importarComanda(db(), ticket, &grid, s);
        EXPECT_TRUE(r.semItens());
        EXPECT_EQ(s.vComandaAtual, QString());
        EXPECT_EQ(s.numeroReaberto, 505);
        EXPECT_EQ(grid.cells(1, 0), QStringLiteral("VENDA NA TELA"));
    }
}

} // namespace
