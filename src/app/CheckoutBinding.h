#pragma once
// The "Caixa" tab of the "PDV" model wired to its rule (sale::Checkout): the barcode and quantity fields,
// the checkout grid SG_PDV, the refusal panel, the weighing and quantity-and-price dialogs and the
// hand-over to the closing tab. Thin: it copies texts in and out and moves the focus; the rule decides.
#include "sale/Checkout.h"
#include <QObject>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app
{

class TFormPrincipal;

class CheckoutBinding : public QObject
{
    Q_OBJECT
public:
    explicit CheckoutBinding(TFormPrincipal &F);
    ~CheckoutBinding() override;

    sale::Checkout &caixa() { return *caixa_; }
    // The sale lines of the session, for the sale document.
    std::vector<sale::SaleLine> linhas() const;
    // SG_PDV drawn again from the session's lines.
    void mostrarLinhas();

    QLineEdit *EDQtde = nullptr;
    QLineEdit *EDVrUnit = nullptr;
    QLineEdit *EDVrTotal = nullptr;
    QLabel *LabelItensPDV = nullptr;
    QLabel *LabelProduto = nullptr; // the last product found (as Panel8)
    QLabel *ImgConexao = nullptr;
    // The refusal panel's parts.
    QLabel *LabelRecusa = nullptr;
    QFrame *Panel18 = nullptr;
    QLabel *LabelQtdeRecusa = nullptr;
    QLabel *LabelDescRecusa = nullptr;
    QPushButton *Button13 = nullptr;
    QPushButton *BTClicaOK = nullptr;

    // Enter in a field of the tab.
    void DadosSG_PDV();
    // Alt+B, both screen models.
    void Buscar_Peso();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTab();
    sale::CheckoutView view();
    void lerCampos();
    void escreverCampos();
    void mostrarProduto(); // Panel8 before a dialog of the entry opens
    void recusar(const sale::PainelRecusa &p);
    void fechamento();
    void focar(sale::FocoCaixa f);
    void pesarPedido();

    TFormPrincipal &F;
    std::unique_ptr<sale::Checkout> caixa_;
    std::vector<sale::SaleLine> desenhadas_; // the lines SG_PDV shows
};

} // namespace app
