// Scan-to-line in the checkout (the "PDV" model) on the generated catalogue (Catalogue.h) with the demo's
// switches: one Enter in the barcode field with a product's own barcode, an extra barcode in BARRA, or a
// scale label, to the line in the session's lines and drawn again in SG_PDV with the totals refreshed,
// beside the bare indexed look-up on the same database. The grid is an in-memory one (no widgets). Built with
// -DTROB_BUILD_BENCH=ON.
#include "Catalogue.h"
#include "MemoryCells.h"
#include "data/TerminalContext.h"
#include "platform/ui/DialogScript.h"
#include "sale/Checkout.h"
#include "sale/ProductLookups.h"
#include "sale/SaleSession.h"

namespace
{

struct Catalogue {
    bench::BenchDatabase bdb;
    ui::DialogScript caixas; // a box on the way is a failure of the path measured
    bench::MemoryCells grid{sale::pdv::Codigo};
    std::vector<sale::SaleLine> desenhadas; // the lines the grid shows, as the window keeps them
    sale::Checkout caixa{bdb.db(), sale::session(), vista()};

    Catalogue()
    {
        data::ctx().vModeloZuk = QStringLiteral("PDV");
        caixa.settings().hoje = QDate(2026, 3, 10);
        caixa.campos.EDQtde = QStringLiteral("1,000");
    }

    sale::CheckoutView vista()
    {
        sale::CheckoutView v;
        v.linhas = [this] { sale::mostrarLinhasCaixa(sale::session().linhas, grid, &desenhadas); };
        return v;
    }

    // A sale of up to 40 lines, then a new one.
    void novaVenda()
    {
        if (sale::session().linhas.size() >= 40) {
            sale::session().linhas.clear();
            grid.setRowCount(1);
            grid.clearRow(0);
            sale::session().Limpar_Variaveis();
        }
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void bare(benchmark::State &state, const QString &sql, QString (*chave)(int), int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto row = c.bdb->lookupRow(sql, {{"BARRA", chave(proximo(s))}});
        if (!row)
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(row);
    }
}

void scan(benchmark::State &state, QString (*texto)(int), int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        c.novaVenda();
        c.caixa.campos.EDCodBarra = texto(proximo(s));
        const sale::EntradaCaixa e = c.caixa.DadosSG_PDV();
        if (!bench::semCaixas(state, c.caixas))
            break;
        if (e != sale::EntradaCaixa::Linha) {
            state.SkipWithError("no line");
            break;
        }
    }
}

QString balanca13(int i)
{
    return QString::number(bench::codigoBalanca(i)).rightJustified(13, QLatin1Char('0'));
}
QString etiqueta(int i)
{
    return bench::etiqueta(i, bench::precoVenda(i));
}

void BM_BareByCodigoBarra(benchmark::State &s)
{
    bare(s, sale::lookup::porCodigoBarra(false), bench::codigoBarra, bench::nextUnidade);
}
BENCHMARK(BM_BareByCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareByBarra(benchmark::State &s)
{
    bare(s, sale::lookup::porBarra(false), bench::barraExtra, bench::nextComBarra);
}
BENCHMARK(BM_BareByBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareByScaleCode(benchmark::State &s)
{
    bare(s, sale::lookup::porCodigoBarra(true), balanca13, bench::nextPesado);
}
BENCHMARK(BM_BareByScaleCode)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScanCodigoBarra(benchmark::State &s)
{
    scan(s, bench::codigoBarra, bench::nextUnidade);
}
BENCHMARK(BM_ScanCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScanBarra(benchmark::State &s)
{
    scan(s, bench::barraExtra, bench::nextComBarra);
}
BENCHMARK(BM_ScanBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScanLabel(benchmark::State &s)
{
    scan(s, etiqueta, bench::nextPesado);
}
BENCHMARK(BM_ScanLabel)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    bench::comparar("BM_ScanCodigoBarra", "BM_BareByCodigoBarra");
    bench::comparar("BM_ScanBarra", "BM_BareByBarra");
    bench::comparar("BM_ScanLabel", "BM_BareByScaleCode");
    return bench::runBenchmarks(argc, argv);
}
