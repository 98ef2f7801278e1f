// Code-to-product resolution on a catalogue of 1,000,000 products, against the bare SQL look-up on the
// same database. Built with -DTROB_BUILD_BENCH=ON; run by hand (the catalogue takes a while to generate).
#include "Catalogue.h"
#include "sale/PriceRule.h"
#include "sale/ProductResolver.h"
#include <memory>

namespace
{

using bench::barcode;
using bench::kPrimeiroCodigo;
using bench::nextIndex;

struct Catalogue {
    testsupport::TestDatabase tdb;
    sale::PriceRule rule{tdb.db()};
    sale::ProductResolver resolver{tdb.db(), rule};
    sale::SaleSettings settings;

    Catalogue()
    {
        bench::gerarCatalogo(tdb.db());
        settings.hoje = QDate(2026, 3, 10);
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void BM_BareSqlByCode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    const QString sql = QStringLiteral("select CODIGO, DESCRICAO, PVENDA from PRODUTO where CODIGO = :C");
    for (auto _ : state) {
        auto row = c.tdb->lookupRow(sql, {{"C", db::Value(int64_t(kPrimeiroCodigo + nextIndex(s)))}});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_BareSqlByCode);

void BM_ResolveInternalCode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        // The item grid: in the item panel a code of six digits starting with 2 reads as a scale label.
        auto r = c.resolver.resolve(QString::number(kPrimeiroCodigo + nextIndex(s)), sale::EntryScreen::ItemGrid,
                                    c.settings);
        if (r.kind != sale::ResolveKind::Product)
            state.SkipWithError("product not found");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ResolveInternalCode);

void BM_BareSqlByBarcode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    const QString sql = QStringLiteral("select p.CODIGO, p.DESCRICAO, p.PVENDA from BARRA b join PRODUTO p on "
                                       "p.CODIGO = b.codpro where b.codBarra = :B");
    for (auto _ : state) {
        auto row = c.tdb->lookupRow(sql, {{"B", barcode(nextIndex(s))}});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_BareSqlByBarcode);

void BM_ResolveBarcodeItemGrid(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto r = c.resolver.resolve(barcode(nextIndex(s)), sale::EntryScreen::ItemGrid, c.settings);
        if (r.kind != sale::ResolveKind::Product)
            state.SkipWithError("product not found");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ResolveBarcodeItemGrid);

void BM_ResolveBarcodeCheckout(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto r = c.resolver.resolve(barcode(nextIndex(s)), sale::EntryScreen::Checkout, c.settings);
        if (r.kind != sale::ResolveKind::Product)
            state.SkipWithError("product not found");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ResolveBarcodeCheckout);

void BM_BuscarPV(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto r = c.rule.BuscarPV(QString::number(kPrimeiroCodigo + nextIndex(s)), QStringLiteral("1"), c.settings);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BuscarPV);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
