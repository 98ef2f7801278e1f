#pragma once
// The window "Troca de Mercadoria": find the earlier document ("Pesquisar"), pair the goods that come back
// with the products that go out ("Trocar", "Pesquisa Produto"), settle the difference and process. The
// rules live in Troca.
#include "closing/Troca.h"
#include "sale/SaleSettings.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace closing
{

struct TrocaJanela {
    sale::SaleSwitches switches; // the payment dialog's switches; ZUK_BUSCA_POS for the product search
    QString modeloZuk;
    std::function<void(const QString &)> status; // the main window's status text
};

class TFrTroca : public QDialog
{
    Q_OBJECT
public:
    TFrTroca(db::Database &db, TrocaJanela janela, QWidget *parent = nullptr);
    ~TFrTroca() override;

    Troca &regras() { return *regras_; }

    QTabWidget *PageControl = nullptr;
    QWidget *tsPesquisar = nullptr;
    QWidget *TSTroca = nullptr;
    QWidget *TSPesquisaProd = nullptr;
    // "Pesquisar"
    QComboBox *CBSelecao = nullptr;
    QLineEdit *EdZUK = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QLineEdit *MaskEdit2 = nullptr;
    QPushButton *BTBusca = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *Button2 = nullptr;
    // "Trocar"
    QLineEdit *EdZuktroca = nullptr;
    QLineEdit *EDNomeCliZUK = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit12 = nullptr;
    QTableWidget *DBGrid2 = nullptr;
    QLineEdit *EDCodigo_E = nullptr;
    QLineEdit *EDDescricao_E = nullptr;
    QLineEdit *EdQtde_E = nullptr;
    QLineEdit *EDValor_E = nullptr;
    QLineEdit *EdTotal_E = nullptr;
    QLineEdit *EDCodigo_S = nullptr;
    QLineEdit *EDDescricao_S = nullptr;
    QLineEdit *EdQtde_S = nullptr;
    QLineEdit *EDValor_S = nullptr;
    QLineEdit *EdTotal_S = nullptr;
    QPushButton *BTBuscaProd = nullptr;
    QPushButton *BTInserir = nullptr;
    QTableWidget *SGTroca = nullptr;
    QLabel *LbDifTroca = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button4 = nullptr;
    // "Pesquisa Produto"
    QLineEdit *EDBuscaProdPDV = nullptr;
    QRadioButton *RadioButtonDescricao = nullptr;
    QPushButton *ButtonConcluir = nullptr;
    QTableWidget *DBGrid4 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrar(QWidget *aba);
    void BTBuscaClick();
    void Button2Click();
    void DBGrid2CellClick(int row);
    void EDCodigo_SExit();
    void BTBuscaProdClick();
    void BuscaPeloCampo();
    void ButtonConcluirClick();
    void BTInserirClick();
    void Button1Click();
    void preencherSaida(const std::optional<ProdutoTroca> &p);
    void totalDoLado(QLineEdit *qtde, QLineEdit *unit, QLineEdit *total, const QString &mascara);
    void mostrarLista();

    db::Database &db_;
    TrocaJanela janela_;
    std::unique_ptr<Troca> regras_;
    std::vector<DocumentoTroca> documentos_;
    std::vector<ItemDocumentoTroca> itens_;
    std::vector<ProdutoTroca> produtos_;
    double qtdeLinha_ = 0;
};

// Shows a new exchange window modally over `parent`.
void abrirTroca(db::Database &db, TrocaJanela janela, QWidget *parent);

} // namespace closing
