// The "Custo" tab driven with keys: the fill from the item rows, a new unit price typed in, "+" and "-".
#include "app/TSLucratic.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogScript.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

void key(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
}

} // namespace

TEST(TSLucratic, FillsRecalculatesAndKeepsTheLastRow)
{
    testsupport::TestDatabase tdb;
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 8, CUSTOFIXO = 10, IMPOSTOOUTROS = 5, "
                                      "FINANCEIRO = 2, MARGEM = 20, DESCONTO = 0, IPI = 0, "
                                      "SUBSTITUICAO = 0, FRETE = 0, DIF_ICMS = 0 where CODIGO = 10"));
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 0, PCUSTO = 0, CUSTOCONTAB = 0, "
                                      "CUSTOFIXO = 0, IMPOSTOOUTROS = 0, FINANCEIRO = 0 where CODIGO = 11"));
    ui::DialogScript script;
    app::TSLucratic w(tdb.db(), sale::Lucratividade({}, QStringLiteral("COMUM")));
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // Product 11 costs nothing: its percent is 0 and the rows after it still load.
    w.BucarItemLucro({{"10", "LEITE", "3", "20,00", "", "60,00"},
                      {"0", "TEXTO", "1", "1", "", "1"},
                      {"11", "BISCOITO", "1", "5,00", "", "5,00"},
                      {"12", "", "1", "1", "", "1"},
                      {"12", "ACHOCOLATADO", "2", "8,99", "10", "16,18"}});
    auto *g = w.StringGridLucrativ;
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 6)->text(), "8,00");
    EXPECT_EQ(g->item(0, 7)->text(), "75,44%");
    EXPECT_EQ(g->item(0, 8)->text(), "25,80");
    EXPECT_EQ(g->item(1, 7)->text(), "0,00%");
    EXPECT_EQ(g->item(2, 5)->text(), "16,18");
    EXPECT_EQ(w.Label12->text(), "81,18");
    ASSERT_EQ(QApplication::focusWidget(), g);

    // A new unit price in column 3 of the first row: the row and the totals follow.
    g->setCurrentCell(0, 3);
    QTest::keyClick(g, Qt::Key_2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->item(0, 3)->text(), "25,00");
    EXPECT_EQ(g->item(0, 5)->text(), "75,00");
    EXPECT_EQ(w.Label12->text(), "96,18");

    // "+" adds no row that could never be filled; "-" on the only row is refused.
    g->setFocus();
    key(Qt::Key_Plus);
    EXPECT_EQ(g->rowCount(), 3);
    w.BucarItemLucro({{"10", "LEITE", "3", "20,00", "", "60,00"}});
    script.answer(ui::mrOk);
    g->setCurrentCell(0, 1);
    key(Qt::Key_Minus);
    EXPECT_EQ(g->rowCount(), 1);
    ASSERT_FALSE(script.records().empty());
    EXPECT_EQ(script.last().spec.text, "A venda deve possuir pelo menos um item!");
}

TEST(TSLucratic, HeldKeysRecalculateOnceAndADeletionRefreshesTheWindowTotals)
{
    testsupport::TestDatabase tdb;
    ui::DialogScript script;
    app::TSLucratic w(tdb.db(), sale::Lucratividade({}, QStringLiteral("COMUM")));
    int refrescos = 0;
    QStringList contagens;
    w.RecalculaValores_Lucrat = [&](const QString &n) {
        ++refrescos;
        contagens << n;
    };
    w.show();
    QApplication::setActiveWindow(&w);
    w.BucarItemLucro({{"10", "LEITE", "3", "20,00", "", "60,00"}, {"1", "ARROZ", "1", "27,90", "", "27,90"}});
    auto *g = w.StringGridLucrativ;
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentCell(0, 3);
    g->item(0, 3)->setText(QStringLiteral("30,00")); // a price standing in the cell, not yet recalculated

    // The repeats of a held key change nothing; its one release recalculates the row.
    QKeyEvent repetida(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(g, &repetida);
    EXPECT_EQ(g->item(0, 5)->text(), "60,00");
    QTest::keyRelease(g, Qt::Key_Right);
    EXPECT_EQ(g->item(0, 5)->text(), "90,00");
    EXPECT_EQ(w.Label12->text(), "117,90");

    // "-" answered Yes removes the row from the tab's copy and refreshes the window's totals.
    g->setFocus();
    g->setCurrentCell(1, 1);
    script.answer(ui::mrYes);
    key(Qt::Key_Minus);
    EXPECT_EQ(g->rowCount(), 1);
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(contagens, QStringList{QString()});
    EXPECT_EQ(script.last().spec.text, "Confirma exclusão do item selecionada?");
}

TEST(TSLucratic, AccountingCostFallbackRetitlesTheCostColumn)
{
    testsupport::TestDatabase tdb;
    tdb->execCommitted(QStringLiteral("update PRODUTO set CUSTOMEDIO = 0, PCUSTO = 7, CUSTOCONTAB = 6 "
                                      "where CODIGO in (10, 11)"));
    ui::DialogScript script;
    const std::vector<QStringList> itens{{"10", "LEITE", "1", "20,00", "", "20,00"}};
    struct Caso {
        const char *pcont;
        const char *custo, *titulo;
    } casos[] = {{"SIM", "6,00", "c. Contab"}, {"NAO", "7,00", "P. Custo"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pcont);
        sale::SaleSwitches sw;
        sw.set("ZUK_LUC_PCONT", c.pcont);
        app::TSLucratic w(tdb.db(), sale::Lucratividade(sw, QStringLiteral("COMUM")));
        w.BucarItemLucro(itens);
        EXPECT_EQ(w.StringGridLucrativ->item(0, 6)->text(), QString::fromLatin1(c.custo));
        EXPECT_EQ(w.LabelCusto->text(), QString::fromLatin1(c.titulo));
    }
}

TEST(TSLucratic, OnlyUnitPriceAndDiscountTakeTyping)
{
    testsupport::TestDatabase tdb;
    ui::DialogScript script;
    app::TSLucratic w(tdb.db(), sale::Lucratividade({}, QStringLiteral("COMUM")));
    w.show();
    QApplication::setActiveWindow(&w);
    w.BucarItemLucro({{"10", "LEITE", "3", "20,00", "", "60,00"}});
    auto *g = w.StringGridLucrativ;
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(c);
        const QString antes = g->item(0, c)->text();
        g->setFocus();
        g->setCurrentCell(0, c);
        QTest::keyClick(g, Qt::Key_7);
        const bool editando = QApplication::focusWidget() != g;
        EXPECT_EQ(editando, c == 3 || c == 4);
        if (editando)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(g->item(0, c)->text(), antes);
    }
}
