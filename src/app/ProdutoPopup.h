#pragma once
// The pop-up product list of item entry (PanelPesquisa with the grid DBGridProdutos): opened by the item
// grid or the item panel when a description needs a choice; Enter or a double click takes the highlighted
// product into the entry row (or the item panel), Esc closes it. Thin: the choice is sale::ProductChoice.
#include "sale/ProductChoice.h"
#include "sale/ProductListModel.h"
#include <QObject>
#include <memory>

class QLineEdit;
class QTableView;

namespace app
{

class TFormPrincipal;

class ProdutoPopup : public QObject
{
    Q_OBJECT
public:
    explicit ProdutoPopup(TFormPrincipal &F);
    ~ProdutoPopup() override;

    QTableView *DBGridProdutos = nullptr;
    QLineEdit *Edit9 = nullptr; // "PRODUTO JÁ PEDIDO"
    sale::ProductListModel &model() { return *model_; }
    sale::ProductChoice &escolha() { return *escolha_; }

    // Column set of the start-up: kind 1 when T_ZUK_PVAVISTA is "NAO", else kind 0.
    void MontarGrid(int tipo);
    // The columns 0 to 8 for the kind of look-up that filled the list (vPesquisaCodigo, vPesquisaDescricao).
    void Montar_Colunas_Pesquisa();
    // Opens the list with the rows item entry found, for the entry row `linha`.
    void abrir(const std::vector<sale::ProductRow> &rows, int linha);
    void fechar();
    // Enter (and a double click): the highlighted product.
    void escolher();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFormPrincipal &F;
    std::unique_ptr<sale::ProductListModel> model_;
    std::unique_ptr<sale::ProductChoice> escolha_;
};

} // namespace app
