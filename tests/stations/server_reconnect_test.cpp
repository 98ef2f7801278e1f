// The database server restarted in the middle of a closing, at the counter: the customer look-up that meets
// the lost connection says so, the program reconnects through its data module, and the same window, with the
// closing rules it built before the restart, records the sale on the new attachment.
// The test runs its own server (scripts/fbserver.sh), so restarting it disturbs no other test.
#include "app/AppFixture.h"
#include "app/FechamentoBinding.h"
#include "support/PrivateServer.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace
{

class ServerReconnect : public AppFixture
{
protected:
    ServerReconnect() : AppFixture(testsupport::Where::Server) {}
    static void SetUpTestSuite() { testsupport::PrivateServer::start(); }
    static void TearDownTestSuite() { testsupport::PrivateServer::stop(); }

    void SetUp() override
    {
        AppFixture::SetUp();
        // The station reaches the server with the installation's user and password.
        const testsupport::TestServer server = testsupport::testServer();
        writeFile(ownIniPath(),
                  QStringLiteral("[BANCO]\r\nUSUARIO=%1\r\nSENHA=%2\r\n").arg(server.user, server.password));
    }
};

TEST_F(ServerReconnect, TheSaleIsRecordedThroughTheSameWindowAfterTheServerRestarted)
{
    exec(QStringLiteral("update CONFTELA set STATUS = 'NAO' where SIGLA in ('ZUK_HAB_VRRECEB', 'COND_PGTO_ZUK')"));
    const int64_t antes = scalar(QStringLiteral("select count(*) from MOV"));
    app::TFormPrincipal &F = entrar();     // ANA
    digitar(QStringLiteral("2\r2\r\r\r")); // two items of product 2
    digitar(QStringLiteral("0\r"));
    ASSERT_EQ(F.PageControl->currentWidget(), F.TabSheetFecha);
    pump();
    app::FechamentoBinding &b = *F.fecha;

    // The server goes down and comes back: the station's attachment is gone.
    testsupport::PrivateServer::run(QStringLiteral("restart"));
    tdb.reattach();

    // The look-up meets the lost connection: the program reconnects and says the look-up was not made.
    focar(F.EditCliNome);
    script->answer(ui::mrOk);
    digitar(QStringLiteral("maria\r"));
    ASSERT_TRUE(dm->isConnected());
    const auto avisos = boxes();
    ASSERT_FALSE(avisos.empty());
    EXPECT_TRUE(avisos.back().spec.text.contains(QStringLiteral("A busca do cliente não foi feita")))
        << avisos.back().spec.text.toStdString();
    EXPECT_TRUE(avisos.back().spec.text.contains(QStringLiteral("conexão com o banco de dados")));
    EXPECT_EQ(QApplication::focusWidget(), F.EditCliNome);

    // Enter again: the customer list, the customer taken from it, the seller's password, "Avançar".
    digitar(QStringLiteral("\r"));
    ASSERT_EQ(QApplication::focusWidget(), F.DBGridCliente);
    digitar(QStringLiteral("\r"));
    EXPECT_EQ(F.EDCodCliente->text(), QStringLiteral("2"));
    focar(F.EditSenhaVendedor);
    digitar(QStringLiteral("1234"));
    bool pagou = false;
    pagarEmDinheiro([&](closing::TFormFormasPagto &) { pagou = true; });
    script->answerDialog(0); // the print dialog after the recording
    focar(b.ButtonConcluir);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_TRUE(pagou);
    ASSERT_EQ(scalar(QStringLiteral("select count(*) from MOV")), antes + 1);
    const int64_t n = scalar(QStringLiteral("select max(NUMERO) from MOV"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from MOV where NUMERO = :N and CODC = 2"), {{"N", n}}), 1);
    EXPECT_EQ(scalar(QStringLiteral("select sum(QTDEMOV) from MOVPROD where NUMERO = :N"), {{"N", n}}), 2);
    // The screens are ready for the next sale.
    EXPECT_EQ(F.PageControl->currentWidget(), F.TabSheetItens);
    for (const auto &r : boxes())
        EXPECT_FALSE(r.unexpected) << r.spec.text.toStdString();
}

} // namespace
