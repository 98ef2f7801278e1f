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
