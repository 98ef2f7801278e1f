// The database server stopped in the middle of a sale: the recording fails with a clear message and
// stores nothing, the sale is kept, and once the server is back the same sale is recorded exactly once.
// The test runs its own server (scripts/fbserver.sh), so stopping it disturbs no other test.
#include "closing/RecordingFixture.h"
#include "support/PrivateServer.h"

using namespace rectest;

namespace
{

class ServerStop : public RecordingTest
{
protected:
    ServerStop() : RecordingTest(testsupport::Where::Server) {}

    static QString server(const QString &command) { return testsupport::PrivateServer::run(command); }
    static void SetUpTestSuite() { testsupport::PrivateServer::start(); }
    static void TearDownTestSuite() { testsupport::PrivateServer::stop(); }
};

TEST_F(ServerStop, TheSaleIsKeptAndRecordedOnceWhenTheServerIsBack)
{
    struct Case {
        const char *step;
        const char *says; // part of the message the cashier reads
    };
    // Stopped before the recording (a checkout line without code is looked up first), once the numbers are
    // drawn, or while the items are written: nothing stored, the cashier is told to try again. Stopped just
    // before the commit: the commit's answer never came, so the cashier is told to check the document.
    const Case cases[] = {{"", "Nada foi gravado"},
                          {closing::step::Numero, "Nada foi gravado"},
                          {closing::step::Itens, "Nada foi gravado"},
                          {closing::step::Commit, "pode ter sido gravada"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        const QString before = snapshot();
        const int movs = count(QStringLiteral("select count(*) from MOV"));
        const double estoqueAntes = estoque(9001);
        sale::SaleDocument venda = vendaSimples(); // the sale on the screen
        auto estacao = tdb.attachAnother();
        auto o = options();
        const QString at = QLatin1String(c.step);
        if (at.isEmpty()) {
            venda.header.modeloZuk = QStringLiteral("PDV");
            venda.lines = {linha("", "PRODUTO A TESTE", 2, 1000)};
            server(QStringLiteral("stop"));
        }
        o.checkpoint = [&](const char *s) {
            if (at == QLatin1String(s))
                server(QStringLiteral("stop"));
        };
        try {
            closing::Fechamento(*estacao, o).gravar(venda);
            ADD_FAILURE() << "recorded with the server stopped";
        } catch (const closing::RecordingError &e) {
            EXPECT_EQ(e.kind(), closing::RecordingError::Database);
            EXPECT_TRUE(e.message().contains(QStringLiteral("conexão com o banco de dados")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << e.message().toStdString();
            EXPECT_FALSE(e.detail().isEmpty());
        }
        server(QStringLiteral("restart"));
        estacao.reset();
        tdb.reattach();
        EXPECT_EQ(snapshot(), before);

        // The station attaches again and records the same sale: once.
        estacao = tdb.attachAnother();
        const auto rec = closing::Fechamento(*estacao, options()).gravar(venda);
        EXPECT_EQ(count(QStringLiteral("select count(*) from MOV")), movs + 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", rec.numero}}), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), {{"N", rec.numero}}), 1);
        EXPECT_EQ(estoque(9001), estoqueAntes - 2);
    }
}

} // namespace
