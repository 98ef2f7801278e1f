#pragma once
// The quantity-and-price dialog "Informar Valores" of the checkout: the quantity and unit price of the line
// being entered, with the supervisor release of a lower price. Thin: sale::QuantidadePreco decides.
#include "sale/QuantidadePreco.h"
#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;

namespace app
{

class TfrmQuantidadePreco : public QDialog
{
    Q_OBJECT
public:
    enum class TTipoQP { tPQ, tP, tQ };

    TfrmQuantidadePreco(sale::QuantidadePreco &regra, TTipoQP tipo = TTipoQP::tPQ, QWidget *parent = nullptr);
    ~TfrmQuantidadePreco() override;

    QFrame *PanelLiberacao = nullptr;
    QLineEdit *EDSenha = nullptr;
    QFrame *pnlQuantidade = nullptr;
    QLineEdit *EdtQuant = nullptr;
    QLineEdit *EdtValorUnitario = nullptr;
    QPushButton *BTOk = nullptr;
    QPushButton *Button2 = nullptr;

    void BTOkClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aplicar(const sale::QuantidadePreco::Passo &p);
    void lerCampos();
    void escreverCampos();

    sale::QuantidadePreco &regra_;
};

} // namespace app
