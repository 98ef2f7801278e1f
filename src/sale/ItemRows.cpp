#include "sale/ItemRows.h"
#include "platform/text/Format.h"
#include <algorithm>

namespace sale
{

namespace
{
text::Money valorDaCelula(const QString &t)
{
    return text::parseAmount(t.trimmed(), text::EmptyText::IsZero).value_or(text::Money());
}
double quantidadeDaCelula(const QString &t)
{
    return text::parseDouble(t.trimmed(), text::EmptyText::IsZero).value_or(0.0);
}
} // namespace

ItemRows::ItemRows() : rows_(1) {}

ItemRows::ItemRows(const ItemRows &other)
    : rows_(other.rows_), pendentes_(other.pendentes_), col_(other.col_), row_(other.row_)
{
}

ItemRows &ItemRows::operator=(const ItemRows &other)
{
    if (this == &other || view_)
        return *this;
    rows_ = other.rows_;
    pendentes_ = other.pendentes_;
    col_ = other.col_;
    row_ = other.row_;
    return *this;
}

QString ItemRows::cells(int col, int row) const
{
    if (row < 0 || col < 0)
        return {};
    if (row >= rowCount() || col >= col::Count) {
        auto it = pendentes_.find({row, col});
        return it == pendentes_.end() ? QString() : it->second;
    }
    return rows_[std::size_t(row)][std::size_t(col)];
}

void ItemRows::setCells(int col, int row, const QString &text)
{
    if (row < 0 || col < 0)
        return;
    if (row >= rowCount() || col >= col::Count) {
        if (text.isEmpty())
            pendentes_.erase({row, col});
        else
            pendentes_[{row, col}] = text;
        return;
    }
    // A cell being edited shows the editor's text: its text comes in first, then this one replaces it.
    if (view_ && col == col_ && row == row_)
        view_->fecharEditor();
    QString &cell = rows_[std::size_t(row)][std::size_t(col)];
    if (cell == text)
        return;
    cell = text;
    if (view_)
        view_->celulaMudou(col, row);
}

void ItemRows::aplicarPendentes()
{
    for (auto it = pendentes_.begin(); it != pendentes_.end();) {
        const auto [r, c] = it->first;
        if (r < rowCount() && c < col::Count) {
            rows_[std::size_t(r)][std::size_t(c)] = it->second;
            it = pendentes_.erase(it);
        } else {
            ++it;
        }
    }
}

void ItemRows::manterCursor()
{
    row_ = std::clamp(row_, 0, rowCount() - 1);
    col_ = std::clamp(col_, 0, col::Count - 1);
}

void ItemRows::setRowCount(int rows)
{
    rows = std::max(rows, 1);
    if (rows == rowCount())
        return;
    rows_.resize(std::size_t(rows));
    aplicarPendentes();
    manterCursor();
    if (view_)
        view_->linhasMudaram();
}

void ItemRows::moveTo(int col, int row)
{
    if (view_) {
        view_->fecharEditor();
        view_->moverPara(col, row);
        return;
    }
    if (row < 0 || col < 0 || row >= rowCount() || col >= col::Count)
        return;
    col_ = col;
    row_ = row;
}

void ItemRows::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    if (view_)
        view_->fecharEditor();
    if (rowCount() == 1) {
        for (int c = 0; c < col::Count; ++c)
            setCells(c, row, QString());
        return;
    }
    rows_.erase(rows_.begin() + row);
    if (row_ > row)
        --row_;
    manterCursor();
    if (view_)
        view_->linhaRemovida(row);
}

void ItemRows::commit()
{
    if (view_)
        view_->fecharEditor();
}

void ItemRows::limpar()
{
    setRowCount(1);
    clearRow(0);
}

std::vector<SaleLine> ItemRows::linhas() const
{
    std::vector<SaleLine> out;
    for (const Row &r : rows_) {
        SaleLine l;
        l.codigo = r[col::Codigo].trimmed();
        l.descricao = r[col::Descricao].trimmed();
        if (l.codigo.isEmpty() && l.descricao.isEmpty())
            continue;
        l.quantidade = quantidadeDaCelula(r[col::Qtde]);
        l.valorUnitario = valorDaCelula(r[col::Unit]);
        const QString desc = r[col::Desconto].trimmed();
        l.temDesconto = !desc.isEmpty();
        l.desconto = valorDaCelula(desc);
        l.valorTotal = valorDaCelula(r[col::Total]);
        l.prodLb = r[col::Marca].trimmed();
        l.numeroSerie = r[col::Serie].trimmed();
        out.push_back(std::move(l));
    }
    return out;
}

void ItemRows::ligar(ItemRowsView *view)
{
    view_ = view;
}

void ItemRows::textoDigitado(int col, int row, const QString &text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= col::Count)
        return;
    rows_[std::size_t(row)][std::size_t(col)] = text;
}

void ItemRows::cursorMovido(int col, int row)
{
    col_ = col;
    row_ = row;
    manterCursor();
}

void ItemRows::linhasInseridas(int first, int count)
{
    first = std::clamp(first, 0, rowCount());
    rows_.insert(rows_.begin() + first, std::size_t(std::max(count, 0)), Row());
    aplicarPendentes();
}

void ItemRows::linhasRemovidas(int first, int count)
{
    first = std::clamp(first, 0, rowCount());
    const int last = std::min(first + std::max(count, 0), rowCount());
    rows_.erase(rows_.begin() + first, rows_.begin() + last);
    if (rows_.empty())
        rows_.resize(1);
    manterCursor();
}

} // namespace sale
