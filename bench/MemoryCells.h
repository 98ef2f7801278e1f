#pragma once
// An item grid as plain texts, for the benchmarks of the entry rules without widgets.
#include "sale/ItemGridCells.h"
#include <array>
#include <vector>

namespace bench
{

class MemoryCells : public sale::ItemGridCells
{
public:
    explicit MemoryCells(int coluna = 0) : col_(coluna) {}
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
    int col_ = 0;
    int row_ = 0;
};

} // namespace bench
