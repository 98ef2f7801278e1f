// The receipts behind the print dialog's printout interface: the dialog's report route and text route
// carry them, and the print unit keeps the line the receipt ended on.
#include "CupomFixture.h"
#include "printing/PrintUnit.h"
#include "printing/Printouts.h"

namespace
{

class CuponsPrintoutsTest : public CupomFixture
{
};

TEST_F(CuponsPrintoutsTest, DialogRoutesCarryTheReceipts)
{
    printing::unidade().reset();
    const auto impressoes = printing::criarPrintouts();
    QStringList relatorios, textos;
    printing::DocumentoImpressao d;
    d.numero = 90002;
    d.fecharRelatorio = [&](print::MatrixReport &r) { relatorios << r.toText(); };
    d.imprimirMemo = [&](const QString &t) {
        textos << t;
        return true;
    };
    ASSERT_TRUE(impressoes->CupomIMP(d));
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].contains(QStringLiteral("1.387,56")));
    EXPECT_GT(printing::unidade().vLinha, 30);
    ASSERT_TRUE(impressoes->Cupom_autentic_MEMO(d));
    ASSERT_EQ(textos.size(), 2); // the receipt, then the promissory notes
    EXPECT_TRUE(textos[1].contains(QStringLiteral("[3/3]")));
    printing::unidade().reset();
}

} // namespace
