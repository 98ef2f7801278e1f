#include "platform/print/MatrixReport.h"
#include "platform/print/PreviewDialog.h"
#include "support/HexUtil.h"
#include "support/TcpSink.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace print;

namespace
{
// Printer set-up bytes of a continuous 10 cpi report: reset, 1/6" lines, 1-line page, pica.
const char *kHead = "1B 40 1B 32 1B 43 01 1B 50";

MatrixReport report(int lines = 1, FonteTamanho pitch = FonteTamanho::S10cpp)
{
    MatrixReport r;
    r.TamanhoQteLinhas = lines;
    r.FonteTamanhoPadrao = pitch;
    r.Abrir();
    return r;
}
} // namespace

TEST(MatrixReportEscP, TextBoldAndGapsAtPagePitch)
{
    MatrixReport r = report();
    r.Imp(1, 1, "ABC");
    r.ImpF(2, 5, "X", negrito);
    EXPECT_EQ(hex(r.toEscP()), hex(fromHex(kHead) + fromHex("41 42 43 0D 0A 20 20 20 20 1B 45 58 1B 46 0D 0A 0C")));
}

TEST(MatrixReportEscP, PagePitchCommands)
{
    struct Case {
        FonteTamanho pitch;
        const char *mode;
    } cases[] = {
        {FonteTamanho::S10cpp, "1B 50"},
        {FonteTamanho::S12cpp, "1B 4D"},
        {FonteTamanho::S17cpp, "1B 50 0F"},
        {FonteTamanho::S20cpp, "1B 4D 0F"},
    };
    for (const Case &c : cases) {
        MatrixReport r = report(1, c.pitch);
        r.Imp(1, 1, "A");
        EXPECT_EQ(hex(r.toEscP()), hex(fromHex("1B 40 1B 32 1B 43 01") + fromHex(c.mode) + fromHex("41 0D 0A 0C")));
    }
}

TEST(MatrixReportEscP, ExpandedAndCondensedTexts)
{
    MatrixReport r = report();
    r.ImpF(1, 1, "AB", expandido | negrito);
    r.Imp(1, 5, "C"); // starts right after the expanded text (2 x 2 cells)
    EXPECT_EQ(hex(r.toEscP()), hex(fromHex(kHead) + fromHex("1B 57 01 1B 45 41 42 1B 57 00 1B 46 43 0D 0A 0C")));

    // A condensed text ends between cells: the next text is placed by absolute position (1/60").
    MatrixReport c = report();
    c.ImpF(1, 1, "ABC", comp17);
    c.Imp(1, 5, "Z");
    EXPECT_EQ(hex(c.toEscP()), hex(fromHex(kHead) + fromHex("0F 41 42 43 1B 24 18 00 12 5A 0D 0A 0C")));
}

TEST(MatrixReportEscP, PageLengthFormFeedsAndCopies)
{
    MatrixReport r = report(3);
    r.Imp(1, 1, "A");
    r.Imp(4, 1, "B"); // beyond 3 lines: line 1 of the next page
    r.NumerodeCopias = 2;
    const QByteArray page = fromHex("41 0D 0A 0C 42 0D 0A 0C");
    EXPECT_EQ(hex(r.toEscP()), hex(fromHex("1B 40 1B 32 1B 43 03 1B 50") + page + page));
    r.TamanhoQteLPP = LinhasPorPolegada::Oito;
    EXPECT_TRUE(r.toEscP().startsWith(fromHex("1B 40 1B 30 1B 43 03")));
}

TEST(MatrixReportEscP, AccentsTransliteratedOrInTheChosenTable)
{
    MatrixReport r = report();
    r.Imp(1, 1, QString::fromUtf8("Ação"));
    EXPECT_EQ(hex(r.toEscP()), hex(fromHex(kHead) + QByteArray("Acao\r\n\f")));
    r.paginaCodigo = CodePage::Cp850;
    EXPECT_EQ(hex(r.toEscP()), hex(fromHex("1B 40 1B 32 1B 43 01 1B 28 74 03 00 01 03 00 1B 74 01 1B 50") +
                                   fromHex("41 87 C6 6F 0D 0A 0C")));
}

TEST(MatrixReportText, LaterTextOverwritesWhatItCovers)
{
    MatrixReport r = report();
    r.Imp(1, 1, "ABCDEFGH");
    r.Imp(1, 4, "xy");
    r.Imp(2, 1, "AAAAAA");
    r.Imp(2, 3, "b "); // a trailing blank does erase
    // Leading blanks of a right-aligned field never erase the field before it.
    r.Imp(3, 1, "NOME LONGO");
    r.Imp(3, 6, "   12,50");
    r.Imp(4, 10, "tail");
    r.Imp(4, 1, "head that runs over"); // later, from the left: covers "tail" entirely
    EXPECT_EQ(r.toText(), "ABCxyFGH\nAAb AA\nNOME LON12,50\nhead that runs over");
}

TEST(MatrixReportText, PartlyCoveredCharactersOfAnotherPitchAreDropped)
{
    MatrixReport r = report();
    r.ImpF(1, 1, "ABCDEFGHIJ", comp17); // 7/120" each: ends at 70/120"
    r.Imp(1, 4, "Z"); // covers 36..48: D (21..28) stays, E (28..35) stays, F (35..42) and G (42..49) go
    const QList<ComposedPage> pages = r.pages();
    ASSERT_EQ(pages.size(), 1);
    ASSERT_EQ(pages[0].lines.size(), 1);
    const QList<Segment> &s = pages[0].lines[0].segments;
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0].text, "ABCDE");
    EXPECT_EQ(s[1].text, "Z");
    EXPECT_EQ(s[2].text, "HIJ");
    EXPECT_EQ(s[2].x, 49);
}

TEST(MatrixReportText, LinesBeyondThePageStartNewPages)
{
    MatrixReport r = report(2);
    r.Imp(1, 1, "one");
    r.Imp(5, 1, "five"); // page 3, line 1
    r.Novapagina();
    r.Imp(2, 1, "again");
    const QList<ComposedPage> pages = r.pages();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(r.toText(), "one\n\n\f\n\n\n\f\nfive\n\n\f\n\nagain");
}

TEST(MatrixReportText, ContinuousPageIsAsLongAsItsText)
{
    MatrixReport r = report(1);
    r.Imp(1, 1, "a");
    r.Imp(40, 2, "b");
    const QList<ComposedPage> pages = r.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].lineCount, 40);
    // The trimmed close: the page length set to the last line gives the same single page.
    r.TamanhoQteLinhas = 40;
    ASSERT_EQ(r.pages().size(), 1);
}

TEST(MatrixReportText, OutOfRangePlacementsAreDropped)
{
    MatrixReport r = report();
    r.TamanhoQteColunas = 40;
    r.Imp(0, 1, "x");
    r.Imp(1, 0, "x");
    r.Imp(1000, 1, "x");
    r.Imp(1, 41, "x");
    r.Imp(1, 40, "y");
    r.Imp(2, 1, "    ");
    EXPECT_EQ(r.toText(), QString(39, ' ') + "y");
    r.Imp(999, 1, "z");
    EXPECT_EQ(r.pages()[0].lineCount, 999);
}

TEST(MatrixReportText, CentredOnTheColumnByItsWidth)
{
    MatrixReport r = report();
    r.ImpC(1, 20, "ABCD");
    r.ImpC(2, 20, "AB", expandido); // 4 cells wide
    r.ImpC(3, 1, "ABCDEF");         // cannot start before column 1
    EXPECT_EQ(r.toText(), QString(17, ' ') + "ABCD\n" + QString(17, ' ') + "AB\nABCDEF");
}

TEST(MatrixReportText, RightAlignedNumbersKeepEveryDigit)
{
    MatrixReport r = report();
    r.Imp(1, 1, "Total:");
    r.ImpD(1, 8, 6, "  9,50");       // ends at column 13
    r.ImpD(2, 8, 6, "1.234,56");     // wider than the field: starts two columns earlier, ends at 13 too
    r.ImpD(3, 1, 4, "12,00");        // cannot start before column 1
    r.ImpD(4, 1, 4, "1,00", comp17); // a field of its own pitch: 4 condensed characters
    EXPECT_EQ(r.toText(), QStringLiteral("Total:   9,50\n     1.234,56\n12,00\n1,00"));
}

TEST(MatrixReportPort, FecharSendsToTheMappedPortAndClears)
{
    TcpSink sink;
    MatrixReport r = report();
    r.portOptions.deviceMap.insert("LPT1", sink.port());
    r.Imp(1, 1, "Caixa");
    r.bytesFinais = fromHex("1D 56 41 00"); // a cut in the same job, after the text
    const QByteArray expected = r.toEscP() + r.bytesFinais;
    r.Fechar();
    EXPECT_EQ(hex(sink.received()), hex(expected));
    EXPECT_TRUE(r.pages()[0].lines.isEmpty());
    EXPECT_TRUE(r.bytesFinais.isEmpty());
}

TEST(MatrixReportPort, PreviewDecidesWhetherToPrint)
{
    TcpSink sink;
    MatrixReport r = report(3);
    r.Porta = sink.port();
    r.OpcoesPreview.Preview = true;
    int shown = 0;
    int pagesSeen = 0;
    r.previewHandler = [&](const MatrixReport &rep) {
        ++shown;
        pagesSeen = int(rep.pages().size());
        return false;
    };
    r.Imp(1, 1, "x");
    r.Imp(4, 1, "y");
    r.Fechar();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pagesSeen, 2);
    EXPECT_TRUE(sink.received(200).isEmpty());

    r.previewHandler = [](const MatrixReport &) { return true; };
    r.Imp(1, 1, "z");
    r.Fechar();
    EXPECT_EQ(sink.received(), fromHex("1B 40 1B 32 1B 43 03 1B 50 7A 0D 0A 0C"));
}

TEST(MatrixReportPort, RefusedPortIsReported)
{
    MatrixReport r = report();
    r.Imp(1, 1, "x");
    EXPECT_THROW(r.Fechar(), PortError); // "LPT1" without a mapping
    r.Porta = QStringLiteral("/tmp/out.prn");
    EXPECT_THROW(r.Fechar(), PortError);
}

TEST(PreviewDialog, NavigatesPagesAndPrintsOrCloses)
{
    MatrixReport r = report(2);
    r.Imp(1, 1, "um");
    r.ImpF(3, 1, "dois", negrito | expandido);
    r.ImpF(5, 3, "tres", comp17);
    PreviewDialog d(r);
    ASSERT_EQ(d.pageCount(), 3);
    auto *label = d.findChild<QLabel *>("pageLabel");
    auto *next = d.findChild<QPushButton *>("next");
    auto *previous = d.findChild<QPushButton *>("previous");
    ASSERT_TRUE(label && next && previous);
    EXPECT_EQ(label->text(), QString::fromUtf8("Página 1 de 3"));
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(d.currentPage(), 2);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(label->text(), QString::fromUtf8("Página 3 de 3"));
    d.grab(); // paints every text of the page without failing

    d.findChild<QPushButton *>("print")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    PreviewDialog d2(r);
    d2.findChild<QPushButton *>("close")->click();
    EXPECT_EQ(d2.result(), QDialog::Rejected);
}

TEST(MatrixReportPort, SpoolerJobToAMissingQueueIsReported)
{
    MatrixReport r = report();
    r.UsaGerenciadorImpr = true;
    r.filaImpressao = QStringLiteral("trob-no-such-queue");
    r.Imp(1, 1, "x");
    EXPECT_THROW(r.Fechar(), PortError);
}
