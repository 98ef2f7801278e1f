// Code-to-product resolution on a catalogue of 1,000,000 products, against the bare SQL look-up on the
// same database. Built with -DTROB_BUILD_BENCH=ON; run by hand (the catalogue takes a while to generate).
#include "platform/db/Database.h"
#include "sale/PriceRule.h"
#include "sale/ProductResolver.h"
#include "support/DbFixture.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace
{

constexpr int kProdutos = 1000000;
constexpr int kPrimeiroCodigo = 100001; // codes 100001..1100000; the demo shop keeps its own below

struct Catalogue {
    testsupport::TestDatabase tdb;
    sale::PriceRule rule{tdb.db()};
    sale::ProductResolver resolver{tdb.db(), rule};
    sale::SaleSettings settings;

    Catalogue()
    {
        // One statement generates the whole catalogue inside the server.
        tdb->execCommitted(
            QStringLiteral(
                "EXECUTE BLOCK AS\n"
                "DECLARE I INTEGER = 0;\n"
                "BEGIN\n"
                "  WHILE (I < %1) DO\n"
                "  BEGIN\n"
                "    INSERT INTO PRODUTO (CODIGO, DESCRICAO, REF, PVENDA, PCUSTO, EST1, DESATIVA, DESCMAXPERMITIDO,\n"
                "        PRECOPROMOCAO_ZUK, PRODUTO_PESADO_BAL, CODIGOBARRA)\n"
                "      VALUES (:I + %2, 'PRODUTO GERADO ' || :I, 'UN', 10 + MOD(:I, 90), 5, 100, 'NAO', 5, 0, 'NAO',\n"
                "        '780' || LPAD(:I, 10, '0'));\n"
                "    INSERT INTO BARRA (codBarra, codpro) VALUES ('789' || LPAD(:I, 10, '0'), :I + %2);\n"
                "    I = I + 1;\n"
                "  END\n"
                "END")
                .arg(kProdutos)
                .arg(kPrimeiroCodigo));
        tdb->execCommitted(QStringLiteral("SET STATISTICS INDEX PK_PRODUTO"));
        tdb->execCommitted(QStringLiteral("SET STATISTICS INDEX IX_BARRA_CODBARRA"));
        tdb->execCommitted(QStringLiteral("SET STATISTICS INDEX IX_PRODUTO_CODIGOBARRA"));
        settings.hoje = QDate(2026, 3, 10);
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

// Spreads the look-ups over the whole catalogue (no caching of one hot row).
int nextIndex(uint64_t &state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % uint64_t(kProdutos - kPrimeiroCodigo)); // keeps internal codes at 6 digits
}

QString barcode(int i)
{
    return QStringLiteral("789") + QString::number(i).rightJustified(10, QLatin1Char('0'));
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
    // The private Firebird root lies beside the build's bench folder, as the tests use it.
    const auto build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const std::string fbroot = (build / "fbroot").string();
    setenv("FIREBIRD", fbroot.c_str(), 0);
    setenv("FIREBIRD_LOCK", (fbroot + "/lock").c_str(), 0);
    setenv("ISC_USER", "SYSDBA", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
