// The sale's lines as the session keeps them: the named operations, the totals and item numbers after
// each, and the checkout grid drawn from them.
#include "sale/Checkout.h"
#include "sale/SaleLines.h"
#include "sale/SaleSession.h"
#include <gtest/gtest.h>

namespace
{

text::Money valorLinhas(const char *t)
{
    return text::parseAmount(QString::fromLatin1(t)).value();
}

sale::SaleLine linhaVenda(const char *codigo, const char *descricao, double qtde, const char *unit)
{
    sale::SaleLine l;
    l.codigo = QString::fromLatin1(codigo);
    l.descricao = QString::fromLatin1(descricao);
    l.quantidade = qtde;
    l.valorUnitario = valorLinhas(unit);
    l.valorTotal = sale::valorMostrado(l.valorUnitario * qtde);
    l.precoBase = l.valorUnitario;
    return l;
}

// The checkout grid in memory.
class GradeLinhas : public sale::ItemGridCells
{
public:
    QString cells(int c, int r) const override { return rows_.at(r).at(c); }
    void setCells(int c, int r, const QString &t) override { rows_.at(r).at(c) = t; }
    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(n, std::vector<QString>(sale::pdv::Count)); }
    int col() const override { return col_; }
    int row() const override { return row_; }
    void moveTo(int c, int r) override { col_ = c, row_ = r; }
    void deleteRow(int r) override { rows_.erase(rows_.begin() + r); }
    QString linha(int r) const
    {
        QStringList t;
        for (int c = 0; c < sale::pdv::Count; ++c)
            t << cells(c, r);
        return t.join(QLatin1Char('|'));
    }

private:
    std::vector<std::vector<QString>> rows_;
    int col_ = 0, row_ = 0;
};

TEST(SaleLines, EveryOperationKeepsTotalsCountAndNumbersRight)
{
    sale::SaleLines l;
    l.add(linhaVenda("1", "ARROZ", 2, "10,00"));   // 20,00
    l.add(linhaVenda("2", "FEIJAO", 1.5, "7,25")); // 10,88 as shown
    l.add(linhaVenda("", "0", 1, "99,00"));        // not a sale line: never counted
    l.add(linhaVenda("3", "ACUCAR", 3, "4,10"));   // 12,30
    struct Passo {
        const char *nome;
        std::function<bool(sale::SaleLines &)> op;
        bool feito;
        int itens;
        const char *total;
        std::vector<int> numeros; // item numbers after numerar(), in order (0: a line never numbered)
    } passos[] = {
        {"as added", [](sale::SaleLines &) { return true; }, true, 3, "43,18", {1, 2, 0, 3}},
        {"replace",
         [](sale::SaleLines &x) { return x.replace(1, linhaVenda("2", "FEIJAO", 1, "8,00")); },
         true,
         3,
         "40,30",
         {1, 2, 0, 3}},
        {"remove the first", [](sale::SaleLines &x) { return x.remove(0); }, true, 2, "20,30", {1, 0, 2}},
        {"mark", [](sale::SaleLines &x) { return x.mark(2, QStringLiteral("LB")); }, true, 2, "20,30", {1, 0, 2}},
        {"replace past the end",
         [](sale::SaleLines &x) { return x.replace(3, linhaVenda("9", "X", 1, "1,00")); },
         false,
         2,
         "20,30",
         {1, 0, 2}},
        {"remove past the end", [](sale::SaleLines &x) { return x.remove(3); }, false, 2, "20,30", {1, 0, 2}},
        {"remove before the start", [](sale::SaleLines &x) { return x.remove(-1); }, false, 2, "20,30", {1, 0, 2}},
        {"mark past the end",
         [](sale::SaleLines &x) { return x.mark(5, QStringLiteral("LB")); },
         false,
         2,
         "20,30",
         {1, 0, 2}},
        {"remove the last", [](sale::SaleLines &x) { return x.remove(2); }, true, 1, "8,00", {1, 0}},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(p.op(l), p.feito);
        EXPECT_EQ(l.itens(), p.itens);
        EXPECT_EQ(l.total(), valorLinhas(p.total));
        EXPECT_EQ(l.numerar(), p.itens);
        std::vector<int> numeros;
        for (const sale::SaleLine &x : l)
            numeros.push_back(x.item);
        EXPECT_EQ(numeros, p.numeros);
        EXPECT_EQ(int(l.recordable().size()), p.itens);
    }
    EXPECT_EQ(l.at(1).descricao, QStringLiteral("0"));
    EXPECT_TRUE(l.temLinhas());
    l.remove(0);
    EXPECT_FALSE(l.temLinhas()); // a line "0" without a code is no line of the sale
    l.clear();
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.total(), text::Money());
}

TEST(SaleLines, TheCheckoutGridShowsTheLinesThenAnEmptyEntryRow)
{
    sale::SaleLines l;
    l.add(linhaVenda("1", "ARROZ", 2, "10,00"));
    auto lb = linhaVenda("2", "FEIJAO", 1.5, "7,25");
    lb.prodLb = QStringLiteral("LB");
    lb.precoBase.reset();
    l.add(lb);
    l.numerar();
    GradeLinhas g;
    // What was on the grid before (a longer sale, a half-written entry row) never stays.
    g.setRowCount(4);
    g.setCells(sale::pdv::Descricao, 3, QStringLiteral("VELHA"));
    g.setCells(sale::pdv::PrecoOriginal, 1, QStringLiteral("99,00"));
    sale::mostrarLinhasCaixa(l, g);
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.linha(0), QStringLiteral("1|1|ARROZ|2,000|10,00|20,00|||10,00"));
    EXPECT_EQ(g.linha(1), QStringLiteral("2|2|FEIJAO|1,500|7,25|10,88|LB||"));
    EXPECT_EQ(g.linha(2), QStringLiteral("||||||||"));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), sale::pdv::Codigo);

    l.remove(0);
    l.numerar();
    sale::mostrarLinhasCaixa(l, g);
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.linha(0), QStringLiteral("1|2|FEIJAO|1,500|7,25|10,88|LB||"));
    EXPECT_EQ(g.linha(1), QStringLiteral("||||||||"));
}

TEST(SaleLines, TheWindowRedrawsOnlyTheLinesThatChanged)
{
    sale::SaleLines l;
    l.add(linhaVenda("1", "ARROZ", 2, "10,00"));
    l.add(linhaVenda("2", "FEIJAO", 1, "8,00"));
    l.numerar();
    GradeLinhas g;
    std::vector<sale::SaleLine> desenhadas;
    sale::mostrarLinhasCaixa(l, g, &desenhadas);
    EXPECT_EQ(desenhadas, l.todas());
    // A row the grid shows is never written over by anything else; here it tells which rows were drawn.
    g.setCells(sale::pdv::Descricao, 0, QStringLiteral("INTACTA"));
    l.replace(1, linhaVenda("2", "FEIJAO", 3, "8,00"));
    l.add(linhaVenda("3", "CAFE", 1, "16,90"));
    l.numerar();
    sale::mostrarLinhasCaixa(l, g, &desenhadas);
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cells(sale::pdv::Descricao, 0), QStringLiteral("INTACTA"));
    EXPECT_EQ(g.linha(1), QStringLiteral("2|2|FEIJAO|3,000|8,00|24,00|||8,00"));
    EXPECT_EQ(g.linha(2), QStringLiteral("3|3|CAFE|1,000|16,90|16,90|||16,90"));
    EXPECT_EQ(g.linha(3), QStringLiteral("||||||||"));
    EXPECT_EQ(desenhadas, l.todas());
    // A grid whose rows changed behind the window's back (another row count) is drawn whole.
    g.setRowCount(1);
    sale::mostrarLinhasCaixa(l, g, &desenhadas);
    EXPECT_EQ(g.linha(0), QStringLiteral("1|1|ARROZ|2,000|10,00|20,00|||10,00"));
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(desenhadas, l.todas());
    // A line removed: the later rows move up and the copy of what is drawn shrinks with them.
    l.remove(0);
    l.numerar();
    sale::mostrarLinhasCaixa(l, g, &desenhadas);
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.linha(0), QStringLiteral("1|2|FEIJAO|3,000|8,00|24,00|||8,00"));
    EXPECT_EQ(g.linha(1), QStringLiteral("2|3|CAFE|1,000|16,90|16,90|||16,90"));
    EXPECT_EQ(g.linha(2), QStringLiteral("||||||||"));
    EXPECT_EQ(desenhadas, l.todas());
}

TEST(SaleLines, SurviveTheVariablesResetAndGoWithTheSessionReset)
{
    sale::SaleSession s;
    s.linhas.add(linhaVenda("1", "ARROZ", 1, "10,00"));
    // The variables are reset with a sale still on screen (after a reprint): its lines stay.
    s.Limpar_Variaveis();
    EXPECT_EQ(s.linhas.size(), 1);
    const sale::SaleDocument d = s.documento({}, s.linhas.recordable());
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.total(), valorLinhas("10,00"));
    s.reset();
    EXPECT_TRUE(s.linhas.empty());
}

} // namespace
