#include "platform/print/PosPrinter.h"
#include "support/HexUtil.h"
#include "support/TcpSink.h"

#include <gtest/gtest.h>
#include <thread>

using namespace print;

TEST(PosPrinterModels, ListKeepsStoredIndexes)
{
    const QStringList &names = posModelNames();
    ASSERT_EQ(names.size(), kPosModelCount);
    EXPECT_EQ(names.first(), "ppTexto");
    EXPECT_EQ(names[1], "ppEscPosEpson");
    EXPECT_EQ(names[2], "ppEscBematech");
    EXPECT_EQ(names[8], "ppEscPosStar");
    EXPECT_EQ(names.last(), "ppExterno");
    EXPECT_EQ(posModelFromIndex(13), PosModel::ppExterno);
    EXPECT_THROW(posModelFromIndex(14), std::out_of_range);
    EXPECT_THROW(posModelFromIndex(-1), std::out_of_range);
}

TEST(PosPrinterModels, FamilyMapping)
{
    EXPECT_EQ(posFamily(PosModel::ppTexto), PosFamily::Text);
    EXPECT_EQ(posFamily(PosModel::ppExterno), PosFamily::Text);
    EXPECT_EQ(posFamily(PosModel::ppEscBematech), PosFamily::EscBema);
    EXPECT_EQ(posFamily(PosModel::ppEscDaruma), PosFamily::EscBema);
    for (PosModel m : {PosModel::ppEscPosEpson, PosModel::ppEscEpsonP2, PosModel::ppEscVox, PosModel::ppEscDiebold,
                       PosModel::ppCustomPos, PosModel::ppEscPosStar, PosModel::ppEscZJiang, PosModel::ppEscGPrinter,
                       PosModel::ppEscDatecs, PosModel::ppEscSunmi})
        EXPECT_EQ(posFamily(m), PosFamily::EscPos) << int(m);
}

struct TagCase {
    const char *text;
    const char *epson;
    const char *bematech;
};

TEST(PosPrinterTags, DecodedPerFamily)
{
    const TagCase cases[] = {
        {"</abre_gaveta>", "1B 70 00 19 FA", "1B 76 C8"},
        {"</corte_total>", "1D 56 41 00", "1B 77"},
        {"</corte_parcial>", "1D 56 42 00", "1B 6D"},
        {"<n>x</n>", "1B 45 01 78 1B 45 00 0A", "1B 45 78 1B 46 0A"},
        {"<N>x</N>", "1B 45 01 78 1B 45 00 0A", "1B 45 78 1B 46 0A"},
        {"<e>x</e>", "1D 21 10 78 1D 21 00 0A", "1B 57 01 78 1B 57 00 0A"},
        {"<a>x</a>", "1D 21 01 78 1D 21 00 0A", "1B 64 01 78 1B 64 00 0A"},
        {"<e><a>x</e></a>", "1D 21 10 1D 21 11 78 1D 21 01 1D 21 00 0A", "1B 57 01 1B 64 01 78 1B 57 00 1B 64 00 0A"},
        {"<c>x</c>", "1B 4D 01 78 1B 4D 00 0A", "1B 0F 78 1B 48 0A"},
        {"<s>x</s>", "1B 2D 01 78 1B 2D 00 0A", "1B 2D 01 78 1B 2D 00 0A"},
        {"</ce>x", "1B 61 01 78 0A", "1B 61 01 78 0A"},
        {"</ad>x", "1B 61 02 78 0A", "1B 61 02 78 0A"},
        {"</ae>x", "1B 61 00 78 0A", "1B 61 00 78 0A"},
        {"</fn>x", "1B 45 00 1D 21 00 1B 4D 00 1B 2D 00 78 0A", "1B 46 1B 57 00 1B 64 00 1B 48 1B 2D 00 78 0A"},
        {"</zera>", "1B 40 1B 74 02", "1B 40 1B 74 02"},
        {"</lf>", "0A", "0A"},
        // Unknown tags and a lone "<" are printed as they stand.
        {"a<b>c", "61 3C 62 3E 63 0A", "61 3C 62 3E 63 0A"},
        {"1 < 2", "31 20 3C 20 32 0A", "31 20 3C 20 32 0A"},
    };
    PosPrinter epson, bema;
    epson.setModelo(PosModel::ppEscPosEpson);
    bema.setModelo(PosModel::ppEscBematech);
    for (const TagCase &c : cases) {
        EXPECT_EQ(hex(epson.codificar(QString::fromUtf8(c.text))), hex(fromHex(c.epson))) << c.text;
        EXPECT_EQ(hex(bema.codificar(QString::fromUtf8(c.text))), hex(fromHex(c.bematech))) << c.text;
    }
}

TEST(PosPrinterTags, TextModelDropsKnownTags)
{
    PosPrinter p;
    p.setModelo(PosModel::ppTexto);
    EXPECT_EQ(p.codificar("<n>Total</n>\n</abre_gaveta>\n</corte_total>"), QByteArray("Total\n"));
    EXPECT_EQ(p.codificar("<zz>"), QByteArray("<zz>\n"));
    EXPECT_TRUE(p.comandoInicializar().isEmpty());
    EXPECT_TRUE(p.comandoCorte(true).isEmpty());
    EXPECT_TRUE(p.comandoGaveta().isEmpty());
}

TEST(PosPrinterText, LinesAndTagOnlyLines)
{
    PosPrinter p; // ppEscPosEpson, CP850
    // Receipt ending: text lines feed, blank lines feed, the tag lines do not.
    EXPECT_EQ(hex(p.codificar(QString::fromUtf8("Balança\n\n</abre_gaveta>\n</corte_total>"))),
              hex(fromHex("42 61 6C 61 6E 87 61 0A 0A 1B 70 00 19 FA 1D 56 41 00")));
    EXPECT_EQ(p.codificar("A\r\nB\n"), QByteArray("A\nB\n"));
    EXPECT_EQ(p.codificar(""), QByteArray("\n"));
}

TEST(PosPrinterCommands, InitFollowsCodePageAndSpacing)
{
    PosPrinter p;
    EXPECT_EQ(hex(p.comandoInicializar()), "1B 40 1B 74 02");
    p.setPaginaCodigo(CodePage::Cp860);
    EXPECT_EQ(hex(p.comandoInicializar()), "1B 40 1B 74 03");
    EXPECT_EQ(hex(p.codificar(QString::fromUtf8("Ã"))), "8E 0A");
    p.setPaginaCodigo(CodePage::Ascii);
    p.setEspacoEntreLinhas(30);
    EXPECT_EQ(hex(p.comandoInicializar()), "1B 40 1B 33 1E");
    EXPECT_EQ(hex(p.codificar(QString::fromUtf8("Ã"))), "41 0A");
}

TEST(PosPrinterPort, WholeSessionReachesTheSink)
{
    TcpSink sink;
    PosPrinter p;
    p.setModelo(1);
    p.setPorta(sink.port());
    p.ativar();
    p.ativar(); // already active: nothing more
    EXPECT_TRUE(p.ativo());
    p.imprimir(QString::fromUtf8("Pão\n</corte_total>"));
    p.cortarPapel();
    p.abrirGaveta();
    p.desativar();
    EXPECT_FALSE(p.ativo());
    EXPECT_EQ(hex(sink.received()), hex(fromHex("1B 40 1B 74 02 50 C6 6F 0A 1D 56 41 00 1D 56 42 00 1B 70 00 19 FA")));
}

TEST(PosPrinterPort, FailuresAreReported)
{
    PosPrinter p;
    EXPECT_THROW(p.imprimir("x"), PortError); // not active
    p.setPorta(QStringLiteral("COM1"));       // no mapping
    EXPECT_THROW(p.ativar(), PortError);
    EXPECT_FALSE(p.ativo());
}

TEST(PosPrinterPort, NewPortOnAnActivePrinterIsUsedAfterReactivation)
{
    TcpSink first, second;
    PosPrinter p;
    p.setPaginaCodigo(CodePage::Ascii);
    p.setPorta(first.port());
    p.ativar();
    p.imprimir("a");
    p.setPorta(first.port()); // same port: stays active
    EXPECT_TRUE(p.ativo());
    p.setPorta(second.port()); // closes the first
    EXPECT_FALSE(p.ativo());
    p.ativar();
    p.imprimir("b");
    p.desativar();
    EXPECT_EQ(hex(first.received()), "1B 40 61 0A");
    EXPECT_EQ(hex(second.received()), "1B 40 62 0A");
}

// A network printer closes a connection left idle between printouts: the next printout opens a new one
// instead of failing.
TEST(PosPrinterPort, PrinterThatClosedTheIdleConnectionGetsTheNextPrintoutOnANewOne)
{
    TcpSink sink;
    PosPrinter p;
    p.setPaginaCodigo(CodePage::Ascii);
    p.setPorta(sink.port());
    p.ativar();
    p.imprimir("a");
    EXPECT_EQ(hex(sink.received(500)), "1B 40 61 0A");          // the sink closes its end once idle
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the close on its way back
    p.imprimir("b");
    p.desativar();
    EXPECT_EQ(hex(sink.received()), "62 0A");
}
