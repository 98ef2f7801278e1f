// The quotation sheet of the missing-items register, against a golden page.
#include "CupomFixture.h"
#include "platform/print/MatrixReport.h"
#include "printing/CotacaoFaltas.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

namespace
{

// The golden files of the receipts' tests.
struct Golden : CupomFixture {
    using CupomFixture::golden;
};

printing::CabecalhoCotacao cabecalho()
{
    return {QStringLiteral("LOJA DEMO LTDA"), QStringLiteral("(11) 3333-4444"),
            QDateTime(QDate(2026, 3, 10), QTime(9, 15, 0))};
}

TEST(CotacaoFaltas, TwentyEightProductsFillThePageAndTheLastBarcodeOpensTheNext)
{
    std::vector<printing::ItemCotacao> itens;
    for (int i = 1; i <= 30; ++i) {
        printing::ItemCotacao it;
        it.codigo = 100 + i;
        it.ref = QStringLiteral("UN");
        it.descricao = QStringLiteral("PRODUTO %1 COM UMA DESCRICAO BEM MAIS LONGA DO QUE CINQUENTA LETRAS").arg(i);
        it.codFabrica = QStringLiteral("F-%1").arg(i);
        it.marca = QStringLiteral("MARCA");
        if (i % 4 == 0)
            it.codBarras = QStringLiteral("78900000%1").arg(i, 5, 10, QLatin1Char('0'));
        itens.push_back(it);
    }
    print::MatrixReport r;
    printing::configurarCotacao(r);
    printing::imprimirCotacaoFaltas(r, cabecalho(), itens);
    const auto pages = r.pages();
    ASSERT_EQ(pages.size(), 2);
    // The 28th product is the last of page 1 (line 63); its barcode is line 9 of page 2.
    EXPECT_EQ(pages[0].lines.last().number, 63);
    EXPECT_TRUE(pages[0].lines.last().segments.first().text.startsWith(QStringLiteral("00128")));
    bool barcode9 = false;
    for (const auto &l : pages[1].lines)
        if (l.number == 9)
            barcode9 = l.segments.first().text == QStringLiteral("- Codigo Barros.:7890000000028");
    EXPECT_TRUE(barcode9);
    Golden::golden(QStringLiteral("cotacao_faltas.txt"), r.toText() + QLatin1Char('\n'));
}

TEST(CotacaoFaltas, LinesComeFromTheProductExceptForUnregisteredAndVanishedOnes)
{
    testsupport::TestDatabase tdb;
    tdb->runScriptText(QStringLiteral(
        "update or insert into PRODUTO (CODIGO, DESCRICAO, REF, CODIGOBARRA) values (9001, 'PARAFUSO', 'CX', "
        "'7891234567895') matching (CODIGO);\n"
        "delete from PRODUTO where CODIGO = 4242;\n"));
    const std::vector<sale::Marcado> m = {{1, 9001, QStringLiteral("PARAFUSO ANTIGO"), {}, QStringLiteral("PX"), {}},
                                          {2, 99999, QStringLiteral("BROCA"), {}, {}, {}},
                                          {3, 4242, QStringLiteral("SUMIU"), {}, {}, {}}};
    const auto itens = printing::itensCotacao(tdb.db(), m);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].descricao, QStringLiteral("PARAFUSO"));
    EXPECT_EQ(itens[0].ref, QStringLiteral("CX"));
    EXPECT_EQ(itens[0].codBarras, QStringLiteral("7891234567895"));
    EXPECT_EQ(itens[0].codFabrica, QStringLiteral("PX"));
    EXPECT_EQ(itens[1].descricao, QStringLiteral("BROCA"));
    EXPECT_EQ(itens[2].descricao, QStringLiteral("SUMIU"));
}

} // namespace
