#include "platform/print/Printers.h"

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
