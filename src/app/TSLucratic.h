#pragma once
// The "Custo" tab: for every item of the sale on screen, the product's cost and the profit the item's price
// and discount leave; a manager may try other unit prices and discounts on the tab's own copy of the items
// (never on the sale). The figures come from sale::Lucratividade.
#include "sale/Lucratividade.h"

#include <QStringList>
#include <QWidget>

#include <array>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace app
{

class TFormPrincipal;

class TSLucratic : public QWidget
{
    Q_OBJECT
public:
    TSLucratic(db::Database &db, sale::Lucratividade regras, QWidget *parent = nullptr);

    // BucarItemLucro: the grid from the item rows (columns 0 to 5 of the item grid: code, description,
    // quantity, unit price, discount, total). Rows whose description is empty or whose code is "0" are left
    // out. A row whose figures cannot be computed shows zeros; the others still load.
    void BucarItemLucro(const std::vector<QStringList> &itens);
    // The current row again from its cells; false (and a warning) when a cell is not a number.
    bool recalcularLinha(int row);
    sale::TTotalLucrativ totais() const;

    // After a deletion: refreshes the main window's item count and totals (count text, may be empty).
    std::function<void(const QString &)> RecalculaValores_Lucrat;

    QTableWidget *StringGridLucrativ = nullptr;
    QLabel *LabelCusto = nullptr; // title of column 6: "P. Custo" or "c. Contab"
    QLabel *Label12 = nullptr;    // total of column 5
    QLabel *Label120 = nullptr;   // total of column 8
    // Opens the cost panel (the cost of the sale by the SEBRAE price formation).
    QPushButton *BTCalcPorcentagem = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void mostrarTotais();
    void alinharTitulos();
    void enter(int row, int col);
    void excluir(int row);

    db::Database &db_;
    sale::Lucratividade regras_;
    QWidget *titulos_ = nullptr;
    QWidget *totais_ = nullptr;
    QLabel *rotuloTotal_ = nullptr;
    std::array<QLabel *, 9> rotulos_{};
};

// Shows the "Custo" tab of the main window (adding it on first use) filled from the item grid.
void abrirLucratividade(TFormPrincipal &F);
// The loyalty card dialog with the company's two row captions.
void abrirCartaoFidelidade(TFormPrincipal &F);

} // namespace app
