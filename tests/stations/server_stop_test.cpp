// The database server stopped in the middle of a sale: the recording fails with a clear message and
// stores nothing, the sale is kept, and once the server is back the same sale is recorded exactly once.
// The test runs its own server (scripts/fbserver.sh), so stopping it disturbs no other test.
#include "closing/RecordingFixture.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

using namespace rectest;

namespace
{

const char *const kServerVars[] = {"TROB_FBSERVER",      "TROB_FBSERVER_DATA",     "TROB_FBSERVER_DSN",
                                   "TROB_FBSERVER_USER", "TROB_FBSERVER_PASSWORD", "TROB_FBSERVER_CTL"};

class ServerStop : public RecordingTest
{
protected:
    ServerStop() : RecordingTest(testsupport::Where::Server) {}

    // Runs scripts/fbserver.sh on this test's server; returns what it printed, failing the test on an error.
    static QString server(const QString &command)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FBSERVER_SCHEMA"), QStringLiteral("0"));
        p.setProcessEnvironment(env);
        p.start(
            QStringLiteral("bash"),
            {qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/scripts/fbserver.sh"), command, dir_->path()});
        const bool ended = p.waitForFinished(60000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(ended && p.exitCode() == 0)
            << "fbserver.sh " << command.toStdString() << ": " << p.readAllStandardError().toStdString();
        return out;
    }

    static void SetUpTestSuite()
    {
        for (const char *v : kServerVars)
            saved_.push_back(qgetenv(v));
        dir_ = new QTemporaryDir(qEnvironmentVariable("TROB_BUILD_DIR") + QStringLiteral("/fbserver-stop-XXXXXX"));
        for (const QString &line : server(QStringLiteral("start")).split(QLatin1Char('\n'))) {
            const QString l = line.trimmed();
            if (!l.startsWith(QLatin1String("export ")))
                continue;
            const int eq = l.indexOf(QLatin1Char('='));
            qputenv(l.mid(7, eq - 7).toUtf8().constData(), l.mid(eq + 1).toUtf8());
        }
    }

    static void TearDownTestSuite()
    {
        server(QStringLiteral("stop"));
        delete dir_;
        dir_ = nullptr;
        for (size_t i = 0; i < saved_.size(); ++i)
            if (saved_[i].isNull())
                qunsetenv(kServerVars[i]);
            else
                qputenv(kServerVars[i], saved_[i]);
        saved_.clear();
    }

    static inline QTemporaryDir *dir_ = nullptr;
    static inline std::vector<QByteArray> saved_;
};

TEST_F(ServerStop, TheSaleIsKeptAndRecordedOnceWhenTheServerIsBack)
{
    struct Case {
        const char *step;
        const char *says; // part of the message the cashier reads
    };
    // Stopped while the items are written: nothing stored, the cashier is told to try again. Stopped just
    // before the commit: the commit's answer never came, so the cashier is told to check the document.
    const Case cases[] = {{closing::step::Itens, "Nada foi gravado"}, {closing::step::Commit, "pode ter sido gravada"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        const QString before = snapshot();
        const int movs = count(QStringLiteral("select count(*) from MOV"));
        const double estoqueAntes = estoque(9001);
        const sale::SaleDocument venda = vendaSimples(); // the sale on the screen
        auto estacao = tdb.attachAnother();
        auto o = options();
        const QString at = QLatin1String(c.step);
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
