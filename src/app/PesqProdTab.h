#pragma once
// The search tab "Pesquisa Produto" (TabSheetPesqProd) of the PEDIDO model, opened by F7: three options,
// search-as-you-type in EditPesqProd (after a short pause, on the list's own thread, a newer search always
// winning), the list DBGridPesqProd with the details, prices, picture and similar products of the
// highlighted product, and the choice into the entry row of the item grid or the item panel. Thin: the
// searches are sale::ProductSearch, the choice sale::ProductChoice, the details sale::Mostrar_PAvista.
#include "sale/ProductChoice.h"
#include "sale/ProductIndexService.h"
#include "sale/ProductInfo.h"
#include "sale/ProductListModel.h"
#include <QObject>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace app
{

class TFormPrincipal;

class PesqProdTab : public QObject
{
    Q_OBJECT
public:
    explicit PesqProdTab(TFormPrincipal &F);
    ~PesqProdTab() override;

    QRadioButton *RadioButtonDescricao = nullptr;
    QRadioButton *RadioButtonNFabricante = nullptr;
    QRadioButton *RadioButtonCodBarra = nullptr;
    QLineEdit *EditPesqProd = nullptr;
    QPushButton *ButtonVoltar = nullptr;
    QPushButton *Button9 = nullptr; // "Selecionar"
    QTableView *DBGridPesqProd = nullptr;
    QTableView *DBGrid2 = nullptr; // "PRODUTO SIMILARES"
    QLabel *Image1 = nullptr;
    // Details of the highlighted product, by caption ("Fabricante....:" ...), and the price group.
    QLabel *LabelFabricante = nullptr, *LabelLocal = nullptr, *LabelEstoque = nullptr, *LabelUltimaCompra = nullptr,
           *LabelUltimaSaida = nullptr, *LabelEstoqueMedio = nullptr, *LabelCodPeca = nullptr,
           *LabelCodFabricante = nullptr, *LabelObs = nullptr;
    QLabel *LabelPrecoPrazo = nullptr, *LabelIndiceDesconto = nullptr, *LabelPrecoVista = nullptr;
    // The items tab's price group ("Pv. prazo:", "Desconto%:", "Pv. vista:") and its similar products.
    QLabel *LabelPvPrazo = nullptr, *LabelDescontoMax = nullptr, *LabelPvVista = nullptr;

    sale::ProductListModel &model() { return *model_; }
    // Milliseconds between the last key and the search: while the table is read for it, and once the
    // index answers (a search then costs a few milliseconds, so each key shows its list).
    static constexpr int kEspera = 150;
    static constexpr int kEsperaIndice = 0;

    // F7: the tab instead of the items tab, the field empty and focused.
    void abrir();
    // Starts reading the index of the "containing" search in the background, on an attachment of its own to
    // the database in use (after the start-up; the statement answers until it is ready).
    void prepararIndice();
    sale::ProductIndexService &indice() { return *indice_; }
    // The search of the selected option for the field's text (every key release, after the pause).
    void pesquisar();
    // Mostrar_PAvista for the highlighted product of a list (this tab's or the pop-up's).
    void Mostrar_PAvista(const sale::ProductRow &p);
    // The same with the row of the item grid that takes the customer group's discount while it is still
    // being filled (-1: none; item entry places it itself); `comSimilares` false empties the similar
    // products instead of reading them. Answers that discount ("####0", empty: none).
    QString Mostrar_PAvista(const sale::ProductRow &p, int linha, bool comSimilares = true);
    void limparPrecos();
    // The items tab's price group and similar products back to no product (a new sale starts).
    void limparProduto();
    // The picture settings (ZUK.ini [IMAGENS]).
    static sale::PastaImagens pastaImagens();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void opcaoClicada();
    void escolher(bool selecionar);
    void voltar(bool paraQuantidade);
    void atualizarDetalhes();
    void mostrarSimilares(const std::vector<sale::Similar> &s);
    sale::OpcaoPesquisa opcao() const;
    TFormPrincipal &F;
    std::shared_ptr<sale::ProductIndexService> indice_ = std::make_shared<sale::ProductIndexService>();
    std::unique_ptr<sale::ProductListModel> model_;
    std::unique_ptr<sale::ProductChoice> escolha_;
    QStandardItemModel *similares_ = nullptr;
    QTimer *espera_ = nullptr;
    // Enter (false) or "Selecionar" (true) pressed while the list still showed an older text's rows: done on
    // the rows of the text on screen once they are in.
    std::optional<bool> escolhaPendente_;
};

} // namespace app
