// "Avançar"'s customer check with its release dialog, driven by keys as a cashier uses it; the supervisor
// station answers from a second attachment.
#include "CustomerFixture.h"

#include "closing/VerificacaoFechamento.h"
#include "platform/db/Database.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

class VerificaClienteDialog : public CustomerFixture
{
protected:
    sale::SaleSwitches chaves;
    closing::VerificacaoFechamentoEntrada entrada;

    void SetUp() override
    {
        CustomerFixture::SetUp();
        Cli c;
        c.bloquear = QStringLiteral("BLOQUEADO");
        addCliente(c);
        for (const char *k : {"VERIF_SIT_CLI", "TRAVARCLIBLOQ", "DETAL_ZUK_SIT"})
            chaves.set(QString::fromLatin1(k), QStringLiteral("SIM"));
        entrada.codigoCliente = QStringLiteral("9001");
        entrada.operacao = QStringLiteral("V");
        entrada.codFuncZuk = QStringLiteral("4");
        entrada.total = m("300");
        entrada.hoje = hoje;
        sessao.vTotalAPrazo = m("300");
    }

    // Runs the check with the dialog shown for real; `usar` acts on it once it is on screen.
    bool verificar(std::function<void(closing::TFrVerifica_Cliente &)> usar)
    {
        closing::TFrVerifica_Cliente *visto = nullptr;
        script->onDialog(
            [&](QDialog &d) {
                auto &dlg = dynamic_cast<closing::TFrVerifica_Cliente &>(d);
                visto = &dlg;
                dlg.activateWindow();
                dlg.Edit89->setFocus();
                QApplication::processEvents();
                usar(dlg);
            },
            10000);
        closing::VerificacaoFechamentoView view;
        view.erro = [](const std::exception &e) { ADD_FAILURE() << e.what(); };
        const bool ok = closing::verificarClienteFechamento(db(), sessao, entrada, chaves, view);
        EXPECT_NE(visto, nullptr);
        return ok;
    }
};

TEST_F(VerificaClienteDialog, NoCheckWithoutCreditPartOrSwitch)
{
    sessao.vTotalAPrazo = text::Money();
    EXPECT_TRUE(closing::verificarClienteFechamento(db(), sessao, entrada, chaves));
    sessao.vTotalAPrazo = m("300");
    chaves.remove(QStringLiteral("VERIF_SIT_CLI"));
    EXPECT_TRUE(closing::verificarClienteFechamento(db(), sessao, entrada, chaves));
    // Another operation than "V" counts the customer as released without the dialog.
    chaves.set(QStringLiteral("VERIF_SIT_CLI"), QStringLiteral("SIM"));
    entrada.operacao = QStringLiteral("O");
    EXPECT_TRUE(closing::verificarClienteFechamento(db(), sessao, entrada, chaves));
    EXPECT_EQ(sessao.vClientePendente, 1);
    EXPECT_TRUE(script->records().empty());
}

TEST_F(VerificaClienteDialog, UserPasswordReleasesAfterAWrongOne)
{
    const bool ok = verificar([&](closing::TFrVerifica_Cliente &d) {
        script->answer(ui::mrOk); // the warning of the refused password
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Situação do Cliente"));
        EXPECT_EQ(d.EDCodC->text(), QStringLiteral("9001"));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("BLOQUEADO"));
        ASSERT_EQ(d.ListBox1->count(), 2);
        EXPECT_EQ(d.ListBox1->item(0)->text(), QStringLiteral("- Cliente Bloqueado ou no SPC !"));
        EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("S"));
        type(QStringLiteral("1234"));
        key(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Edit89->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), d.Edit89);
        type(QStringLiteral("4321"));
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(shown(QStringLiteral("Usuário sem permissão, VERIFIQUE!")));
    EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("N"));
    EXPECT_EQ(sessao.vCodUsuLibe, QStringLiteral("2"));
    EXPECT_EQ(sessao.vNomeUsuLibe, QStringLiteral("CARLOS"));
    // Typed passwords appear in no box.
    for (const auto &t : boxes())
        EXPECT_FALSE(t.contains(QStringLiteral("1234")) || t.contains(QStringLiteral("4321")));
}

TEST_F(VerificaClienteDialog, EscLeavesTheCustomerBlocked)
{
    const bool ok = verificar([&](closing::TFrVerifica_Cliente &) { key(Qt::Key_Escape); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("S"));
    EXPECT_EQ(sessao.vTelaRetorno, QStringLiteral("Verifica_Cliente"));
}

TEST_F(VerificaClienteDialog, F5RequestIsAnsweredByTheSupervisorStation)
{
    auto supervisor = tdb.attachAnother();
    closing::TFrVerifica_Cliente *dialogo = nullptr;
    const bool ok = verificar([&](closing::TFrVerifica_Cliente &d) {
        dialogo = &d;
        d.Timer1.setInterval(20);
        key(Qt::Key_F5);
        key(Qt::Key_F5);
        ASSERT_GT(sessao.vIdLiberacao, 0);
        EXPECT_TRUE(d.PNSolicitacao->isVisible());
        EXPECT_EQ(d.Label3->text(), QStringLiteral("N.Solicitação: ") + QString::number(sessao.vIdLiberacao));
        EXPECT_EQ(d.PNSolicitacaoCaption->text(), QStringLiteral("Aguardando..."));
        const int id = sessao.vIdLiberacao;
        supervisor->execCommitted(
            QStringLiteral(
                "update LIBERACAO_ZUK set STATUS_LIB = 'Não Autorizado', MSN = 'Procure o gerente' where ID = :ID"),
            {{"ID", id}});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return d.PNSolicitacaoCaption->text() == QStringLiteral("Procure o gerente"); }, 5000));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sessao.vClienteBloqueado, QStringLiteral("S"));
        // After the refusal F5 shows the same request with its answer; nothing is sent again.
        key(Qt::Key_F5);
        EXPECT_EQ(sessao.vIdLiberacao, id);
        EXPECT_TRUE(d.PNSolicitacao->isVisible());
        EXPECT_EQ(d.PNSolicitacaoCaption->text(), QStringLiteral("Procure o gerente"));
        supervisor->execCommitted(
            QStringLiteral("update LIBERACAO_ZUK set STATUS_LIB = 'Autorizado', CODUSU_LIBE = '2', "
                           "NOMEOUSU_LIBE = 'CARLOS' where ID = :ID"),
            {{"ID", sessao.vIdLiberacao}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 5000));
        EXPECT_FALSE(d.Timer1.isActive());
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(sessao.vNomeUsuLibe, QStringLiteral("CARLOS"));
    const int rows = db().unitOfWork([](db::Transaction &tx) {
        return tx.queryRow(QStringLiteral("select count(*) as N from LIBERACAO_ZUK where CODCLI = '9001'"))
            ->integer(QStringLiteral("N"));
    });
    EXPECT_EQ(rows, 1);
    // The recording links the request; the next sale starts without it.
    sessao.Limpar_Variaveis();
    EXPECT_EQ(sessao.vIdLiberacao, 0);
}

TEST_F(VerificaClienteDialog, CancelHidesTheWaitingPanelAndTheRequestStaysPending)
{
    const bool ok = verificar([&](closing::TFrVerifica_Cliente &d) {
        key(Qt::Key_F5);
        const int id = sessao.vIdLiberacao;
        d.Button1->click();
        EXPECT_FALSE(d.PNSolicitacao->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.Edit89);
        key(Qt::Key_F5);
        EXPECT_EQ(sessao.vIdLiberacao, id);
        EXPECT_TRUE(d.PNSolicitacao->isVisible());
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_GT(sessao.vIdLiberacao, 0);
    // A check for another customer drops the request.
    Cli outro;
    outro.codigo = 9002;
    outro.bloquear = QStringLiteral("SPC");
    addCliente(outro);
    entrada.codigoCliente = QStringLiteral("9002");
    entrada.operacao = QStringLiteral("O");
    closing::verificarClienteFechamento(db(), sessao, entrada, chaves);
    EXPECT_EQ(sessao.vIdLiberacao, 0);
}
