// The customer situation window driven by keys: search by name and by code, the record of the row, the
// report and the paid notes after Enter on the grid.
#include "CustomerFixture.h"

#include "closing/TFRSituacaoCLiente.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

class SituacaoCliente : public CustomerFixture
{
};

TEST_F(SituacaoCliente, SearchByNameShowsTheRecordAndEnterBuildsTheReport)
{
    Cli c;
    c.bloquear = QStringLiteral("SPC");
    addCliente(c);
    addTitulo(9001, m("120"), hoje.addDays(-40));
    db().execCommitted(QStringLiteral("insert into NOTAS_PG (CODCLI, NOME, NNOTA, DATAVENC, VALOR) values "
                                      "(9001, 'CLIENTE TESTE', 77, '2026-01-10', 55.5)"));
    db().execCommitted(QStringLiteral("insert into NOTAS_PG (CODCLI, NOME, NNOTA, DATAVENC, VALOR) values "
                                      "(9001, 'CLIENTE TESTE', 78, '2026-03-10', 10)"));
    closing::TFRSituacaoCLiente w(db(), 30, hoje);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.MaskEdit4);
    type(QStringLiteral("cliente te"));
    EXPECT_EQ(w.MaskEdit4->text(), QStringLiteral("CLIENTE TE"));
    key(Qt::Key_Return);
    ASSERT_TRUE(w.DBGrid5->isVisible());
    ASSERT_EQ(w.DBGrid5->rowCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), w.DBGrid5);
    EXPECT_EQ(w.EDCodC->text(), QStringLiteral("9001"));
    EXPECT_EQ(w.EDNome->text(), QStringLiteral("CLIENTE TESTE"));
    EXPECT_EQ(w.EdBloquear->text(), QStringLiteral("SPC"));
    EXPECT_EQ(data::ctx().vCodCliSituacao, QStringLiteral("9001"));
    key(Qt::Key_Return);
    EXPECT_FALSE(w.DBGrid5->isVisible());
    ASSERT_GE(w.ListBox1->count(), 1);
    EXPECT_EQ(w.ListBox1->item(0)->text(), QStringLiteral("- Cliente Bloqueado ou no SPC !"));
    ASSERT_GE(w.ListBox2->count(), 4);
    EXPECT_EQ(w.ListBox2->item(3)->text(), QStringLiteral("- Cliente com Notas vencidas !"));
    ASSERT_EQ(w.DBGrid1->rowCount(), 2);
    EXPECT_EQ(w.DBGrid1->item(0, 2)->text(), QStringLiteral("78")); // newest due date first
    EXPECT_EQ(w.DBGrid1->horizontalHeaderItem(5)->text(), QStringLiteral("D. Atraso"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(script->records().empty());
}

TEST_F(SituacaoCliente, CodeSearchSkipsDeactivatedAndSaysWhenNothingIsFound)
{
    Cli c;
    c.desativar = QStringLiteral("SIM");
    addCliente(c);
    script->answer(ui::mrOk).answer(ui::mrOk);
    closing::TFRSituacaoCLiente w(db(), 30, hoje);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    type(QStringLiteral("9001"));
    key(Qt::Key_Return);
    EXPECT_TRUE(shown(QStringLiteral("Cliente não encontrado!")));
    EXPECT_EQ(QApplication::focusWidget(), w.MaskEdit4);
    // Quotes in the text are only a name that does not exist.
    w.MaskEdit4->clear();
    type(QStringLiteral("X' OR '1'='1"));
    key(Qt::Key_Return);
    EXPECT_EQ(script->records().size(), 2u);
    // The demo customer 3 by code.
    w.MaskEdit4->clear();
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(w.DBGrid5->rowCount(), 1);
    EXPECT_EQ(w.EDCodC->text(), QStringLiteral("3"));
}
