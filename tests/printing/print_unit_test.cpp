// The totals rule the receipts derive their amounts from: the label, the four amount-due variants with the
// index surcharge, and the quantities read from a recorded document; and the print unit's state.
#include "data/DataFixture.h"
#include "platform/text/Format.h"
#include "printing/DocumentoCupom.h"
#include "printing/FormatoCupom.h"
#include "printing/PrintUnit.h"

namespace
{

using printing::RegraCupom;
using text::Money;

Money valor(const char *s)
{
    return text::toAmount(QString::fromLatin1(s));
}

TEST(TotalsRule, LabelFollowsTheKindAndNeverAStaleOne)
{
    struct Case {
        const char *K;
        const char *rotulo;
    } cases[] = {
        {"A", "ACRESCIMO..:"}, {"D", "DESCONTO...:"}, {"", "ACRESCIMO..:"},
        {" ", "ACRESCIMO..:"}, {"X", "ACRESCIMO..:"}, {"d", "ACRESCIMO..:"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printing::rotuloDesconto(QString::fromLatin1(c.K)), QString::fromLatin1(c.rotulo)) << c.K;
}

// A document of one item row whose stored total is S.
printing::DocumentoCupom documento(const char *K, const char *S, const char *E, const char *D, const char *cond,
                                   bool usarIndice, std::optional<double> indice)
{
    printing::DocumentoCupom d;
    d.acrecDescont = QString::fromLatin1(K);
    printing::ItemImpressao i;
    i.valorTotal = valor(S);
    d.itens << i;
    d.deupoConta = valor(E);
    d.desconto = valor(D);
    d.condPgtp = QString::fromLatin1(cond);
    d.empresa.usarIndiceFinanceiro = usarIndice ? QStringLiteral("SIM") : QStringLiteral("NAO");
    d.indice = indice;
    return d;
}

TEST(TotalsRule, AmountDueByVariant)
{
    struct Case {
        const char *K;
        const char *S, *E, *D;
        double indice; // INDICE.indice of the document's instalments; 0: no row
        const char *L;
        const char *cond;
        bool usarIndice;
        RegraCupom regra;
        const char *T;
    } cases[] = {
        // S 100, D 10, discount: 90 in every variant (L = S).
        {"D", "100", "0", "10", 0, "100", "A VISTA", false, RegraCupom::Entrada, "90"},
        {"D", "100", "0", "10", 0, "100", "A VISTA", false, RegraCupom::Indice, "90"},
        {"D", "100", "0", "10", 0, "100", "A VISTA", false, RegraCupom::PrecoVista, "90"},
        {"D", "100", "0", "10", 0, "100", "A VISTA", false, RegraCupom::Linha, "90"},
        // Empty kind: the down-payment rule ignores D, the index rule adds it.
        {"", "100", "0", "10", 0, "100", "A PRAZO", false, RegraCupom::Entrada, "100"},
        {"", "100", "0", "10", 0, "100", "A PRAZO", false, RegraCupom::Indice, "110"},
        {"", "100", "0", "10", 0, "100", "A PRAZO", false, RegraCupom::Linha, "100"},
        // Surcharge; the index adds J = 2,5 only when the company uses it.
        {"A", "100", "20", "10", 0, "100", "A PRAZO", false, RegraCupom::Entrada, "90"},
        {"A", "100", "20", "10", 2.5, "100", "A PRAZO", true, RegraCupom::Indice, "92,5"},
        {"A", "100", "20", "10", 2.5, "100", "A PRAZO", false, RegraCupom::Indice, "90"},
        {"A", "100", "20", "10", 0, "100", "A PRAZO", true, RegraCupom::Indice, "90"},
        {"A", "100", "20", "10", 0, "100", "A PRAZO", false, RegraCupom::PrecoVista, "90"},
        {"A", "100", "20", "10", 0, "100", "A VISTA", true, RegraCupom::PrecoVista, "110"},
        {"A", "100", "20", "10", 0, "95", "A VISTA", false, RegraCupom::Linha, "105"},
        // A discount ignores J.
        {"D", "100", "20", "10", 2.5, "100", "A PRAZO", true, RegraCupom::Indice, "70"},
        // Cash-price rule, empty kind, E 20: 100 cash, 80 otherwise.
        {"", "100", "20", "10", 0, "100", "A VISTA", false, RegraCupom::PrecoVista, "100"},
        {"", "100", "20", "10", 0, "100", "A PRAZO", false, RegraCupom::PrecoVista, "80"},
        {"D", "100", "20", "10", 0, "100", "A PRAZO", true, RegraCupom::PrecoVista, "70"},
        {"D", "100", "20", "10", 0, "100", "A VISTA", true, RegraCupom::PrecoVista, "90"},
        // An unknown kind reads as empty in every variant (never a T of 0 or a previous printout's).
        {"X", "100", "20", "10", 2.5, "100", "A PRAZO", true, RegraCupom::Entrada, "80"},
        {"X", "100", "20", "10", 2.5, "100", "A PRAZO", true, RegraCupom::Indice, "92,5"},
        {"X", "100", "20", "10", 0, "100", "A PRAZO", false, RegraCupom::PrecoVista, "80"},
        {"X", "100", "20", "10", 0, "100", "A PRAZO", false, RegraCupom::Linha, "100"},
        // Four decimals kept exactly; J = 33,33 x 1,07 - 33,33 = 2,3331; 0,0005 x 1,5 = 0,00075 rounds half to
        // even to 0,0008, so J = 0,0003.
        {"D", "0,0003", "0", "0,0001", 0, "0", "A VISTA", false, RegraCupom::Entrada, "0,0002"},
        {"", "33,33", "0", "0", 7, "0", "A PRAZO", true, RegraCupom::Indice, "35,6631"},
        {"", "0,0005", "0", "0", 50, "0", "A PRAZO", true, RegraCupom::Indice, "0,0008"},
    };
    for (const auto &c : cases) {
        const auto d = documento(c.K, c.S, c.E, c.D, c.cond, c.usarIndice,
                                 c.indice ? std::optional<double>(c.indice) : std::nullopt);
        const printing::TotaisCupom t = printing::calcularTotais(d, c.regra, valor(c.L));
        EXPECT_EQ(t.T, valor(c.T)) << "K=" << c.K << " regra=" << int(c.regra) << " cond=" << c.cond << " S=" << c.S;
        EXPECT_EQ(t.rotulo, printing::rotuloDesconto(QString::fromLatin1(c.K)));
    }
}

class TotalsFromDocument : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
    }
    void documento(const char *K, int qtdePgto, const char *usarIndice)
    {
        db().execCommitted(QStringLiteral("delete from MOVPROD where NUMERO = 900"));
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO = 900"));
        db().execCommitted(QStringLiteral("update EMPRESA set USARINDICEFINANCEIRO = :U"), {{"U", usarIndice}});
        db().execCommitted(QStringLiteral("insert into MOV (NUMERO, CONDPGTP, QTDEPGTO, DESCONTO, DEUPOCONTA, "
                                          "ACRECDESCONT) values (900, 'A PRAZO', :Q, 10, 20, :K)"),
                           {{"Q", qtdePgto}, {"K", K}});
        const double totais[] = {60, 25, 15};
        int lanc = 9000;
        for (double v : totais)
            db().execCommitted(QStringLiteral("insert into MOVPROD (CODLANC, NUMERO, CODP, VALORTOTAL) "
                                              "values (:C, 900, 1, :V)"),
                               {{"C", lanc++}, {"V", db::Value(v)}});
    }
};

TEST_F(TotalsFromDocument, TheRecordedDocumentAndItsIndexGiveTheAmountDue)
{
    struct Case {
        const char *K;
        int qtdePgto;
        const char *usarIndice;
        const char *rotulo;
        const char *indice; // T of the index rule
    } cases[] = {
        {"A", 2, "SIM", "ACRESCIMO..:", "92,5"}, // INDICE 2 is 2.5 %
        {"A", 9, "SIM", "ACRESCIMO..:", "90"},   // no INDICE row
        {"A", 2, "NAO", "ACRESCIMO..:", "90"},   // index not in use
        {"D", 2, "SIM", "DESCONTO...:", "70"},   // discount ignores J
        {"Z", 2, "SIM", "ACRESCIMO..:", "92,5"}, // unknown kind reads empty
    };
    for (const auto &c : cases) {
        documento(c.K, c.qtdePgto, c.usarIndice);
        const printing::DocumentoCupom d = printing::lerDocumentoCupom(db(), 900);
        EXPECT_EQ(d.subtotal(), valor("100")) << c.K;
        EXPECT_EQ(d.itens.size(), 3);
        const printing::TotaisCupom t = printing::calcularTotais(d, RegraCupom::Indice);
        EXPECT_EQ(t.rotulo, QString::fromLatin1(c.rotulo));
        EXPECT_EQ(t.T, valor(c.indice)) << c.K << " " << c.qtdePgto << " " << c.usarIndice;
    }
}

TEST(PrintUnitState, EndOfDispatchClearsTheCountAndSums)
{
    auto &u = printing::unidade();
    u.reset();
    u.vItensImpressos = 7;
    u.vComandaAtiva = QStringLiteral("SIM");
    u.totais.S = valor("10");
    u.totais.D = valor("3");
    u.fimDespacho();
    EXPECT_EQ(u.vItensImpressos, 0);
    EXPECT_EQ(u.totais.S, Money());
    EXPECT_EQ(u.vComandaAtiva, QStringLiteral("SIM")); // stays for the run
    u.reset();
}

} // namespace
