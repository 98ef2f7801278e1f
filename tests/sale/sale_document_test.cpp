// The sale document handed to the recording: payment campos and lines, recordable item lines.
#include "sale/SaleDocument.h"
#include <gtest/gtest.h>

using sale::PaymentLine;

TEST(SaleDocument, PaymentLinesFromTheDialogSlots)
{
    QStringList campos;
    const QStringList lines[] = {
        {"1", "Dinheiro", "50,00", "0", ""},    {"3", "Cartão", "1.230,50", "", "Débito"},
        {"2", "Prazo", "10,00", "", "30 dias"}, {"4", "Cheque", "5,00", "7", "Pré"},
        {"5", "PIX", "1,00", "0", ""},          {"1", "Dinheiro", "2,00", "0", ""},
        {"9", "Extra", "3,00", "0", ""}, // a seventh line never fits the dialog's table
    };
    for (const QStringList &l : lines)
        campos << l;
    const auto got = sale::paymentLinesFromSlots(campos);
    ASSERT_EQ(got.size(), 6u);

    struct Expect {
        int forma;
        qint64 valorRaw;
        int condicaoGravada;
    };
    const Expect expected[] = {{1, 500000, 1}, {3, 12305000, 0}, {2, 100000, 5},
                               {4, 50000, 7},  {5, 10000, 0},    {1, 20000, 1}};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].formaId(), expected[i].forma);
        ASSERT_TRUE(got[i].valor().has_value());
        EXPECT_EQ(got[i].valor()->raw(), expected[i].valorRaw);
        EXPECT_EQ(got[i].condicaoGravada(), expected[i].condicaoGravada);
    }
    // Round trip through the 30 campos of the dialog.
    const QStringList back = sale::paymentSlots(got);
    ASSERT_EQ(back.size(), 30);
    EXPECT_EQ(back.mid(0, 30), campos.mid(0, 30));
}

TEST(SaleDocument, AnEmptyFormIdEndsThePaymentLines)
{
    const QStringList campos{"1", "Dinheiro", "5,00", "0", "", "", "", "", "", "", "3", "Cartão", "1,00", "0", ""};
    EXPECT_EQ(sale::paymentLinesFromSlots(campos).size(), 1u);
    EXPECT_TRUE(sale::paymentLinesFromSlots({}).empty());
}

TEST(SaleDocument, OnlyLinesWithADescriptionAreRecorded)
{
    sale::SaleDocument d;
    auto line = [](const char *desc, qint64 total) {
        sale::SaleLine l;
        l.codigo = QStringLiteral("1");
        l.descricao = QString::fromUtf8(desc);
        l.quantidade = 1;
        l.valorTotal = text::Money::fromUnits(total);
        return l;
    };
    d.lines = {line("ARROZ", 10), line("", 99), line("0", 99), line(" ", 99), line("FEIJAO", 5)};
    ASSERT_EQ(d.recordableLines().size(), 2u);
    EXPECT_EQ(d.recordableLines()[1]->descricao, QStringLiteral("FEIJAO"));
    EXPECT_EQ(d.total(), text::Money::fromUnits(15));
}
