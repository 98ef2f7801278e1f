#pragma once
// The item lines of the sale on screen, as typed values. The grids only show them: every step that
// completes, changes or removes a line does it here, through the named operations, and the window draws
// its grid again from these lines.
#include "sale/SaleDocument.h"
#include <vector>

namespace sale
{

class SaleLines
{
public:
    int size() const { return int(linhas_.size()); }
    bool empty() const { return linhas_.empty(); }
    const SaleLine &at(int i) const { return linhas_.at(std::size_t(i)); }
    const std::vector<SaleLine> &todas() const { return linhas_; }
    std::vector<SaleLine>::const_iterator begin() const { return linhas_.begin(); }
    std::vector<SaleLine>::const_iterator end() const { return linhas_.end(); }

    // A completed line at the end.
    void add(SaleLine linha);
    // Line `i` becomes `linha`; false (nothing changed) when there is no such line.
    bool replace(int i, SaleLine linha);
    // Removes line `i`, the later lines moving up; false when there is no such line.
    bool remove(int i);
    // Sets the PROD_LB mark of line `i` ("LB"; empty for none); false when there is no such line.
    bool mark(int i, const QString &marca);
    // Every line goes (a new sale, a cancelled one, or lines taken from elsewhere next).
    void clear() { linhas_.clear(); }
    // The lines become `linhas` (a reopened document, an order ticket).
    void assign(std::vector<SaleLine> linhas) { linhas_ = std::move(linhas); }

    // A line with a code or a description other than "0": the sale on screen has lines.
    bool temLinhas() const;
    // Number of sale lines (recordable: description neither empty nor "0").
    int itens() const;
    // Sum of the totals of the sale lines.
    text::Money total() const;
    // Numbers the sale lines 1..n in order (the item column of the checkout); returns n.
    int numerar();
    // The sale lines, for the sale document.
    std::vector<SaleLine> recordable() const;

private:
    std::vector<SaleLine> linhas_;
};

// A quantity as the grids show it (three decimals) and an amount as they show it (two decimals): the
// values a line keeps are those the cashier sees.
double quantidadeMostrada(double quantidade);
text::Money valorMostrado(text::Money valor);

} // namespace sale
