// The print dialog: its default number, the checks of "Imprimir", the reset and retry after a printout that
// stops on an error, the drawer on "Sair", and the window driven by keys printing a recorded sale to a
// printer on loopback and to the preview.
#include "data/CompanyRecord.h"
#include "data/DataFixture.h"
#include "platform/print/MatrixReport.h"
#include "platform/print/Port.h"
#include "platform/print/PreviewDialog.h"
#include "platform/ui/DialogScript.h"
#include "printing/ImprimirForm.h"
#include "printing/PrintUnit.h"
#include "printing/TFrImprimir.h"
#include "support/TcpSink.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

using printing::DocumentoImpressao;

// The full page as the program prints it; the other printouts are recorded. `falhas` printouts throw first.
class Impressoes : public printing::Printouts
{
public:
    QStringList chamados;
    int falhas = 0;
    bool ZUK1(const DocumentoImpressao &doc) override
    {
        chamados << QStringLiteral("ZUK1");
        if (falhas > 0) {
            --falhas;
            printing::unidade().vItensImpressos = 5;
            throw print::PortError(QStringLiteral("impressora desligada"));
        }
        return printing::Printouts::ZUK1(doc);
    }
    bool Cupom_Autenticado(const DocumentoImpressao &) override
    {
        chamados << QStringLiteral("Cupom_Autenticado");
        return true;
    }
};

class ImprimirDialogTest : public DataFixture
{
protected:
    Impressoes impressoes;
    QStringList relatorios;

    void SetUp() override
    {
        DataFixture::SetUp();
        connect();
        ASSERT_TRUE(dm->isConnected());
        printing::unidade().reset();
        tipoCupom("9 - ZUK");
    }
    void TearDown() override
    {
        printing::unidade().reset();
        DataFixture::TearDown();
    }
    void tipoCupom(const char *tipo)
    {
        db().execCommitted(QStringLiteral("update EMPRESA set TIPOCUPOM = :T"), {{"T", tipo}});
        data::reopenTBEmpresa();
    }
    void chave(const char *sigla, const char *status)
    {
        db().execCommitted(QStringLiteral("delete from CONFTELA where SIGLA = :S"), {{"S", sigla}});
        if (status)
            db().execCommitted(QStringLiteral("insert into CONFTELA (SIGLA, STATUS) values (:S, :V)"),
                               {{"S", sigla}, {"V", status}});
    }
    printing::AberturaImprimir abertura()
    {
        printing::AberturaImprimir a;
        a.impressoes = &impressoes;
        a.fecharRelatorio = [this](print::MatrixReport &r) { relatorios << r.toText(); };
        return a;
    }
    int64_t maiorNumero() { return scalar(QStringLiteral("select max(NUMERO) from MOV")); }
};

TEST_F(ImprimirDialogTest, DefaultNumberAndOrderTicketMode)
{
    const QString maior = QString::number(maiorNumero());
    ASSERT_FALSE(maior.isEmpty());
    {
        printing::ImprimirForm f(abertura());
        f.FormShow();
        EXPECT_EQ(f.EditNumeroZuk, maior);
        EXPECT_EQ(data::ctx().vNumZukTexto, maior);
        EXPECT_EQ(f.foco, printing::ImprimirForm::Foco::Imprimir);
        EXPECT_TRUE(printing::unidade().vComandaAtiva.isEmpty());
    }
    // The last recorded number wins over the highest; a caller's number over both.
    data::ctx().vNumZukTexto = QStringLiteral("2");
    chave("HABIL_COMANDA", "SIM");
    {
        printing::ImprimirForm f(abertura());
        f.FormShow();
        EXPECT_EQ(f.EditNumeroZuk, QStringLiteral("2"));
        EXPECT_EQ(printing::unidade().vComandaAtiva, QStringLiteral("SIM"));
    }
    chave("HABIL_COMANDA", nullptr);
    auto a = abertura();
    a.numero = QStringLiteral("1");
    printing::ImprimirForm f(a);
    f.FormShow();
    EXPECT_EQ(f.EditNumeroZuk, QStringLiteral("1"));
    EXPECT_EQ(printing::unidade().vComandaAtiva, QStringLiteral("SIM")); // stays for the run
    // Without any document the field is empty.
    db().execCommitted(QStringLiteral("delete from MOV"));
    data::ctx().vNumZukTexto.clear();
    EXPECT_TRUE(printing::maiorNumeroZuk().isEmpty());
}

TEST_F(ImprimirDialogTest, PrintChecks)
{
    struct Case {
        const char *numero;
        const char *copias;
        const char *mensagem; // start of the box's text; nullptr: printed, no box
        printing::ImprimirForm::Foco foco;
    } cases[] = {
        {"   ", "1", "Nº da ZUK não foi informado, VERIFIQUE", printing::ImprimirForm::Foco::Numero},
        {"999999", "1", "ZUK não encontrado,VERIFIQUE", printing::ImprimirForm::Foco::Numero},
        {"1; drop table MOV", "1", "ZUK não encontrado,VERIFIQUE", printing::ImprimirForm::Foco::Numero},
        {"1", "abc", "Número de cópias inválido", printing::ImprimirForm::Foco::Copias},
        {"1", "-1", "Número de cópias inválido", printing::ImprimirForm::Foco::Copias},
        {"1", "1,5", "Número de cópias inválido", printing::ImprimirForm::Foco::Copias},
        {"1", "", "Número de cópias inválido", printing::ImprimirForm::Foco::Copias},
        {" 1 ", "0", nullptr, printing::ImprimirForm::Foco::Imprimir},
        {"1", "3", nullptr, printing::ImprimirForm::Foco::Imprimir},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.numero) + " / " + c.copias);
        impressoes.chamados.clear();
        relatorios.clear();
        ui::DialogScript script;
        if (c.mensagem)
            script.answer(ui::mrOk);
        printing::ImprimirForm f(abertura());
        f.FormShow();
        f.EditNumeroZuk = QString::fromUtf8(c.numero);
        f.EditNCopias = QString::fromUtf8(c.copias);
        const bool fecha = f.BTImprimirClick();
        EXPECT_FALSE(script.hasUnexpected());
        if (c.mensagem) {
            ASSERT_EQ(script.records().size(), 1u);
            EXPECT_TRUE(script.records()[0].spec.text.startsWith(QString::fromUtf8(c.mensagem)))
                << script.records()[0].spec.text.toStdString();
            EXPECT_FALSE(fecha);
            EXPECT_TRUE(f.BTImprimirHabilitado);
            EXPECT_EQ(f.foco, c.foco);
            EXPECT_TRUE(impressoes.chamados.isEmpty());
        } else {
            EXPECT_TRUE(script.records().empty());
            EXPECT_TRUE(fecha);
            EXPECT_FALSE(f.BTImprimirHabilitado); // printed: once per opening
            EXPECT_EQ(impressoes.chamados, QStringList{QStringLiteral("ZUK1")});
            EXPECT_EQ(relatorios.size(), 1);
            EXPECT_EQ(data::ctx().vPosicao, QStringLiteral("IMP219"));
        }
    }
    EXPECT_GT(maiorNumero(), 0); // the typed text never reached a statement
}

TEST_F(ImprimirDialogTest, FailingPrintoutResetsAndOffersRetry)
{
    // Cancel: the unit is reset and "Imprimir" usable again, the reason logged.
    {
        impressoes.falhas = 1;
        ui::DialogScript script;
        script.answer(ui::mrCancel);
        printing::ImprimirForm f(abertura());
        f.FormShow();
        f.EditNumeroZuk = QStringLiteral("1");
        EXPECT_FALSE(f.BTImprimirClick());
        ASSERT_EQ(script.records().size(), 1u);
        EXPECT_TRUE(script.records()[0].spec.text.contains(QStringLiteral("impressora desligada")));
        EXPECT_TRUE(script.records()[0].spec.text.contains(QStringLiteral("Tentar imprimir novamente?")));
        EXPECT_EQ(printing::unidade().vItensImpressos, 0);
        EXPECT_TRUE(f.BTImprimirHabilitado);
        EXPECT_FALSE(f.fechar);
        EXPECT_TRUE(relatorios.isEmpty());
        QFile log(data::logFilePath());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("impressora desligada")));
        // The operator can print again from the same dialog.
        EXPECT_TRUE(f.BTImprimirClick());
        EXPECT_EQ(relatorios.size(), 1);
    }
    // Retry: printed on the second attempt.
    impressoes.chamados.clear();
    relatorios.clear();
    impressoes.falhas = 2;
    ui::DialogScript script;
    script.answer(ui::mrRetry).answer(ui::mrRetry);
    printing::ImprimirForm f(abertura());
    f.FormShow();
    f.EditNumeroZuk = QStringLiteral("1");
    EXPECT_TRUE(f.BTImprimirClick());
    EXPECT_EQ(impressoes.chamados.size(), 3);
    EXPECT_EQ(relatorios.size(), 1);
    EXPECT_EQ(printing::unidade().vItensImpressos, 0);
    EXPECT_FALSE(script.hasUnexpected());
}

TEST_F(ImprimirDialogTest, NothingToPrintKeepsTheDialogOpen)
{
    tipoCupom("5- NBR");
    ui::DialogScript script;
    printing::ImprimirForm f(abertura());
    f.FormShow();
    f.EditNumeroZuk = QStringLiteral("1");
    EXPECT_FALSE(f.BTImprimirClick());
    EXPECT_TRUE(impressoes.chamados.isEmpty());
    EXPECT_FALSE(f.fechar);
    EXPECT_TRUE(f.BTImprimirHabilitado);
    EXPECT_TRUE(script.records().empty());
}

TEST_F(ImprimirDialogTest, DrawerOnLeaving)
{
    struct Case {
        const char *chave;
        const char *impConfig;
        const char *iniModelo; // CONF.INI [PosPrinter] modelo; nullptr: missing
        bool pulso;
        int modelo;
        const char *porta;
    } cases[] = {
        {"SIM", "EMPRESA", "1", true, 0, "TCP:127.0.0.1:9100"},
        {"SIM", "ESTACAO", "2", true, 2, "/dev/usb/lp0"},
        {"SIM", "ESTACAO", nullptr, false, 0, ""}, // modelo missing: nothing, no message
        {"SIM", "ESTACAO", "x", false, 0, ""},
        {"NAO", "EMPRESA", "1", false, 0, ""},
        {nullptr, "EMPRESA", "1", false, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.chave ? c.chave : "-") + c.impConfig + (c.iniModelo ? c.iniModelo : "-"));
        chave("ABRIR_GAVERA_GUI", c.chave);
        db().execCommitted(QStringLiteral("update EMPRESA set IMP_CONFIG = :C, IMP_MODELO = 0, "
                                          "IMP_PORTA = 'TCP:127.0.0.1:9100'"),
                           {{"C", c.impConfig}});
        data::reopenTBEmpresa();
        QString conf =
            QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[PosPrinter]\r\nPorta=/dev/usb/lp0\r\n").arg(tdb.path());
        if (c.iniModelo)
            conf += QStringLiteral("modelo=%1\r\n").arg(QString::fromLatin1(c.iniModelo));
        writeConf(conf);
        auto a = abertura();
        int pulsos = 0, modelo = -1;
        QString porta;
        a.abrirGaveta = [&](int m, const QString &p) {
            ++pulsos;
            modelo = m;
            porta = p;
        };
        ui::DialogScript script;
        printing::ImprimirForm f(a);
        f.FormShow();
        f.Button2Click();
        EXPECT_TRUE(f.fechar);
        EXPECT_TRUE(script.records().empty());
        EXPECT_EQ(pulsos, c.pulso ? 1 : 0);
        if (c.pulso) {
            EXPECT_EQ(modelo, c.modelo);
            EXPECT_EQ(porta, QString::fromLatin1(c.porta));
            EXPECT_EQ(f.ImpMemo, QStringLiteral("</abre_gaveta>"));
        }
    }
    // No printer listening: the dialog closes without a message.
    chave("ABRIR_GAVERA_GUI", "SIM");
    db().execCommitted(QStringLiteral("update EMPRESA set IMP_CONFIG = 'EMPRESA', IMP_MODELO = 1, "
                                      "IMP_PORTA = 'TCP:127.0.0.1:1'"));
    data::reopenTBEmpresa();
    ui::DialogScript script;
    printing::ImprimirForm f(abertura());
    f.FormShow();
    f.Button2Click();
    EXPECT_TRUE(f.fechar);
    EXPECT_TRUE(script.records().empty());
}

TEST_F(ImprimirDialogTest, WindowPrintsTheSaleToThePrinterByKeys)
{
    TcpSink sink;
    writeConf(
        QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[ZUK]\r\nPORTA_RELATORIO=%2\r\n").arg(tdb.path(), sink.port()));
    ui::DialogScript script;
    printing::AberturaImprimir a;
    a.impressoes = &impressoes; // the real full page, to the port
    printing::TFrImprimir w(a);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(QApplication::focusWidget(), w.BTImprimir);
    EXPECT_EQ(w.EditNumeroZuk->text(), QString::number(maiorNumero()));
    // Type the number, Enter moves to "Imprimir", Enter prints.
    w.EditNumeroZuk->setFocus();
    w.EditNumeroZuk->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.BTImprimir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QByteArray recebido = sink.received();
    EXPECT_EQ(impressoes.chamados, QStringList{QStringLiteral("ZUK1")});
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    // What reached the printer is the document: its number line and notices, as ESC/P.
    EXPECT_TRUE(recebido.startsWith("\x1b@")) << recebido.left(8).toHex().toStdString();
    EXPECT_TRUE(recebido.contains("N: 0000001"));
    EXPECT_TRUE(recebido.contains("NAO E DOCUMENTO FISCAL"));
    EXPECT_TRUE(script.records().empty());
}

TEST_F(ImprimirDialogTest, PreviewShowsThePagesThePrinterGets)
{
    TcpSink sink;
    writeConf(
        QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[ZUK]\r\nPORTA_RELATORIO=%2\r\n").arg(tdb.path(), sink.port()));
    struct Case {
        int resposta;
        bool imprime;
    } cases[] = {{QDialog::Rejected, false}, {QDialog::Accepted, true}};
    for (const auto &c : cases) {
        int paginas = 0;
        QString titulo;
        ui::DialogScript script;
        script.onDialog([&](QDialog &d) {
            auto *p = qobject_cast<print::PreviewDialog *>(&d);
            ASSERT_NE(p, nullptr);
            paginas = p->pageCount();
            c.resposta == QDialog::Accepted ? d.accept() : d.reject();
        });
        printing::AberturaImprimir a;
        a.visualizar = true;
        a.impressoes = &impressoes;
        printing::ImprimirForm f(a);
        f.FormShow();
        f.EditNumeroZuk = QStringLiteral("1");
        EXPECT_TRUE(f.BTImprimirClick());
        // Document 1 is a delivery: its receipt block runs onto a second 33-line page.
        EXPECT_EQ(paginas, 2);
        const QByteArray recebido = sink.received(c.imprime ? 5000 : 300);
        EXPECT_EQ(recebido.contains("NAO E DOCUMENTO FISCAL"), c.imprime);
        EXPECT_EQ(recebido.count('\f'), c.imprime ? paginas : 0);
        EXPECT_FALSE(script.hasUnexpected());
    }
}

} // namespace
