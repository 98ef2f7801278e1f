// A sales-force order from the web service to the till: Tramelo imports it as an open document, the cashier
// finds it with F6, takes it over into the item grid, closes it in cash and the same document is recorded.
#include "CounterFixture.h"
#include "app/FechamentoBinding.h"
#include "app/TSZukAbertoTab.h"
#include "closing/TFormFormasPagto.h"
#include "platform/ui/StringGrid.h"
#include "salesforce/Log.h"
#include "salesforce/Pedidos.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"
#include "support/FakeSalesForce.h"
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace
{

class PedidoWeb : public CounterFixture
{
protected:
    FakeSalesForce fake;

    // Order 1001 of customer 2 by salesperson 3, in cash: two ARROZ (with the discount given and the line's
    // net total) and one FEIJAO.
    static FakeSalesForce::Order pedido(const QString &descontoArroz, const QString &descontoTotal,
                                        const QString &arrozLiquido, const QString &total)
    {
        FakeSalesForce::Order o;
        o.id = QStringLiteral("1001");
        o.empresa = QStringLiteral("7");
        o.codigo_usuario = QStringLiteral("3");
        o.codigo_cliente = QStringLiteral("2");
        o.razao_social = QStringLiteral("MARIA DAS GRACAS OLIVEIRA");
        o.DescForpgto = QStringLiteral("DINHEIRO");
        o.total_desconto = descontoTotal;
        o.total_pedido = total;
        o.datahora = QStringLiteral("2026-03-10 09:40:00");
        o.itens = {{QStringLiteral("1"), QStringLiteral("ARROZ AGULHINHA TIPO 1 5KG"), QStringLiteral("2.000"),
                    QStringLiteral("27.90"), descontoArroz, arrozLiquido},
                   {QStringLiteral("2"), QStringLiteral("FEIJAO CARIOCA TIPO 1 1KG"), QStringLiteral("1.000"),
                    QStringLiteral("8.49"), QStringLiteral("0.00"), QStringLiteral("8.49")}};
        return o;
    }

    // One unattended round of Tramelo on its own attachment to the shop's database.
    void importar()
    {
        salesforce::TramSettings s;
        s.urlApiPhp = s.urlApiRest = fake.baseUrl();
        s.caFile = FakeSalesForce::caFile();
        s.token = QStringLiteral("token-de-teste");
        s.timeoutApiMs = 10000;
        QDir(programDir.path()).mkdir(QStringLiteral("Logs"));
        salesforce::Log log(programDir.path(QStringLiteral("Logs/fvenda.log")), [this] { return agora; });
        auto banco = tdb.attachAnother();
        salesforce::TDM dm(s, log);
        dm.useDatabase(*banco);
        salesforce::WebTransport web(s, log);
        salesforce::Pedidos pedidos(dm, web, log);
        pedidos.idEmpresa = QStringLiteral("7");
        web.setAutomatico(true);
        pedidos.VerificarPedidos();
        pedidos.Importar_Pedido(QStringLiteral("TODOS"));
        web.setAutomatico(false);
    }
};

TEST_F(PedidoWeb, ImportedReopenedClosedAndRecordedOnce)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    fake.addOrder(
        pedido(QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("55.80"), QStringLiteral("64.29")));
    const text::Money arroz0 = money(QStringLiteral("select EST1 from PRODUTO where CODIGO = 1"));

    importar();
    const int64_t numero = scalar(QStringLiteral("select NUMERO from MOV where NZUK_FVENDA = 1001"));
    ASSERT_NE(numero, 0);
    EXPECT_EQ(text(QStringLiteral("select STATUS from MOV where NUMERO = :N"), {{"N", numero}}),
              QStringLiteral("ABERTO"));
    EXPECT_TRUE(fake.isImported(QStringLiteral("1001")));

    // ZUK: ANA finds it with F6 by its number and takes it over.
    app::TFormPrincipal &F = start();
    F.show();
    QApplication::setActiveWindow(&F);
    F.EditSenhaEntrada->setFocus();
    pump();
    digitar(QStringLiteral("1234\r"));
    ASSERT_TRUE(F.PanelSenha->isHidden());
    focar(F.StringGridItem);
    tecla(Qt::Key_F6);
    app::TSZukAbertoTab &tab = *F.ZukAberto;
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSZukAberto);
    QApplication::setActiveWindow(&F); // the search's status window took the activation
    focar(tab.Edit1);
    digitar(QString::number(numero) + QLatin1Char('\r'));
    ASSERT_TRUE(focoEm(tab.BTBusca));
    tecla(Qt::Key_Space);
    ASSERT_EQ(tab.DBGrid5->rowCount(), 1);
    foto(F, QStringLiteral("5-zuk-aberta"));
    focar(tab.BTAssumir);
    tecla(Qt::Key_Space);
    EXPECT_EQ(F.StringGridItem->cells(0, 0), QStringLiteral("1"));
    EXPECT_EQ(F.StringGridItem->cells(0, 1), QStringLiteral("2"));
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("64,29"));
    EXPECT_EQ(sale::session().numeroReaberto, numero);

    // Closed in cash.
    focar(F.StringGridItem);
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.EditCodVendedor->text(), QStringLiteral("3")); // JOAO, the salesperson of the order
    focar(F.EditSenhaVendedor);
    digitar(QStringLiteral("1234")); // the password of the till's opening
    script->onDialog([](QDialog &d) {
        auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
        ASSERT_NE(dlg, nullptr);
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(focoEm(dlg->ListBoxFormasPagto));
        tecla(Qt::Key_Return); // Dinheiro
        tecla(Qt::Key_Return); // the whole amount
        ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
        tecla(Qt::Key_Return);
    });
    script->answerDialog(0); // the print dialog
    focar(F.fecha->ButtonConcluir);
    tecla(Qt::Key_Return);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.caption.toStdString() << " | " << r.spec.text.toStdString();

    // The same document, now a closed sale; no second one; the stock went down once.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where NZUK_FVENDA = 1001")), 1);
    EXPECT_EQ(text(QStringLiteral("select CONDPGTP || '/' || STATUS from MOV where NUMERO = :N"), {{"N", numero}}),
              QStringLiteral("VENDA/FECHADO"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", numero}}), 2);
    EXPECT_EQ(
        scalar(QStringLiteral("select count(*) from FORPGTO where ZUK = :N and ID_CONTROLE = 1"), {{"N", numero}}), 1);
    EXPECT_EQ(money(QStringLiteral("select EST1 from PRODUTO where CODIGO = 1")), arroz0 - text::Money::fromUnits(2));
}

// An order whose line carries a discount above what the counter may give: taken over by keys, it closes
// through the ordinary closing and costs what it cost on the service (its lines already carry the discount
// the order's total repeats).
TEST_F(PedidoWeb, ADiscountedOrderCostsWhatItCostOnTheService)
{
    exec(QStringLiteral("update PRODUTO set DESCMAXPERMITIDO = 2 where CODIGO = 1"));
    fake.addOrder(
        pedido(QStringLiteral("1.40"), QStringLiteral("1.40"), QStringLiteral("54.40"), QStringLiteral("62.89")));
    importar();
    const int64_t numero = scalar(QStringLiteral("select NUMERO from MOV where NZUK_FVENDA = 1001"));
    ASSERT_NE(numero, 0);

    F = &entrarNoCaixa();
    ASSERT_FALSE(HasFailure());
    assumir(numero);
    EXPECT_EQ(F->StringGridItem->cells(4, 0), QStringLiteral("2,51"));
    ASSERT_TRUE(focoEm(F->StringGridItem));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F->PageControl->currentWidget(), F->TabSheetFecha);
    EXPECT_EQ(F->LabelGeralVlrPagar->text(), QStringLiteral("62,89"));
    ateAvancar({{F->EditCliNome, QStringLiteral("2")}}); // the customer by its code
    avancar({{0, {}}});
    semCaixasInesperadas();

    EXPECT_EQ(text(QStringLiteral("select CONDPGTP || '/' || STATUS || '/' || VALORVENDA from MOV where NUMERO = :N"),
                   {{"N", numero}}),
              QStringLiteral("VENDA/FECHADO/62.8900"));
    EXPECT_EQ(money(QStringLiteral("select sum(VALOR) from FORPGTO where ZUK = :N"), {{"N", numero}}), centavos(6289));
    EXPECT_EQ(money(QStringLiteral("select VALORTOTAL from MOVPROD where NUMERO = :N and CODP = 1"), {{"N", numero}}),
              centavos(5440));
}

} // namespace
