// The screen reset after a sale and the reset of the sale state.
#include "AppFixture.h"
#include "app/CheckoutBinding.h"
#include "app/FechamentoBinding.h"
#include "app/PesqProdTab.h"
#include "app/ScreenReset.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using app::TFormPrincipal;
using data::ctx;
using data::mw;

namespace
{

class Reset : public AppFixture
{
protected:
    // A sale on the screen after a login of operator 3, with another salesperson chosen.
    void sale(TFormPrincipal &F)
    {
        ctx().vCodVendedor = QStringLiteral("3");
        ctx().vNomeVendedor = QStringLiteral("JOAO");
        ctx().vCodFunc = QStringLiteral("5");
        ctx().vNomeFunc = QStringLiteral("JOAO");
        ctx().vNumZuk = 120;
        ctx().vNumZukTexto = QStringLiteral("120");
        sale::session().vTipoVenda = QStringLiteral("Orçamento");
        F.LabelUltZuk->setText(QStringLiteral("Número ZUK: 120"));
        F.StringGridItem->setRowCount(3);
        for (int r = 0; r < 3; ++r)
            F.StringGridItem->setCells(1, r, QStringLiteral("ITEM %1").arg(r));
        F.StringGridContaRec->setRowCount(4);
        F.StringGridContaRec->setCells(0, 0, QStringLiteral("TITULO"));
        F.StringGridContaRec->setCells(1, 3, QStringLiteral("100,00"));
        F.StringGridCheque->setRowCount(3);
        F.StringGridCheque->setCells(2, 2, QStringLiteral("BANCO"));
        // The checkout's lines are the session's; its grid shows them.
        for (const char *d : {"FEIJAO", "CAFE", "ACUCAR", "ARROZ"}) {
            sale::SaleLine l;
            l.descricao = QString::fromLatin1(d);
            sale::session().linhas.add(l);
        }
        F.caixa->mostrarLinhas();
        F.EditCliNome->setText(QStringLiteral("CLIENTE"));
        F.EditEntregar->setText(QStringLiteral("S"));
        F.EditObs1->setText(QStringLiteral("obs"));
        F.EditNomeVendedor->setText(QStringLiteral("OUTRO"));
        F.EditCodVendedor->setText(QStringLiteral("9"));
        F.LabelGeralVlrTotal->setText(QStringLiteral("35,00"));
        F.LabelNItens->setText(QStringLiteral("3"));
        F.Label98->setText(QStringLiteral("Orçamento"));
        sale::session().vTotalAPrazo = text::Money::fromUnits(35);
        sale::session().vStatusZuk = QStringLiteral("Aberto");
    }
};

TEST_F(Reset, ScreensBackToANewSaleInBothModels)
{
    for (const char *modelo : {"PEDIDO", "PDV"}) {
        SCOPED_TRACE(modelo);
        fakeConftela({{QStringLiteral("T_FECHAR_ZUK"), QStringLiteral("SIM")}});
        window.reset();
        TFormPrincipal &F = start();
        ctx().vModeloZuk = QString::fromUtf8(modelo);
        const bool pdv = ctx().vModeloZuk == QLatin1String("PDV");
        sale(F);

        // T_FECHAR_ZUK closes the program in the "PEDIDO" model only.
        EXPECT_EQ(F.limpar_Telas_Posicionar(), !pdv);
        if (!pdv) {
            EXPECT_EQ(ctx().vNumZuk, 120);
            fakeConftela({});
            EXPECT_FALSE(F.limpar_Telas_Posicionar());
        }
        EXPECT_EQ(F.LabelUltZuk->text(), QString());
        EXPECT_EQ(ctx().vNumZuk, 0);
        EXPECT_EQ(ctx().vNumZukTexto, QString());
        if (!pdv) {
            EXPECT_EQ(F.StringGridItem->rowCount(), 1);
            EXPECT_EQ(F.StringGridItem->cells(1, 0), QString());
        }
        EXPECT_EQ(F.SG_PDV->rowCount(), 1);
        EXPECT_EQ(F.SG_PDV->cells(2, 0), QString());
        EXPECT_TRUE(sale::session().linhas.empty());
        EXPECT_EQ(F.StringGridContaRec->rowCount(), 2);
        EXPECT_EQ(F.StringGridContaRec->cells(0, 0), QStringLiteral("TITULO")); // the title row stays
        EXPECT_EQ(F.StringGridContaRec->cells(1, 1), QString());
        EXPECT_EQ(F.StringGridCheque->rowCount(), 2);
        EXPECT_EQ(F.EditEntregar->text(), QStringLiteral("N"));
        EXPECT_EQ(F.EditCliNome->text(), QString());
        EXPECT_EQ(F.EditObs1->text(), QString());
        EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("0,00"));
        EXPECT_EQ(F.LabelNItens->text(), QStringLiteral("0"));
        EXPECT_EQ(F.Label98->text(), QString());
        EXPECT_EQ(sale::session().vTipoVenda, QString());
        EXPECT_EQ(sale::session().vTotalAPrazo, text::Money());
        EXPECT_EQ(sale::session().vStatusZuk, QString());
        // The operator of the login is the salesperson again.
        EXPECT_EQ(F.EditCodVendedor->text(), QStringLiteral("3"));
        EXPECT_EQ(F.EditNomeVendedor->text(), QStringLiteral("JOAO"));
        EXPECT_EQ(ctx().vCodFunc, QStringLiteral("3"));
        EXPECT_EQ(F.windowTitle(), QStringLiteral("ZUK - ZUK - ") + ctx().vVersao + QStringLiteral("    F: 3-JOAO"));
        EXPECT_EQ(F.isTabShown(F.TabSheetItens), !pdv);
        EXPECT_EQ(F.isTabShown(F.TSPDV), pdv);
        EXPECT_FALSE(F.isTabShown(F.TabSheetFecha) || F.isTabShown(F.TabSheetContaRec) || F.isTabShown(F.TSCheque));
        EXPECT_EQ(F.PageControl->currentWidget(), pdv ? F.TSPDV : F.TabSheetItens);
    }
}

TEST_F(Reset, SaleStateKeepsExactlyTheSettings)
{
    TFormPrincipal &F = start();
    auto &m = data::mw();
    auto &v = sale::session();
    const QString cnpj = m.vCNPJ;
    // Everything that must survive ...
    m.vCargoLogin = QStringLiteral("GERENTE");
    m.vCodFuncLogin = QStringLiteral("2");
    m.vModeloImpressora = QStringLiteral("3");
    m.vPortaImpressora = QStringLiteral("TCP:127.0.0.1:9100");
    v.vCodigo = QStringLiteral("1002");
    v.vDescGrupoCliente = text::Money::fromUnits(5);
    v.vContadorItens = 4;
    v.vStatusDocumento = QStringLiteral("FECHADO");
    v.vClienteComRestricao = 1;
    v.vComandaAtual = QStringLiteral("15");
    m.vModoDescCliente = QStringLiteral("S");
    ctx().vVersao = QStringLiteral("v 9.9.9.9");
    ctx().vGenerator = 77;
    // ... and the sale state that must not.
    v.vAguardandoLogin = QStringLiteral("N");
    v.vModoSenha = QStringLiteral("SAIR_ZUK");
    v.vDescLiberado = QStringLiteral("S");
    v.vStatusZuk = QStringLiteral("Aberto");
    v.vDescricao = QStringLiteral("ARROZ");
    v.vTotalItem = 12.5;
    v.vQtdeItem = 2;
    v.vTotalCheque = text::Money::fromUnits(10);
    v.vDescAutorizado = 1;
    v.vClientePendente = 1;
    v.vPrecoReferencia = QStringLiteral("6,25");
    v.vCodLocalCliente = QStringLiteral("4");
    ctx().vPosicao = QStringLiteral("Pos1");
    v.vNumZukVendas = 15;
    v.vTipoVenda = QStringLiteral("Crédito");
    v.vPagamentos = QStringList(21, QStringLiteral("x"));
    F.EditObs2->setText(QStringLiteral("obs"));
    v.vComandaNome = QStringLiteral("PEDRO");
    v.vComandaMesaEndereco = QStringLiteral("5");
    v.vComandaTelefone = QStringLiteral("(48) 98888-0000");
    v.vComandaTipo = QStringLiteral("M");
    v.vComandaObs = QStringLiteral("SEM CEBOLA");

    F.Limpar_Variaveis();

    EXPECT_EQ(m.vCNPJ, cnpj);
    EXPECT_EQ(m.vNomeFantasia, QStringLiteral("LOJA MODELO"));
    EXPECT_EQ(m.vFormacaoPreco, QStringLiteral("COMUM"));
    EXPECT_EQ(m.vDiasPrazo, 30);
    EXPECT_EQ(m.vCargoLogin, QStringLiteral("GERENTE"));
    EXPECT_EQ(m.vCodFuncLogin, QStringLiteral("2"));
    EXPECT_EQ(m.vModeloImpressora, QStringLiteral("3"));
    EXPECT_EQ(m.vPortaImpressora, QStringLiteral("TCP:127.0.0.1:9100"));
    EXPECT_EQ(v.vCodigo, QStringLiteral("1002"));
    EXPECT_EQ(v.vDescGrupoCliente, text::Money::fromUnits(5));
    EXPECT_EQ(v.vContadorItens, 4);
    EXPECT_EQ(v.vStatusDocumento, QStringLiteral("FECHADO"));
    EXPECT_EQ(v.vClienteComRestricao, 1);
    EXPECT_EQ(v.vComandaAtual, QStringLiteral("15"));
    EXPECT_EQ(m.vModoDescCliente, QStringLiteral("S"));
    EXPECT_EQ(ctx().vVersao, QStringLiteral("v 9.9.9.9"));
    EXPECT_EQ(ctx().vGenerator, 77);

    EXPECT_EQ(v.vAguardandoLogin, QString());
    EXPECT_EQ(v.vModoSenha, QString());
    EXPECT_EQ(v.vDescLiberado, QString());
    EXPECT_EQ(v.vStatusZuk, QString());
    EXPECT_EQ(v.vDescricao, QString());
    EXPECT_EQ(v.vTotalItem, 0);
    EXPECT_EQ(v.vQtdeItem, 0);
    EXPECT_EQ(v.vTotalCheque, text::Money());
    EXPECT_EQ(v.vDescAutorizado, 0);
    EXPECT_EQ(v.vClientePendente, 0);
    EXPECT_EQ(v.vPrecoReferencia, QString());
    EXPECT_EQ(v.vCodLocalCliente, QString());
    EXPECT_EQ(ctx().vPosicao, QString());
    EXPECT_EQ(v.vNumZukVendas, 0);
    EXPECT_EQ(v.vTipoVenda, QString());
    EXPECT_EQ(F.EditObs2->text(), QString());
    // Every payment slot is emptied, the last one too.
    EXPECT_EQ(v.vPagamentos, QStringList(app::ScreenReset::SlotsPagamento, QString()));
    // The order ticket of the sale just finished never reaches the next receipt.
    for (const QString &t : {v.vComandaNome, v.vComandaMesaEndereco, v.vComandaTelefone, v.vComandaTipo, v.vComandaObs})
        EXPECT_EQ(t, QString());
    // Read again from the company.
    EXPECT_EQ(v.vTrabDescZuk, QStringLiteral("SIM"));
    EXPECT_EQ(v.vPercDescMaximo, text::Money::fromUnits(10));
    EXPECT_EQ(ctx().vQtdeDiasBloqueio, 10);
}

TEST_F(Reset, SaleStateReadsTheCompanyAgain)
{
    TFormPrincipal &F = start();
    exec(QStringLiteral("update EMPRESA set Trab_Desc_Zuk = 'NAO', PERC_DESC_ZUK = 3, MODELO_ESTIQ_BALANCA = 'mod 2'"));
    F.Limpar_Variaveis();
    EXPECT_EQ(sale::session().vTrabDescZuk, QStringLiteral("NAO"));
    EXPECT_EQ(sale::session().vPercDescMaximo, text::Money::fromUnits(3));
    EXPECT_EQ(ctx().vModeloEtiqueta, QStringLiteral("mod 2"));
    EXPECT_FALSE(F.LabelTitDesconto->isEnabled());
    // The financing index is on in the demo company.
    EXPECT_FALSE(F.ComboBoxUsarIndice->isHidden());
}

// The item panel's price box and similar products show the product last typed; the next sale starts with
// neither, whether the sale was recorded or cancelled.
TEST_F(Reset, ThePriceBoxOfTheLastProductIsGoneForTheNextSale)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    exec(QStringLiteral("update PRODUTO set DESCMAXPERMITIDO = 10 where CODIGO = 1"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (1, 9)"));
    exec(QStringLiteral("insert into PRODUTO_SIMILAR (codigo, codigo_similar) values (42, 9)"));
    struct Caso {
        const char *nome;
        std::function<void(TFormPrincipal &)> terminar;
    };
    const Caso casos[] = {
        {"recorded",
         [&](TFormPrincipal &F) {
             digitar(QStringLiteral("0\r"));
             ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
             focar(F.EditCliNome);
             digitar(QStringLiteral("2\r"));
             focar(F.EditSenhaVendedor);
             digitar(QStringLiteral("1234"));
             pagarEmDinheiro();
             script->answerDialog(0); // the print dialog after the recording
             const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
             focar(F.fecha->ButtonConcluir);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             pump();
             EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
         }},
        {"cancelled",
         [&](TFormPrincipal &F) {
             // F8, "Sim", Esc to the cancel, the login password and "Sim" to "Cancelar a ZUK ?".
             script->answer(ui::mrYes); // "Sair da ZUK?"
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
             pump();
             ASSERT_EQ(QApplication::focusWidget(), F.EditSenhaEntrada);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             pump();
             script->answer(ui::mrYes); // "Cancelar a ZUK ?"
             digitar(QStringLiteral("1234\r"));
             EXPECT_EQ(script->last().spec.text, QStringLiteral("Cancelar a ZUK ?"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        freshProcess();
        script = std::make_unique<ui::DialogScript>();
        TFormPrincipal &F = entrar();
        app::PesqProdTab &p = *F.pesqProd;
        digitar(QStringLiteral("1\r2\r\r\r")); // ARROZ, 2 x 27,90
        ASSERT_EQ(F.LabelTotalGeral->text(), QStringLiteral("55,80"));
        EXPECT_EQ(p.LabelDescontoMax->text(), QStringLiteral("10,00"));
        EXPECT_NE(p.LabelPvVista->text(), QStringLiteral("0,00"));
        EXPECT_EQ(F.DBGrid6->model()->rowCount(), 1);

        c.terminar(F);
        EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(F.StringGridItem->cells(0, 0).isEmpty());
        for (QLabel *l : {p.LabelPvPrazo, p.LabelDescontoMax, p.LabelPvVista})
            EXPECT_EQ(l->text(), QStringLiteral("0,00")) << l->objectName().toStdString();
        EXPECT_EQ(F.DBGrid6->model()->rowCount(), 0);
        for (const auto &r : boxes())
            EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
    }
}

TEST(TiraPonto, RemovesEveryPoint)
{
    EXPECT_EQ(TFormPrincipal::TiraPonto(QStringLiteral("1.234.567,89")), QStringLiteral("1234567,89"));
    EXPECT_EQ(TFormPrincipal::TiraPonto(QStringLiteral("...")), QString());
}

} // namespace
