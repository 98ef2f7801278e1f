// Code-to-line latency of the item grid on a catalogue of 1,000,000 products: from the Enter on a typed
// code or a scanned barcode to the complete line with the totals refreshed, against the bare SQL look-up on
// the same database. The rules run on an in-memory grid (no widgets). Built with -DTROB_BUILD_BENCH=ON.
#include "Catalogue.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "sale/ItemEntry.h"
#include <vector>

namespace
{

using bench::barcode;
using bench::kPrimeiroCodigo;
using bench::nextIndex;

// The item grid as plain texts.
class MemoryCells : public sale::ItemGridCells
{
public:
    QString cells(int c, int r) const override { return rows_.at(size_t(r))[size_t(c)]; }
    void setCells(int c, int r, const QString &t) override { rows_.at(size_t(r))[size_t(c)] = t; }
    int rowCount() const override { return int(rows_.size()); }
    void setRowCount(int n) override { rows_.resize(size_t(std::max(n, 1))); }
    int col() const override { return col_; }
    int row() const override { return row_; }
    void moveTo(int c, int r) override
    {
        col_ = c;
        row_ = r;
    }
    void deleteRow(int r) override
    {
        if (rows_.size() > 1)
            rows_.erase(rows_.begin() + r);
        else
            clearRow(0);
    }

private:
    std::vector<std::array<QString, sale::col::Count>> rows_{1};
    int col_ = sale::col::Descricao;
    int row_ = 0;
};

struct Catalogue {
    testsupport::TestDatabase tdb;
    MemoryCells grid;
    sale::ItemEntry entry{tdb.db(), grid};

    Catalogue()
    {
        bench::gerarCatalogo(tdb.db());
        tdb->execCommitted(QStringLiteral("delete from CONFTELA"));
        data::ctx().vModeloZuk = QStringLiteral("PEDIDO");
        data::ctx().vLayoutItens = QStringLiteral("ITENS");
        entry.COLUNA_DESCONTO = QStringLiteral("SIM");
    }

    // A sale of up to 40 lines, then a new one: the totals add up a realistic grid.
    void novaLinha()
    {
        if (grid.rowCount() > 40) {
            grid.setRowCount(1);
            grid.clearRow(0);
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
BENCHMARK(BM_BareSqlByBarcode)->Unit(benchmark::kMicrosecond);

// A scanned barcode: one Enter gives the complete line.
void BM_LineByBarcode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        c.novaLinha();
        const int row = c.grid.row();
        c.enter(barcode(nextIndex(s)));
        if (c.grid.cells(sale::col::Total, row).isEmpty())
            state.SkipWithError("no line");
    }
}
BENCHMARK(BM_LineByBarcode)->Unit(benchmark::kMicrosecond);

// A typed internal code, its quantity, the price and the discount: four Enters to the complete line.
void BM_LineByCode(benchmark::State &state)
{
    auto &c = catalogue();
    uint64_t s = 1;
    for (auto _ : state) {
        c.novaLinha();
        const int row = c.grid.row();
        c.enter(QString::number(kPrimeiroCodigo + nextIndex(s)));
        c.enter(QStringLiteral("2"));
        c.enter(c.grid.cells(sale::col::Unit, row));
        c.enter(QString());
        if (c.grid.cells(sale::col::Total, row).isEmpty())
            state.SkipWithError("no line");
    }
}
BENCHMARK(BM_LineByCode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
