// Key-to-product resolution on the generated catalogue (Catalogue.h: size, embedded or server), each path
// beside its bare indexed look-up on the same database: the product row by code, by an extra barcode in
// BARRA, by the product's own barcode in CODIGOBARRA, and by a scale label. Built with
// -DTROB_BUILD_BENCH=ON; run by hand (the catalogue takes a while to generate).
#include "Catalogue.h"
#include "sale/PriceRule.h"
#include "sale/ProductLookups.h"
#include "sale/ProductResolver.h"
#include "sale/ProductRow.h"
#include <functional>
#include <memory>

namespace
{

using bench::kPrimeiroCodigo;

struct Catalogue {
    bench::BenchDatabase bdb;
    sale::PriceRule rule{bdb.db()};
    sale::ProductResolver resolver{bdb.db(), rule};
    sale::SaleSettings settings;

    Catalogue()
    {
        // The demo's switches and company row, as a shop has them.
        settings = sale::SaleSettings::load(bdb.db());
        settings.hoje = QDate(2026, 3, 10);
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

// The bare look-up: one indexed statement that returns the product row.
void bare(benchmark::State &state, const QString &sql, const char *param, const std::function<db::Value(int)> &chave,
          int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto row = c.bdb->lookupRow(sql, {{param, chave(proximo(s))}});
        if (!row)
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(row);
    }
}

void resolver(benchmark::State &state, sale::EntryScreen screen, const std::function<QString(int)> &texto,
              int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto r = c.resolver.resolve(texto(proximo(s)), screen, c.settings);
        if (r.kind != sale::ResolveKind::Product)
            state.SkipWithError("product not found");
        benchmark::DoNotOptimize(r);
    }
}

db::Value codigo(int i)
{
    return db::Value(int64_t(kPrimeiroCodigo + i));
}
QString codigoTexto(int i)
{
    return QString::number(kPrimeiroCodigo + i);
}
QString etiqueta(int i)
{
    return bench::etiqueta(i, bench::precoVenda(i));
}
QString balanca13(int i)
{
    return QString::number(bench::codigoBalanca(i)).rightJustified(13, QLatin1Char('0'));
}

void BM_BareByCode(benchmark::State &s)
{
    bare(s, sale::lookup::porCodigo(false), "CODIGO", codigo, bench::nextCodigo);
}
// The same row fetched by the execution itself (one round trip to a server instead of two).
void BM_BareByCodeOne(benchmark::State &state)
{
    auto &c = catalogue();
    const QString sql = sale::lookup::porCodigo(false);
    uint64_t s = 1;
    for (auto _ : state) {
        auto row = c.bdb->lookupOne(sql, {{"CODIGO", codigo(bench::nextCodigo(s))}});
        if (!row)
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(row);
    }
}
void BM_ResolveCode(benchmark::State &s)
{
    // The item grid: in the item panel a code of six digits starting with 2 reads as a scale label.
    resolver(s, sale::EntryScreen::ItemGrid, codigoTexto, bench::nextCodigo);
}
void BM_BareByBarra(benchmark::State &s)
{
    bare(
        s, sale::lookup::porBarra(false), "BARRA", [](int i) { return db::Value(bench::barraExtra(i)); },
        bench::nextComBarra);
}
void BM_ResolveBarra(benchmark::State &s)
{
    resolver(s, sale::EntryScreen::ItemGrid, bench::barraExtra, bench::nextComBarra);
}
void BM_BareByCodigoBarra(benchmark::State &s)
{
    bare(
        s, sale::lookup::porCodigoBarra(false), "BARRA", [](int i) { return db::Value(bench::codigoBarra(i)); },
        bench::nextUnidade);
}
void BM_ResolveCodigoBarra(benchmark::State &s)
{
    resolver(s, sale::EntryScreen::ItemGrid, bench::codigoBarra, bench::nextUnidade);
}
void BM_ResolveCodigoBarraCheckout(benchmark::State &s)
{
    resolver(s, sale::EntryScreen::Checkout, bench::codigoBarra, bench::nextUnidade);
}
void BM_BareByScaleCode(benchmark::State &s)
{
    bare(
        s, sale::lookup::porCodigoBarra(true), "BARRA", [](int i) { return db::Value(balanca13(i)); },
        bench::nextPesado);
}
void BM_ResolveLabel(benchmark::State &s)
{
    resolver(s, sale::EntryScreen::ItemGrid, etiqueta, bench::nextPesado);
}
void BM_ResolveLabelCheckout(benchmark::State &s)
{
    resolver(s, sale::EntryScreen::Checkout, etiqueta, bench::nextPesado);
}
// The bare indexed look-up by key: the product's own columns by the one index, without the line's extras
// (the sub-queries the program's statement carries), fetched with the execution.
void chave(benchmark::State &state, const QString &onde, const std::function<db::Value(int)> &valor,
           int (*proximo)(uint64_t &))
{
    auto &c = catalogue();
    const QString sql = QStringLiteral("select %1 from PRODUTO where ").arg(sale::ProductRow::columns()) + onde;
    uint64_t s = 1;
    for (auto _ : state) {
        auto row = c.bdb->lookupOne(sql, {{"K", valor(proximo(s))}});
        if (!row)
            state.SkipWithError("no row");
        benchmark::DoNotOptimize(row);
    }
}
void BM_KeyByCode(benchmark::State &s)
{
    chave(s, QStringLiteral("CODIGO = :K"), codigo, bench::nextCodigo);
}
void BM_KeyByBarra(benchmark::State &s)
{
    chave(
        s, QStringLiteral("CODIGO = (select first 1 codpro from BARRA where codBarra = :K)"),
        [](int i) { return db::Value(bench::barraExtra(i)); }, bench::nextComBarra);
}
void BM_KeyByCodigoBarra(benchmark::State &s)
{
    chave(
        s, QStringLiteral("CODIGOBARRA = :K"), [](int i) { return db::Value(bench::codigoBarra(i)); },
        bench::nextUnidade);
}
void BM_KeyByScaleCode(benchmark::State &s)
{
    chave(
        s, QStringLiteral("CODIGOBARRA = :K"), [](int i) { return db::Value(balanca13(i)); }, bench::nextPesado);
}
void BM_BuscarPV(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        auto r = c.rule.BuscarPV(codigoTexto(bench::nextCodigo(s)), QStringLiteral("1"), c.settings);
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK(BM_BareByCode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareByCodeOne)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveCode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BuscarPV)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareByBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareByCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveCodigoBarraCheckout)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareByScaleCode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveLabel)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResolveLabelCheckout)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeyByCode)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeyByBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeyByCodigoBarra)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeyByScaleCode)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The resolver and BuscarPV fetch the row with the execution: their floor does the same.
    bench::comparar("BM_ResolveCode", "BM_BareByCodeOne");
    bench::comparar("BM_BuscarPV", "BM_BareByCodeOne");
    bench::comparar("BM_BareByCodeOne", "BM_BareByCode");
    bench::comparar("BM_ResolveBarra", "BM_BareByBarra");
    bench::comparar("BM_ResolveCodigoBarra", "BM_BareByCodigoBarra");
    bench::comparar("BM_ResolveCodigoBarraCheckout", "BM_BareByCodigoBarra");
    bench::comparar("BM_ResolveLabel", "BM_BareByScaleCode");
    bench::comparar("BM_ResolveLabelCheckout", "BM_BareByScaleCode");
    // Beside the bare indexed look-up by key: what the program's statement and layer add to the engine's
    // cheapest answer.
    bench::comparar("BM_ResolveCode", "BM_KeyByCode", "code → product (resolver), beside the bare look-up by key");
    bench::comparar("BM_ResolveBarra", "BM_KeyByBarra", "barcode in BARRA → product, beside the bare look-up by key");
    bench::comparar("BM_ResolveCodigoBarra", "BM_KeyByCodigoBarra",
                    "barcode in CODIGOBARRA → product, beside the bare look-up by key");
    bench::comparar("BM_ResolveLabel", "BM_KeyByScaleCode", "scale label → product, beside the bare look-up by key");
    return bench::runBenchmarks(argc, argv);
}
