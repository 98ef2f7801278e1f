// The totals rule every printout of a document derives its amounts from: the label, the four amount-due
// variants, the index surcharge, and the quantities read from a recorded document.
#include "data/DataFixture.h"
#include "platform/text/Format.h"
#include "printing/PrintUnit.h"

namespace
{

using printing::RegraTotal;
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

TEST(TotalsRule, AmountDueByVariant)
{
    struct Case {
        const char *K;
        const char *S, *E, *D, *J, *L;
        const char *cond;
        bool indice;
        RegraTotal regra;
        const char *T;
    } cases[] = {
        // S 100, D 10, discount: 90 in every variant (L = S).
        {"D", "100", "0", "10", "0", "100", "A VISTA", false, RegraTotal::Entrada, "90"},
        {"D", "100", "0", "10", "0", "100", "A VISTA", false, RegraTotal::Indice, "90"},
        {"D", "100", "0", "10", "0", "100", "A VISTA", false, RegraTotal::PrecoAVista, "90"},
        {"D", "100", "0", "10", "0", "100", "A VISTA", false, RegraTotal::Linha, "90"},
        // Empty kind: the down-payment rule ignores D, the index rule adds it.
        {"", "100", "0", "10", "0", "100", "A PRAZO", false, RegraTotal::Entrada, "100"},
        {"", "100", "0", "10", "0", "100", "A PRAZO", false, RegraTotal::Indice, "110"},
        {"", "100", "0", "10", "0", "100", "A PRAZO", false, RegraTotal::Linha, "100"},
        // Surcharge.
        {"A", "100", "20", "10", "0", "100", "A PRAZO", false, RegraTotal::Entrada, "90"},
        {"A", "100", "20", "10", "2,5", "100", "A PRAZO", false, RegraTotal::Indice, "92,5"},
        {"A", "100", "20", "10", "0", "100", "A PRAZO", false, RegraTotal::PrecoAVista, "90"},
        {"A", "100", "20", "10", "0", "100", "A VISTA", true, RegraTotal::PrecoAVista, "110"},
        {"A", "100", "20", "10", "0", "95", "A VISTA", false, RegraTotal::Linha, "105"},
        // Cash-price rule, empty kind, E 20: 100 cash, 80 otherwise.
        {"", "100", "20", "10", "0", "100", "A VISTA", false, RegraTotal::PrecoAVista, "100"},
        {"", "100", "20", "10", "0", "100", "A PRAZO", false, RegraTotal::PrecoAVista, "80"},
        {"D", "100", "20", "10", "0", "100", "A PRAZO", true, RegraTotal::PrecoAVista, "70"},
        {"D", "100", "20", "10", "0", "100", "A VISTA", true, RegraTotal::PrecoAVista, "90"},
        // An unknown kind reads as empty in every variant (never a T of 0 or a previous printout's).
        {"X", "100", "20", "10", "2,5", "100", "A PRAZO", false, RegraTotal::Entrada, "80"},
        {"X", "100", "20", "10", "2,5", "100", "A PRAZO", false, RegraTotal::Indice, "92,5"},
        {"X", "100", "20", "10", "0", "100", "A PRAZO", false, RegraTotal::PrecoAVista, "80"},
        {"X", "100", "20", "10", "0", "100", "A PRAZO", false, RegraTotal::Linha, "100"},
        // Four decimals kept exactly.
        {"D", "0,0003", "0", "0,0001", "0", "0", "A VISTA", false, RegraTotal::Entrada, "0,0002"},
    };
    for (const auto &c : cases) {
        printing::Totais t;
        t.K = QString::fromLatin1(c.K);
        t.S = valor(c.S);
        t.E = valor(c.E);
        t.D = valor(c.D);
        t.J = valor(c.J);
        t.L = valor(c.L);
        t.condPgtp = QString::fromLatin1(c.cond);
        t.usarIndice = c.indice;
        EXPECT_EQ(printing::totalDevido(c.regra, t), valor(c.T))
            << "K=" << c.K << " regra=" << int(c.regra) << " cond=" << c.cond;
    }
}

TEST(TotalsRule, IndexSurcharge)
{
    EXPECT_EQ(printing::juroIndice(valor("100"), valor("2,5")), valor("2,5"));
    EXPECT_EQ(printing::juroIndice(valor("100"), std::nullopt), Money());
    EXPECT_EQ(printing::juroIndice(valor("100"), Money()), Money());
    // 33,33 x 1,07 = 35,6631: four decimals, exact.
    EXPECT_EQ(printing::juroIndice(valor("33,33"), valor("7")), valor("2,3331"));
    // 0,0005 x 1,5 = 0,00075: half to even gives 0,0008, so J = 0,0003.
    EXPECT_EQ(printing::juroIndice(valor("0,0005"), valor("50")), valor("0,0003"));
}

class TotalsFromDocument : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
        db().execCommitted(QStringLiteral("delete from MOVPROD where NUMERO = 900"));
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO = 900"));
    }
    void documento(const char *K, int qtdePgto, const char *usarIndice)
    {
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

TEST_F(TotalsFromDocument, ReadsTheDocumentAndTheIndex)
{
    struct Case {
        const char *K;
        int qtdePgto;
        const char *usarIndice;
        const char *J;
        const char *rotulo;
        const char *indice; // T of the index rule
    } cases[] = {
        {"A", 2, "SIM", "2,5", "ACRESCIMO..:", "92,5"}, // INDICE 2 is 2.5 %
        {"A", 9, "SIM", "0", "ACRESCIMO..:", "90"},     // no INDICE row
        {"A", 2, "NAO", "0", "ACRESCIMO..:", "90"},     // index not in use
        {"D", 2, "SIM", "2,5", "DESCONTO...:", "70"},   // discount ignores J
        {"Z", 2, "SIM", "2,5", "ACRESCIMO..:", "92,5"}, // unknown kind reads empty
    };
    for (const auto &c : cases) {
        db().execCommitted(QStringLiteral("delete from MOVPROD where NUMERO = 900"));
        db().execCommitted(QStringLiteral("delete from MOV where NUMERO = 900"));
        documento(c.K, c.qtdePgto, c.usarIndice);
        const printing::Totais t = printing::lerTotais(db(), 900);
        EXPECT_EQ(t.S, valor("100")) << c.K;
        EXPECT_EQ(t.E, valor("20"));
        EXPECT_EQ(t.D, valor("10"));
        EXPECT_EQ(t.itens, 3);
        EXPECT_EQ(t.J, valor(c.J)) << c.K << " " << c.qtdePgto << " " << c.usarIndice;
        EXPECT_EQ(t.rotulo, QString::fromLatin1(c.rotulo));
        EXPECT_EQ(printing::totalDevido(RegraTotal::Indice, t), valor(c.indice)) << c.K;
    }
    // A missing document reads as zeros.
    const printing::Totais vazio = printing::lerTotais(db(), 123456);
    EXPECT_EQ(vazio.S, Money());
    EXPECT_EQ(vazio.itens, 0);
}

TEST(PrintUnitState, EndOfDispatchClearsTheCountAndSums)
{
    auto &u = printing::unidade();
    u.reset();
    u.vItensImpressos = 7;
    u.vComandaAtiva = QStringLiteral("SIM");
    u.totais.S = valor("10");
    u.totais.J = valor("1");
    u.totais.D = valor("3");
    u.fimDespacho();
    EXPECT_EQ(u.vItensImpressos, 0);
    EXPECT_EQ(u.totais.S, Money());
    EXPECT_EQ(u.totais.J, Money());
    EXPECT_EQ(u.vComandaAtiva, QStringLiteral("SIM")); // stays for the run
    u.reset();
}

} // namespace
