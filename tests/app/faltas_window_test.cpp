// The missing-items register window driven with real key events over a private database: search and
// marks, the entry (code 99999, a product on an open purchase, a product registered already), delete
// with its question and never during an entry, the information panel, the marked list and its deletes,
// the quotation sheet behind the printer set-up, and Ctrl+F opening it.
#include "AppFixture.h"
#include "app/KeyCommands.h"
#include "app/TFRFaltas.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/PrinterSetupDialog.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace
{

class FaltasWindow : public AppFixture
{
protected:
    std::unique_ptr<app::TFRFaltas> w;

    void SetUp() override
    {
        AppFixture::SetUp();
        exec(QStringLiteral("delete from FALTAS"));
        exec(QStringLiteral("delete from COMPRAS2"));
        exec(QStringLiteral("delete from COMPRAS1"));
        exec(QStringLiteral("update or insert into FORNEC (CODIGO, NOME) values (77, 'DISTRIBUIDORA DE PARAFUSOS E "
                            "FERRAGENS DO NORTE') matching (CODIGO)"));
        exec(QStringLiteral("update or insert into PRODUTO (CODIGO, DESCRICAO, REF, NFABRICA, FABRICANTE, CODFOR, "
                            "EST1, ESTMEDIO, DATAULTIMACOMPRA, DATAULTIMAVENDA, CODIGOBARRA) values (9001, 'PARAFUSO "
                            "SEXTAVADO 3/8', 'CAIXA', 'PX-38', 'FERRAGENS BRASILEIRAS', 77, 12, 4.5, '2026-01-05', "
                            "'2026-02-20', '7891234567895') matching (CODIGO)"));
        exec(QStringLiteral("update or insert into PRODUTO (CODIGO, DESCRICAO, REF) values (9002, 'ARRUELA LISA', "
                            "'UN') matching (CODIGO)"));
        exec(QStringLiteral("insert into COMPRAS1 (NLANC, DATAFECHAMENTO) values (301, null)"));
        exec(QStringLiteral("insert into COMPRAS2 (NLANC, CodP) values (301, 9001)"));
        exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (1, 9002, "
                            "'ARRUELA LISA', 10, '<')"));
        exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (2, 9002, "
                            "'ARRUELA LISA', 5, null)"));
        exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (3, 99999, "
                            "'BROCA VIDIA 6MM', 2, null)"));
        exec(QStringLiteral("set generator FALTAS_NREG_GEN to 3"));
        script = std::make_unique<ui::DialogScript>();
    }
    void exec(const QString &sql) { tdb.db().execCommitted(sql); }

    app::TFRFaltas &abrir()
    {
        connect();
        w = std::make_unique<app::TFRFaltas>(tdb.db());
        w->show();
        QApplication::setActiveWindow(w.get());
        return *w;
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(alvo, &press);
        QWidget *agora = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
        QKeyEvent release(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(agora, &release);
    }
    void digitar(const QString &t)
    {
        for (QChar c : t) {
            QWidget *alvo = QApplication::focusWidget();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &release);
        }
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto &b : boxes())
            t << b.spec.text;
        return t;
    }
    // The code typed in the product search, Enter, and Enter on the result row (answering the open-purchase
    // message when `aviso`): the quantity of the registered row gets the keyboard with its text selected.
    void escolherComEnter(app::TFRFaltas &F, const QString &codigo, bool aviso)
    {
        ASSERT_EQ(QApplication::focusWidget(), F.Edit10);
        digitar(codigo);
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), F.DBGrid4);
        if (aviso)
            script->answer(ui::mrOk);
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
        EXPECT_EQ(F.DBQtdeSugestao->selectedText(), F.DBQtdeSugestao->text());
    }
    QString marca(int nreg)
    {
        return text(QStringLiteral("select coalesce(MARQ, '') from FALTAS where NREG = :N"), {{"N", nreg}});
    }
};

TEST_F(FaltasWindow, SearchMarksAndDeleteWithItsQuestion)
{
    app::TFRFaltas &F = abrir();
    // Opening clears the stored marks and lists every row by name.
    EXPECT_EQ(marca(1), QString());
    ASSERT_EQ(F.linhas().size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), F.MaskEdit1);

    digitar(QStringLiteral("arr"));
    EXPECT_EQ(F.MaskEdit1->text(), QStringLiteral("ARR"));
    tecla(Qt::Key_Return); // to "Buscar"
    EXPECT_EQ(QApplication::focusWidget(), F.BTBuscar);
    tecla(Qt::Key_Return);
    ASSERT_EQ(F.linhas().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), F.DBGrid1);

    // Right arrow and Enter mark and move on; the mark is stored at once, the marked list holds the product once.
    tecla(Qt::Key_Right);
    tecla(Qt::Key_Return);
    EXPECT_EQ(marca(1), QStringLiteral("<"));
    EXPECT_EQ(marca(2), QStringLiteral("<"));
    ASSERT_EQ(F.regras().marcados().size(), 1u);
    EXPECT_EQ(F.DBGrid1->item(0, 4)->text(), QStringLiteral("<"));
    // Marking again clears it.
    F.DBGrid1->setCurrentCell(0, 0);
    tecla(Qt::Key_Return);
    EXPECT_EQ(marca(1), QString());

    // F2 asks; No keeps the row, Yes deletes the current one.
    F.DBGrid1->setCurrentCell(1, 0);
    script->answer(ui::mrNo);
    tecla(Qt::Key_F2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), 3);
    EXPECT_EQ(textos().last(), QStringLiteral("Confirma Exclusão ?"));
    script->answer(ui::mrYes);
    tecla(Qt::Key_F2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS where NREG = 2")), 0);
    EXPECT_EQ(F.linhas().size(), 1u);

    // The quotation sheet of the marked list, through the preview route.
    F.DBGrid1->setCurrentCell(0, 0);
    tecla(Qt::Key_Return); // marks ARRUELA LISA again
    QString folha;
    F.fecharRelatorio = [&](print::MatrixReport &r) { folha = r.toText(); };
    script->answerDialog(QDialog::Accepted); // the printer set-up
    tecla(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(folha.contains(QStringLiteral("FALTAS PARA COTACAO DE PRECOS"))) << folha.toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("09002"))) << folha.toStdString();
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(FaltasWindow, EntryOfUnregisteredAndRegisteredProducts)
{
    app::TFRFaltas &F = abrir();
    F.BTRetornar->click();
    EXPECT_TRUE(F.Panel2->isEnabled());
    EXPECT_FALSE(F.Panel1->isEnabled());

    // Code 99999: the typed texts, cut, no product read.
    F.BTIncluir->click();
    EXPECT_TRUE(F.emEntrada());
    EXPECT_EQ(QApplication::focusWidget(), F.Edit10);
    digitar(QStringLiteral("99999"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.Edit1);
    digitar(QStringLiteral("LIXA D'AGUA GRAO 220 PARA ACABAMENTO FINO DE PINTURA"));
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("LX-220"));
    tecla(Qt::Key_Tab);
    digitar(QStringLiteral("ABRASIVOS NACIONAIS"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    // F2 during an entry deletes nothing and asks nothing.
    tecla(Qt::Key_F2);
    EXPECT_TRUE(textos().isEmpty());
    // OK without a quantity is refused.
    script->answer(ui::mrOk);
    F.BTOK->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Valor não foi informado! VERIFIQUE"));
    digitar(QStringLiteral("12"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.BTOK);
    script->answer(ui::mrYes); // "Fazer outro lançamento?"
    tecla(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("select NOMEPRODUTO || '|' || CODFABRICA || '|' || MARCA || '|' || "
                                  "cast(QTDESUGESTIVA as integer) from FALTAS where NREG = 4")),
              QStringLiteral("LIXA D'AGUA GRAO 220 PARA ACABAMENTO FIN|LX-220|ABRASIVOS NACIO|12"));
    EXPECT_EQ(scalar(QStringLiteral("select CODPROD from FALTAS where NREG = 4")), 99999);

    // Another entry at once: a product on an open purchase is warned about and still registered.
    ASSERT_TRUE(F.emEntrada());
    ASSERT_EQ(QApplication::focusWidget(), F.Edit10);
    digitar(QStringLiteral("9001"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.DBGrid4);
    script->answer(ui::mrOk);
    tecla(Qt::Key_Return);
    EXPECT_EQ(textos().last(), QStringLiteral("Produto já foi pedido n. lançamento:[ 301 ].VERIFIQUE!"));
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    digitar(QStringLiteral("3"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrYes);
    tecla(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("select NOMEPRODUTO || '|' || REF || '|' || NOMEFOR from FALTAS where CODPROD = "
                                  "9001")),
              QStringLiteral("PARAFUSO SEXTAVADO 3/8|CAI|DISTRIBUIDORA DE PARAFUSOS E FERRAGENS D"));

    // A product registered already: its row is changed, no second one is added.
    digitar(QStringLiteral("broca"));
    script->answer(ui::mrOk);
    tecla(Qt::Key_Return);
    EXPECT_EQ(textos().last(), QStringLiteral("Produto Inexistente"));
    F.Edit10->clear();
    digitar(QStringLiteral("ARRUELA"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Right);
    EXPECT_TRUE(F.lblLBProdLancado->isVisibleTo(&F));
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    EXPECT_EQ(F.DBQtdeSugestao->selectedText(), QStringLiteral("10")); // typing replaces the quantity shown
    digitar(QStringLiteral("7"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrNo);
    tecla(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS where CODPROD = 9002")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select cast(QTDESUGESTIVA as integer) from FALTAS where NREG = 1")), 7);
    // No: back to the search panel.
    EXPECT_FALSE(F.emEntrada());
    EXPECT_EQ(QApplication::focusWidget(), F.MaskEdit1);
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(FaltasWindow, TheQuantityOfARegisteredProductIsSelectedHoweverTheFocusArrives)
{
    // PARAFUSO is registered with 24 and on an open purchase; ARRUELA is registered with 10 and 5.
    exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA) values (4, 9001, "
                        "'PARAFUSO SEXTAVADO 3/8', 24)"));
    exec(QStringLiteral("set generator FALTAS_NREG_GEN to 4"));
    app::TFRFaltas &F = abrir();
    F.BTRetornar->click();
    F.BTIncluir->click();

    // Enter on the result row, after the open-purchase message: typing replaces the 24.
    escolherComEnter(F, QStringLiteral("9001"), true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textos().last(), QStringLiteral("Produto já foi pedido n. lançamento:[ 301 ].VERIFIQUE!"));
    digitar(QStringLiteral("30"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.BTOK);
    script->answer(ui::mrYes); // "Fazer outro lançamento?"
    tecla(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("select cast(QTDESUGESTIVA as integer) from FALTAS where NREG = 4")), 30);

    // Another entry at once, Enter on the result row: typing replaces the 10.
    escolherComEnter(F, QStringLiteral("9002"), false);
    ASSERT_FALSE(HasFatalFailure());
    digitar(QStringLiteral("5"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrNo);
    tecla(Qt::Key_Return);
    EXPECT_EQ(scalar(QStringLiteral("select cast(QTDESUGESTIVA as integer) from FALTAS where NREG = 1")), 5);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), 4);
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

// A text the database cannot hold, typed for a product not registered (an emoji comes as one key event
// carrying it): refused with the field named, the cursor back in it, nothing written.
TEST_F(FaltasWindow, ATextTheDatabaseCannotHoldIsRefusedInItsField)
{
    app::TFRFaltas &F = abrir();
    F.BTRetornar->click();
    F.BTIncluir->click();
    digitar(QStringLiteral("99999"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.Edit1);
    digitar(QStringLiteral("LIXA "));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(F.Edit1, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(F.Edit1, &release);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    digitar(QStringLiteral("12"));
    const int64_t antes = scalar(QStringLiteral("select count(*) from FALTAS"));
    script->answer(ui::mrOk);
    F.BTOK->click();
    ASSERT_FALSE(textos().isEmpty());
    EXPECT_TRUE(textos().last().startsWith(QStringLiteral("O campo \"Descrição\" tem um caractere que o banco de dados "
                                                          "não aceita")))
        << textos().last().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), F.Edit1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), antes);
    tecla(Qt::Key_Backspace);
    script->answer(ui::mrNo); // "Fazer outro lançamento?"
    F.BTOK->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), antes + 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS where NOMEPRODUTO = 'LIXA'")), 1);
}

TEST_F(FaltasWindow, InformationPanelShowsTheRowAndTheSearchedProductWithStocksSwappedForTheCheckout)
{
    for (const char *usarPdv : {"NAO", "SIM"}) {
        SCOPED_TRACE(usarPdv);
        exec(QStringLiteral("update EMPRESA set UsarPDV = '%1'").arg(QLatin1String(usarPdv)));
        const bool troca = QLatin1String(usarPdv) == QLatin1String("SIM");
        w.reset();
        app::TFRFaltas &F = abrir();
        F.BTRetornar->click();
        F.BTIncluir->click();
        digitar(QStringLiteral("9001"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), F.DBGrid4);
        // The product of the search list: stock, dates, barcode, supplier code.
        EXPECT_EQ(F.LBEstoque->text(), troca ? QStringLiteral("4,5") : QStringLiteral("12"));
        EXPECT_EQ(F.LBEstoqueMedio->text(), troca ? QStringLiteral("12") : QStringLiteral("4,5"));
        EXPECT_EQ(F.LBUltimaCompra->text(), QStringLiteral("05/01/2026"));
        EXPECT_EQ(F.LBUltimaVenda->text(), QStringLiteral("20/02/2026"));
        EXPECT_EQ(F.LBCodBarras->text(), QStringLiteral("7891234567895"));
        EXPECT_EQ(F.LBCodFornecedor->text(), QStringLiteral("77"));
        EXPECT_EQ(F.LBInfoCodFabrica->text(), QString()); // the new row holds nothing yet
        // Chosen: the row's maker and supplier join them.
        script->answer(ui::mrOk); // open purchase
        tecla(Qt::Key_Return);
        EXPECT_EQ(F.LBInfoCodFabrica->text(), QStringLiteral("PX-38"));
        EXPECT_EQ(F.LBInfoFabricante->text(), QStringLiteral("FERRAGENS BRASI"));
        EXPECT_EQ(F.LBNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA DE PARAFUSOS E FERRAGENS D"));
        // An unregistered product has no stock to show.
        F.BTCancelar->click();
        F.BTRetornar->click();
        F.BTIncluir->click();
        digitar(QStringLiteral("99999"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(F.LBEstoque->text(), QString());
        EXPECT_EQ(F.LBCodBarras->text(), QString());
        F.BTCancelar->click();
        EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(FaltasWindow, MarkedListIsShownTrimmedAndItsRowsDeletedOnlyWithAYes)
{
    exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA, MARQ) values (4, 9001, "
                        "'PARAFUSO SEXTAVADO 3/8', 1, null)"));
    app::TFRFaltas &F = abrir();
    ASSERT_EQ(F.linhas().size(), 4u); // ARRUELA 1, ARRUELA 2, BROCA 3, PARAFUSO 4
    // The list is empty: its delete says so.
    script->answer(ui::mrOk);
    F.btnExcluir->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Não há registros para excluir."));

    // The two ARRUELA rows share their name: which comes first is the database's choice.
    const int arruelaMarcada = F.linhas()[0].nreg;
    const int arruelaOutra = F.linhas()[1].nreg;
    F.DBGrid1->setFocus();
    F.DBGrid1->setCurrentCell(0, 0);
    tecla(Qt::Key_Return); // ARRUELA
    tecla(Qt::Key_Down);   // skips row 2
    tecla(Qt::Key_Return); // BROCA
    tecla(Qt::Key_Return); // PARAFUSO
    ASSERT_EQ(F.grdDados->rowCount(), 3);
    EXPECT_EQ(F.grdDados->item(0, 1)->text(), QStringLiteral("ARRUELA LISA"));
    EXPECT_EQ(F.grdDados->item(2, 0)->text(), QStringLiteral("9001"));

    // Delete on the list takes the product off the sheet only.
    F.grdDados->setFocus();
    F.grdDados->setCurrentCell(1, 0);
    tecla(Qt::Key_Delete);
    ASSERT_EQ(F.grdDados->rowCount(), 2);
    EXPECT_EQ(F.regras().marcados()[1].codigo, 9001);
    EXPECT_EQ(marca(3), QStringLiteral("<"));

    // The printer set-up cancelled: nothing printed.
    bool impresso = false;
    F.fecharRelatorio = [&](print::MatrixReport &) { impresso = true; };
    script->answerDialog(QDialog::Rejected);
    script->answer(ui::mrOk);
    F.BTImprimir->click();
    EXPECT_FALSE(impresso);
    EXPECT_EQ(textos().last(), QStringLiteral("Impressão Cancelado"));
    // Confirmed: the copies chosen there go to the printer.
    int copias = 0;
    F.fecharRelatorio = [&](print::MatrixReport &r) { copias = r.NumerodeCopias; };
    script->onDialog([](QDialog &d) {
        auto *s = dynamic_cast<print::PrinterSetupDialog *>(&d);
        ASSERT_NE(s, nullptr);
        s->copias()->setValue(2);
        d.accept();
    });
    F.BTImprimir->click();
    EXPECT_EQ(copias, 2);

    // "Excluir selecionado": No deletes nothing; Yes the marked rows of the list.
    script->answer(ui::mrNo);
    F.Button3->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS")), 4);
    // Another terminal clears one mark meanwhile: that row stays.
    exec(QStringLiteral("update FALTAS set MARQ = null where NREG = 4"));
    script->answer(ui::mrYes);
    F.Button3->click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS where NREG in (3, %1)").arg(arruelaMarcada)), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from FALTAS where NREG in (4, %1)").arg(arruelaOutra)), 2);
    EXPECT_EQ(F.linhas().size(), 2u);
    ASSERT_EQ(F.grdDados->rowCount(), 1); // the vanished rows left the sheet; PARAFUSO stays on it
    EXPECT_EQ(F.grdDados->item(0, 0)->text(), QStringLiteral("9001"));
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(FaltasWindow, ChangingARowTakesItsProductsTextsOrAsksForAnotherProductWhenItIsGone)
{
    exec(QStringLiteral("update PRODUTO set NFABRICA = 'AR-8', FABRICANTE = 'METALURGICA PAULISTA' where CODIGO = "
                        "9002"));
    exec(QStringLiteral("delete from PRODUTO where CODIGO = 4242"));
    exec(QStringLiteral("insert into FALTAS (NREG, CODPROD, NOMEPRODUTO, QTDESUGESTIVA) values (5, 4242, 'CADEADO "
                        "ANTIGO', 1)"));
    app::TFRFaltas &F = abrir();
    F.BTRetornar->click();
    auto linhaDe = [&](int nreg) {
        for (int i = 0; i < int(F.linhas().size()); ++i)
            if (F.linhas()[size_t(i)].nreg == nreg)
                return i;
        return -1;
    };
    // ARRUELA: its maker's code, maker and unit come from the product now.
    F.DBGrid1->setCurrentCell(linhaDe(2), 0);
    F.BTAlterar->click();
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    digitar(QStringLiteral("6"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrNo);
    tecla(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("select CODFABRICA || '|' || MARCA || '|' || REF || '|' || cast(QTDESUGESTIVA as "
                                  "integer) from FALTAS where NREG = 2")),
              QStringLiteral("AR-8|METALURGICA PAU|UN|6"));

    // A row whose product is gone: told, and the product is chosen again for that same row.
    F.BTRetornar->click();
    F.DBGrid1->setCurrentCell(linhaDe(5), 0);
    script->answer(ui::mrOk);
    F.BTAlterar->click();
    EXPECT_EQ(textos().last(), QStringLiteral("Código Inexistente"));
    ASSERT_EQ(QApplication::focusWidget(), F.Edit10);
    digitar(QStringLiteral("9001"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrOk); // open purchase
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), F.DBQtdeSugestao);
    digitar(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    script->answer(ui::mrNo);
    tecla(Qt::Key_Return);
    EXPECT_EQ(text(QStringLiteral("select CODPROD || '|' || NOMEPRODUTO from FALTAS where NREG = 5")),
              QStringLiteral("9001|PARAFUSO SEXTAVADO 3/8"));
    EXPECT_FALSE(script->hasUnexpected()) << textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(FaltasWindow, CtrlFOpensTheRegisterFromTheMainWindow)
{
    app::TFormPrincipal &P = start();
    P.show();
    QApplication::setActiveWindow(&P);
    P.EditSenhaEntrada->setText(QStringLiteral("1234"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(P.EditSenhaEntrada, &enter);
    script = std::make_unique<ui::DialogScript>();
    bool aberta = false;
    script->onDialog([&](QDialog &d) {
        auto *f = dynamic_cast<app::TFRFaltas *>(&d);
        aberta = f != nullptr;
        if (f) {
            EXPECT_EQ(f->linhas().size(), 3u);
        }
        d.reject();
    });
    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &P;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &P, &release);
    EXPECT_TRUE(aberta);
}

} // namespace
