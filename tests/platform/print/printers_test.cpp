#include "platform/print/PrinterSetupDialog.h"
#include "platform/print/Printers.h"

#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace print;

TEST(Printers, ListWorksWithOrWithoutAPrintServer)
{
    const QStringList names = Printers::names();
    const QString def = Printers::defaultPrinter();
    EXPECT_TRUE(def.isEmpty() || names.contains(def));
    for (const PrinterInfo &p : Printers::list())
        EXPECT_FALSE(p.name.isEmpty());
}

TEST(Printers, ReceiptModelFromPrinterName)
{
    EXPECT_EQ(posModelForPrinterName("EPSON TM-T20 Receipt"), 1);
    EXPECT_EQ(posModelForPrinterName("MP-4200 TH"), 2);
    EXPECT_EQ(posModelForPrinterName("TM-T20 e MP-4200"), 2); // the later test wins
    EXPECT_EQ(posModelForPrinterName("tm-t20"), -1);          // the names are compared as written
    EXPECT_EQ(posModelForPrinterName("HP LaserJet"), -1);
    EXPECT_EQ(posModelForPrinterName(""), -1);
}

TEST(Printers, ReportFamilyFromPrinterName)
{
    using F = ImpressoraMatricial;
    struct Case {
        const char *name;
        std::optional<F> family;
    } cases[] = {
        {"EPSON LX-300+", F::Epson},
        {"Generico / Somente Texto", F::Epson},
        {"GENERICO", F::Epson},
        {"HP LaserJet 1020", F::Grafico},
        {"EPSON LX-300 USB", F::Epson},
        {"Bematech MP-4200 TH USB", F::Bobina},
        {"Rima", F::Rima},
        {"Kyocera PCL", F::HP},
        {"Brother", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matrixFamilyForPrinterName(c.name), c.family) << c.name;
}

// The set-up before a report prints: the report's own port (when it has one) or a queue, and copies.
TEST(PrinterSetupDialog, ChoiceOfPortOrQueueAndCopiesGoesIntoTheReport)
{
    const QList<PrinterInfo> filas = {{QStringLiteral("LX300"), QStringLiteral("Matricial do balcao"), {}, {}, false},
                                      {QStringLiteral("Escritorio"), {}, {}, {}, true}};
    struct Case {
        const char *nome;
        bool spooler;  // the report goes through the spooler before the set-up
        QString porta; // its port (PORTA_RELATORIO)
        int escolha;   // entry chosen; -1 keeps the preselected one
        int copias;
        bool spoolerDepois;
        QString filaDepois;
        QString portaDepois;
    };
    const Case cases[] = {
        {"port kept", false, QStringLiteral("/dev/usb/lp0"), -1, 2, false, {}, QStringLiteral("/dev/usb/lp0")},
        {"port to a queue", false, QStringLiteral("/dev/usb/lp0"), 2, 1, true, QStringLiteral("LX300"),
         QStringLiteral("/dev/usb/lp0")},
        {"default queue", true, QStringLiteral("LPT1"), -1, 3, true, {}, QStringLiteral("LPT1")},
        {"named queue", true, QStringLiteral("LPT1"), 2, 1, true, QStringLiteral("Escritorio"), QStringLiteral("LPT1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        MatrixReport r;
        r.UsaGerenciadorImpr = c.spooler;
        r.Porta = c.porta;
        PrinterSetupDialog d(r, filas);
        // Port entry only when the report has its own port; then the system's default; then the queues.
        ASSERT_EQ(d.impressora()->count(), c.spooler ? 3 : 4);
        EXPECT_EQ(d.impressora()->currentIndex(), 0);
        if (!c.spooler) {
            EXPECT_TRUE(d.impressora()->itemText(0).contains(c.porta));
        }
        EXPECT_EQ(d.impressora()->itemText(c.spooler ? 1 : 2), QStringLiteral("LX300 - Matricial do balcao"));
        if (c.escolha >= 0)
            d.impressora()->setCurrentIndex(c.escolha);
        d.copias()->setValue(c.copias);
        d.aplicar(r);
        EXPECT_EQ(r.UsaGerenciadorImpr, c.spoolerDepois);
        EXPECT_EQ(r.filaImpressao, c.filaDepois);
        EXPECT_EQ(r.Porta, c.portaDepois);
        EXPECT_EQ(r.NumerodeCopias, c.copias);
    }
    // A report already on a queue comes with that queue chosen.
    MatrixReport r;
    r.UsaGerenciadorImpr = true;
    r.filaImpressao = QStringLiteral("Escritorio");
    PrinterSetupDialog d(r, filas);
    EXPECT_EQ(d.impressora()->currentData().toString(), QStringLiteral("Escritorio"));
}
