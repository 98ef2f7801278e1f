#include "platform/print/MatrixReport.h"
#include "platform/print/Port.h"
#include "platform/print/PosPrinter.h"
#include "support/PrinterTranscript.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace print;
using testsupport::printerJobText;
using testsupport::transcribePrinterJob;

namespace
{

QByteArray receipt(PosModel model, CodePage page, const QString &text)
{
    PosPrinter p;
    p.setModelo(model);
    p.setPaginaCodigo(page);
    p.setEspacoEntreLinhas(30);
    return p.comandoInicializar() + p.codificar(text);
}

} // namespace

// What each receipt printer family receives reads back as the text with its accents, the cut and the drawer.
TEST(PrinterTranscript, ReceiptFamiliesReadBack)
{
    const QString text = QString::fromUtf8("</ce><n><e>LOJA MODELO</e></n>\n</ae><c>FEIJÃO CARIOCA</c>  8,49\n"
                                           "<s>CAFÉ</s>\tÇ\n</corte_parcial>\n</abre_gaveta>\n</corte_total>");
    const QString expected =
        QString::fromUtf8("LOJA MODELO\nFEIJÃO CARIOCA  8,49\nCAFÉ Ç\n[CORTE PARCIAL]\n[GAVETA]\n[CORTE]");
    struct Case {
        PosModel model;
        CodePage page;
    };
    for (const Case &c :
         {Case{PosModel::ppEscPosEpson, CodePage::Cp850}, Case{PosModel::ppEscPosEpson, CodePage::Cp860},
          Case{PosModel::ppEscBematech, CodePage::Cp850}, Case{PosModel::ppEscDaruma, CodePage::Cp860}})
        EXPECT_EQ(printerJobText(receipt(c.model, c.page, text)).toStdString(), expected.toStdString())
            << int(c.model) << " " << int(c.page);
    // A plain-text printer gets no commands, so neither cut nor drawer shows.
    EXPECT_EQ(printerJobText(receipt(PosModel::ppTexto, CodePage::Ascii, text)).toStdString(),
              "LOJA MODELO\nFEIJAO CARIOCA  8,49\nCAFE C");
}

// A dot-matrix report: pages at the form feeds, accents from the table it assigned, positions as blanks.
TEST(PrinterTranscript, MatrixReportPages)
{
    for (CodePage page : {CodePage::Cp850, CodePage::Cp860, CodePage::Ascii}) {
        MatrixReport r;
        r.TamanhoQteLinhas = 3;
        r.paginaCodigo = page;
        r.Abrir();
        r.ImpF(1, 1, QString::fromUtf8("RESUMO DO CAIXA"), negrito | expandido);
        r.Imp(2, 1, QString::fromUtf8("Cartão"));
        r.ImpD(2, 20, 8, QStringLiteral("25,47"), comp17);
        r.Novapagina();
        r.Imp(2, 3, QStringLiteral("FIM"));
        r.NumerodeCopias = 2;
        const QStringList pages = transcribePrinterJob(r.toEscP() + PosPrinter().comandoCorte(true));
        const QString cartao = page == CodePage::Ascii ? QStringLiteral("Cartao") : QString::fromUtf8("Cartão");
        ASSERT_EQ(pages.size(), 5) << int(page); // two copies of two pages, then the cut
        EXPECT_EQ(pages[0].section(QLatin1Char('\n'), 0, 0).toStdString(), "RESUMO DO CAIXA");
        EXPECT_TRUE(pages[0].section(QLatin1Char('\n'), 1, 1).startsWith(cartao)) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].section(QLatin1Char('\n'), 1, 1).trimmed().endsWith(QLatin1String("25,47")));
        EXPECT_EQ(pages[1].toStdString(), "\n  FIM");
        EXPECT_EQ(pages[2], pages[0]);
        EXPECT_EQ(pages[4].toStdString(), "[CORTE PARCIAL]");
    }
}

// Bytes no printer of ours sends still show, marked, and never stop the reading.
TEST(PrinterTranscript, UnknownCommandsMarked)
{
    EXPECT_EQ(printerJobText(QByteArray("A\x1BZB\x1Dk\x07"
                                        "C\x1B",
                                        9))
                  .toStdString(),
              "A[ESC Z]B[GS k][07]C");
    EXPECT_EQ(printerJobText(QByteArray("\x1B(t\x03\x00\x01\x07\x00\x1Bt\x01\x84", 12)).toStdString(),
              QString::fromUtf8("ã").toStdString());
    EXPECT_EQ(printerJobText("A\fB\f").toStdString(), "A\n[NOVA PÁGINA]\nB");
}

// The demo's printers as a program: a receipt appended to the roll file, a report written as a PDF.
TEST(DemoPrinters, WriteReceiptsAndReports)
{
    TempDir dir;
    const QString info = dir.path() + QStringLiteral("/printers.txt");
    QProcess printers;
    printers.start(qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/tests/demo_printers"),
                   {dir.path() + QStringLiteral("/impressoes"), info, QStringLiteral("0")});
    ASSERT_TRUE(printers.waitForStarted());
    for (int i = 0; i < 100 && !QFile::exists(info); ++i)
        printers.waitForReadyRead(100);
    QFile f(info);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << printers.readAllStandardError().toStdString();
    QString cupom, relatorio;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("cupom=")))
            cupom = line.mid(6);
        if (line.startsWith(QLatin1String("relatorio=")))
            relatorio = line.mid(10);
    }
    ASSERT_TRUE(cupom.startsWith(QLatin1String("TCP:127.0.0.1:")) && relatorio.startsWith(QLatin1String("TCP:")));

    sendToPort(cupom, receipt(PosModel::ppEscPosEpson, CodePage::Cp850, QString::fromUtf8("AÇÚCAR\n</corte_total>")));
    MatrixReport r;
    r.Abrir();
    r.Imp(1, 1, QStringLiteral("COTAÇÃO"));
    r.Porta = relatorio;
    r.Fechar();
    const QString roll = dir.path() + QStringLiteral("/impressoes/cupons.txt");
    for (int i = 0;
         i < 50 && QDir(dir.path() + QStringLiteral("/impressoes")).entryList({QStringLiteral("*.pdf")}).isEmpty(); ++i)
        printers.waitForReadyRead(100);
    const QStringList pdfs = QDir(dir.path() + QStringLiteral("/impressoes")).entryList({QStringLiteral("*.pdf")});
    printers.terminate();
    ASSERT_TRUE(printers.waitForFinished(5000));
    EXPECT_EQ(printers.exitStatus(), QProcess::NormalExit);

    QFile text(roll);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()).toStdString(), QString::fromUtf8("AÇÚCAR\n[CORTE]\n").toStdString());
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0].startsWith(QLatin1String("relatorio-")));
    QFile pdf(dir.path() + QStringLiteral("/impressoes/") + pdfs[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}
