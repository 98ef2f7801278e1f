#pragma once
// The missing-items register window "TROB": searches, marks and edits the FALTAS rows and prints the
// marked products as a price-quotation sheet. A thin window over sale::Faltas.
#include "sale/Faltas.h"
#include <QDialog>
#include <functional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace db
{
class Database;
}
namespace print
{
class MatrixReport;
}

namespace app
{

class TFRFaltas : public QDialog
{
    Q_OBJECT
public:
    explicit TFRFaltas(db::Database &db, QWidget *parent = nullptr);
    ~TFRFaltas() override;

    // Search panel.
    QGroupBox *Panel3 = nullptr;
    QRadioButton *RBCodigo_Desc = nullptr;
    QRadioButton *RBBuscarSelec = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *BTBuscar = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *LBCodFabrica = nullptr;
    QLabel *LBFabricante = nullptr;
    QPushButton *BTRetornar = nullptr;
    QPushButton *BTSairPesquisa = nullptr;
    QPushButton *BTImprimir = nullptr;
    QPushButton *Button3 = nullptr;    // "Excluir selecionado": deletes the marked rows of the list
    QTableWidget *grdDados = nullptr;  // the marked list (the quotation sheet's products)
    QPushButton *btnExcluir = nullptr; // takes the current product off the marked list
    // Command bar.
    QFrame *Panel2 = nullptr;
    QPushButton *BTIncluir = nullptr;
    QPushButton *BTAlterar = nullptr;
    QPushButton *BTExcluir = nullptr;
    QPushButton *BTPesquisar = nullptr;
    QPushButton *BTSair = nullptr;
    QPushButton *BTInicio = nullptr;
    QPushButton *BTAnterior = nullptr;
    QPushButton *BTProximo = nullptr;
    QPushButton *BTFim = nullptr;
    // Entry panel.
    QGroupBox *Panel1 = nullptr;
    QLineEdit *DBDescricao = nullptr;
    QLineEdit *DBcodP = nullptr;
    QLineEdit *Edit10 = nullptr;
    QTableWidget *DBGrid4 = nullptr;
    QLineEdit *Edit1 = nullptr; // unregistered product: description
    QLineEdit *Edit2 = nullptr; // maker's code
    QLineEdit *Edit3 = nullptr; // maker
    QLineEdit *DBQtdeSugestao = nullptr;
    QPushButton *BTOK = nullptr;
    QPushButton *BTCancelar = nullptr;
    QLabel *lblLBProdLancado = nullptr;
    // Information panel: the row's maker and supplier, the searched product's stock, dates and barcode.
    QLabel *LBInfoCodFabrica = nullptr;
    QLabel *LBInfoFabricante = nullptr;
    QLabel *LBCodFornecedor = nullptr;
    QLabel *LBNomeFornecedor = nullptr;
    QLabel *LBEstoque = nullptr;
    QLabel *LBEstoqueMedio = nullptr;
    QLabel *LBUltimaCompra = nullptr;
    QLabel *LBUltimaVenda = nullptr;
    QLabel *LBCodBarras = nullptr;

    // Where the composed quotation sheet goes; empty: the report printer, after its preview.
    std::function<void(print::MatrixReport &)> fecharRelatorio;

    sale::Faltas &regras() { return faltas_; }
    const std::vector<sale::Falta> &linhas() const { return linhas_; }
    int linhaAtual() const { return atual_; }
    bool emEntrada() const { return emEntrada_; }

    void BTBuscarClick();
    void BTPesquisarClick();
    void BTRetornarClick();
    void BTIncluirClick();
    void BTAlterarClick();
    void BTOKClick();
    void BTCancelarClick();
    void BTExcluirClick();
    void BTImprimirClick();
    void Button3Click();
    void btnExcluirClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void carregar(std::vector<sale::Falta> linhas, int nregAtual = 0);
    void mostrarLinha(int row);
    void irPara(int row);
    void estadoEntrada(bool entrada);
    void Edit10Enter();
    void escolherProduto(int row);
    void DBQtdeSugestaoEnter();
    void naoCadastradoVisivel(bool visivel);
    // The row being changed takes its product's current description, unit, maker's code and maker; false
    // (told, the product search shown) when the product is no longer registered.
    bool releProduto();
    // The quantity field focused with its text selected: what is typed replaces it.
    void focarQuantidade();
    void excluirAtual(bool perguntar);
    void mostrarSelecionados();
    // The information panel for a row of the register and the product it shows (none: emptied).
    void mostrarInfo(const sale::Falta &linha, int codigoProduto);
    // Runs a step; a failing statement is told to the operator and logged, the window stays as it was.
    bool tentar(const std::function<void()> &passo);

    db::Database &db_;
    sale::Faltas faltas_;
    std::vector<sale::Falta> linhas_;
    std::vector<sale::ProdutoBusca> produtos_;
    sale::Falta pendente_;
    int atual_ = -1;
    bool emEntrada_ = false;
    bool mostrado_ = false;
    bool usarPDV_ = false;
};

// Opens the register modally over `parent`.
void abrirFaltas(QWidget *parent);

} // namespace app
