// Recordings in other processes on the same database file: a recording killed (SIGKILL) at each named
// point leaves the whole sale or nothing, and several processes recording at once number every document
// once and move the stock by exactly what they sold.
#include "RecordingFixture.h"
#include "support/TestEnvironment.h"
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

using namespace rectest;

namespace
{

// Child mode: TROB_REC_CHILD = "pause:<step>" records one sale and stops at that point until killed;
// "sales:<n>" records n sales of one unit of product A and exits.
int runChildIfAsked()
{
    const QByteArray mode = qgetenv("TROB_REC_CHILD");
    if (mode.isEmpty())
        return 0;
    testsupport::setTestEnvironment();
    int rc = 0;
    try {
        db::ConnectParams p;
        p.path = qEnvironmentVariable("TROB_REC_CHILD_DB");
        auto db = db::Database::attach(p);
        closing::RecordingOptions o;
        o.now = [] { return kAgora; };
        if (mode.startsWith("pause:")) {
            const QByteArray at = mode.mid(6);
            o.checkpoint = [at](const char *s) {
                if (at != s)
                    return;
                std::printf("PAUSA %s\n", s);
                std::fflush(stdout);
                for (;;)
                    ::pause();
            };
            auto d = vendaSimples();
            d.lines.push_back(linha("9010", "KIT A2 B1", 1, 4000));
            d.cupom = QStringLiteral("CUPOM10");
            if (qEnvironmentVariableIsSet("TROB_REC_CHILD_REOPEN"))
                d.numeroReaberto = qEnvironmentVariableIntValue("TROB_REC_CHILD_REOPEN");
            closing::Fechamento(*db, o).gravar(d);
            std::printf("FIM\n");
        } else if (mode.startsWith("sales:")) {
            const int n = mode.mid(6).toInt();
            closing::Fechamento f(*db, o);
            for (int i = 0; i < n; ++i) {
                auto d = vendaSimples();
                d.lines = {linha("9001", "PRODUTO A TESTE", 1, 1000)};
                d.payments = {sale::PaymentLine("1", "Dinheiro", "10,00", "0", "")};
                f.gravar(d);
            }
            std::printf("FIM\n");
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "falha: %s\n", e.what());
        rc = 1;
    }
    std::fflush(stdout);
    std::_Exit(rc);
}

const int childRun = runChildIfAsked();

QProcess *startChild(const QString &db, const QString &mode, const QString &reopen = {})
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TROB_REC_CHILD"), mode);
    env.insert(QStringLiteral("TROB_REC_CHILD_DB"), db);
    if (!reopen.isEmpty())
        env.insert(QStringLiteral("TROB_REC_CHILD_REOPEN"), reopen);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

// Waits for the child to report the pause (or to end); returns what it printed.
QString waitForPause(QProcess &p)
{
    QString out;
    for (int i = 0; i < 600 && !out.contains(QStringLiteral("PAUSA")); ++i) {
        if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning)
            break;
        out += QString::fromUtf8(p.readAllStandardOutput());
    }
    return out;
}

} // namespace

TEST_F(RecordingTest, AKilledRecordingLeavesTheWholeSaleOrNothing)
{
    (void)childRun;
    const QString before = snapshot();
    for (const char *s : closing::step::All) {
        if (QLatin1String(s) == QLatin1String(closing::step::Reaberto))
            continue;
        SCOPED_TRACE(s);
        std::unique_ptr<QProcess> p(startChild(tdb.path(), QStringLiteral("pause:") + QLatin1String(s)));
        const QString out = waitForPause(*p);
        ASSERT_TRUE(out.contains(QStringLiteral("PAUSA")))
            << out.toStdString() << p->readAllStandardError().toStdString();
        p->kill(); // SIGKILL
        p->waitForFinished(10000);
        EXPECT_EQ(snapshot(), before);
    }
    // Killed once committed: the whole sale is there.
    std::unique_ptr<QProcess> p(startChild(tdb.path(), QStringLiteral("pause:gravado")));
    ASSERT_TRUE(waitForPause(*p).contains(QStringLiteral("PAUSA")));
    p->kill();
    p->waitForFinished(10000);
    const auto mov = row(QStringLiteral("select max(NUMERO) as N from MOV"));
    const int numero = mov->integer(QStringLiteral("N"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", numero}}), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), {{"N", numero}}), 1);
    EXPECT_EQ(estoque(9001), 10 - 2 - 2);
    EXPECT_EQ(estoque(9002), 20 - 1);
    EXPECT_EQ(row(QStringLiteral("select DISPONIVEL from CUPOMDESCONTO where CUPOM_CHAVE = 'CUPOM10'"))
                  ->text(QStringLiteral("DISPONIVEL")),
              QStringLiteral("NAO"));
}

TEST_F(RecordingTest, AKilledReRecordingKeepsTheOpenDocument)
{
    auto d = vendaSimples();
    d.header.codigoCaixa.clear();
    const auto aberto = gravar(d);
    const QString before = snapshot();
    for (const char *s : {closing::step::Reaberto, closing::step::Itens, closing::step::Commit}) {
        SCOPED_TRACE(s);
        std::unique_ptr<QProcess> p(
            startChild(tdb.path(), QStringLiteral("pause:") + QLatin1String(s), QString::number(aberto.numero)));
        ASSERT_TRUE(waitForPause(*p).contains(QStringLiteral("PAUSA"))) << p->readAllStandardError().toStdString();
        p->kill();
        p->waitForFinished(10000);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(row(QStringLiteral("select STATUS from MOV where NUMERO = :N"), {{"N", aberto.numero}})
                      ->text(QStringLiteral("STATUS")),
                  QStringLiteral("ABERTO"));
    }
}

TEST_F(RecordingTest, SeveralProcessesRecordingAtOnce)
{
    const int processos = 4;
    const int vendas =
        qEnvironmentVariableIntValue("TROB_REC_SALES") > 0 ? qEnvironmentVariableIntValue("TROB_REC_SALES") : 200;
    db().execCommitted(QStringLiteral("update PRODUTO set EST1 = 100000 where CODIGO = 9001"));
    const int antes = count(QStringLiteral("select count(*) from MOV"));
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < processos; ++i)
        ps.emplace_back(startChild(tdb.path(), QStringLiteral("sales:%1").arg(vendas)));
    for (auto &p : ps) {
        ASSERT_TRUE(p->waitForFinished(280000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const int total = processos * vendas;
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV")), antes + total);
    const auto nums = db().unitOfWork([&](db::Transaction &tx) {
        std::vector<int> out;
        auto c = tx.query(QStringLiteral("select NUMERO from MOV where CODC = 9500 order by NUMERO"));
        while (c.next())
            out.push_back(c.integer(QStringLiteral("NUMERO")));
        return out;
    });
    ASSERT_EQ(int(nums.size()), total);
    // Every sale has its own number. Numbers may skip: a station whose drawn number is already below a
    // number another station stored meanwhile takes the highest + 1, as the numbering rule says.
    EXPECT_EQ(int(std::set<int>(nums.begin(), nums.end()).size()), total);
    EXPECT_LE(nums.back() - nums.front() + 1, total + total / 10);
    EXPECT_EQ(count(QStringLiteral("select count(distinct CODLANC) from MOVPROD where CODCLI = 9500")), total);
    EXPECT_EQ(estoque(9001), 100000 - total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ES where CodES = '9001'")), total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from HISTORIC where CODPRO = 9001")), 1);
    EXPECT_EQ(row(QStringLiteral("select QTDEVENDA_3 from HISTORIC where CODPRO = 9001"))
                  ->number(QStringLiteral("QTDEVENDA_3")),
              total);
}
