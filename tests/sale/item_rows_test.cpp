// The item grid's rows kept by the sale session, without a window: the cell texts as written, the typed
// lines read from them, and rows added, removed and written ahead.
#include "sale/ItemRows.h"
#include "sale/SaleSession.h"
#include <gtest/gtest.h>

namespace
{

using namespace sale;

text::Money centavosRows(qint64 c)
{
    return text::Money::fromRaw(c * 100);
}

using TextosLinhaRows = std::array<const char *, col::Count>;

void escreverLinhaRows(ItemRows &rows, int r, const TextosLinhaRows &t)
{
    if (r >= rows.rowCount())
        rows.setRowCount(r + 1);
    for (int c = 0; c < col::Count; ++c)
        rows.setCells(c, r, QString::fromUtf8(t[std::size_t(c)]));
}

TEST(ItemRowsLines, TypedValuesComeFromTheCellTextsWhoeverWroteThem)
{
    struct Caso {
        TextosLinhaRows texts;
        const char *codigo;
        const char *descricao;
        double quantidade;
        qint64 unitCentavos;
        bool temDesconto;
        qint64 descontoCentavos;
        qint64 totalCentavos;
        const char *lb;
        const char *serie;
    };
    const Caso casos[] = {
        // As the grid's step writes a line, and as a reopened document or an order ticket fills one.
        {{"100", "ARROZ", "2", "10,00", "", "20,00", "", "", "10,00"}, "100", "ARROZ", 2, 1000, false, 0, 2000, "", ""},
        {{"16", "FEIJAO", "3,000", "1,00", "0", "3,00", "", "", ""}, "16", "FEIJAO", 3, 100, true, 0, 300, "", ""},
        // A marked line with a released discount, a serial, blanks around the texts.
        {{" 7 ", "!CAFE NSERIE=A1", "1,500", "8,00", "10,00", "10,80", "LB", " A1 ", "9,00"},
         "7",
         "!CAFE NSERIE=A1",
         1.5,
         800,
         true,
         1000,
         1080,
         "LB",
         "A1"},
        // What cannot be read counts as zero; the line stays, as the cashier sees it.
        {{"5", "SAL", "x", "", "", "abc", "", "", ""}, "5", "SAL", 0, 0, false, 0, 0, "", ""},
        // A description without a code (a line typed but not found) is a line too.
        {{"", "0", "", "", "", "", "", "", ""}, "", "0", 0, 0, false, 0, 0, "", ""},
    };
    ItemRows rows;
    int r = 0;
    for (const Caso &c : casos)
        escreverLinhaRows(rows, r++, c.texts);
    escreverLinhaRows(rows, r, {"", " ", "1", "2,00", "", "", "", "", ""}); // the empty entry row
    const std::vector<SaleLine> linhas = rows.linhas();
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        const Caso &c = casos[i];
        const SaleLine &l = linhas[i];
        EXPECT_EQ(l.codigo, QString::fromUtf8(c.codigo));
        EXPECT_EQ(l.descricao, QString::fromUtf8(c.descricao));
        EXPECT_DOUBLE_EQ(l.quantidade, c.quantidade);
        EXPECT_EQ(l.valorUnitario, centavosRows(c.unitCentavos));
        EXPECT_EQ(l.temDesconto, c.temDesconto);
        EXPECT_EQ(l.desconto, centavosRows(c.descontoCentavos));
        EXPECT_EQ(l.valorTotal, centavosRows(c.totalCentavos));
        EXPECT_EQ(l.prodLb, QString::fromUtf8(c.lb));
        EXPECT_EQ(l.numeroSerie, QString::fromUtf8(c.serie));
    }
    // The texts stay exactly as written.
    EXPECT_EQ(rows.cells(col::Qtde, 1), QStringLiteral("3,000"));
    EXPECT_EQ(rows.cells(col::Descricao, 2), QStringLiteral("!CAFE NSERIE=A1"));
    EXPECT_EQ(rows.cells(col::Digitado, 2), QStringLiteral("9,00"));
}

TEST(ItemRowsShape, RowsGrowShrinkAndMoveUpKeepingTheCurrentCellOnTheSameLine)
{
    ItemRows rows;
    EXPECT_EQ(rows.rowCount(), 1);

    // Written ahead of the rows: kept until the rows grow over it, never shown as a line before.
    rows.setCells(col::Codigo, 2, QStringLiteral("30"));
    EXPECT_EQ(rows.cells(col::Codigo, 2), QStringLiteral("30"));
    EXPECT_TRUE(rows.linhas().empty());
    rows.setRowCount(3);
    EXPECT_EQ(rows.cells(col::Codigo, 2), QStringLiteral("30"));
    ASSERT_EQ(rows.linhas().size(), 1u);

    rows.setCells(col::Codigo, 0, QStringLiteral("10"));
    rows.setCells(col::Codigo, 1, QStringLiteral("20"));
    rows.moveTo(col::Qtde, 2);
    EXPECT_EQ(rows.col(), col::Qtde);
    EXPECT_EQ(rows.row(), 2);
    rows.moveTo(col::Qtde, 3); // outside: refused
    EXPECT_EQ(rows.row(), 2);

    rows.deleteRow(1);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.cells(col::Codigo, 1), QStringLiteral("30"));
    EXPECT_EQ(rows.row(), 1) << "the current line moved up with its row";
    rows.deleteRow(1);
    EXPECT_EQ(rows.row(), 0);

    // The only row is emptied, never removed; nothing makes fewer than one row.
    rows.deleteRow(0);
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.cells(col::Codigo, 0).isEmpty());
    rows.setRowCount(0);
    EXPECT_EQ(rows.rowCount(), 1);

    // Shrinking drops the rows that go: growing again brings back empty rows.
    rows.setRowCount(2);
    rows.setCells(col::Descricao, 1, QStringLiteral("SAL"));
    rows.setRowCount(1);
    rows.setRowCount(2);
    EXPECT_TRUE(rows.cells(col::Descricao, 1).isEmpty());

    rows.setCells(col::Descricao, 0, QStringLiteral("SAL"));
    rows.limpar();
    EXPECT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(rows.linhas().empty());
}

// Records what a grid on screen would be told.
class GradeAnotadaRows : public ItemRowsView
{
public:
    void fecharEditor() override { ++editoresFechados; }
    void celulaMudou(int, int) override { ++celulas; }
    void linhasMudaram() override { ++formas; }
    void linhaRemovida(int) override { ++removidas; }
    bool moverPara(int, int) override { return false; }
    int editoresFechados = 0;
    int celulas = 0;
    int formas = 0;
    int removidas = 0;
};

TEST(ItemRowsShape, AGridOnScreenKeepsItsRowsThroughAResetOfTheSessionAndHearsOnlyChanges)
{
    SaleSession s;
    escreverLinhaRows(s.gradeItens, 0, {"100", "ARROZ", "1", "10,00", "", "10,00", "", "", ""});
    GradeAnotadaRows grade;
    s.gradeItens.ligar(&grade);
    s.reset();
    EXPECT_EQ(s.gradeItens.cells(col::Descricao, 0), QStringLiteral("ARROZ")) << "the screen reset empties them";
    EXPECT_EQ(s.gradeItens.view(), &grade);

    s.gradeItens.setCells(col::Descricao, 0, QStringLiteral("ARROZ")); // the same text: nothing to draw
    EXPECT_EQ(grade.celulas, 0);
    s.gradeItens.setCells(col::Total, 0, QStringLiteral("11,00"));
    EXPECT_EQ(grade.celulas, 1);
    // Writing the current cell closes its editor first, so what was typed is not lost under the new text.
    s.gradeItens.cursorMovido(col::Qtde, 0);
    s.gradeItens.setCells(col::Qtde, 0, QStringLiteral("2"));
    EXPECT_EQ(grade.editoresFechados, 1);
    // Typed on the grid itself: the rows follow without telling the grid back.
    s.gradeItens.textoDigitado(col::Qtde, 0, QStringLiteral("3"));
    EXPECT_EQ(s.gradeItens.cells(col::Qtde, 0), QStringLiteral("3"));
    EXPECT_EQ(grade.celulas, 2);

    s.gradeItens.ligar(nullptr);
    s.reset();
    EXPECT_TRUE(s.gradeItens.linhas().empty()) << "no grid shows them: they go with the session";
}

} // namespace
