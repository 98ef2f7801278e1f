// The fake sales-force service speaks the endpoints Tramelo calls; the later tests of the order import and
// the export rely on what is checked here.
#include "salesforce/WebTransport.h"
#include "support/FakeSalesForce.h"

#include <gtest/gtest.h>

using namespace salesforce;
using Endpoint = FakeSalesForce::Endpoint;
using Mode = FakeSalesForce::Mode;

namespace
{

const QString kToken = QStringLiteral("555444333");

class FakeSalesForceTest : public ::testing::Test
{
protected:
    FakeSalesForceTest()
    {
        fake.setToken(kToken);
        settings.urlApiRest = settings.urlApiPhp = fake.baseUrl();
        settings.token = kToken;
        settings.caFile = FakeSalesForce::caFile();
        settings.timeoutGetMs = 30000; // a busy test machine must not turn a handshake into a failure
        FakeSalesForce::Order o;
        o.id = QStringLiteral("15");
        o.empresa = QStringLiteral("7");
        o.codigo_usuario = QStringLiteral("3");
        o.codigo_cliente = QStringLiteral("21");
        o.razao_social = QString::fromUtf8("Mercearia Conceição");
        o.total_pedido = QStringLiteral("18.90");
        o.datahora = QStringLiteral("2024-03-01 10:20:30");
        FakeSalesForce::Item i;
        i.Codigo = QStringLiteral("101");
        i.Descricao = QString::fromUtf8("CAFÉ 500G");
        i.qtde = QStringLiteral("2.000");
        i.valor_nominal = QStringLiteral("10.50");
        i.desc_Valor = QStringLiteral("2.10");
        i.Total_liquido = QStringLiteral("18.90");
        o.itens.push_back(i);
        fake.addOrder(o);
        o.id = QStringLiteral("16");
        o.importado = QStringLiteral("1");
        o.datahora = QStringLiteral("2023-01-01 00:00:00");
        o.itens.clear();
        fake.addOrder(o);
        o.id = QStringLiteral("90");
        o.empresa = QStringLiteral("8"); // another company
        o.importado = QStringLiteral("0");
        fake.addOrder(o);
    }

    QString pedidoApi(const net::QueryItems &q)
    {
        return transport.GetInfor(transport.phpUrl(QStringLiteral("api_pedido.php"), q));
    }

    FakeSalesForce fake;
    TramSettings settings;
    Log log{QString()};
    WebTransport transport{settings, log};
};

QStringList ids(const QString &reply)
{
    QStringList out;
    if (auto j = parseJson(reply); j && j->is_array())
        for (const auto &o : *j)
            out << jsonValueText(o["id"]);
    return out;
}

} // namespace

TEST_F(FakeSalesForceTest, OrderApiCountsListsItemsAndMarks)
{
    const QString q = QStringLiteral("get_VerifPedido");
    EXPECT_EQ(pedidoApi({{QStringLiteral("funcao"), q}, {QStringLiteral("empresa"), QStringLiteral("7")}}),
              QStringLiteral(R"([{"contped":"1"}])"));
    EXPECT_EQ(pedidoApi({{QStringLiteral("funcao"), q}, {QStringLiteral("empresa"), QStringLiteral("99")}}),
              QStringLiteral(R"([{"contped":null}])"));

    // Orders not imported, and imported ones sent since the mark; "importado" closes each object.
    const QString lista = pedidoApi({{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                     {QStringLiteral("codemp"), QStringLiteral("7")},
                                     {QStringLiteral("datasinc"), QStringLiteral("2023.11.01 01:09:54")}});
    EXPECT_EQ(ids(lista), QStringList{QStringLiteral("15")});
    EXPECT_EQ(ids(pedidoApi({{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                             {QStringLiteral("codemp"), QStringLiteral("7")},
                             {QStringLiteral("datasinc"), QStringLiteral("2022-12-31 00:00:00")}})),
              (QStringList{QStringLiteral("15"), QStringLiteral("16")}));
    const QStringList lines = formatarJson(lista).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 12);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("\"id\":\"15\"")));
    EXPECT_TRUE(lines[11].contains(QStringLiteral("\"importado\":\"0\"")));

    const auto itens = parseJson(pedidoApi({{QStringLiteral("funcao"), QStringLiteral("get_ped_item")},
                                            {QStringLiteral("pedido"), QStringLiteral("15")}}));
    ASSERT_TRUE(itens && itens->size() == 1);
    EXPECT_EQ(jsonValueText((*itens)[0]["Descricao"]), QString::fromUtf8("CAFÉ 500G"));
    EXPECT_EQ(jsonValueText((*itens)[0]["valor_nominal"]), QStringLiteral("10.50"));
    EXPECT_EQ(jsonValueText((*itens)[0]["Total_liquido"]), QStringLiteral("18.90"));

    pedidoApi(
        {{QStringLiteral("funcao"), QStringLiteral("get_pedido")}, {QStringLiteral("pedido"), QStringLiteral("15")}});
    EXPECT_TRUE(fake.isImported(QStringLiteral("15")));
    EXPECT_EQ(pedidoApi({{QStringLiteral("funcao"), q}, {QStringLiteral("empresa"), QStringLiteral("7")}}),
              QStringLiteral(R"([{"contped":null}])"));
}

TEST_F(FakeSalesForceTest, LookUpsOfTheExport)
{
    fake.addCompany(QStringLiteral("12345678000199"), QStringLiteral("7"));
    fake.setTipoPv(QStringLiteral("7"), QStringLiteral("2"));
    fake.addSalesperson(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("35"));

    auto get = [&](const QString &url) { return transport.GetInfor(url); };
    EXPECT_EQ(BuscaValorJSON(get(transport.restUrl({QStringLiteral("empresacnpj"), QStringLiteral("12345678000199")})),
                             QStringLiteral("id")),
              QStringLiteral("7"));
    EXPECT_EQ(BuscaValorJSON(get(transport.restUrl({QStringLiteral("empresacnpj"), QStringLiteral("1")})),
                             QStringLiteral("id")),
              QStringLiteral("\"0\""));
    EXPECT_EQ(TextoValorJSON(get(transport.phpUrl(QStringLiteral("api_busca_forpgto.php"),
                                                  {{QStringLiteral("funcao"), QStringLiteral("get_buscaforpgto")},
                                                   {QStringLiteral("empresa"), QStringLiteral("7")}})),
                             QStringLiteral("id")),
              QStringLiteral("2"));
    const auto idFunc = [&](const char *cod) {
        return get(transport.phpUrl(QStringLiteral("api_busca_idfunc.php"),
                                    {{QStringLiteral("funcao"), QStringLiteral("get_buscaidfunc")},
                                     {QStringLiteral("empresa"), QStringLiteral("7")},
                                     {QStringLiteral("codusuario"), QString::fromLatin1(cod)}}));
    };
    EXPECT_EQ(TextoValorJSON(idFunc("3"), QStringLiteral("id")), QStringLiteral("35"));
    EXPECT_EQ(idFunc("4"), QStringLiteral("[]"));
    get(transport.phpUrl(QStringLiteral("api_desatprod.php"),
                         {{QStringLiteral("funcao"), QStringLiteral("get_desatprod")},
                          {QStringLiteral("empresa"), QStringLiteral("7")},
                          {QStringLiteral("codproduto"), QStringLiteral("101")}}));
    EXPECT_EQ(fake.deactivated(), std::vector<QString>{QStringLiteral("101")});
}

TEST_F(FakeSalesForceTest, RestBatchesNeedTheTokenAndAreStored)
{
    struct Case {
        QStringList path;
        const char *body;
        int status;
    };
    const Case cases[] = {
        {{QStringLiteral("clientes"), QStringLiteral("35")}, R"([{"codigo_cliente":"21"}])", 201},
        {{QStringLiteral("produtos"), QStringLiteral("7")},
         R"([{"codigo_produto":"101"},{"codigo_produto":"102"}])",
         201},
        {{QStringLiteral("tabelas_pv"), QStringLiteral("7")},
         R"([{"codigo_produto":"101","valor_nominal":1234.50}])",
         201},
        {{QStringLiteral("cliente_user"), QStringLiteral("35")}, R"([{"codigo_cliente":"1"}])", 201},
        {{QStringLiteral("produtos"), QStringLiteral("7")}, R"([{"codigo_produto":"1" "x"}])", 422},
    };
    for (const auto &c : cases) {
        transport.enviaAPI(transport.restUrl(c.path), QString::fromUtf8(c.body), QStringLiteral("POST"));
        EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, c.status) << c.body;
        const auto r = fake.server().lastRequest();
        EXPECT_EQ(r.body, QByteArray(c.body));
        EXPECT_EQ(r.header("Authorization"), "Bearer " + kToken.toUtf8());
    }
    EXPECT_EQ(fake.batches(QStringLiteral("/api/produtos/7")).size(), 2u);
    EXPECT_EQ(fake.batches().size(), 5u);

    settings.token = QStringLiteral("errado");
    transport.enviaAPI(transport.restUrl({QStringLiteral("usuarios"), QStringLiteral("7")}), QString(),
                       QStringLiteral("GET"));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 401);
    EXPECT_EQ(fake.batches().size(), 5u);
}

TEST_F(FakeSalesForceTest, EveryEndpointCanBeToldToFail)
{
    fake.setMode(Endpoint::ListaPedidos, Mode::BrokenJson);
    const QString broken = pedidoApi({{QStringLiteral("funcao"), QStringLiteral("get_pedido")},
                                      {QStringLiteral("codemp"), QStringLiteral("7")},
                                      {QStringLiteral("datasinc"), QStringLiteral("0")}});
    EXPECT_FALSE(broken.isEmpty());
    EXPECT_FALSE(parseJson(broken));
    fake.setMode(Endpoint::EmpresaCnpj, Mode::NotFound);
    EXPECT_EQ(transport.GetInfor(transport.restUrl({QStringLiteral("empresacnpj"), QStringLiteral("1")})), QString());
    fake.setMode(Endpoint::Clientes, Mode::NoContent);
    EXPECT_TRUE(transport.enviaAPI(transport.restUrl({QStringLiteral("clientes"), QStringLiteral("1")}),
                                   QStringLiteral("[]"), QStringLiteral("POST")));
    EXPECT_EQ(transport.RESTResponse1_POST().StatusCode, 204);
    // Every request is on record, also those answered with an error.
    const auto all = fake.requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].queryValue(QStringLiteral("datasinc")), QStringLiteral("0"));
    EXPECT_EQ(all[1].path, QStringLiteral("/api/empresacnpj/1"));
    EXPECT_EQ(all[2].method, "POST");
}
