// The "Caixa" tab of the PDV model inside the main window, by keys on the demo shop: a scanned barcode, a
// quantity prefix, a weighed product read from a scale simulated on a pseudo-terminal, "0" to the closing;
// the drawing of the checkout grid; a line taken out with F6.
#include "AppFixture.h"
#include "BalancaSimulada.h"
#include "app/CheckoutBinding.h"
#include "app/GridLines.h"
#include "app/PesqProdPDV.h"
#include "app/TFRBalanca.h"
#include "platform/ui/StringGrid.h"
#include "sale/SaleSession.h"
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace
{

class CaixaWindow : public AppFixture
{
protected:
    BalancaSimulada balanca;
    ScaleSimulator &sim = balanca.sim;

    // Dark (text) pixels of a cell of the grid: the first and last column where one is drawn, relative to
    // the cell's left edge; {-1, -1} for none.
    static std::pair<int, int> tinta(ui::StringGrid &g, int row, int col)
    {
        const QImage img = g.viewport()->grab().toImage();
        const QRect r = g.visualRect(g.model()->index(row, col)).adjusted(1, 1, -1, -1);
        int primeira = -1, ultima = -1;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 100) {
                    if (primeira < 0)
                        primeira = x - r.left();
                    ultima = x - r.left();
                    break;
                }
        return {primeira, ultima};
    }
};

TEST_F(CaixaWindow, ScannedPrefixedAndWeighedLinesThenZeroToTheClosing)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'")); // no till opening
    exec(QStringLiteral("update PRODUTO set CODIGOBARRA = '7899999010038' where CODIGO = 1003"));
    app::TFormPrincipal &F = entrar();
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    F.EDCodBarra->setFocus();
    pump();

    digitar(QStringLiteral("7899999000015\r"));   // ARROZ, scanned
    digitar(QStringLiteral("3*7899999000022\r")); // FEIJÃO, three of them
    sim.setAnswer("\x02"
                  "01500\x03");
    bool pesou = false;
    script->onDialog([&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return b->EDPeso->text() == QStringLiteral("1,500"); }, 5000));
        EXPECT_EQ(F.Panel8->text(), QStringLiteral("BANANA PRATA KG")); // the product being weighed
        pesou = true;
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    });
    digitar(QStringLiteral("7899999010038\r")); // BANANA, weighed on the scale
    EXPECT_TRUE(pesou);

    ui::StringGrid &g = *F.SG_PDV;
    struct Linha {
        const char *item, *codigo, *qtde, *unit, *total;
    } linhas[] = {
        {"1", "1", "1,000", "27,90", "27,90"},
        {"2", "2", "3,000", "8,49", "25,47"},
        {"3", "1003", "1,500", "6,98", "10,47"},
    };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g.cells(0, r), QString::fromLatin1(linhas[r].item));
        EXPECT_EQ(g.cells(1, r), QString::fromLatin1(linhas[r].codigo));
        EXPECT_EQ(g.cells(3, r), QString::fromLatin1(linhas[r].qtde));
        EXPECT_EQ(g.cells(4, r), QString::fromLatin1(linhas[r].unit));
        EXPECT_EQ(g.cells(5, r), QString::fromLatin1(linhas[r].total));
    }
    EXPECT_TRUE(g.cells(2, 3).isEmpty()); // the current row, empty
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("63,84"));

    // The grid's drawing: texts left in the description column, right in the money columns, navy on
    // light blue-grey.
    g.scrollToTop();
    pump();
    const auto desc = tinta(g, 0, 2);
    const auto total = tinta(g, 0, 5);
    const int largTotal = g.columnWidth(5);
    ASSERT_GE(desc.first, 0);
    ASSERT_GE(total.first, 0);
    EXPECT_LT(desc.first, 8);
    EXPECT_GT(total.first, largTotal / 3);
    EXPECT_GT(total.second, largTotal - 10);
    const QImage img = g.viewport()->grab().toImage();
    const QRect qtde = g.visualRect(g.model()->index(0, 3)); // left of its right-aligned text: background
    EXPECT_EQ(QColor(img.pixel(qtde.left() + 3, qtde.center().y())), QColor(0xdd, 0xe4, 0xee));

    // "0" hands the sale to the closing tab.
    QApplication::setActiveWindow(&F);
    F.EDCodBarra->setFocus();
    pump();
    digitar(QStringLiteral("0\r"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("63,84"));
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

TEST_F(CaixaWindow, PromotionChoiceOfTheClosingRepricesTheCheckoutLines)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();
    digitar(QStringLiteral("2*7899999000053\r")); // CAFÉ, on promotion at 16,90
    ui::StringGrid &g = *F.SG_PDV;
    ASSERT_EQ(g.cells(4, 0), QStringLiteral("16,90"));
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("33,80"));

    // "Respeitar Promoção" N: the list price comes back into the line, the totals follow.
    auto *promo = F.TabSheetFecha->findChild<QComboBox *>(QStringLiteral("CBResPromo"));
    ASSERT_NE(promo, nullptr);
    ASSERT_TRUE(promo->isVisible());
    promo->setFocus();
    pump();
    if (promo->currentText() != QLatin1String("N"))
        QTest::keyClick(promo, Qt::Key_Down);
    ASSERT_EQ(promo->currentText(), QStringLiteral("N"));
    QTest::keyClick(promo, Qt::Key_Return);
    pump();
    EXPECT_EQ(g.cells(4, 0), QStringLiteral("18,90"));
    EXPECT_EQ(g.cells(5, 0), QStringLiteral("37,80"));
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("37,80"));
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("37,80"));
}

// A description typed at the checkout opens the checkout search with that text and its list ready for the
// keys; the product picked there comes back to the barcode field and is sold. "A1" is no description: it
// is looked up as a code and not found.
TEST_F(CaixaWindow, ADescriptionOpensTheCheckoutSearch)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();

    digitar(QStringLiteral("A1\r"));
    EXPECT_TRUE(F.PUnidadeFranciona->isVisible());
    EXPECT_EQ(F.caixa->LabelRecusa->text(), QStringLiteral("Produto não encontrado!"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    QTest::mouseClick(F.caixa->Button13, Qt::LeftButton);
    pump();
    EXPECT_FALSE(F.PUnidadeFranciona->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), F.EDCodBarra);

    digitar(QStringLiteral("CARV\r"));
    app::PesqProdPDV &t = *F.pesqProdPDV;
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPesqProdPDV);
    EXPECT_FALSE(F.isTabShown(F.TSPDV));
    EXPECT_EQ(t.EDBuscaProdPDV->text(), QStringLiteral("CARV"));
    EXPECT_EQ(QApplication::focusWidget(), t.DBGrid4);
    // The search answers from its own thread. Waited for and asserted: Qt's try-compare macros return
    // silently from a failing gtest body.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.model->buscando() && t.model->rowCount() == 1; }, 10000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    ui::StringGrid &g = *F.SG_PDV;
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("39"));
    EXPECT_EQ(g.cells(5, 0), QStringLiteral("19,90"));
    EXPECT_EQ(sale::session().vContadorItens, 1);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// The scale's settings as the workstation keeps them in CONF.INI: a port named COM12 (mapped to a device)
// reaches the scale; a model that is not a number leaves the weight to be typed by hand, and the sale goes
// on.
TEST_F(CaixaWindow, ScaleSettingsFromTheWorkstationFile)
{
    balanca.configuracaoDaEstacao();
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    exec(QStringLiteral("update PRODUTO set CODIGOBARRA = '7899999010038' where CODIGO = 1003"));
    const QString base = QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n").arg(tdb.path());
    writeFile(confPath(), base + QStringLiteral("[Balanca]\r\nModelo=%1\r\nPorta=COM12\r\nBaudRate=\r\n"
                                                "iTimeOut=300\r\n[Portas]\r\nCOM12=%2\r\n")
                                     .arg(int(devices::ScaleModel::balFilizola))
                                     .arg(sim.slavePath()));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();

    sim.setAnswer("\x02"
                  "00800\x03");
    QString status;
    script->onDialog([&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        status = b->Kilos->text();
        EXPECT_EQ(b->EDPeso->text(), QStringLiteral("0,800"));
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    });
    digitar(QStringLiteral("7899999010038\r"));
    EXPECT_EQ(status, QStringLiteral("LENDO PESO..."));
    ui::StringGrid &g = *F.SG_PDV;
    EXPECT_EQ(g.cells(3, 0), QStringLiteral("0,800"));
    QApplication::setActiveWindow(&F); // the offscreen platform does not give it back after the dialog
    pump();
    ASSERT_EQ(QApplication::focusWidget(), F.EDCodBarra);

    writeFile(confPath(), base + QStringLiteral("[Balanca]\r\nModelo=filizola\r\nPorta=COM12\r\n"));
    script->onDialog([&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        status = b->Kilos->text();
        ASSERT_EQ(b->focusWidget(), b->EDPeso);
        QTest::keyClicks(b->EDPeso, QStringLiteral("1,200"));
        QTest::keyClick(b->EDPeso, Qt::Key_Return); // to "Confirmar"
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    });
    digitar(QStringLiteral("7899999010038\r"));
    EXPECT_EQ(status, QStringLiteral("SEM COMUNICAÇÃO COM A BALANÇA"));
    EXPECT_EQ(g.cells(3, 1), QStringLiteral("1,200"));
    EXPECT_EQ(g.cells(5, 1), QStringLiteral("8,38"));
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// Alt+B at the checkout: the code typed in the barcode field is weighed and sold with that weight; with the
// field empty the weight waits in the quantity field.
TEST_F(CaixaWindow, AltBWeighsTheCodeInTheBarcodeField)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();
    // Alt+B where the keyboard is: the application's focus widget, or, with no window active (a station
    // without a window manager), the widget the main window gives the keyboard to.
    const auto altB = [&] {
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : F.focusWidget();
        ASSERT_EQ(w, F.EDCodBarra);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &release);
        pump();
        QApplication::setActiveWindow(&F); // the offscreen platform does not give it back after the dialog
        pump();
    };
    sim.setAnswer("\x02"
                  "00750\x03");
    const auto confirmar = [&](QDialog &d) {
        auto *b = qobject_cast<app::TFRBalanca *>(&d);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return b->EDPeso->text() == QStringLiteral("0,750"); }, 5000));
        QTest::keyClick(b->focusWidget(), Qt::Key_Return);
    };
    digitar(QStringLiteral("1003"));
    script->onDialog(confirmar);
    altB();
    ui::StringGrid &g = *F.SG_PDV;
    EXPECT_EQ(g.cells(1, 0), QStringLiteral("1003"));
    EXPECT_EQ(g.cells(3, 0), QStringLiteral("0,750"));
    EXPECT_EQ(g.cells(5, 0), QStringLiteral("5,24"));
    EXPECT_TRUE(F.EDCodBarra->text().isEmpty());

    script->onDialog(confirmar);
    altB();
    EXPECT_EQ(F.caixa->EDQtde->text(), QStringLiteral("0,750"));
    EXPECT_TRUE(F.EDCodBarra->text().isEmpty());
    EXPECT_EQ(sale::session().linhas.size(), 1);

    digitar(QStringLiteral("1003"));
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    script->onDialog(confirmar);
    altB();
    EXPECT_EQ(sale::session().linhas.size(), 2);
    EXPECT_EQ(F.EDCodBarra->text(), QString()); // never an Alt+B typed into the field
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// F6 takes a line out of the sale itself: the grid, the totals and the lines handed to the closing all
// follow, with the items numbered 1..n again.
TEST_F(CaixaWindow, F6RemovesTheLineFromTheSaleAndTheGridFollows)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    exec(QStringLiteral("update PWSUPER set ExcluirNota = '77'"));
    app::TFormPrincipal &F = entrar();
    F.EDCodBarra->setFocus();
    pump();
    digitar(QStringLiteral("7899999000015\r"));   // ARROZ 27,90
    digitar(QStringLiteral("3*7899999000022\r")); // FEIJÃO 3 x 8,49
    digitar(QStringLiteral("2*7899999000053\r")); // CAFÉ 2 x 16,90 (promotion)
    ASSERT_EQ(sale::session().linhas.size(), 3);

    script->answerInput(QStringLiteral("77"));
    script->answerInput(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    pump();

    const auto &linhas = sale::session().linhas;
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1).codigo, QStringLiteral("5"));
    EXPECT_EQ(linhas.at(1).item, 2);
    ui::StringGrid &g = *F.SG_PDV;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cells(0, 1), QStringLiteral("2"));
    EXPECT_EQ(g.cells(1, 1), QStringLiteral("5"));
    EXPECT_EQ(g.cells(5, 1), QStringLiteral("33,80"));
    EXPECT_TRUE(g.cells(2, 2).isEmpty());
    EXPECT_EQ(F.LabelTotalGeral->text(), QStringLiteral("61,70"));
    EXPECT_EQ(sale::session().vContadorItens, 2);
    const auto entregues = app::linhasDaVenda(F, QStringLiteral("PDV"));
    ASSERT_EQ(entregues.size(), 2u);
    EXPECT_EQ(entregues[0].codigo, QStringLiteral("1"));
    EXPECT_EQ(entregues[1].valorTotal, text::Money::fromDouble(33.80));

    digitar(QStringLiteral("0\r"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    EXPECT_EQ(F.LabelGeralVlrTotal->text(), QStringLiteral("61,70"));
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

// A description typed at the checkout goes to the checkout search tab; the product chosen there comes back
// as its barcode and becomes a line. F3 opens the search empty, Esc comes back without a product.
TEST_F(CaixaWindow, ADescriptionIsSearchedOnTheCheckoutSearchTabAndTheChoiceBecomesALine)
{
    exec(QStringLiteral("update EMPRESA set ZUK_MODELO_VISUAL = 'PDV'"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'CAIXA_POR_FUNC'"));
    app::TFormPrincipal &F = entrar();
    app::PesqProdPDV &t = *F.pesqProdPDV;
    F.EDCodBarra->setFocus();
    pump();
    auto respondeu = [&] {
        return QTest::qWaitFor([&] { return !t.model->desatualizada() && !t.model->buscando(); }, 10000);
    };

    digitar(QStringLiteral("ARROZ\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPesqProdPDV);
    EXPECT_FALSE(F.isTabShown(F.TSPDV));
    EXPECT_EQ(t.EDBuscaProdPDV->text(), QStringLiteral("ARROZ"));
    EXPECT_EQ(QApplication::focusWidget(), t.DBGrid4);
    ASSERT_TRUE(respondeu());
    ASSERT_GE(t.model->rowCount(), 1);
    const sale::ProductRow escolhido = *t.model->produto(t.DBGrid4->currentIndex().row());
    EXPECT_TRUE(escolhido.descricao.startsWith(QLatin1String("ARROZ"))) << escolhido.descricao.toStdString();
    digitar(QStringLiteral("\r"));
    EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV);
    EXPECT_FALSE(F.isTabShown(F.TSPesqProdPDV));
    EXPECT_EQ(QApplication::focusWidget(), F.EDCodBarra);
    ui::StringGrid &g = *F.SG_PDV;
    EXPECT_EQ(g.cells(1, 0), QString::number(escolhido.codigo));
    EXPECT_EQ(g.cells(2, 0), escolhido.descricao);
    EXPECT_EQ(sale::session().linhas.size(), 1);

    // F3: the search empty, the last rows gone; typed, Down to the list, Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    pump();
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSPesqProdPDV);
    EXPECT_EQ(QApplication::focusWidget(), t.EDBuscaProdPDV);
    EXPECT_TRUE(t.EDBuscaProdPDV->text().isEmpty());
    EXPECT_EQ(t.model->rowCount(), 0);
    digitar(QStringLiteral("FEIJ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.model->rowCount() > 0 && !t.model->buscando(); }, 10000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), t.DBGrid4);
    const qint64 feijao = t.model->produto(t.DBGrid4->currentIndex().row())->codigo;
    digitar(QStringLiteral("\r"));
    ASSERT_EQ(sale::session().linhas.size(), 2);
    EXPECT_EQ(g.cells(1, 1), QString::number(feijao));

    // Esc in the field or in the list: back to the barcode field, nothing taken.
    for (bool naLista : {false, true}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        pump();
        digitar(QStringLiteral("CAF"));
        if (naLista)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
        EXPECT_EQ(F.PageControl->currentWidget(), F.TSPDV) << naLista;
        EXPECT_EQ(QApplication::focusWidget(), F.EDCodBarra) << naLista;
        EXPECT_EQ(sale::session().linhas.size(), 2) << naLista;
    }
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

} // namespace
