// The print dialog's dispatcher as one table: receipt type x payment condition x instalment slips x
// number of payments x text mode x copies -> the printouts run, in order.
#include "data/TerminalContext.h"
#include "printing/Imprimir.h"
#include "printing/PrintUnit.h"
#include "sale/SaleSession.h"
#include <gtest/gtest.h>

namespace
{

using printing::DocumentoImpressao;

// Records what the dispatcher runs; every printout succeeds.
class Gravador : public printing::Printouts
{
public:
    QStringList chamados;
    bool r(const char *nome)
    {
        chamados << QString::fromLatin1(nome);
        return true;
    }
    bool ZUK1(const DocumentoImpressao &) override { return r("ZUK1"); }
    bool Cupom_Autenticado(const DocumentoImpressao &) override { return r("Cupom_Autenticado"); }
    bool Cupom_autentic(const DocumentoImpressao &) override { return r("Cupom_autentic"); }
    bool CupomIMP(const DocumentoImpressao &) override { return r("CupomIMP"); }
    bool CUPOM_Simplificado(const DocumentoImpressao &) override { return r("CUPOM_Simplificado"); }
    bool CUPOM_SimplificadoOrcamento(const DocumentoImpressao &) override { return r("CUPOM_SimplificadoOrcamento"); }
    bool RelCupom(const DocumentoImpressao &) override { return r("RelCupom"); }
    bool CupomPARCELAS(const DocumentoImpressao &) override { return r("CupomPARCELAS"); }
    bool Cupom_autentic_MEMO(const DocumentoImpressao &) override { return r("Cupom_autentic_MEMO"); }
    bool Cupom_autentic_MEMO_Parcelas(const DocumentoImpressao &) override { return r("Cupom_autentic_MEMO_Parcelas"); }
    bool Comanda_MEMO(const DocumentoImpressao &) override { return r("Comanda_MEMO"); }
    bool Promissoria_MEMO(const DocumentoImpressao &) override { return r("Promissoria_MEMO"); }
};

TEST(Dispatcher, PrintoutsByReceiptTypeAndCondition)
{
    struct Case {
        const char *tipo;
        const char *cond;
        const char *parcelas; // ImprimirCupomParcelas
        int qtdePgto;
        const char *impMemo; // EMPRESA.IMP_MEMO (IMP_CONFIG "EMPRESA")
        int copias;
        QStringList esperado;
        bool fecha;
    };
    const QString A = QStringLiteral("Cupom_autentic_MEMO");
    const std::vector<Case> cases = {
        // The full page whatever the condition.
        {"9 - ZUK", "A VISTA", "NAO", 1, "False", 1, {"ZUK1"}, true},
        {"9 - ZUK", "CARTAO", "NAO", 1, "False", 1, {"ZUK1"}, true},
        {"9 - ZUK", "PREVENDA", "NAO", 1, "False", 1, {"ZUK1"}, true},
        {"9 - ZUK", "", "NAO", 1, "False", 0, {"ZUK1"}, true},
        // Authenticator.
        {"8 - Autenticadora", "A VISTA", "NAO", 1, "True", 3, {"Cupom_Autenticado"}, true},
        {"8 - Autenticadora", "A PRAZO", "NAO", 1, "True", 3, {A, A, A}, true},
        {"8 - Autenticadora", "A PRAZO", "NAO", 1, "True", 1, {A}, true},
        {"8 - Autenticadora", "A PRAZO", "NAO", 1, "True", 0, {}, false},
        {"8 - Autenticadora", "VENDA", "NAO", 1, "False", 3, {"Cupom_autentic"}, true},
        {"8 - Autenticadora", "CARTAO", "NAO", 1, "True", 3, {}, false},
        // Simplified receipts.
        {"7 - Dos 10 cm Simplificado", "ORCAMENTO", "NAO", 1, "False", 1, {"CUPOM_SimplificadoOrcamento"}, false},
        {"7 - Dos 10 cm Simplificado", "A VISTA", "NAO", 1, "False", 1, {"CUPOM_Simplificado"}, true},
        {"7 - Dos 10 cm Simplificado", "A PRAZO", "NAO", 1, "False", 1, {"CUPOM_Simplificado"}, true},
        {"6 - Dos 7,6 cm Simplificado", "ORCAMENTO", "NAO", 1, "False", 1, {"CUPOM_Simplificado"}, true},
        {"6 - Dos 7,6 cm Simplificado", "PREVENDA", "NAO", 1, "False", 1, {}, false},
        // Narrow receipts and their instalment slips.
        {"3- Dos Estreito Larg. 7,5 cm", "A PRAZO", "SIM", 1, "False", 1, {"CupomIMP"}, true},
        {"3- Dos Estreito Larg. 7,5 cm", "A PRAZO", "SIM", 2, "False", 1, {"CupomIMP", "CupomPARCELAS"}, true},
        {"3- Dos Estreito Larg. 7,5 cm", "A PRAZO", "NAO", 2, "False", 1, {"CupomIMP"}, true},
        {"3- Dos Estreito Larg. 7,5 cm", "A VISTA", "SIM", 5, "False", 1, {"CupomIMP"}, true},
        {"4- Dos Estreito Larg.  10 cm", "DEVOLUÇÃO", "SIM", 3, "False", 1, {"CupomIMP", "CupomPARCELAS"}, true},
        {"4- Dos Estreito Larg.  10 cm", "CARTAO", "SIM", 3, "False", 1, {}, false},
        // One blank instead of two before the width matches nothing.
        {"4- Dos Estreito Larg. 10 cm", "A VISTA", "SIM", 3, "False", 1, {}, false},
        // Half page: the dialog stays open.
        {"2- Dos Meia Folha", "A VISTA", "NAO", 1, "False", 1, {"RelCupom"}, false},
        {"2- Dos Meia Folha", "TRANSF", "NAO", 1, "False", 1, {"RelCupom"}, false},
        // Nothing.
        {"5- NBR", "A VISTA", "SIM", 3, "False", 1, {}, false},
        {"5- NBR", "A PRAZO", "SIM", 3, "False", 1, {}, false},
        {"9 - zuk", "A VISTA", "NAO", 1, "False", 1, {}, false},
        {"1 - Outro", "A VISTA", "NAO", 1, "False", 1, {}, false},
        {"7 - Dos 10 cm Simplificado", "a vista", "NAO", 1, "False", 1, {}, false},
    };
    for (const auto &c : cases) {
        data::ctx().reset();
        sale::session().reset();
        printing::unidade().reset();
        printing::unidade().vItensImpressos = 4;
        Gravador g;
        DocumentoImpressao doc;
        doc.copias = c.copias;
        printing::EntradaDespacho e;
        e.TipoCupom = QString::fromUtf8(c.tipo);
        e.condPgtp = QString::fromUtf8(c.cond);
        e.ImprimirCupomParcelas = QString::fromLatin1(c.parcelas);
        e.qtdePgto = c.qtdePgto;
        e.IMP_CONFIG = QStringLiteral("EMPRESA");
        e.IMP_MEMO = QString::fromLatin1(c.impMemo);
        const auto r = printing::Imprimir(g, doc, e);
        const QString nome = QString::fromUtf8(c.tipo) + " / " + QString::fromUtf8(c.cond);
        EXPECT_EQ(g.chamados, c.esperado) << nome.toStdString() << " copias " << c.copias;
        EXPECT_EQ(r.chamados, c.esperado) << nome.toStdString();
        EXPECT_EQ(r.fecharDialogo, c.fecha) << nome.toStdString();
        // The end-of-dispatch reset happens on every path but the authenticator branch.
        const bool autenticadora =
            e.TipoCupom == printing::tipocupom::Autenticadora && printing::condicaoSegundoGrupo(e.condPgtp);
        EXPECT_EQ(printing::unidade().vItensImpressos, autenticadora ? 4 : 0) << nome.toStdString();
    }
    data::ctx().reset();
    sale::session().reset();
    printing::unidade().reset();
}

TEST(Dispatcher, AuthenticatorChoosesPrinterAndTextMode)
{
    struct Case {
        const char *impConfig;
        const char *impMemo;    // EMPRESA.IMP_MEMO
        const char *iniImpMemo; // CONF.INI [PosPrinter] ImpMemo
        const char *vImpMemo;
        const char *impresso;
    } cases[] = {
        {"EMPRESA", "True", "N", "S", "Cupom_autentic_MEMO"}, {"EMPRESA", "False", "S", "N", "Cupom_autentic"},
        {"EMPRESA", "true", "S", "N", "Cupom_autentic"},      {"ESTACAO", "True", "S", "S", "Cupom_autentic_MEMO"},
        {"ESTACAO", "True", "", "", "Cupom_autentic"},
    };
    for (const auto &c : cases) {
        data::ctx().reset();
        sale::session().reset();
        data::ctx().vImpMemo = QStringLiteral("antes");
        printing::unidade().reset();
        Gravador g;
        printing::EntradaDespacho e;
        e.TipoCupom = printing::tipocupom::Autenticadora;
        e.condPgtp = QStringLiteral("A PRAZO");
        e.IMP_CONFIG = QString::fromLatin1(c.impConfig);
        e.IMP_MEMO = QString::fromLatin1(c.impMemo);
        e.iniImpMemo = QString::fromLatin1(c.iniImpMemo);
        printing::Imprimir(g, DocumentoImpressao{}, e);
        EXPECT_EQ(g.chamados, QStringList{QString::fromLatin1(c.impresso)}) << c.impConfig << c.impMemo;
        EXPECT_EQ(data::ctx().vImpMemo, QString::fromLatin1(c.vImpMemo));
        EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("IMP303"));
    }
    data::ctx().reset();
    sale::session().reset();
    printing::unidade().reset();
}

} // namespace
