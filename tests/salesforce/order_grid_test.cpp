#include "PedidosFixture.h"

#include "salesforce/PedidoGrade.h"

using namespace salesforce;

TEST(PedidoGrade, OneRowPerOrderObjectWhateverTheMemberOrder)
{
    // The second order lists "importado" first and leaves out some members; an empty object is no order.
    const auto r = lerPedidos(QStringLiteral(
        R"([{"id":"1","codigo_usuario":"4","codigo_cliente":"2","razao_social":"A","total_pedido":"10.00","importado":"0"},
            {"importado":"1","total_pedido":12.5,"id":2,"razao_social":"B \"aspas\""},
            {}])"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.linhas.size(), 2u);
    EXPECT_EQ(r.linhas[0].coluna(0), QStringLiteral("1"));
    EXPECT_EQ(r.linhas[0].coluna(3), QStringLiteral("A"));
    EXPECT_EQ(r.linhas[1].id, QStringLiteral("2"));
    EXPECT_EQ(r.linhas[1].importado, QStringLiteral("1"));
    EXPECT_EQ(r.linhas[1].coluna(7), QStringLiteral("12,50"));
    EXPECT_EQ(r.linhas[1].razao_social, QStringLiteral("B \"aspas\""));
    EXPECT_TRUE(r.linhas[1].codigo_cliente.isEmpty());
}

TEST(PedidoGrade, RepliesThatAreNotListsOfObjects)
{
    EXPECT_FALSE(lerPedidos(QString()).ok);
    EXPECT_FALSE(lerPedidos(QStringLiteral(R"([{"id":"1","razao_social":"sem fim)")).ok);
    const auto vazio = lerPedidos(QStringLiteral("[]"));
    EXPECT_TRUE(vazio.ok);
    EXPECT_TRUE(vazio.linhas.empty());
    // A single object is one order.
    EXPECT_EQ(lerPedidos(QStringLiteral(R"({"id":"9"})")).linhas.size(), 1u);
}

TEST(PedidoGrade, ItemsReadTheirAmountsAndDiscountPercentage)
{
    const auto r = lerItens(QStringLiteral(
        R"([{"Total_liquido":"18.90","Pedido":"1","Codigo":"1","qtde":"2.000","valor_nominal":"10.50","desc_Valor":"2.10"},
            {"Pedido":"1","Codigo":"2","qtde":"3","valor_nominal":"1.00","desc_Valor":"1.00","Total_liquido":"2.00"},
            {"Pedido":"1","Codigo":"3","qtde":"0","valor_nominal":"5.00","desc_Valor":"1.00","Total_liquido":"0"},
            {"Pedido":"1","Codigo":"4","qtde":"1,5","valor_nominal":"","desc_Valor":"","Total_liquido":""},
            {}])"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.linhas.size(), 4u); // the trailing empty object is no item
    EXPECT_EQ(r.linhas[0].percentual, text::Money::fromUnits(10));
    EXPECT_EQ(r.linhas[0].coluna(5), QStringLiteral("10,00"));
    EXPECT_EQ(r.linhas[0].coluna(3), QStringLiteral("2,000"));       // a quantity as the programs show it
    EXPECT_EQ(r.linhas[1].percentual, text::Money::fromRaw(333333)); // 33.3333, four decimals
    EXPECT_EQ(r.linhas[1].coluna(5), QStringLiteral("33,33"));
    EXPECT_EQ(r.linhas[2].percentual, text::Money()); // no base to divide by
    EXPECT_TRUE(r.linhas[2].erro.isEmpty());
    EXPECT_FALSE(r.linhas[3].erro.isEmpty()); // "1,5" is not how the service writes amounts
    EXPECT_EQ(r.linhas[3].valorUnit, text::Money());
}

// The service writes amounts with a decimal point; the grids show them as the rest of the programs do.
TEST(PedidoGrade, AmountsAndQuantitiesShownWithTheDecimalComma)
{
    struct Caso {
        const char *recebido, *valor, *quantidade;
    };
    const Caso casos[] = {{"73.69", "73,69", "73,690"},
                          {"2.000", "2,00", "2,000"},
                          {"1234.5", "1.234,50", "1.234,500"},
                          {"0.125", "0,13", "0,125"},
                          {"-1.40", "-1,40", "-1,400"},
                          {"7", "7,00", "7,000"},
                          {"", "", ""},
                          {"1,50", "1,50", "1,50"},
                          {"abc", "abc", "abc"}};
    for (const Caso &c : casos) {
        PedidoLinha p;
        p.total_pedido = p.total_desconto = QString::fromLatin1(c.recebido);
        ItemLinha i;
        i.valor_nominal = i.Total_liquido = i.qtde = QString::fromLatin1(c.recebido);
        for (const QString &t : {p.coluna(4), p.coluna(7), i.coluna(4), i.coluna(6)})
            EXPECT_EQ(t.toStdString(), c.valor) << c.recebido;
        EXPECT_EQ(i.coluna(3).toStdString(), c.quantidade) << c.recebido;
    }
}

TEST(PedidoGrade, DecimalAmountsOfTheService)
{
    struct Caso {
        const char *texto;
        std::optional<int64_t> raw;
    };
    const Caso casos[] = {{"10.50", 105000},
                          {"", 0},
                          {"  ", 0},
                          {"7", 70000},
                          {"-2.5", -25000},
                          {"3.", 30000},
                          {"0.00005", 1},
                          {"1,50", std::nullopt},
                          {"1e3", std::nullopt},
                          {"abc", std::nullopt},
                          {"1.2.3", std::nullopt}};
    for (const Caso &c : casos) {
        const auto v = lerDecimal(QString::fromLatin1(c.texto));
        ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.texto;
        if (v) {
            EXPECT_EQ(v->raw(), *c.raw) << c.texto;
        }
    }
}

namespace
{

// The count reply as the service may send it, with the grid holding the orders of an earlier check.
class ContagemTest : public PedidosFixture, public ::testing::WithParamInterface<const char *>
{
};

} // namespace

TEST_P(ContagemTest, NothingToCountLeavesTheGridAsItWas)
{
    fake.addOrder(order(QStringLiteral("15")));
    pedidos.VerificarPedidos();
    ASSERT_EQ(pedidos.pedidos().size(), 1u);
    const int listasAntes = pedidosFeitos(QStringLiteral("get_pedido"));

    const QByteArray corpo = GetParam();
    fake.server().on("GET", QStringLiteral("/fvendas/api/api_pedido\\.php"),
                     [corpo](const HttpsTestServer::Recorded &) { return HttpsTestServer::Reply::json(corpo); });
    tela.clear();
    EXPECT_EQ(pedidos.ContaPedidos(QStringLiteral("7")), 0);
    pedidos.VerificarPedidos();

    EXPECT_TRUE(telaContem(QStringLiteral(" ** Sem Pedido **")));
    EXPECT_EQ(pedidosFeitos(QStringLiteral("get_pedido")), listasAntes);
    ASSERT_EQ(pedidos.pedidos().size(), 1u);
    EXPECT_EQ(pedidos.pedidos()[0].id, QStringLiteral("15"));
}

INSTANTIATE_TEST_SUITE_P(Respostas, ContagemTest,
                         ::testing::Values(R"([{"contped":null}])", R"([{"contped":"0"}])", "[]", "",
                                           R"([{"contped":"dois"}])", R"([{"contped":"2.5"}])"));

TEST_F(PedidosFixture, CountReadsTheNumberAndLogsOneThatIsNot)
{
    fake.addOrder(order(QStringLiteral("15")));
    fake.addOrder(order(QStringLiteral("16")));
    EXPECT_EQ(pedidos.ContaPedidos(QStringLiteral("7")), 2);
    EXPECT_TRUE(telaContem(QStringLiteral("Conta Pedidos não importados = 2")));
    EXPECT_EQ(pedidos.ContaPedidos(QString()), 0); // no company id: no call

    fake.server().on("GET", QStringLiteral("/fvendas/api/api_pedido\\.php"), [](const HttpsTestServer::Recorded &) {
        return HttpsTestServer::Reply::json(R"([{"contped":"muitos"}])");
    });
    EXPECT_EQ(pedidos.ContaPedidos(QStringLiteral("7")), 0);
    EXPECT_TRUE(logFile().contains(QStringLiteral(" Except: Conta Pedidos: 'muitos'")));
}
