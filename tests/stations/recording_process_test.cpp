// Several stations on one database, an embedded file (SuperClassic) or a file on a Firebird server, each
// station a process of its own: a recording killed (SIGKILL) at each named point leaves the whole sale or
// nothing; many processes recording at once number every document once and move the stock by exactly
// what they sold; the counters ZUK and Tramelo draw at the same time are handed out once.
#include "closing/RecordingFixture.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "support/TestEnvironment.h"
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unistd.h>

using namespace rectest;
using testsupport::Where;

namespace
{

// Child mode: TROB_REC_CHILD =
//   "pause:<step>" records one sale and stops at that point until killed;
//   "sales:<n>"    records n sales of one unit of product A and exits;
//   "tram:<n>"     draws, as Tramelo does, n document numbers (NUM_ZUK) and n blocks of three item
//                  numbers (NUM_MOVPROD), printing "Z <number>" and "P <first>" for each.
int runChildIfAsked()
{
    const QByteArray mode = qgetenv("TROB_REC_CHILD");
    if (mode.isEmpty())
        return 0;
    testsupport::setTestEnvironment();
    int rc = 0;
    try {
        auto db = db::Database::attach(testsupport::paramsFor(qEnvironmentVariable("TROB_REC_CHILD_DB")));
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
            d = pago(d);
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
        } else if (mode.startsWith("tram:")) {
            const int n = mode.mid(5).toInt();
            QTemporaryDir logs;
            salesforce::TramSettings settings;
            salesforce::Log log(logs.filePath(QStringLiteral("fvenda.log")));
            salesforce::TDM tram(settings, log);
            tram.useDatabase(*db);
            for (int i = 0; i < n; ++i) {
                const int z = tram.GERAR_SEQUENCIA(QStringLiteral("NUM_ZUK"));
                const int p = tram.GERAR_SEQUENCIA_BLOCO(QStringLiteral("NUM_MOVPROD"), 3);
                if (z <= 0 || p <= 0)
                    throw std::runtime_error("a counter was not drawn (see the log)");
                std::printf("Z %d\nP %d\n", z, p);
            }
            std::printf("FIM\n");
        }
    } catch (const closing::RecordingError &e) {
        std::fprintf(stderr, "falha: %s\n%s\n", e.what(), e.detail().toUtf8().constData());
        rc = 1;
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

// A size from the environment (to run the suite larger by hand), else the default.
int sized(const char *name, int fallback)
{
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}

// The same stations on an embedded file and on the test server.
class Stations : public RecordingTest, public ::testing::WithParamInterface<Where>
{
protected:
    Stations() : RecordingTest(GetParam()) {}
    bool onServer() const { return GetParam() == Where::Server; }

    std::vector<int> integers(const QString &sql)
    {
        return db().unitOfWork([&](db::Transaction &tx) {
            std::vector<int> out;
            auto c = tx.query(sql);
            while (c.next())
                out.push_back(c.row().integer(c.row().fieldName(0)));
            return out;
        });
    }
};

std::string whereName(const ::testing::TestParamInfo<Where> &info)
{
    return info.param == Where::Server ? "Server" : "Embedded";
}

} // namespace

// Each round kills a recording at every named point (nothing stored) and once just after its commit (the
// whole sale stored). The server notices a dead station at once, so it runs most of the rounds; the
// embedded lock manager purges a dead process's locks only after a wait (DeadlockTimeout of the root).
TEST_P(Stations, AKilledRecordingLeavesTheWholeSaleOrNothing)
{
    (void)childRun;
    const int rounds = sized("TROB_CRASH_ROUNDS", onServer() ? 15 : 2);
    int trials = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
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
            ++trials;
            ASSERT_EQ(snapshot(), before);
        }
        // Killed once committed: the whole sale is there.
        const double a = estoque(9001), b = estoque(9002);
        std::unique_ptr<QProcess> p(startChild(tdb.path(), QStringLiteral("pause:gravado")));
        ASSERT_TRUE(waitForPause(*p).contains(QStringLiteral("PAUSA")));
        p->kill();
        p->waitForFinished(10000);
        ++trials;
        const int numero = count(QStringLiteral("select max(NUMERO) from MOV"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where NUMERO = :N"), {{"N", numero}}), 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from FORPGTO where ZUK = :N"), {{"N", numero}}), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from MOV where NUMERO = :N"), {{"N", numero}}), 1);
        EXPECT_EQ(estoque(9001), a - 2 - 2);
        EXPECT_EQ(estoque(9002), b - 1);
        const auto cupom = row(QStringLiteral("select DISPONIVEL from CUPOMDESCONTO where CUPOM_CHAVE = 'CUPOM10'"));
        ASSERT_TRUE(cupom);
        EXPECT_EQ(cupom->text(QStringLiteral("DISPONIVEL")), QStringLiteral("NAO"));
        // The coupon back, for the next round's sale.
        db().execCommitted(QStringLiteral("update CUPOMDESCONTO set DISPONIVEL = 'SIM' where CUPOM_CHAVE = 'CUPOM10'"));
    }
    EXPECT_EQ(trials, rounds * 7);
}

TEST_P(Stations, AKilledReRecordingKeepsTheOpenDocument)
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
        const auto mov = row(QStringLiteral("select STATUS from MOV where NUMERO = :N"), {{"N", aberto.numero}});
        ASSERT_TRUE(mov);
        EXPECT_EQ(mov->text(QStringLiteral("STATUS")), QStringLiteral("ABERTO"));
    }
}

// Eight stations recording at once. Every process must end by itself: a deadlock left waiting would
// keep one running past the wait.
TEST_P(Stations, SeveralProcessesRecordingAtOnce)
{
    // Sized for CI: the embedded engine shares one lock table between the processes, which costs it
    // several times the server's time for the same sales; both see eight stations at once.
    const int processos = sized("TROB_STATIONS", 8);
    const int vendas = sized("TROB_REC_SALES", onServer() ? 250 : 100);
    db().execCommitted(QStringLiteral("update PRODUTO set EST1 = 100000 where CODIGO = 9001"));
    const int antes = count(QStringLiteral("select count(*) from MOV"));
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < processos; ++i)
        ps.emplace_back(startChild(tdb.path(), QStringLiteral("sales:%1").arg(vendas)));
    for (auto &p : ps) {
        ASSERT_TRUE(p->waitForFinished(280000)) << "a station is still waiting";
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const int total = processos * vendas;
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV")), antes + total);
    const auto nums = integers(QStringLiteral("select NUMERO from MOV where CODC = 9500 order by NUMERO"));
    ASSERT_EQ(int(nums.size()), total);
    // Every sale has its own number. Numbers may skip: a station whose drawn number is already below a
    // number another station stored meanwhile takes the highest + 1, as the numbering rule says.
    EXPECT_EQ(int(std::set<int>(nums.begin(), nums.end()).size()), total);
    EXPECT_LE(nums.back() - nums.front() + 1, total + total / 10);
    // Every sale whole: one item row, one payment row, one stock posting each.
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOVPROD where CODCLI = 9500")), total);
    EXPECT_EQ(count(QStringLiteral("select count(distinct CODLANC) from MOVPROD where CODCLI = 9500")), total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV m where m.CODC = 9500 and not exists (select 1 from "
                                   "MOVPROD i where i.NUMERO = m.NUMERO)")),
              0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from MOV m where m.CODC = 9500 and (select count(*) from "
                                   "FORPGTO f where f.ZUK = m.NUMERO) <> 1")),
              0);
    EXPECT_EQ(estoque(9001), 100000 - total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ES where CodES = '9001'")), total);
    EXPECT_EQ(count(QStringLiteral("select count(*) from HISTORIC where CODPRO = 9001")), 1);
    const auto historico = row(QStringLiteral("select QTDEVENDA_3 from HISTORIC where CODPRO = 9001"));
    ASSERT_TRUE(historico);
    EXPECT_EQ(historico->number(QStringLiteral("QTDEVENDA_3")), total);
}

// ZUK stations recording while Tramelo processes draw the same counters: no document number and no item
// number is handed out twice, whoever drew it.
TEST_P(Stations, CountersDrawnByZukAndTrameloAreUnique)
{
    const int zuk = 3, tramelo = 3;
    const int vendas = sized("TROB_REC_SALES", 250) / 4, saques = vendas * 2;
    db().execCommitted(QStringLiteral("update PRODUTO set EST1 = 100000 where CODIGO = 9001"));
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < zuk + tramelo; ++i)
        ps.emplace_back(i % 2 == 0 ? startChild(tdb.path(), QStringLiteral("sales:%1").arg(vendas))
                                   : startChild(tdb.path(), QStringLiteral("tram:%1").arg(saques)));
    std::multiset<int> documentos, itens;
    for (auto &p : ps) {
        ASSERT_TRUE(p->waitForFinished(280000)) << "a station is still waiting";
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray &l : p->readAllStandardOutput().split('\n')) {
            if (l.startsWith("Z "))
                documentos.insert(l.mid(2).toInt());
            else if (l.startsWith("P "))
                for (int k = 0; k < 3; ++k)
                    itens.insert(l.mid(2).toInt() + k);
        }
    }
    ASSERT_EQ(int(documentos.size()), tramelo * saques);
    ASSERT_EQ(int(itens.size()), tramelo * saques * 3);
    for (int n : integers(QStringLiteral("select NUMERO from MOV where CODC = 9500")))
        documentos.insert(n);
    for (int n : integers(QStringLiteral("select CODLANC from MOVPROD where CODCLI = 9500")))
        itens.insert(n);
    EXPECT_EQ(int(documentos.size()), tramelo * saques + zuk * vendas);
    EXPECT_EQ(int(itens.size()), tramelo * saques * 3 + zuk * vendas);
    std::map<int, int> repetidos;
    for (int n : documentos)
        if (documentos.count(n) > 1)
            repetidos[n] = int(documentos.count(n));
    EXPECT_TRUE(repetidos.empty()) << "document numbers handed out twice: " << repetidos.size();
    repetidos.clear();
    for (int n : itens)
        if (itens.count(n) > 1)
            repetidos[n] = int(itens.count(n));
    EXPECT_TRUE(repetidos.empty()) << "item numbers handed out twice: " << repetidos.size();
}

INSTANTIATE_TEST_SUITE_P(Embedded, Stations, ::testing::Values(Where::Embedded), whereName);
INSTANTIATE_TEST_SUITE_P(Server, Stations, ::testing::Values(Where::Server), whereName);
