// Tramelo with nobody at the screen: cycles against a service that is down and then comes back open no
// box, say what happened in the logs, and import the order as soon as the service answers. A lost
// database attachment is replaced at the start of the next cycle.
#include "PedidosFixture.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/Dialogs.h"
#include "salesforce/TFrPrincipal.h"

#include <QPlainTextEdit>

#include <QTcpServer>

using namespace salesforce;

namespace
{

int portaFechada()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

TEST_F(PedidosFixture, CyclesWithTheServiceDownThenUpAskNobody)
{
    ui::DialogScript script; // answers nothing: any box would be recorded
    database->execCommitted(QStringLiteral("update EMPRESA set FV_IDEMPRESA = NULL"));
    fake.addCompany(QStringLiteral("12.345.678/0001-95"), QStringLiteral("7"));
    fake.setTipoPv(QStringLiteral("7"), QStringLiteral("3"));
    fake.addOrder(order(QStringLiteral("15")));
    const QString fora = QStringLiteral("https://127.0.0.1:%1").arg(portaFechada());
    settings.urlApiRest = settings.urlApiPhp = fora;

    TFrPrincipal janela(dm, web, log, settings);
    janela.FormShow();
    for (int ciclo = 0; ciclo < 2; ++ciclo) {
        janela.Timer1Timer();
        agora = agora.addSecs(300);
    }
    EXPECT_EQ(movCount(QStringLiteral("15")), 0);
    const QString telaJanela = janela.Memo5->toPlainText();
    EXPECT_TRUE(telaJanela.contains(QStringLiteral("indisponível"))) << telaJanela.toStdString();
    // A service that cannot be reached is not a company it does not know.
    EXPECT_FALSE(telaJanela.contains(QStringLiteral("Empresa não")));
    EXPECT_FALSE(logFile().contains(QStringLiteral("Empresa não")));
    EXPECT_FALSE(ui::isUnattended()); // only while a cycle runs

    settings.urlApiRest = settings.urlApiPhp = fake.baseUrl();
    janela.Timer1Timer();
    EXPECT_EQ(movCount(QStringLiteral("15")), 1);
    EXPECT_TRUE(fake.isImported(QStringLiteral("15")));
    EXPECT_EQ(janela.exportacao().idEmpresa, QStringLiteral("7"));

    EXPECT_TRUE(script.records().empty()) << script.records().front().spec.text.toStdString();
}

// A company the service does not know is said in the logs during the cycle, and in a box only when the
// operator pressed the button.
TEST_F(PedidosFixture, UnknownCompanyIsABoxOnlyForTheButton)
{
    database->execCommitted(QStringLiteral("update EMPRESA set FV_IDEMPRESA = NULL"));
    TFrPrincipal janela(dm, web, log, settings);
    janela.FormShow();
    {
        ui::DialogScript script;
        janela.Timer1Timer();
        EXPECT_TRUE(script.records().empty());
        EXPECT_TRUE(janela.Memo5->toPlainText().contains(QStringLiteral("Empresa não encontrada no servidor.")));
    }
    ui::DialogScript script;
    script.answer(ui::mrOk);
    janela.Button9ClickBotao();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records().front().spec.text, QStringLiteral("Empresa não encontrada no servidor."));
}

// The attachment dies under Tramelo (server restart, connection shut down): the next cycle attaches again.
TEST_F(PedidosFixture, LostAttachmentIsReplacedAtTheNextCycle)
{
    TDM proprio(settings, log);
    ASSERT_TRUE(proprio.DataModuleCreate({database.path()}));
    ASSERT_TRUE(proprio.garantirConexao());
    EXPECT_EQ(proprio.database().lockTimeout(), settings.esperaBloqueioSeg);
    const int meu = proprio.database()
                        .lookupRow(QStringLiteral("select current_connection as C from rdb$database"))
                        ->integer(QStringLiteral("C"));
    // Another attachment ends this one, as a server shutting it down would.
    database->execCommitted(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :A"), {{"A", meu}});
    EXPECT_FALSE(proprio.isConnected());

    EXPECT_TRUE(proprio.garantirConexao());
    EXPECT_TRUE(proprio.isConnected());
    EXPECT_GT(proprio.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK")), 0);
    EXPECT_TRUE(telaContem(QStringLiteral("Banco de dados reconectado")));
    EXPECT_TRUE(logFile().contains(QStringLiteral("conexão com o banco de dados perdida")));
}

} // namespace
