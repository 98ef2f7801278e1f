// What keeps the order import sound when several things happen at once: two importers on one database,
// orders the shop's register cannot take, the item keys drawn as one block, answers that are refusals.
#include "PedidosFixture.h"

#include "platform/db/Error.h"
#include "salesforce/GravaPedido.h"

#include <thread>

using namespace salesforce;

namespace
{

std::vector<ItemLinha> itensDe(const FakeSalesForce::Order &o)
{
    std::vector<ItemLinha> itens;
    for (const auto &i : o.itens) {
        ItemLinha l;
        l.Codigo = i.Codigo;
        l.Descricao = i.Descricao;
        l.qtde = i.qtde;
        l.valor_nominal = i.valor_nominal;
        l.quantidade = *lerDecimal(i.qtde);
        l.valorUnit = *lerDecimal(i.valor_nominal);
        l.totalLiquido = *lerDecimal(i.Total_liquido);
        itens.push_back(l);
    }
    return itens;
}

PedidoLinha linhaDe(const FakeSalesForce::Order &o)
{
    PedidoLinha p;
    p.id = o.id;
    p.codigo_usuario = o.codigo_usuario;
    p.codigo_cliente = o.codigo_cliente;
    p.razao_social = o.razao_social;
    p.total_desconto = o.total_desconto;
    p.total_pedido = o.total_pedido;
    return p;
}

// Two Tramelo processes (each its own attachment) storing the same web order at the same moment: the
// import row lock and the look for the order inside the transaction leave exactly one document.
TEST_F(PedidosFixture, TwoImportersOfTheSameOrderStoreOneDocument)
{
    for (int rodadaN = 0; rodadaN < 3; ++rodadaN) {
        const FakeSalesForce::Order o = order(QString::number(900 + rodadaN));
        std::vector<int> numeros(2, -1);
        std::vector<QString> erros(2);
        auto importador = [&](int i) {
            auto attachment = database.attachAnother();
            Log quieto{QString()};
            TDM estacao(settings, quieto);
            estacao.useDatabase(*attachment);
            GravaPedido grava(estacao);
            try {
                numeros[i] = grava.gravar(linhaDe(o), itensDe(o), agora);
            } catch (const std::exception &e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        };
        std::thread a(importador, 0), b(importador, 1);
        a.join();
        b.join();
        SCOPED_TRACE(o.id.toStdString());
        EXPECT_TRUE(erros[0].isEmpty()) << erros[0].toStdString();
        EXPECT_TRUE(erros[1].isEmpty()) << erros[1].toStdString();
        // One stored it (its number), the other found it stored (0).
        EXPECT_EQ(std::min(numeros[0], numeros[1]), 0);
        EXPECT_GT(std::max(numeros[0], numeros[1]), 0);
        EXPECT_EQ(movCount(o.id), 1);
        EXPECT_EQ(movprodCount(std::max(numeros[0], numeros[1])), 2);
    }
}

// The item keys of an order are one block of the shared counter: consecutive, above every stored line,
// and the counter stands on the last of them.
TEST_F(PedidosFixture, ItemKeysAreOneBlockAboveTheStoredLines)
{
    auto o = order(QStringLiteral("950"));
    o.itens.clear();
    for (int i = 0; i < 50; ++i)
        o.itens.push_back({QStringLiteral("1"), QStringLiteral("ARROZ"), QStringLiteral("1.000"),
                           QStringLiteral("1.00"), QStringLiteral("0.00"), QStringLiteral("1.00")});
    const int maiorAntes = scalar(QStringLiteral("select max(CODLANC) from MOVPROD"));
    setSequencia("NUM_MOVPROD", 1); // lagging behind the stored lines
    GravaPedido grava(dm);
    const int numero = grava.gravar(linhaDe(o), itensDe(o), agora);
    ASSERT_GT(numero, 0);
    const int menor = scalar(QStringLiteral("select min(CODLANC) from MOVPROD where NUMERO = :N"), {{"N", numero}});
    const int maior = scalar(QStringLiteral("select max(CODLANC) from MOVPROD where NUMERO = :N"), {{"N", numero}});
    EXPECT_GT(menor, maiorAntes);
    EXPECT_EQ(maior - menor, 49);
    EXPECT_EQ(movprodCount(numero), 50);
    EXPECT_EQ(sequencia("NUM_MOVPROD"), maior);

    // With the counter in step, the next order's block follows right after.
    auto seguinte = order(QStringLiteral("951"));
    const int outro = grava.gravar(linhaDe(seguinte), itensDe(seguinte), agora);
    EXPECT_EQ(scalar(QStringLiteral("select min(CODLANC) from MOVPROD where NUMERO = :N"), {{"N", outro}}), maior + 1);
    EXPECT_EQ(sequencia("NUM_MOVPROD"), maior + 2);
}

// The check counter is written in the order's transaction, last. A station holding its row makes that
// one statement fail (here after the lock time-out); the order is stored all the same, and an order
// that is refused leaves the counter alone.
TEST_F(PedidosFixture, CheckCounterHeldElsewhereDoesNotCostTheOrder)
{
    setSequencia("NUM_VERIF", 7);
    GravaPedido grava(dm);
    EXPECT_THROW(grava.gravar(linhaDe(order(QStringLiteral("990"), QStringLiteral("987654"))),
                              itensDe(order(QStringLiteral("990"))), agora),
                 PedidoRecusado);
    EXPECT_EQ(sequencia("NUM_VERIF"), 7);

    auto estacao = database.attachAnother();
    db::Transaction segura = estacao->begin();
    segura.exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = 5 where TITULO = 'NUM_VERIF'"));
    database->setLockTimeout(1);
    const auto o = order(QStringLiteral("991"));
    const int numero = grava.gravar(linhaDe(o), itensDe(o), agora);
    database->setLockTimeout(0);
    segura.commit();
    ASSERT_GT(numero, 0);
    EXPECT_EQ(movCount(o.id), 1);
    EXPECT_EQ(movprodCount(numero), 2);
    EXPECT_EQ(sequencia("NUM_VERIF"), 5);

    // With the row free again the counter follows the next order.
    const auto seguinte = order(QStringLiteral("992"));
    const int outro = grava.gravar(linhaDe(seguinte), itensDe(seguinte), agora);
    EXPECT_EQ(sequencia("NUM_VERIF"), outro - 2);
}

// A customer or product the shop does not have is refused with that reason instead of stored; the same
// refusal every cycle shows once on the screen and once a day in the log file; the other orders go on.
TEST_F(PedidosFixture, UnknownCustomerOrProductIsRefusedAndSaidOnce)
{
    auto semCliente = order(QStringLiteral("961"), QStringLiteral("987654"));
    auto semProduto = order(QStringLiteral("962"));
    semProduto.itens[1].Codigo = QStringLiteral("7654321");
    fake.addOrder(semCliente);
    fake.addOrder(semProduto);
    fake.addOrder(order(QStringLiteral("963")));

    rodada();
    EXPECT_EQ(movCount(QStringLiteral("961")), 0);
    EXPECT_EQ(movCount(QStringLiteral("962")), 0);
    EXPECT_EQ(movCount(QStringLiteral("963")), 1);
    EXPECT_FALSE(fake.isImported(QStringLiteral("961")));
    const QString motivoCliente = QStringLiteral("Pedido 961 recusado: cliente 987654 não cadastrado");
    const QString motivoProduto = QStringLiteral("Pedido 962 recusado: produto 7654321 não cadastrado");
    EXPECT_EQ(tela.filter(motivoCliente).size(), 1);
    EXPECT_EQ(tela.filter(motivoProduto).size(), 1);
    EXPECT_EQ(logFile().count(motivoCliente), 1);

    // Later cycles of the same day: nothing new on the screen or in the file.
    agora = agora.addSecs(300);
    rodada();
    agora = agora.addSecs(300);
    rodada();
    EXPECT_EQ(tela.filter(motivoCliente).size(), 1);
    EXPECT_EQ(logFile().count(motivoCliente), 1);
    EXPECT_EQ(logFile().count(motivoProduto), 1);

    // The next day it goes to the file once more.
    agora = agora.addDays(1);
    rodada();
    EXPECT_EQ(logFile().count(motivoCliente), 2);
    EXPECT_EQ(tela.filter(motivoCliente).size(), 1);
    EXPECT_EQ(movCount(QStringLiteral("961")), 0);
}

// The discount percentage of a line is stored with the two decimals the screen shows.
TEST_F(PedidosFixture, DescmaxKeepsTwoDecimals)
{
    auto o = order(QStringLiteral("970"));
    o.itens = {{QStringLiteral("1"), QStringLiteral("ARROZ"), QStringLiteral("3.000"), QStringLiteral("10.00"),
                QStringLiteral("1.00"), QStringLiteral("29.00")},
               {QStringLiteral("2"), QStringLiteral("FEIJAO"), QStringLiteral("3.000"), QStringLiteral("10.00"),
                QStringLiteral("2.00"), QStringLiteral("28.00")}};
    fake.addOrder(o);
    rodada();
    ASSERT_EQ(movCount(QStringLiteral("970")), 1);
    auto other = database.attachAnother();
    auto c = other->lookup(QStringLiteral("select DESCMAX from MOVPROD p join MOV m on m.NUMERO = p.NUMERO "
                                          "where m.NZUK_FVENDA = 970 order by p.CODP"));
    std::vector<text::Money> descmax;
    while (c.next())
        descmax.push_back(c.money(QStringLiteral("DESCMAX")));
    ASSERT_EQ(descmax.size(), 2u);
    EXPECT_EQ(descmax[0], text::Money::fromRaw(33300)); // 3.3333 % -> 3.33
    EXPECT_EQ(descmax[1], text::Money::fromRaw(66700)); // 6.6667 % -> 6.67
}

// A refusal of the order API (a wrong token answers 401) is a failure logged and tried again next
// cycle, never an order list: nothing is listed, nothing imported, and the orders come once it answers.
TEST_F(PedidosFixture, RefusedOrderListIsAFailureNotAnOrder)
{
    fake.addOrder(order(QStringLiteral("980")));
    fake.server().on("GET", QStringLiteral("/fvendas/api/api_pedido\\.php"), [](const HttpsTestServer::Recorded &r) {
        if (r.queryValue(QStringLiteral("funcao")) == QLatin1String("get_pedido"))
            return HttpsTestServer::Reply::json(R"({"message":"Unauthenticated."})", 401);
        return HttpsTestServer::Reply::json(R"([{"contped":"1"}])");
    });
    rodada();
    EXPECT_TRUE(pedidos.pedidos().empty());
    EXPECT_EQ(movCount(QStringLiteral("980")), 0);
    EXPECT_TRUE(telaContem(QStringLiteral(" Except: HTTP 401")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("Except: HTTP 401")));
}

} // namespace
