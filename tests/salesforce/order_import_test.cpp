#include "PedidosFixture.h"

#include "salesforce/SincRegras.h"

using namespace salesforce;

namespace
{

struct Numeracao {
    int numZuk;
    int maiorMov;
    int numero; // document number the order gets
    int numZukDepois;
};

class NumeracaoTest : public PedidosFixture, public ::testing::WithParamInterface<Numeracao>
{
};

} // namespace

// The drawn number is used only when it is above the highest MOV.NUMERO; otherwise the highest + 1, and
// the counter follows. NUM_VERIF is the new number - 2.
TEST_P(NumeracaoTest, DrawnNumberIsGuardedByTheHighestDocument)
{
    const Numeracao c = GetParam();
    setSequencia("NUM_ZUK", c.numZuk);
    documento(c.maiorMov);
    fake.addOrder(order(QStringLiteral("15")));

    rodada();

    EXPECT_EQ(scalar(QStringLiteral("select NUMERO from MOV where NZUK_FVENDA = 15")), c.numero);
    EXPECT_EQ(sequencia("NUM_ZUK"), c.numZukDepois);
    EXPECT_EQ(sequencia("NUM_VERIF"), c.numero - 2);
    EXPECT_EQ(movprodCount(c.numero), 2);
}

INSTANTIATE_TEST_SUITE_P(Tabela, NumeracaoTest,
                         ::testing::Values(Numeracao{100, 50, 101, 101},    // below: the draw stands
                                           Numeracao{100, 100, 101, 101},   // equal to the draw - 1: stands
                                           Numeracao{100, 101, 102, 102},   // equal to the draw: highest + 1
                                           Numeracao{100, 150, 151, 151})); // above: highest + 1

TEST_F(PedidosFixture, StoresAnOpenDocumentWithTheOrderValuesAndMovesTheMarks)
{
    fake.addOrder(order(QStringLiteral("15")));
    rodada();

    auto other = database.attachAnother();
    const auto mov = other->lookupRow(QStringLiteral("select * from MOV where NZUK_FVENDA = 15"));
    ASSERT_TRUE(mov);
    EXPECT_EQ(mov->text(QStringLiteral("CONDPGTP")), QStringLiteral("ROMANEIO"));
    EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QStringLiteral("ABERTO"));
    EXPECT_EQ(mov->integer(QStringLiteral("FV_PEDIDO")), 15);
    EXPECT_EQ(mov->integer(QStringLiteral("CODFUNC")), 4);
    EXPECT_EQ(mov->integer(QStringLiteral("CODC")), 2);
    EXPECT_EQ(mov->money(QStringLiteral("VALORVENDA")), text::Money::fromRaw(273900));
    EXPECT_EQ(mov->money(QStringLiteral("VR_ZUK_LIQ")), text::Money::fromRaw(273900));
    EXPECT_EQ(mov->money(QStringLiteral("DESCONTO")), text::Money::fromRaw(21000));
    EXPECT_EQ(mov->text(QStringLiteral("ACRECDESCONT")), QStringLiteral("D"));
    EXPECT_EQ(mov->text(QStringLiteral("OBS")), QStringLiteral("FormaPGTO: BOLETO"));
    EXPECT_EQ(mov->text(QStringLiteral("OBS1")), QStringLiteral("Parcelas: 30/60"));
    EXPECT_EQ(mov->date(QStringLiteral("DATAMOV")), agora.date());
    EXPECT_EQ(mov->time(QStringLiteral("HORA")), agora.time());

    // The service was told, and the mark of the check is stored.
    EXPECT_TRUE(fake.isImported(QStringLiteral("15")));
    EXPECT_EQ(marcaArmazenada(), QStringLiteral("2026-03-04 10:30:00"));
    EXPECT_TRUE(telaContem(QStringLiteral("ZUK: 4 Pedido: 15")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("Item codigo:  1")));
    // The unattended round shows no status texts.
    for (const QString &t : statusTexts)
        EXPECT_TRUE(t.isEmpty()) << t.toStdString();
}

TEST_F(PedidosFixture, ItemDiscountPercentageAndTextsCutToTheColumns)
{
    auto o = order(QStringLiteral("21"), QStringLiteral("3"), QString(60, QLatin1Char('N')));
    o.DescForpgto = QString(100, QLatin1Char('F'));
    o.itens[1].Descricao = QString(80, QLatin1Char('D'));
    fake.addOrder(o);
    pedidos.VerificarPedidos();

    // Shown: column 5 holds the percentage of the discount over unit value x quantity.
    ASSERT_EQ(pedidos.itens().size(), 2u);
    EXPECT_EQ(pedidos.itens()[0].coluna(5), QStringLiteral("10,00")); // 2.10 / (2 x 10.50)
    EXPECT_EQ(pedidos.itens()[1].coluna(5), QStringLiteral("0,00"));

    pedidos.Importar_Pedido(QStringLiteral("TODOS"));
    auto other = database.attachAnother();
    const auto mov = other->lookupRow(QStringLiteral("select * from MOV where NZUK_FVENDA = 21"));
    ASSERT_TRUE(mov);
    EXPECT_EQ(mov->text(QStringLiteral("NOMECLI")).size(), 45);
    EXPECT_EQ(mov->text(QStringLiteral("OBS")).size(), 80);
    const int numero = mov->integer(QStringLiteral("NUMERO"));
    auto c = other->lookup(QStringLiteral("select CODP, DESCMAX, DESCRICAO, NOMECLI, QTDEMOV, VALORUNIT, VALORTOTAL, "
                                          "CODCLI, CODFUNC, CFOPPRODUTO, CONDPGTO, CONFIRMA from MOVPROD "
                                          "where NUMERO = :N order by CODLANC"),
                           {{"N", numero}});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.integer(QStringLiteral("CODP")), 1);
    EXPECT_EQ(c.money(QStringLiteral("DESCMAX")), text::Money::fromUnits(10));
    EXPECT_EQ(c.money(QStringLiteral("QTDEMOV")), text::Money::fromUnits(2));
    EXPECT_EQ(c.money(QStringLiteral("VALORUNIT")), text::Money::fromRaw(105000));
    EXPECT_EQ(c.money(QStringLiteral("VALORTOTAL")), text::Money::fromRaw(189000));
    EXPECT_EQ(c.text(QStringLiteral("NOMECLI")).size(), 40);
    EXPECT_EQ(c.integer(QStringLiteral("CODCLI")), 3);
    EXPECT_EQ(c.integer(QStringLiteral("CODFUNC")), 4);
    EXPECT_EQ(c.integer(QStringLiteral("CFOPPRODUTO")), 5102);
    EXPECT_EQ(c.text(QStringLiteral("CONDPGTO")), QStringLiteral("ROMANEIO"));
    EXPECT_TRUE(c.isNull(QStringLiteral("CONFIRMA")));
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.money(QStringLiteral("DESCMAX")), text::Money());
    EXPECT_EQ(c.text(QStringLiteral("DESCRICAO")), QString(60, QLatin1Char('D')));
    EXPECT_FALSE(c.next());
}

// Texts of the service that the database cannot hold never become an engine error: the order is stored
// whole, a character the database lacks as "?", a remark cut to its column, and every change is logged
// with the field and its reason. A text that fits (accents, "€") is stored as sent and logs nothing.
TEST_F(PedidosFixture, TextsTheColumnsCannotHoldAreStoredInASafeFormAndLogged)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char *nome;
        std::function<void(FakeSalesForce::Order &)> change;
        const char *coluna; // MOV column, or MOVPROD.DESCRICAO of the first item when it starts with "ITEM"
        QString gravado;
        const char *log; // part of the log line; "" when nothing is logged
    };
    const Case cases[] = {
        {"emoji in the customer name", [&](auto &o) { o.razao_social = QStringLiteral("ANA ") + emoji; }, "NOMECLI",
         QStringLiteral("ANA ?"),
         "o campo \"Nome do cliente\" tem um caractere que o banco de dados não aceita (\"\xF0\x9F\x98\x80\"); "
         "gravado como \"ANA ?\"."},
        {"a character of no code page in an item",
         [](auto &o) { o.itens[0].Descricao = QString::fromUtf8("ARROZ \xE4\xB8\xAD"); }, "ITEM",
         QStringLiteral("ARROZ ?"), "o campo \"Descrição do item 1\" tem um caractere"},
        {"payment form beyond its column", [](auto &o) { o.DescForpgto = QString(75, QLatin1Char('F')); }, "OBS",
         QStringLiteral("FormaPGTO: ") + QString(69, QLatin1Char('F')),
         "o campo \"Forma de pagamento\" tem 86 caracteres e o banco de dados aceita até 80; gravado como "
         "\"FormaPGTO: FFF"},
        {"accents and the euro sign", [](auto &o) { o.DescParcela = QStringLiteral("30/60 DIAS € SEM JUROS Ç"); },
         "OBS1", QStringLiteral("Parcelas: 30/60 DIAS € SEM JUROS Ç"), ""},
    };
    int id = 40;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        const QString pedido = QString::number(++id);
        auto o = order(pedido);
        c.change(o);
        fake.addOrder(o);
        rodada();
        auto other = database.attachAnother();
        const auto mov = other->lookupRow(QStringLiteral("select * from MOV where NZUK_FVENDA = :ID"), {{"ID", id}});
        ASSERT_TRUE(mov);
        const int numero = mov->integer(QStringLiteral("NUMERO"));
        EXPECT_EQ(movprodCount(numero), 2);
        EXPECT_TRUE(fake.isImported(pedido));
        const QString coluna = QString::fromLatin1(c.coluna);
        if (coluna == QLatin1String("ITEM"))
            EXPECT_EQ(other
                          ->lookupRow(QStringLiteral("select first 1 DESCRICAO from MOVPROD where NUMERO = :N order "
                                                     "by CODLANC"),
                                      {{"N", numero}})
                          ->text(QStringLiteral("DESCRICAO")),
                      c.gravado);
        else
            EXPECT_EQ(mov->text(coluna), c.gravado);
        const QString prefixo = QStringLiteral("Pedido %1: ").arg(pedido);
        if (*c.log) {
            EXPECT_TRUE(logFile().contains(prefixo + QString::fromUtf8(c.log))) << logFile().toStdString();
            EXPECT_TRUE(telaContem(prefixo + QString::fromUtf8(c.log)));
        } else {
            EXPECT_FALSE(logFile().contains(prefixo)) << logFile().toStdString();
        }
        EXPECT_FALSE(logFile().contains(QStringLiteral("Except"))) << logFile().toStdString();
    }
}

TEST_F(PedidosFixture, EachOrderKeepsItsOwnCustomerOnItsLines)
{
    fake.addOrder(order(QStringLiteral("31"), QStringLiteral("2"), QStringLiteral("CLIENTE UM")));
    fake.addOrder(order(QStringLiteral("32"), QStringLiteral("3"), QStringLiteral("CLIENTE DOIS")));
    rodada();

    auto other = database.attachAnother();
    auto c = other->lookup(QStringLiteral("select m.NZUK_FVENDA, p.NOMECLI, p.CODCLI from MOVPROD p "
                                          "join MOV m on m.NUMERO = p.NUMERO where m.NZUK_FVENDA in (31, 32)"));
    int linhas = 0;
    while (c.next()) {
        ++linhas;
        const bool um = c.integer(QStringLiteral("NZUK_FVENDA")) == 31;
        EXPECT_EQ(c.text(QStringLiteral("NOMECLI")),
                  um ? QStringLiteral("CLIENTE UM") : QStringLiteral("CLIENTE DOIS"));
        EXPECT_EQ(c.integer(QStringLiteral("CODCLI")), um ? 2 : 3);
    }
    EXPECT_EQ(linhas, 4);
}

// An order already stored (its server flag still "0") shows "1", is not stored again and is reported to
// the service again; an order the server flags "1" is left alone; the others are imported.
TEST_F(PedidosFixture, AnOrderAlreadyInMovIsMarkedAndNotImportedAgain)
{
    documento(90, 41);
    fake.addOrder(order(QStringLiteral("41")));
    auto jaMarcado = order(QStringLiteral("42"));
    jaMarcado.importado = QStringLiteral("1");
    jaMarcado.datahora = QStringLiteral("2026-03-04 09:00:00");
    fake.addOrder(jaMarcado);
    fake.addOrder(order(QStringLiteral("43")));
    // The count must see something to list: order 43 is new.
    pedidos.VerificarPedidos();

    ASSERT_EQ(pedidos.pedidos().size(), 3u);
    for (const auto &p : pedidos.pedidos())
        EXPECT_EQ(p.imp, p.id == QLatin1String("43") ? QString() : QStringLiteral("1")) << p.id.toStdString();

    // The check shows the items of the first row (order 41); the import must not fetch them to store them.
    const int itens41 = pedidosFeitos(QStringLiteral("get_ped_item"), QStringLiteral("41"));
    pedidos.Importar_Pedido(QStringLiteral("TODOS"));
    EXPECT_EQ(movCount(QStringLiteral("41")), 1);
    EXPECT_EQ(movCount(QStringLiteral("42")), 0);
    EXPECT_EQ(movCount(QStringLiteral("43")), 1);
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_ped_item"), QStringLiteral("41")), itens41);
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("41")), 1); // reported again
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("42")), 0);
    EXPECT_TRUE(fake.isImported(QStringLiteral("41")));
    EXPECT_TRUE(fake.isImported(QStringLiteral("43")));
    // Nothing new is counted, so the rows stay on screen: the stored order now shows as imported.
    for (const auto &p : pedidos.pedidos())
        EXPECT_EQ(p.imp, QStringLiteral("1")) << p.id.toStdString();

    // Further rounds find nothing new, store nothing twice and do not send the marks again.
    rodada();
    rodada();
    EXPECT_EQ(movCount(QStringLiteral("43")), 1);
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("41")), 1);
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("43")), 1);
}

// A count the service did not answer is a failure, said as such; an order list answered with nothing is
// logged. Neither stores nor marks anything.
TEST_F(PedidosFixture, FailedCountAndEmptyOrderListAreSaid)
{
    fake.addOrder(order(QStringLiteral("61")));
    fake.setMode(FakeSalesForce::Endpoint::VerifPedido, FakeSalesForce::Mode::ServerError);
    rodada();
    EXPECT_FALSE(telaContem(QStringLiteral("Sem Pedido")));
    EXPECT_TRUE(telaContem(QStringLiteral("Falha ao consultar os pedidos")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("Falha ao consultar os pedidos")));

    fake.setMode(FakeSalesForce::Endpoint::VerifPedido, FakeSalesForce::Mode::Normal);
    fake.setMode(FakeSalesForce::Endpoint::ListaPedidos, FakeSalesForce::Mode::Empty);
    rodada();
    EXPECT_TRUE(logFile().contains(QStringLiteral("Lista de pedidos: o serviço respondeu sem conteúdo")));
    EXPECT_EQ(movCount(QStringLiteral("61")), 0);
    EXPECT_FALSE(fake.isImported(QStringLiteral("61")));

    fake.setMode(FakeSalesForce::Endpoint::ListaPedidos, FakeSalesForce::Mode::Normal);
    rodada();
    EXPECT_EQ(movCount(QStringLiteral("61")), 1);
}

TEST_F(PedidosFixture, FailedItemsCallStoresNothingAndTheNextRoundImportsTheWholeOrder)
{
    fake.addOrder(order(QStringLiteral("51")));
    fake.setMode(FakeSalesForce::Endpoint::ItensPedido, FakeSalesForce::Mode::ServerError);
    const QString marcaAntes = marcaArmazenada();
    rodada();

    EXPECT_EQ(movCount(QStringLiteral("51")), 0);
    EXPECT_FALSE(fake.isImported(QStringLiteral("51")));
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido"), QStringLiteral("51")), 0);
    EXPECT_EQ(marcaArmazenada(), marcaAntes);
    EXPECT_TRUE(logFile().contains(QStringLiteral(" Except: ")));

    fake.setMode(FakeSalesForce::Endpoint::ItensPedido, FakeSalesForce::Mode::Normal);
    rodada();
    EXPECT_EQ(movCount(QStringLiteral("51")), 1);
    EXPECT_EQ(movprodCount(scalar(QStringLiteral("select NUMERO from MOV where NZUK_FVENDA = 51"))), 2);
    EXPECT_TRUE(fake.isImported(QStringLiteral("51")));
}

TEST_F(PedidosFixture, ItemsReplyThatIsNotJsonStoresNothing)
{
    fake.addOrder(order(QStringLiteral("52")));
    fake.setMode(FakeSalesForce::Endpoint::ItensPedido, FakeSalesForce::Mode::BrokenJson);
    rodada();
    EXPECT_EQ(movCount(QStringLiteral("52")), 0);
    EXPECT_FALSE(fake.isImported(QStringLiteral("52")));
}

// A line that fails to insert (here: refused by a trigger) rolls back the header and the lines already
// written; nothing is reported to the service; the next round stores the order whole.
TEST_F(PedidosFixture, InsertFailingMidOrderLeavesNothingAndIsRetriedWhole)
{
    database->runScriptText(
        QStringLiteral("CREATE EXCEPTION E_TESTE_FALHA 'falha de teste';\n"
                       "SET TERM ^ ;\n"
                       "CREATE TRIGGER MOVPROD_TESTE_FALHA FOR MOVPROD ACTIVE BEFORE INSERT POSITION 5 AS\n"
                       "BEGIN\n"
                       "  IF (NEW.CODP = 2 AND EXISTS (SELECT 1 FROM TAB_AUXILIAR WHERE TITULO = 'TESTE_FALHA')) THEN\n"
                       "    EXCEPTION E_TESTE_FALHA;\n"
                       "END^\n"
                       "SET TERM ; ^\n"));
    database->clearStatementCache();
    database->execCommitted(QStringLiteral("insert into TAB_AUXILIAR (TITULO, DESCRICAO) values ('TESTE_FALHA', 'x')"));
    fake.addOrder(order(QStringLiteral("61")));
    const int linhasAntes = scalar(QStringLiteral("select count(*) from MOVPROD"));

    rodada();
    EXPECT_EQ(movCount(QStringLiteral("61")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD")), linhasAntes);
    EXPECT_FALSE(fake.isImported(QStringLiteral("61")));
    EXPECT_TRUE(telaContem(QStringLiteral("Except: ")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("falha de teste")));

    database->execCommitted(QStringLiteral("delete from TAB_AUXILIAR where TITULO = 'TESTE_FALHA'"));
    rodada();
    EXPECT_EQ(movCount(QStringLiteral("61")), 1);
    EXPECT_EQ(movprodCount(scalar(QStringLiteral("select NUMERO from MOV where NZUK_FVENDA = 61"))), 2);
    EXPECT_TRUE(fake.isImported(QStringLiteral("61")));
}

// Codes reach integer columns only when they are whole numbers; such an order is refused whole.
TEST_F(PedidosFixture, NonIntegerCodesRefuseTheOrder)
{
    auto o = order(QStringLiteral("71"));
    o.itens[1].Codigo = QStringLiteral("2; delete from MOV");
    fake.addOrder(o);
    auto cliente = order(QStringLiteral("72"));
    cliente.codigo_cliente = QStringLiteral("abc");
    fake.addOrder(cliente);
    fake.addOrder(order(QStringLiteral("73")));
    const int movAntes = scalar(QStringLiteral("select count(*) from MOV"));

    rodada();
    EXPECT_EQ(movCount(QStringLiteral("71")), 0);
    EXPECT_EQ(movCount(QStringLiteral("72")), 0);
    EXPECT_EQ(movCount(QStringLiteral("73")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), movAntes + 1);
    EXPECT_TRUE(logFile().contains(QStringLiteral("Código do produto não é um número inteiro")));
}

TEST_F(PedidosFixture, RetroactiveSearchSendsTheShiftedMark)
{
    fake.addOrder(order(QStringLiteral("81")));
    database->execCommitted(
        QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = '2024-03-01 10:20:30' where TITULO = 'FV_DTSIC_PEDIDO'"));
    pedidos.VerificarPedidos();
    EXPECT_EQ(pedidos.marcaEnviada(), QStringLiteral("2024-02-28 01:00:00"));

    pedidos.retroativo = false;
    pedidos.VerificarPedidos();
    EXPECT_EQ(pedidos.marcaEnviada(), QStringLiteral("2024-03-01 10:20:30"));

    QStringList enviados;
    for (const auto &r : fake.requests())
        if (!r.queryValue(QStringLiteral("datasinc")).isEmpty())
            enviados << r.queryValue(QStringLiteral("datasinc"));
    EXPECT_EQ(enviados, (QStringList{QStringLiteral("2024-02-28 01:00:00"), QStringLiteral("2024-03-01 10:20:30")}));
}

TEST(MarcaRetroativa, ShiftsByCalendarDaysKeepingTheSeparator)
{
    struct Caso {
        const char *marca;
        int dias;
        const char *esperada;
    };
    const Caso casos[] = {
        {"2024-03-01 10:20:30", 2, "2024-02-28 01:00:00"}, // 2024 has 29 February
        {"2024-03-01 10:20:30", 1, "2024-02-29 01:00:00"},   {"2023.11.01 01:09:54", 2, "2023.10.30 01:00:00"},
        {"2024-03-01 10:20:30", 365, "2023-03-02 01:00:00"}, {"2025-01-05 23:59:59", 10, "2024-12-26 01:00:00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(marcaRetroativa(QString::fromLatin1(c.marca), c.dias), QString::fromLatin1(c.esperada)) << c.marca;
    EXPECT_FALSE(marcaRetroativa(QStringLiteral("01/03/2024 10:20:30"), 2));
    EXPECT_FALSE(marcaRetroativa(QStringLiteral("2024-02-30 10:20:30"), 2));
    EXPECT_FALSE(marcaRetroativa(QStringLiteral("2024-03.01 10:20:30"), 2));
    EXPECT_EQ(marcaParaEnviar(QStringLiteral("0")), QStringLiteral("2023.11.01 01:09:54"));
    EXPECT_EQ(marcaParaEnviar(QString()), QStringLiteral("2023.11.01 01:09:54"));
}
