// Order tickets driven by keys: F9 opens the ticket tab or the order pad by the company's ordering system,
// a ticket chosen with the keyboard is imported into the grid in use, and the pad's choices become lines.
#include "app/FechamentoBinding.h"
#include "app/TFrComanda.h"
#include "app/TSComandaTab.h"
#include "closing/TFormFormasPagto.h"
#include "sale/ItemGridFixture.h"
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

class ComandaWindowTest : public ItemGridFixture
{
protected:
    app::TSComandaTab *tab = nullptr;

    void SetUp() override
    {
        ItemGridFixture::SetUp();
        tdb->runScriptText(QStringLiteral(
            "delete from COMANDA;\n"
            // ticket 30: two lines to import (priced by the product, not the ticket), one without a product,
            // one without a description, one already closed
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, OBS_OPCIONAL, QTDE, VALOR, "
            "TOTAL, STATUS) values (30, 'MESA 3', 'RUA DAS FLORES, 10', 100, 'PRECO SIMPLES', 'SEM GELO', 2, 9, 18, "
            "'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (30, 'MESA 3', 'RUA DAS FLORES, 10', 8888, 'NAO CADASTRADO', 1, 3, 3, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (30, 'MESA 3', 'RUA DAS FLORES, 10', 102, '', 1, 8, 8, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (30, 'MESA 3', 'RUA DAS FLORES, 10', 102, 'PROMOCAO SEM INICIO', 1.5, 8, 12, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (30, 'MESA 3', 'RUA DAS FLORES, 10', 100, 'PRECO SIMPLES', 5, 10, 50, 'FECHADO');\n"
            // ticket 20: listed first; ticket 41: nothing that can be imported
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (20, 'BALCAO', NULL, 100, 'PRECO SIMPLES', 1, 10, 10, 'ABERTO');\n"
            "insert into COMANDA (COMANDA, NOME_CLIENTE, ENDERECO, CODPROD, DESCRICAO, QTDE, VALOR, TOTAL, STATUS) "
            "values (41, 'VIAGEM', NULL, 100, '  ', 1, 10, 10, 'ABERTO');\n"));
    }

    void abrirCom(const char *tipo, const QString &modelo = QStringLiteral("PEDIDO"))
    {
        exec(QStringLiteral("update EMPRESA set TIPO_COMANDA = :T"), {{"T", QString::fromLatin1(tipo)}});
        abrir(QStringLiteral("ITENS"));
        data::reopenTBEmpresa();
        data::ctx().vHabilComanda = QStringLiteral("SIM");
        data::ctx().vModeloZuk = modelo;
        if (modelo == QLatin1String("PDV")) {
            F->Posicionar_Tela_Principal();
            F->EDCodBarra->setFocus();
            pump();
        }
        tab = F->Comanda;
        ASSERT_NE(tab, nullptr);
    }

    // A key pressed and released where the focus is.
    static void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyPress(w, Qt::Key(key), mods);
        if (QApplication::focusWidget())
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key), mods);
        pump();
    }
    static void digitarAqui(const QString &t)
    {
        QTest::keyClicks(QApplication::focusWidget(), t);
        pump();
    }
    QString pdv(int c, int r) const { return F->SG_PDV->cells(c, r); }
};

TEST_F(ComandaWindowTest, F9ListsTheOpenTicketsAndEnterImportsTheChosenOneIntoTheItemGrid)
{
    abrirCom("SISTEMA WINDOWS");
    tecla(Qt::Key_F9);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSComanda);
    EXPECT_FALSE(F->isTabShown(F->TabSheetItens));
    ASSERT_EQ(QApplication::focusWidget(), tab->EdComanda);
    EXPECT_TRUE(tab->EdComanda->text().isEmpty());
    ASSERT_EQ(tab->DBGrid1->rowCount(), 3); // 20, 30, 41: the closed line alone makes no ticket
    EXPECT_EQ(tab->DBGrid1->item(1, 2)->text(), QStringLiteral("41,00")); // as ordered: every open line

    // Down into the list, down to ticket 30: its lines and address follow the selection.
    tecla(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), tab->DBGrid1);
    tecla(Qt::Key_Down);
    ASSERT_EQ(tab->selecionado(), 30);
    EXPECT_EQ(tab->EdComanda->text(), QStringLiteral("30"));
    EXPECT_EQ(tab->DBMemo1->toPlainText(), QStringLiteral("RUA DAS FLORES, 10"));
    ASSERT_EQ(tab->DBGrid7->rowCount(), 4);
    EXPECT_EQ(tab->DBGrid7->item(0, 1)->text(), QStringLiteral("SEM GELO"));

    script->answer(ui::mrOk);
    tecla(Qt::Key_Return);
    // Priced at the product's PVENDA (10,00 and 8,00), not at the ticket's; skipped lines told.
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("2,000"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("10,00"));
    EXPECT_EQ(cell(5, 0), QStringLiteral("20,00"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("102"));
    EXPECT_EQ(cell(5, 1), QStringLiteral("12,00"));
    EXPECT_TRUE(cell(0, 2).isEmpty()); // the line the cursor waits on
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("32,00"));
    EXPECT_EQ(F->LabelGeralVlrTotal->text(), QStringLiteral("32,00"));
    EXPECT_EQ(F->LabelNItens->text(), QStringLiteral("2"));
    EXPECT_EQ(sale::session().vComandaAtual, QStringLiteral("30"));
    ASSERT_EQ(textos().size(), 1u);
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("8888 - NAO CADASTRADO")));
    EXPECT_TRUE(textos()[0].contains(QStringLiteral("102: sem descrição")));
    EXPECT_FALSE(F->isTabShown(F->TSComanda));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(ComandaWindowTest, TypedTicketWithoutImportableLinesSaysSoAndKeepsTheSale)
{
    abrirCom("SISTEMA WINDOWS");
    // A sale already on screen: importing over it asks, and No keeps it.
    linha(QStringLiteral("100"));
    ASSERT_EQ(cell(0, 0), QStringLiteral("100"));
    const QString linhaAntes = cell(5, 0);
    tecla(Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), tab->EdComanda);

    struct Caso {
        const char *digitado;
        ui::ModalResult resposta;
        const char *mensagem; // start of the box shown
    };
    const Caso casos[] = {
        {"41", ui::mrYes, "Comanda sem itens!"},       // only a line without a description
        {"777", ui::mrYes, "Comanda sem itens!"},      // no such ticket
        {"3O", ui::mrOk, "\"3O\" não é um número"},    // a letter for a digit
        {"30", ui::mrNo, "A venda na tela tem itens"}, // the question, answered No
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        script->answer(c.resposta);
        script->answer(ui::mrOk);
        tab->EdComanda->clear();
        tab->EdComanda->setFocus();
        digitarAqui(QString::fromLatin1(c.digitado));
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), tab->BTSelecionarComanda);
        tecla(Qt::Key_Return);
        ASSERT_FALSE(textos().empty());
        EXPECT_TRUE(textos().back().startsWith(QString::fromUtf8(c.mensagem))) << textos().back().toStdString();
        EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
        EXPECT_EQ(cell(5, 0), linhaAntes);
        EXPECT_TRUE(sale::session().vComandaAtual.isEmpty());
        EXPECT_EQ(F->PageControl->currentWidget(), F->TSComanda);
        EXPECT_EQ(QApplication::focusWidget(), tab->EdComanda);
    }

    // "Retornar" goes back to the items with Caps Lock off; the sale is as it was.
    capsLock.clear();
    tab->Button5->setFocus();
    tecla(Qt::Key_Space);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_FALSE(F->isTabShown(F->TSComanda));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(capsLock, std::vector<bool>{false});
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
}

TEST_F(ComandaWindowTest, TicketImportedIntoTheCheckoutLeavesItsEntryRowAndTheCustomer)
{
    abrirCom("SISTEMA WINDOWS", QStringLiteral("PDV"));
    sale::session().vContadorItens = 1;
    script->answer(ui::mrOk); // the lines left out
    tecla(Qt::Key_F9);
    ASSERT_EQ(F->PageControl->currentWidget(), F->TSComanda);
    EXPECT_FALSE(F->isTabShown(F->TSPDV));
    digitarAqui(QStringLiteral("30"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_EQ(pdv(0, 0), QStringLiteral("1"));
    EXPECT_EQ(pdv(1, 0), QStringLiteral("100"));
    EXPECT_EQ(pdv(2, 0), QStringLiteral("PRECO SIMPLES"));
    EXPECT_EQ(pdv(4, 0), QStringLiteral("10,00"));
    EXPECT_EQ(pdv(0, 1), QStringLiteral("2"));
    EXPECT_EQ(pdv(5, 1), QStringLiteral("12,00"));
    // The next reading goes on an empty row, never over the ticket's last line.
    ASSERT_EQ(F->SG_PDV->rowCount(), 3);
    EXPECT_TRUE(pdv(2, 2).isEmpty());
    EXPECT_EQ(F->EditCliNome->text(), QStringLiteral("MESA 3"));
    EXPECT_EQ(F->EDCodCliente->text(), QStringLiteral("1"));
    EXPECT_EQ(sale::session().vComandaAtual, QStringLiteral("30"));
    EXPECT_EQ(F->PageControl->currentWidget(), F->TSPDV);
    EXPECT_EQ(QApplication::focusWidget(), F->EDCodBarra);
}

TEST_F(ComandaWindowTest, WithTheAndroidAppSelectOnlyGoesBackAndNothingOpensBeforeALogin)
{
    abrirCom("APP ANDROIDE");
    // Nobody logged in: F9 opens nothing.
    sale::session().vAguardandoLogin = QStringLiteral("S");
    tecla(Qt::Key_F9);
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_FALSE(F->isTabShown(F->TSComanda));
    sale::session().vAguardandoLogin = QStringLiteral("N");

    tecla(Qt::Key_F9);
    ASSERT_EQ(F->PageControl->currentWidget(), F->TSComanda);
    EXPECT_EQ(tab->DBGrid1->rowCount(), 3);
    digitarAqui(QStringLiteral("30"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    EXPECT_TRUE(cell(0, 0).isEmpty());
    EXPECT_TRUE(sale::session().vComandaAtual.isEmpty());
    EXPECT_EQ(F->PageControl->currentWidget(), F->TabSheetItens);
    EXPECT_TRUE(textos().empty());
}

// --- the order pad

class ComandaPadTest : public ComandaWindowTest
{
protected:
    void SetUp() override
    {
        ComandaWindowTest::SetUp();
        tdb->runScriptText(QStringLiteral(
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (13, 'ACAI 400ML', 14.5) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (22, 'BANANA', 0) matching (CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (42, 'TACA FRAPUCCINO', 1234.5) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (53, 'MILK SHAKE 500ML', 16) matching "
            "(CODIGO);\n"
            "update or insert into PRODUTO (CODIGO, DESCRICAO, PVENDA) values (75, 'COBERTURA MENTA', 2) matching "
            "(CODIGO);\n"));
    }
    // Space on a box or a radio button, as the operator ticks it.
    static void ticar(QWidget *w)
    {
        w->setFocus();
        pump();
        tecla(Qt::Key_Space);
    }
};

TEST_F(ComandaPadTest, F9OpensThePadWhoseChoicesBecomeTheItemLinesAndTheTicketHeader)
{
    abrirCom("SORVETERIA");
    exec(QStringLiteral("delete from PRODUTO where CODIGO = 75")); // a topping the shop never registered
    bool visto = false;
    script->onDialog([&](QDialog &d) {
        auto *pad = qobject_cast<app::TFrComanda *>(&d);
        ASSERT_NE(pad, nullptr);
        visto = true;
        QApplication::setActiveWindow(pad);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), pad->Edit1);
        EXPECT_EQ(pad->MaskEdit1->text(), QStringLiteral("10/03/2026"));
        digitarAqui(QStringLiteral("joana"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), pad->Edit2);
        // "ENTREGAR": the field takes an address.
        ticar(pad->RadioButton2);
        EXPECT_EQ(pad->Label1->text(), QStringLiteral("Endereço:"));
        ASSERT_EQ(QApplication::focusWidget(), pad->Edit2);
        digitarAqui(QStringLiteral("rua b, 5"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), pad->Edit3);
        digitarAqui(QStringLiteral("9999-0000"));
        pad->Edit4->setFocus();
        digitarAqui(QStringLiteral("sem acucar"));

        ticar(pad->RBTamanho[2]); // 400ML
        ticar(pad->COMPLE[1]);    // BANANA
        ticar(pad->Taca300);
        ticar(pad->CBTacas[1]); // FRAPUCCINO
        ticar(pad->CBMILK[2]);  // 500ML: the flavour box takes the focus
        ASSERT_TRUE(pad->CBSabores[2]->hasFocus());
        digitarAqui(QStringLiteral("morango"));
        ticar(pad->CBCOBERTURA[4]); // MENTA
        pad->Button1->setFocus();
        tecla(Qt::Key_Return);
    });
    script->answer(ui::mrOk);                             // the code without a product
    sale::session().vComandaAtual = QStringLiteral("12"); // a ticket number left from before
    tecla(Qt::Key_F9);
    ASSERT_TRUE(visto);
    EXPECT_EQ(sale::session().vComandaAtual, QString()); // the pad's lines close no ticket
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const QStringList esperado[] = {
        {"13", "ACAI 400ML", "1,000", "14,50", "14,50"},
        {"22", "BANANA", "1,000", "0,00", "0,00"},
        {"42", "TACA FRAPUCCINO 300ml", "1,000", "1234,50", "1234,50"},
        {"53", "MILK SHAKE 500ML MORANGO", "1,000", "16,00", "16,00"},
        {"75", "", "1,000", "0,00", "0,00"},
    };
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const QStringList &e = esperado[r];
        EXPECT_EQ(cell(0, r), e[0]);
        EXPECT_EQ(cell(1, r), e[1]);
        EXPECT_EQ(cell(2, r), e[2]);
        EXPECT_EQ(cell(3, r), e[3]);
        EXPECT_EQ(cell(5, r), e[4]);
    }
    EXPECT_TRUE(cell(0, 5).isEmpty());
    EXPECT_EQ(F->LabelTotalGeral->text(), QStringLiteral("1265,00"));
    EXPECT_EQ(F->EditCliNome->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(F->EditObs1->text(), QStringLiteral("SEM ACUCAR"));
    EXPECT_EQ(F->EditObs2->text(), QStringLiteral("JOANA, F:9999-0000"));
    const auto &s = sale::session();
    EXPECT_EQ(s.vComandaNome, QStringLiteral("JOANA"));
    EXPECT_EQ(s.vComandaMesaEndereco, QStringLiteral("RUA B, 5"));
    EXPECT_EQ(s.vComandaTelefone, QStringLiteral("9999-0000"));
    EXPECT_EQ(s.vComandaTipo, QStringLiteral("E"));
    EXPECT_EQ(s.vComandaObs, QStringLiteral("SEM ACUCAR"));
    EXPECT_EQ(F->focusWidget(), grid);
    // The code without a product is told (after the pad's own record).
    ASSERT_EQ(textos().size(), 2u);
    EXPECT_TRUE(textos()[1].contains(QStringLiteral("código(s) 75"))) << textos()[1].toStdString();
    EXPECT_FALSE(script->hasUnexpected());
}

TEST_F(ComandaPadTest, TodosTicksAGroupAndEscAsksBeforeLeavingTheSaleUntouched)
{
    abrirCom("");
    linha(QStringLiteral("100"));
    ASSERT_EQ(cell(0, 0), QStringLiteral("100"));
    sale::StringGridCells cells(*grid);
    app::TFrComanda pad(db(), cells, F);
    pad.show();
    QApplication::setActiveWindow(&pad);
    pump();
    ASSERT_EQ(QApplication::focusWidget(), pad.Edit1);
    EXPECT_EQ(pad.Label1->text(), QStringLiteral("N. Mesa:"));
    EXPECT_TRUE(pad.RadioButton1->isChecked());

    ticar(pad.CBTodosComple);
    for (QCheckBox *c : pad.COMPLE)
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(pad.CBADICIONA[0]->isChecked());
    ticar(pad.CBTodosComple);
    for (QCheckBox *c : pad.COMPLE)
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    ticar(pad.CBTodosAdicionai);
    EXPECT_EQ(pad.escolhas().adicionais,
              (std::array<bool, 12>{true, true, true, true, true, true, true, true, true, true, true, true}));
    EXPECT_FALSE(pad.CBTodosTacas->isVisible());

    // Enter on a ticked box goes on to the next control; it never confirms the order.
    pad.CBADICIONA[3]->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));

    // CONFIRMAR over a sale on screen asks first; No keeps both the sale and the pad.
    script->answer(ui::mrNo);
    pad.Button1->setFocus();
    tecla(Qt::Key_Return);
    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));

    script->answer(ui::mrNo);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(pad.isVisible());
    script->answer(ui::mrYes);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(pad.result(), QDialog::Rejected);
    ASSERT_EQ(textos().size(), 3u);
    EXPECT_TRUE(textos()[0].startsWith(QStringLiteral("A venda na tela tem itens")));
    EXPECT_EQ(textos()[1], QStringLiteral("Confirma o cancelamento?"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("100"));
    EXPECT_TRUE(sale::session().vComandaNome.isEmpty());
}

// The pad's name, phone and remark become the sale's customer name and remark lines: a text those columns
// cannot hold is refused at CONFIRMAR, naming the field and keeping the pad open on it, the sale untouched.
TEST_F(ComandaPadTest, TextsTheSaleCannotStoreAreRefusedAtConfirmar)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case {
        const char *nome;
        QString nomeCliente, telefone, obs;
        const char *mensagem; // "" when the pad confirms
        const char *foco;
    };
    const Case cases[] = {
        {"emoji in the name", QStringLiteral("ANA ") + emoji, QString(), QString(),
         "O campo \"Nome\" tem um caractere que o banco de dados não aceita", "Edit1"},
        {"emoji in the phone", QStringLiteral("ANA"), QStringLiteral("9999") + emoji, QString(),
         "O campo \"Telefone\" tem um caractere", "Edit3"},
        {"remark of 81", QStringLiteral("ANA"), QString(), QString(81, QLatin1Char('X')),
         "O campo \"OBS\" aceita até 80 caracteres e tem 81.", "Edit4"},
        {"name and phone beyond the remark line", QString(50, QLatin1Char('N')), QString(30, QLatin1Char('9')),
         QString(), "O campo \"Nome e Telefone\" aceita até 80 caracteres e tem 84.", "Edit3"},
        {"accents, a remark of 80", QStringLiteral("JOÃO"), QStringLiteral("9999"),
         QString(78, QLatin1Char('X')) + QStringLiteral("ÇÃ"), "", ""},
    };
    abrirCom("");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        script.reset();
        script = std::make_unique<ui::DialogScript>();
        sale::StringGridCells cells(*grid);
        app::TFrComanda pad(db(), cells, F);
        pad.show();
        QApplication::setActiveWindow(&pad);
        pump();
        // Each field typed where the keys put it: the phone and remark as one key event per character,
        // the emoji as the window system delivers a character outside the keyboard's layout.
        const std::pair<QLineEdit *, QString> campos[] = {
            {pad.Edit1, c.nomeCliente}, {pad.Edit3, c.telefone}, {pad.Edit4, c.obs}};
        for (const auto &[e, t] : campos) {
            e->setFocus();
            pump();
            for (int i = 0; i < t.size();) {
                const int n = t.at(i).isHighSurrogate() ? 2 : 1;
                QTest::sendKeyEvent(QTest::Press, e, Qt::Key_unknown, t.mid(i, n), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, e, Qt::Key_unknown, t.mid(i, n), Qt::NoModifier);
                i += n;
            }
            ASSERT_EQ(e->text(), t.toUpper());
        }
        ticar(pad.COMPLE[1]);
        if (*c.mensagem)
            script->answer(ui::mrOk);
        pad.Button1->setFocus();
        tecla(Qt::Key_Return);
        EXPECT_FALSE(script->hasUnexpected());
        if (!*c.mensagem) {
            EXPECT_EQ(pad.result(), QDialog::Accepted);
            EXPECT_EQ(cell(0, 0), QStringLiteral("22"));
            continue;
        }
        ASSERT_EQ(textos().size(), 1u);
        EXPECT_TRUE(textos()[0].startsWith(QString::fromUtf8(c.mensagem))) << textos()[0].toStdString();
        EXPECT_TRUE(pad.isVisible());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(cell(0, 0).isEmpty());
        EXPECT_TRUE(sale::session().vComandaNome.isEmpty());
        pad.reject();
    }
}

// --- from the ticket to the recorded sale, on the demo shop

class ComandaRecording : public AppFixture
{
};

TEST_F(ComandaRecording, ImportedTicketIsClosedWithTheSaleAndTheNextSaleStartsWithoutIt)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK', "
                        "'NSERIE_PRODUTO')"));
    exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'HABIL_COMANDA'"));
    exec(QStringLiteral("update EMPRESA set TIPO_COMANDA = 'SISTEMA WINDOWS'"));
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from COMANDA where COMANDA = 12 and STATUS = 'ABERTO'")), 2);
    app::TFormPrincipal &F = entrar(); // ANA
    ASSERT_EQ(data::ctx().vHabilComanda, QStringLiteral("SIM"));

    digitar(QStringLiteral("\r")); // nothing typed yet: stays on the items
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    pump();
    ASSERT_EQ(F.PageControl->currentWidget(), F.TSComanda);
    digitar(QStringLiteral("12\r\r"));
    ASSERT_EQ(sale::session().vComandaAtual, QStringLiteral("12"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    const QString total = F.LabelTotalGeral->text();
    ASSERT_NE(total, QStringLiteral("0,00"));

    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    pump();
    F.EditCliNome->setFocus();
    pump();
    digitar(QStringLiteral("2\r")); // the customer by its code
    F.EditSenhaVendedor->setFocus();
    pump();
    digitar(QStringLiteral("1234"));
    bool pagou = false;
    pagarEmDinheiro([&](closing::TFormFormasPagto &) { pagou = true; });
    script->answerDialog(0); // the print dialog after the recording
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    F.fecha->ButtonConcluir->setFocus();
    pump();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    ASSERT_TRUE(pagou);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOVPROD where NUMERO = %1").arg(n)), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMANDA where COMANDA = 12 and STATUS = 'ABERTO'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from COMANDA where COMANDA = 12 and STATUS = 'FECHADO'")), 2);
    EXPECT_TRUE(sale::session().vComandaAtual.isEmpty());
    for (const auto &r : script->records())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

} // namespace
