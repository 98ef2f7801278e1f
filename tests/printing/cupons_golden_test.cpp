// Every receipt and note of a recorded document, composed from the fixture documents and sent to a
// loopback printer: the page as text and the printer bytes against the golden files, plus the figures
// that must be whole and right on narrow paper.
#include "CupomFixture.h"
#include "platform/print/Port.h"
#include "platform/print/PosPrinter.h"
#include "printing/CuponsEstreitos.h"
#include "printing/CuponsTexto.h"
#include "printing/FormatoCupom.h"
#include "printing/MeiaFolha.h"
#include "support/TcpSink.h"
#include <functional>

namespace
{

using printing::DocumentoCupom;

class CuponsGoldenTest : public CupomFixture
{
protected:
    // The composed report's text and the bytes a printer on loopback receives.
    void conferir(const QString &nome, print::MatrixReport &r)
    {
        TcpSink sink;
        print::sendToPort(sink.port(), r.toEscP() + r.bytesFinais);
        golden(nome + QStringLiteral(".txt"), r.toText() + QLatin1Char('\n'));
        golden(nome + QStringLiteral(".escp.hex"), hexLines(sink.received()));
    }
    void conferirTexto(const QString &nome, const QStringList &linhas)
    {
        const QString texto = linhas.join(QLatin1Char('\n'));
        golden(nome + QStringLiteral(".txt"), texto + QLatin1Char('\n'));
        print::PosPrinter p;
        p.setModelo(print::PosModel::ppEscPosEpson);
        golden(nome + QStringLiteral(".escpos.hex"), hexLines(p.codificar(texto)));
    }
    static QStringList linhasDe(const print::MatrixReport &r) { return r.toText().split(QLatin1Char('\n')); }
    static int linhaCom(const QStringList &l, const QString &t)
    {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].contains(t))
                return i + 1;
        return 0;
    }
};

TEST_F(CuponsGoldenTest, MatrixReceipts)
{
    struct Caso {
        const char *nome;
        int numero;
        const char *tipoCupom;
        std::function<void(CuponsGoldenTest &)> preparar;
        std::function<int(const DocumentoCupom &, print::MatrixReport &)> compor;
    };
    using namespace printing;
    const auto imp = [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomIMP(d, r); };
    const auto simp = [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomSimplificado(d, r); };
    const Caso casos[] = {
        {"cupomimp_vista", 90001, "3- Dos Estreito Larg. 7,5 cm", {}, imp},
        {"cupomimp_prazo_3parcelas", 90002, "4- Dos Estreito Larg.  10 cm", {}, imp},
        {"cupomimp_prazo_1parcela", 90007, "3- Dos Estreito Larg. 7,5 cm", {}, imp},
        {"cupomimp_prazo_1venc", 90007, "3- Dos Estreito Larg. 7,5 cm",
         [](CuponsGoldenTest &t) { t.empresa("IMPRIMIRCUPOMPARCELAS", "NAO"); }, imp},
        {"cupomimp_condicional", 90008, "3- Dos Estreito Larg. 7,5 cm",
         [](CuponsGoldenTest &t) { t.chave("ZUK_NOME_FANTASIA", "NAO"); }, imp},
        {"cupomimp_devolucao", 90003, "3- Dos Estreito Larg. 7,5 cm", {}, imp},
        {"autenticado_cabecalho",
         90001,
         "8 - Autenticadora",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomAutenticado(d, r, true); }},
        {"autentic_vista", 90001, "8 - Autenticadora", [](CuponsGoldenTest &t) { t.chave("ZUK_IMPCOD", "SIM"); },
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomAutentic(d, r, {}); }},
        {"autentic_prazo",
         90002,
         "8 - Autenticadora",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) {
             return comporCupomAutentic(d, r, text::Money::fromUnits(1387));
         }},
        {"simplificado_20itens", 90004, "6 - Dos 7,6 cm Simplificado", {}, simp},
        {"simplificado_prazo", 90002, "7 - Dos 10 cm Simplificado", {}, simp},
        {"simplificado_vista", 90001, "6 - Dos 7,6 cm Simplificado", {}, simp},
        {"simplificado_orcamento",
         90005,
         "7 - Dos 10 cm Simplificado",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomSimplificadoOrcamento(d, r); }},
        {"relcupom_vista",
         90001,
         "2- Dos Meia Folha",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporRelCupom(d, r); }},
        {"relcupom_devolucao", 90003, "2- Dos Meia Folha",
         [](CuponsGoldenTest &t) { t.chave("T_ZUK_COPY_DESC", "SIM"); },
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporRelCupom(d, r); }},
        {"relcupom_indice", 90002, "2- Dos Meia Folha",
         [](CuponsGoldenTest &t) { t.empresa("USARINDICEFINANCEIRO", "SIM"); },
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporRelCupom(d, r); }},
        {"cupomparcelas_3",
         90002,
         "3- Dos Estreito Larg. 7,5 cm",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomPARCELAS(d, r); }},
        {"cupomparcelas_0",
         90001,
         "4- Dos Estreito Larg.  10 cm",
         {},
         [](const DocumentoCupom &d, print::MatrixReport &r) { return comporCupomPARCELAS(d, r); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        padrao();
        empresa("TIPOCUPOM", c.tipoCupom);
        if (c.preparar)
            c.preparar(*this);
        print::MatrixReport r;
        c.compor(doc(c.numero), r);
        conferir(QString::fromLatin1(c.nome), r);
    }
}

TEST_F(CuponsGoldenTest, TextReceipts)
{
    using namespace printing;
    const QDateTime agora(QDate(2026, 3, 10), QTime(10, 0, 0));
    struct Caso {
        const char *nome;
        std::function<void(CuponsGoldenTest &)> preparar;
        std::function<QStringList(CuponsGoldenTest &)> texto;
    };
    const Caso casos[] = {
        {"memo_vista", {}, [&](CuponsGoldenTest &t) { return textoCupomAutenticMemo(t.doc(90001), agora, {}); }},
        {"memo_oferta_codigo",
         [](CuponsGoldenTest &t) {
             t.chave("ZUK_OFERTA", "SIM");
             t.chave("ZUK_IMPCOD", "SIM");
         },
         [&](CuponsGoldenTest &t) { return textoCupomAutenticMemo(t.doc(90001), agora, {}); }},
        {"memo_prazo_lista_parcelas", [](CuponsGoldenTest &t) { t.empresa("IMPRIMIRCUPOMPARCELAS", "NAO"); },
         [&](CuponsGoldenTest &t) { return textoCupomAutenticMemo(t.doc(90002), agora, {}); }},
        {"memo_devolucao_sem_nome",
         {},
         [&](CuponsGoldenTest &t) { return textoCupomAutenticMemo(t.doc(90003), agora, {}); }},
        {"memo_comanda",
         {},
         [&](CuponsGoldenTest &t) {
             return textoCupomAutenticMemo(t.doc(90006), agora,
                                           DadosComanda{QStringLiteral("PEDRO"), QStringLiteral("5"),
                                                        QStringLiteral("(48) 98888-0000"), QStringLiteral("M"),
                                                        QStringLiteral("SEM CEBOLA")});
         }},
        {"comanda_slip", {}, [](CuponsGoldenTest &t) { return textoComandaMemo(t.doc(90006)); }},
        {"promissoria_3", {}, [](CuponsGoldenTest &t) { return textoPromissoriaMemo(t.doc(90002)); }},
        {"debito_3", {}, [](CuponsGoldenTest &t) { return textoCupomAutenticMemoParcelas(t.doc(90002)); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        padrao();
        if (c.preparar)
            c.preparar(*this);
        conferirTexto(QString::fromLatin1(c.nome), c.texto(*this));
    }
}

TEST_F(CuponsGoldenTest, FiguresStayWholeOnNarrowPaper)
{
    using namespace printing;
    // A price above 1.000 in a 7-character field keeps every digit.
    {
        print::MatrixReport r;
        comporCupomIMP(doc(90002), r);
        const QStringList l = linhasDe(r);
        EXPECT_GT(linhaCom(l, QStringLiteral("1.234,56")), 0) << r.toText().toStdString();
        EXPECT_GT(linhaCom(l, QStringLiteral("1.387,56")), 0);
    }
    // Twenty items push the totals down instead of running into them.
    {
        empresa("TIPOCUPOM", "6 - Dos 7,6 cm Simplificado");
        print::MatrixReport r;
        comporCupomSimplificado(doc(90004), r);
        const QStringList l = linhasDe(r);
        const int ultimo = linhaCom(l, QStringLiteral("ITEM NUMERO 20"));
        const int total = linhaCom(l, QStringLiteral("Total R$:"));
        ASSERT_GT(ultimo, 0);
        EXPECT_EQ(total, ultimo + 2);
        EXPECT_TRUE(l[total - 1].contains(QStringLiteral("200,00"))) << l[total - 1].toStdString();
        EXPECT_TRUE(l[total - 1].contains(QStringLiteral("(20 )")));
    }
    // Fractional quantities keep their decimals; 2,5 x 10,00 prints 25,00; an item without a product
    // row and a payment line without a condition row still print and count.
    {
        print::MatrixReport r;
        comporCupomSimplificado(doc(90001), r);
        const QString t = r.toText();
        EXPECT_TRUE(t.contains(QStringLiteral("0,35"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("25,00")));
        EXPECT_TRUE(t.contains(QStringLiteral("ITEM SEM CADASTRO")));
        EXPECT_TRUE(t.contains(QStringLiteral("( 6 )")));
        const QStringList m = textoCupomAutenticMemo(doc(90001), QDateTime(QDate(2026, 3, 10), QTime(10, 0)), {});
        EXPECT_TRUE(m.join('\n').contains(QStringLiteral("ITEM SEM CADASTRO")));
        EXPECT_GT(linhaCom(m, QStringLiteral("Cartao.......")), 0);
        EXPECT_GT(linhaCom(m, QStringLiteral("DINHEIRO.......")), 0);
        EXPECT_GT(linhaCom(m, QStringLiteral("Qtde de Itens:      6")), 0);
    }
    // A label line gives the room of a wide number to it, never the other way round.
    EXPECT_EQ(linhaRotulo(QStringLiteral("VALOR TOTAL...."), QStringLiteral("1.234.567.890,12")),
              QStringLiteral("VALOR TOTAL....") + QString(12, QLatin1Char(' ')) + QStringLiteral("1.234.567.890,12"));
}

// Instalments agreed without the financing index leave the document's payment count at 1: each note still
// says which of all the instalments it is.
TEST_F(CuponsGoldenTest, PromissoryNotesCountTheInstalmentsPrinted)
{
    using namespace printing;
    DocumentoCupom d = doc(90002);
    ASSERT_EQ(d.parcelas.size(), 3);
    d.qtdePgto = 1;
    const QString texto = textoPromissoriaMemo(d).join(QLatin1Char('\n'));
    print::MatrixReport r;
    comporCupomPARCELAS(d, r);
    for (const QString &t : {texto, r.toText()}) {
        EXPECT_TRUE(t.contains(QStringLiteral("[1/3]"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("[3/3]")));
        EXPECT_FALSE(t.contains(QStringLiteral("/1]")));
    }
}

// A footer longer than the receipt's line goes on the next lines, whole.
TEST_F(CuponsGoldenTest, LongFooterIsWrappedNotCut)
{
    using namespace printing;
    padrao();
    empresa("ZUK_OBSRODAPE", "TROCAS SOMENTE COM ESTE COMPROVANTE, EM ATE 7 DIAS CORRIDOS DA DATA DA COMPRA");
    const QStringList l = textoCupomAutenticMemo(doc(90001), QDateTime(QDate(2026, 3, 10), QTime(10, 0)), {});
    const int primeira = linhaCom(l, QStringLiteral("TROCAS SOMENTE"));
    ASSERT_GT(primeira, 0);
    EXPECT_EQ(l[primeira - 1].trimmed(), QStringLiteral("TROCAS SOMENTE COM ESTE COMPROVANTE, EM ATE 7"));
    EXPECT_EQ(l[primeira].trimmed(), QStringLiteral("DIAS CORRIDOS DA DATA DA COMPRA"));
    EXPECT_LE(l[primeira - 1].size(), 45);
    EXPECT_LE(l[primeira].size(), 45);
    EXPECT_TRUE(l[primeira + 1].isEmpty());
}

} // namespace
