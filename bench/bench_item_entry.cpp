// Code-to-line latency of the item grid on the generated catalogue (Catalogue.h) with the demo's switches:
// from the Enter on a scanned barcode (the product's own CODIGOBARRA, or an extra one in BARRA) or a typed
// code to the complete line with the totals refreshed, beside the bare indexed look-up on the same database.
// The rules run on the session's item rows (no widgets). Built with -DTROB_BUILD_BENCH=ON.
#include "Catalogue.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/ui/DialogScript.h"
#include "sale/ItemEntry.h"
#include "sale/ProductLookups.h"
#include "sale/SaleSession.h"

namespace
{

using bench::kPrimeiroCodigo;

struct Catalogue {
    bench::BenchDatabase bdb;
    ui::DialogScript caixas; // a box on the way is a failure of the path measured
    sale::ItemRows &grid = sale::session().gradeItens;
    sale::ItemEntry entry{bdb.db(), grid};

    Catalogue()
    {
        data::ctx().vModeloZuk = QStringLiteral("PEDIDO");
        data::ctx().vLayoutItens = QStringLiteral("ITENS");
        grid.limpar();
        grid.moveTo(sale::col::Descricao, 0);
        entry.COLUNA_DESCONTO = QStringLiteral("SIM");
    }

    // A sale of up to 40 lines, then a new one: the totals add up a realistic grid.
    void novaLinha()
    {
        if (grid.rowCount() > 40) {
            grid.limpar();
            sale::session().Limpar_Variaveis();
        }
        grid.moveTo(sale::col::Descricao, grid.lastRow());
    }
    void enter(const QString &texto)
    {
        grid.setCells(grid.col(), grid.row(), texto);
        entry.DadosSG(QLatin1Char('\r'), 0);
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void BM_BareByCodigoBarra(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    const QString sql = sale::lookup::porCodigoBarra(false);
    for (auto _ : state) {
        auto row = c.bdb->lookupRow(sql, {{"BARRA", bench::codigoBarra(bench::nextUnidade(s))}});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_BareByCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareByBarra(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    const QString sql = sale::lookup::porBarra(false);
    for (auto _ : state) {
        auto row = c.bdb->lookupRow(sql, {{"BARRA", bench::barraExtra(bench::nextComBarra(s))}});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_BareByBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareByCode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    const QString sql = sale::lookup::porCodigo(false);
    for (auto _ : state) {
        auto row = c.bdb->lookupRow(sql, {{"CODIGO", db::Value(int64_t(kPrimeiroCodigo + bench::nextCodigo(s)))}});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_BareByCode)->Unit(benchmark::kMicrosecond)->UseRealTime();

void linhaPorBarras(benchmark::State &state, QString (*barras)(int), int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        c.novaLinha();
        const int row = c.grid.row();
        c.enter(barras(proximo(s)));
        if (!bench::semCaixas(state, c.caixas))
            break;
        if (c.grid.cells(sale::col::Total, row).isEmpty()) {
            state.SkipWithError("no line");
            break;
        }
    }
}

// A scanned barcode: one Enter gives the complete line.
void BM_LineByCodigoBarra(benchmark::State &state)
{
    linhaPorBarras(state, bench::codigoBarra, bench::nextUnidade);
}
BENCHMARK(BM_LineByCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LineByBarra(benchmark::State &state)
{
    linhaPorBarras(state, bench::barraExtra, bench::nextComBarra);
}
BENCHMARK(BM_LineByBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A typed internal code, its quantity, the price and the discount: four Enters to the complete line.
void BM_LineByCode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        c.novaLinha();
        const int row = c.grid.row();
        c.enter(QString::number(kPrimeiroCodigo + bench::nextCodigo(s)));
        c.enter(QStringLiteral("2"));
        c.enter(c.grid.cells(sale::col::Unit, row));
        c.enter(QString());
        if (!bench::semCaixas(state, c.caixas))
            break;
        if (c.grid.cells(sale::col::Total, row).isEmpty()) {
            state.SkipWithError("no line");
            break;
        }
    }
}
BENCHMARK(BM_LineByCode)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench::comparar("BM_LineByCodigoBarra", "BM_BareByCodigoBarra");
    bench::comparar("BM_LineByBarra", "BM_BareByBarra");
    bench::comparar("BM_LineByCode", "BM_BareByCode");
    return bench::runBenchmarks(argc, argv);
}
