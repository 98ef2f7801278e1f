// A credit sale typed on the demo shop from the items to the paper: the closing tab, "Prazo" in the payment
// dialog, the instalment tab with its receivables choice, the recording's rows and the generators the shop's
// other programs number their rows with.
#include "AppFixture.h"
#include "app/FechamentoBinding.h"
#include "app/ParcelasBinding.h"
#include "closing/TFormFormasPagto.h"
#include "platform/ui/StringGrid.h"
#include "support/TcpSink.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{

class VendaPrazoWindow : public AppFixture
{
protected:
    TcpSink impressora; // the station's report printer, on loopback

    void SetUp() override
    {
        AppFixture::SetUp();
        writeFile(confPath(), QStringLiteral("[DADOS]\r\nCaminho_Dados=%1\r\n[ZUK]\r\nPORTA_RELATORIO=%2\r\n")
                                  .arg(tdb.path(), impressora.port()));
        exec(QStringLiteral("update EMPRESA set TIPOCUPOM = '3- Dos Estreito Larg. 7,5 cm', "
                            "IMPRIMIRCUPOMPARCELAS = 'SIM'"));
        // The forms list takes the keyboard at opening; Enter on a form goes straight to its amount.
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
        exec(QStringLiteral("update CONFTELA set STATUS = 'SIM' where SIGLA = 'ENV_REC_PERG'"));
        // The customer's last purchase is months old: no release is asked for it here.
        exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'BLOQ_90D'"));
    }

    // The next payment-forms dialog answered by keys: "Prazo" (the third form) for the whole amount.
    void pagarAPrazo()
    {
        script->onDialog([](QDialog &d) {
            auto *dlg = qobject_cast<closing::TFormFormasPagto *>(&d);
            ASSERT_NE(dlg, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->ListBoxFormasPagto->hasFocus(); }, 3000));
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            ASSERT_EQ(dlg->ListBoxFormasPagto->currentItem()->text(), QStringLiteral("Prazo"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Prazo
            ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->EditValor->hasFocus(); }, 2000));
            QTest::qWait(5);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the amount suggested
            ASSERT_TRUE(dlg->BitBtnConfirmar->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Confirmar
        });
    }

    // The payment form letter: asked for when empty, refused when unknown, named when known.
    void formaPagtoPorTeclas(app::TFormPrincipal &F)
    {
        focar(F.fecha->EditFormaPagto);
        script->answer(ui::mrOk).answer(ui::mrOk);
        digitar(QStringLiteral("\rx"));
        EXPECT_EQ(QApplication::focusWidget(), F.fecha->EditFormaPagto);
        digitar(QStringLiteral("p"));
        EXPECT_EQ(F.fecha->EditFormaPagto->text(), QStringLiteral("P"));
        EXPECT_EQ(F.fecha->LabelFormaPgto->text(), QStringLiteral("PROMISSÓRIA"));
        digitar(QStringLiteral("\r"));
        EXPECT_EQ(QApplication::focusWidget(), F.EditEntregar);
    }

    // ARROZ 2 x 27,90 to customer 2 by ANA, "Prazo" for the whole 55,80, then "Avançar": the instalment tab.
    // With `letra`, the payment form "P" is typed on the way.
    app::TFormPrincipal &ateAsParcelas(bool letra = false)
    {
        app::TFormPrincipal &F = entrar();
        digitar(QStringLiteral("1\r2\r\r\r"));
        digitar(QStringLiteral("0\r"));
        EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
        pump();
        focar(F.EditCliNome);
        digitar(QStringLiteral("2\r"));
        focar(F.EditSenhaVendedor);
        digitar(QStringLiteral("1234"));
        if (letra)
            formaPagtoPorTeclas(F);
        pagarAPrazo();
        focar(F.fecha->ButtonConcluir);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::setActiveWindow(&F); // back from the payment dialog, as a window manager does
        pump();
        return F;
    }
};

TEST_F(VendaPrazoWindow, TheInstalmentsTypedAndTheReceivablesChoiceAreWhatIsStored)
{
    struct Caso {
        int descidas; // Down keys in "Enviar Cont.Rec:" (it opens on "NAO")
        const char *envContrec;
        int parcelas, titulos;
    } casos[] = {{0, "NAO", 0, 0}, {1, "SIM", 3, 3}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.envContrec);
        app::TFormPrincipal &F = ateAsParcelas(true);
        app::ParcelasBinding &P = *F.parcelas;
        ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetContaRec);
        ASSERT_EQ(QApplication::focusWidget(), P.EditContRecQuantPag);
        digitar(QStringLiteral("3\r"));
        ASSERT_EQ(QApplication::focusWidget(), P.ComboBox1);
        EXPECT_EQ(P.ComboBox1->currentText(), QStringLiteral("NAO"));
        for (int i = 0; i < c.descidas; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(P.ComboBox1->currentText(), QString::fromLatin1(c.envContrec));
        EXPECT_EQ(F.StringGridContaRec->cells(2, 3), QStringLiteral("18,60"));

        // The closing tab is out of reach while the plan is typed.
        EXPECT_FALSE(F.isTabShown(F.TabSheetFecha));
        // The print dialog after the recording: "Imprimir" has the keyboard.
        script->onDialog([](QDialog &d) {
            auto *imprimir = d.findChild<QPushButton *>(QStringLiteral("BTImprimir"));
            ASSERT_NE(imprimir, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return imprimir->hasFocus(); }, 3000));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        const int64_t antes = scalar(QStringLiteral("select coalesce(max(NUMERO), 0) from MOV"));
        focar(P.ButtonRecConcluir);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
        ASSERT_GT(n, antes);
        EXPECT_EQ(text(QStringLiteral("select QTDEPGTO || ' ' || ENV_CONTREC || ' ' || FORMAPGTO from MOV "
                                      "where NUMERO = :N"),
                       {{"N", n}}),
                  QStringLiteral("3 ") + QLatin1String(c.envContrec) + QStringLiteral(" P"));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from PARCELAS where NZUK = :N"), {{"N", n}}), c.parcelas);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from CONTREC where NNOTA = :N"), {{"N", n}}), c.titulos);
        EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);

        // The paper: the receipt with its totals and the credit block's signature line, then one note per
        // instalment, each numbered against the three.
        const QByteArray recibo = impressora.received();
        EXPECT_TRUE(recibo.contains("27,90")) << recibo.toStdString();
        EXPECT_TRUE(recibo.contains("TOTAL...........:")) << recibo.toStdString();
        EXPECT_TRUE(recibo.contains("55,80"));
        EXPECT_TRUE(recibo.contains("ASSINATURA DO RESPONSAVEL"));
        const QByteArray notas = impressora.received();
        for (const char *k : {"[1/3]", "[2/3]", "[3/3]"})
            EXPECT_EQ(notas.contains(k), c.parcelas == 3) << k;
        EXPECT_EQ(notas.count("NOTA PROMISSRORIA"), c.parcelas);
        EXPECT_EQ(notas.contains("18,60"), c.parcelas == 3);
        for (const auto &r : boxes())
            EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
        freshProcess();
    }
}

TEST_F(VendaPrazoWindow, AfterTheRecordingTheSharedGeneratorsStandAtTheirTablesHighestKeys)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA = 'ENV_REC_PERG'"));
    app::TFormPrincipal &F = ateAsParcelas();
    ASSERT_EQ(QApplication::focusWidget(), F.parcelas->EditContRecQuantPag);
    digitar(QStringLiteral("3\r"));
    script->answerDialog(0); // the print dialog: "Sair"
    focar(F.parcelas->ButtonRecConcluir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from CONTREC where NNOTA = :N"), {{"N", n}}), 3);

    // Each generator, then a row inserted as the ERP inserts it: the key left to the table's trigger.
    struct Caso {
        const char *tabela, *chave, *gerador, *insercao;
    } casos[] = {
        {"FORPGTO", "NREG", "forpgto_nreg_gen", "insert into FORPGTO (ZUK, VALOR, ORIGEM) values (:N, 1, 'ERP')"},
        {"MOVPROD", "CODLANC", "movprod_codlanc_gen", "insert into MOVPROD (NUMERO, CODP, QTDEMOV) values (:N, 1, 1)"},
        {"CONTREC", "CONTLANC", "CONTREC_CONTLANC_gen",
         "insert into CONTREC (NNOTA, VALOR, ORIGEM) values (:N, 1, 'ERP')"},
        {"PARCELAS", "NREG", "parcelas_nreg_gen", "insert into PARCELAS (NZUK, VALOR, CONF) values (:N, 1, '_')"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        const int64_t maior =
            scalar(QStringLiteral("select max(%1) from %2").arg(QLatin1String(c.chave), QLatin1String(c.tabela)));
        EXPECT_GE(scalar(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(c.gerador))),
                  maior);
        EXPECT_NO_THROW(db().execCommitted(QString::fromLatin1(c.insercao), {{"N", n}}));
    }
}

} // namespace
