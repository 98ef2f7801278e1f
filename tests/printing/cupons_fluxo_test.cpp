// How the receipts run as the dispatcher calls them: the text receipt's follow-on slips and notes, the
// dialog's close request, the order-ticket mode, a receipt printer that refuses, and the cut after a
// matrix receipt on the receipt printer.
#include "CupomFixture.h"
#include "platform/print/PosPrinter.h"
#include "platform/ui/DialogScript.h"
#include "printing/Cupons.h"
#include "printing/CuponsTexto.h"
#include "sale/SaleSession.h"
#include "support/HexUtil.h"
#include "support/TcpSink.h"

namespace
{

class CuponsFluxoTest : public CupomFixture
{
protected:
    QStringList impressos; // texts sent to the receipt printer, in order
    QList<int> linhasRelatorio;
    ui::DialogScript script;

    printing::SaidasCupom saidas()
    {
        printing::SaidasCupom s;
        s.imprimirTexto = [this](const QString &t, bool) {
            impressos << t;
            return true;
        };
        s.fecharRelatorio = [this](print::MatrixReport &r) { linhasRelatorio << r.TamanhoQteLinhas; };
        return s;
    }
    static QString tipo(const QString &texto)
    {
        if (texto.contains(QString::fromUtf8("COMPROVANTE DE DÉBITO")))
            return QStringLiteral("debito");
        if (texto.contains(QStringLiteral("NOTA PROMISSRORIA")))
            return QStringLiteral("promissoria");
        if (texto.contains(QStringLiteral(" Nº comanda:")))
            return QStringLiteral("comanda");
        if (texto.contains(QStringLiteral("SEM VALOR FISCAL")))
            return QStringLiteral("cupom");
        return QStringLiteral("?");
    }
    QStringList tipos() const
    {
        QStringList t;
        for (const QString &s : impressos)
            t << tipo(s);
        return t;
    }
    QString zukLog() const
    {
        QFile f(programDir.path(QStringLiteral("Logs/zuk.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(CuponsFluxoTest, TextReceiptFollowOns)
{
    struct Caso {
        int numero;
        const char *impParcMemo; // CONFTELA IMP_PARC_MEMO
        int totalAPrazo;         // vTotalAPrazo before the receipt
        const char *icp;         // EMPRESA.ImprimirCupomParcelas
        const char *impressos;   // what went to the printer
        bool fecha;
        const char *totalDepois; // vTotalAPrazo after
    } casos[] = {
        {90002, "NAO", 0, "SIM", "cupom promissoria", true, "462.5200"},
        {90002, "SIM", 0, "SIM", "cupom debito promissoria", true, "462.5200"},
        {90002, "SIM", 0, "NAO", "cupom debito", true, "462.5200"},
        {90002, "X", 0, "", "cupom", true, "462.5200"},
        {90002, "X", 0, "SIM", "cupom promissoria", true, "462.5200"},
        {90001, "SIM", 0, "NAO", "cupom", true, "0.0000"},
        {90001, "SIM", 100, "NAO", "cupom debito", true, "100.0000"},
        {90001, "NAO", 0, "SIM", "cupom", true, "0.0000"},
        {90001, "X", 0, "X", "cupom", true, "0.0000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3 %4").arg(c.numero).arg(c.impParcMemo).arg(c.totalAPrazo).arg(c.icp).toStdString());
        padrao();
        chave("IMP_PARC_MEMO", c.impParcMemo);
        empresa("IMPRIMIRCUPOMPARCELAS", c.icp);
        impressos.clear();
        text::Money total = text::Money::fromUnits(c.totalAPrazo);
        printing::EntradaCupom e;
        e.vTotalAPrazo = &total;
        printing::Cupons cupons(db(), saidas(), e);
        EXPECT_TRUE(cupons.Cupom_autentic_MEMO(c.numero));
        EXPECT_EQ(tipos().join(' ').toStdString(), c.impressos);
        EXPECT_EQ(cupons.pedidoFechar(), c.fecha);
        EXPECT_EQ(total.toPlainText().toStdString(), c.totalDepois);
    }
    // The kitchen's slip goes before the receipt when switched on.
    padrao();
    chave("IMP_COMANDA_CHAP", "SIM");
    impressos.clear();
    printing::Cupons cupons(db(), saidas());
    EXPECT_TRUE(cupons.Cupom_autentic_MEMO(90006));
    EXPECT_EQ(tipos().join(' '), QStringLiteral("comanda cupom"));
}

TEST_F(CuponsFluxoTest, PromissoryNotesAndDebtSlipOfTheDocumentPrinted)
{
    printing::Cupons cupons(db(), saidas());
    // No instalment: nothing printed, the dialog closes.
    EXPECT_TRUE(cupons.Promissoria_MEMO(90001));
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(cupons.pedidoFechar());

    // Three notes, each with its own number, due date and amount in words.
    EXPECT_TRUE(cupons.Promissoria_MEMO(90002));
    ASSERT_EQ(impressos.size(), 1);
    const QString notas = impressos.last();
    for (const char *t :
         {"[1/3]", "[2/3]", "[3/3]", "Aos 09 de Abril de 2026, pagarei  por  ", "Aos 09 de Maio de 2026",
          "Aos 08 de Junho de 2026", "QUATROCENTOS E SESSENTA E DOIS REAIS E CINQUENTA E DOIS CENTAVOS"})
        EXPECT_TRUE(notas.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(notas.count(QStringLiteral("NOTA PROMISSRORIA")), 3);

    // The debt slip names the customer of its own document, not the one of the receipt printed before.
    EXPECT_TRUE(cupons.Cupom_autentic_MEMO(90001));
    EXPECT_TRUE(cupons.Cupom_autentic_MEMO_Parcelas(90003));
    const QString debito = impressos.last();
    EXPECT_FALSE(debito.contains(QStringLiteral("JOAO"))) << debito.toStdString();
    EXPECT_TRUE(debito.contains(QStringLiteral("\nCliente: \n")));
    EXPECT_TRUE(cupons.Cupom_autentic_MEMO_Parcelas(90002));
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("Nome.: JOAO DA SILVA")));
    EXPECT_TRUE(impressos.last().contains(QStringLiteral("valor 1.387,56 cujo o valor pagarei no")));
}

TEST_F(CuponsFluxoTest, OrderTicketBlockOnlyForTheTicketsDocument)
{
    auto &c = data::ctx();
    struct Caso {
        const char *ativa;
        const char *nome;
        const char *numeroGravado; // vNumZukTexto
        bool modoComanda;
    } casos[] = {
        {"SIM", "PEDRO", "90006", true},
        {"SIM", "PEDRO", "90001", false}, // another document: a reprint never shows a stale ticket
        {"SIM", "", "90006", false},      // ticket data cleared at the sale reset
        {"", "PEDRO", "90006", false},    // order tickets not switched on
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.ativa) + "/" + k.nome + "/" + k.numeroGravado);
        sale::session().vComandaNome = QString::fromLatin1(k.nome);
        sale::session().vComandaMesaEndereco = sale::session().vComandaNome.isEmpty() ? QString() : QStringLiteral("5");
        sale::session().vComandaTipo = sale::session().vComandaNome.isEmpty() ? QString() : QStringLiteral("M");
        c.vNumZukTexto = QString::fromLatin1(k.numeroGravado);
        EXPECT_EQ(printing::comandaDoDocumento(90006, QString::fromLatin1(k.ativa)).has_value(), k.modoComanda);

        impressos.clear();
        printing::EntradaCupom e;
        e.vComandaAtiva = QString::fromLatin1(k.ativa);
        printing::Cupons cupons(db(), saidas(), e);
        ASSERT_TRUE(cupons.Cupom_autentic_MEMO(90006));
        const QString t = impressos.first();
        EXPECT_EQ(t.contains(QStringLiteral("N. Mesa.: 5")), k.modoComanda);
        // The zero-value item after the first prints no quantity line in ticket mode, and still counts.
        EXPECT_EQ(t.count(QStringLiteral("   X    ")), k.modoComanda ? 1 : 2);
        EXPECT_TRUE(t.contains(QStringLiteral("Qtde de Itens:      2")));
    }
}

TEST_F(CuponsFluxoTest, RefusingPrinterWarnsOffersRetryAndNothingGoesOn)
{
    chave("IMP_PARC_MEMO", "SIM");
    int porta = 0;
    {
        TcpSink fechado;
        porta = fechado.number();
    }
    receiptPrinter(QStringLiteral("TCP:127.0.0.1:%1").arg(porta));
    const int64_t errosAntes = scalar(QStringLiteral("select count(*) from ERROS"));
    script.answer(ui::mrRetry).answer(ui::mrCancel);
    printing::Cupons cupons(db());
    EXPECT_FALSE(cupons.Cupom_autentic_MEMO(90002));
    ASSERT_EQ(script.records().size(), 2u); // one warning per attempt, the second given up
    EXPECT_TRUE(script.records()[0].spec.text.endsWith(QStringLiteral("Tentar imprimir novamente?")));
    EXPECT_FALSE(cupons.pedidoFechar()); // the dialog stays, nothing reported as printed
    EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("IMP4095"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ERROS")), errosAntes + 2);
    EXPECT_TRUE(zukLog().contains(QStringLiteral("Imprimir_PosPrinter")));

    // A printer that answers gets the receipt, the debt slip and the notes, and the dialog closes.
    TcpSink sink;
    receiptPrinter(sink.port());
    printing::Cupons outra(db());
    EXPECT_TRUE(outra.Cupom_autentic_MEMO(90002));
    EXPECT_TRUE(outra.pedidoFechar());
    QByteArray recebido;
    for (int i = 0; i < 3; ++i)
        recebido += sink.received();
    EXPECT_EQ(recebido.count(QByteArrayView("\x1D\x56\x41")), 3); // three full cuts: receipt, debt slip, notes
    EXPECT_TRUE(recebido.contains("COMPROVANTE DE D"));
    EXPECT_EQ(script.records().size(), 2u);
}

TEST_F(CuponsFluxoTest, CutFollowsTheMatrixSlipsJob)
{
    print::PosPrinter epson;
    epson.setModelo(print::PosModel::ppEscPosEpson);
    const QByteArray corte = epson.comandoCorte(true) + epson.comandoGaveta();
    int linhas = 0;
    QByteArray finais;
    printing::SaidasCupom s;
    s.fecharRelatorio = [&](print::MatrixReport &r) {
        linhas = r.TamanhoQteLinhas;
        finais = r.bytesFinais;
    };
    printing::EntradaCupom e;
    e.filaRelatorio = QStringLiteral("BALCAO");

    // Same queue: the cut and drawer travel at the end of the slip's own job; the page is trimmed.
    receiptPrinter(QStringLiteral("RAW:balcao"));
    printing::Cupons mesma(db(), s, e);
    ASSERT_TRUE(mesma.Cupom_autentic(90001));
    EXPECT_EQ(hex(finais), hex(corte));
    EXPECT_EQ(linhas, mesma.ultimaLinha());
    EXPECT_GT(linhas, 30);
    EXPECT_TRUE(mesma.pedidoFechar());
    EXPECT_FALSE(zukLog().contains(QStringLiteral("Cortar papel")));

    // Another device: the slip is handed over first, then the receipt printer cuts.
    TcpSink sink;
    receiptPrinter(sink.port());
    finais.clear();
    printing::Cupons outra(db(), s, e);
    ASSERT_TRUE(outra.Cupom_autentic(90001));
    EXPECT_TRUE(finais.isEmpty());
    EXPECT_EQ(hex(sink.received()), hex(epson.comandoInicializar() + corte));
}

} // namespace
