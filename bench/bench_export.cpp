// Export of 100,000 changed products (TROB_BENCH_PRODUTOS) and their prices to the fake sales-force service on
// loopback, in records per second, and the program's peak memory during the export (peak_MiB; the fake keeps
// no batch). Each export must move the product mark, as an export whose batches were all accepted does.
// A second case reads and builds the same JSON objects without sending them: its time against the full
// export is the client's share. Targets: 15 s per 100,000 products, and 200 MiB whatever the catalogue's
// size (the program never holds the catalogue). Built with -DTROB_BUILD_BENCH=ON; run by hand
// (TROB_BENCH_KEEPALIVE below).
#include "Banco.h"
#include "BenchMain.h"
#include "platform/db/Database.h"
#include "salesforce/Exportacao.h"
#include "salesforce/Log.h"
#include "salesforce/TDM.h"
#include "salesforce/TramSettings.h"
#include "salesforce/WebTransport.h"
#include "support/FakeSalesForce.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace
{

int produtos()
{
    const int n = qEnvironmentVariableIntValue("TROB_BENCH_PRODUTOS");
    return n > 0 ? n : 100000;
}
const int kProdutos = produtos();

// A service that keeps the connection open, as a web server does: the export's batches share one.
// TROB_BENCH_KEEPALIVE=0: a service that closes the connection after every answer (a new connection and
// TLS handshake per batch).
HttpsTestServer::Options servicoComKeepAlive()
{
    HttpsTestServer::Options o;
    o.keepAlive = qEnvironmentVariable("TROB_BENCH_KEEPALIVE") != QLatin1String("0");
    // The fake keeps no batch: the memory measured is the program's.
    o.keepBodies = false;
    return o;
}

// The database: embedded, or a new one on the server TROB_BENCH_DB names (Banco.h).
struct Bancada {
    FakeSalesForce fake{servicoComKeepAlive()};
    bench::BancoDaRodada tdb;
    QTemporaryDir dir;
    salesforce::TramSettings settings;
    salesforce::Log log{dir.filePath(QStringLiteral("fvenda.log"))};
    salesforce::TDM dm{settings, log};
    std::unique_ptr<salesforce::WebTransport> web;

    Bancada()
    {
        settings.urlApiRest = settings.urlApiPhp = fake.baseUrl();
        settings.caFile = FakeSalesForce::caFile();
        settings.token = QStringLiteral("bench");
        web = std::make_unique<salesforce::WebTransport>(settings, log);
        web->setAutomatico(true);
        fake.addCompany(QStringLiteral("12.345.678/0001-95"), QStringLiteral("7"));
        fake.setTipoPv(QStringLiteral("7"), QStringLiteral("3"));
        dm.useDatabase(tdb.db());
        tdb->execCommitted(
            QStringLiteral(
                "execute block as declare i integer = 0; begin while (i < %1) do begin "
                "insert into PRODUTO (CODIGO, DESCRICAO, REF, FABRICANTE, LOCAL, CODIGOBARRA, PVENDA, "
                "DESC_FORCA_VENDA, "
                "DATAATUALIZACAO) values (:i + 100001, 'PRODUTO GERADO ' || :i, 'UN', 'FABRICA', 'A1', "
                "'780' || lpad(:i, 10, '0'), 10 + mod(:i, 90), 0, '2030-01-01 00:00:00'); i = i + 1; end end")
                .arg(kProdutos));
    }
    QString marcaProduto()
    {
        const auto row =
            tdb->lookupRow(QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = 'FV_DTSIC_PRODUTO'"));
        return row ? row->text(QStringLiteral("VAL_RETORNO")) : QString();
    }
    // The marks before an export: products changed after the product mark, the ERP's mark later still;
    // TROB_BENCH_PRIMEIRA=1: no marks yet ("0"), the first export of a shop.
    void marcas()
    {
        const bool primeira = qEnvironmentVariableIsSet("TROB_BENCH_PRIMEIRA");
        tdb->execCommitted(QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :V where TITULO = 'FV_DTSIC_PRODUTO'"),
                           {{"V", primeira ? QStringLiteral("0") : QStringLiteral("2029-01-01 00:00:00")}});
        tdb->execCommitted(QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :V where TITULO = 'DT_ULTTROB_PROD'"),
                           {{"V", primeira ? QStringLiteral("0") : QStringLiteral("2029-06-01 00:00:00")}});
    }
};

// The process's peak resident memory is counted again from now (Linux: VmHWM of /proc/self/status), so that the
// generation of the catalogue before the export is not in it.
void zerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
// The peak since zerarPico, in MiB (the whole process's peak where the counter cannot be reset).
double picoMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:"))
                return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    rusage uso = {};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

Bancada &bancada()
{
    static Bancada b;
    return b;
}

void BM_ExportarProdutos(benchmark::State &state)
{
    Bancada &b = bancada();
    salesforce::Exportacao exp(b.dm, *b.web, b.log, b.settings);
    salesforce::ExportacaoView view;
    view.status = [](const QString &) {};
    exp.setView(view);
    exp.CBClientes = false;
    double pico = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.marcas();
        zerarPico();
        state.ResumeTiming();
        const QString antes = b.marcaProduto();
        exp.Button9Click();
        pico = std::max(pico, picoMiB());
        if (b.marcaProduto() == antes) {
            state.SkipWithError(("the product mark did not move from " + antes).toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kProdutos);
    // The target is under 200 MiB for the whole program during the export (the catalogue is not held).
    state.counters["peak_MiB"] = pico;
}
BENCHMARK(BM_ExportarProdutos)->Unit(benchmark::kMillisecond)->Iterations(2);

// The client's work alone: read the products and build their objects.
void BM_MontarObjetos(benchmark::State &state)
{
    Bancada &b = bancada();
    for (auto _ : state) {
        size_t bytes = 0;
        auto c = b.tdb->lookup(QStringLiteral("select codigo, descricao, ref, est1, codigobarra, FABRICANTE, local, "
                                              "DESATIVA, pvenda, DESC_FORCA_VENDA from PRODUTO where CODIGO > 100000"));
        while (c.next()) {
            bytes += salesforce::objetoProduto(c.row()).dump().size();
            bytes += size_t(salesforce::objetoPreco(c.row(), QStringLiteral("3")).size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kProdutos);
}
BENCHMARK(BM_MontarObjetos)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Floor: the same products read and built, without sending.
    bench::relatar({"Tramelo first export of products",
                    {"BM_ExportarProdutos"},
                    {"BM_MontarObjetos"},
                    bench::Alvo::Segundos,
                    15.0 * kProdutos / 100000,
                    kProdutos,
                    bench::onde()});
    bench::relatar({"Tramelo first export, peak memory of the program during it",
                    {"BM_ExportarProdutos", "peak_MiB"},
                    {},
                    bench::Alvo::MiB,
                    200,
                    kProdutos,
                    bench::onde()});
    return bench::runInTestEnvironment(argc, argv);
}
