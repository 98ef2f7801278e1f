#pragma once
// The cost panel PanelCalcPorcentagem: behind the access password (PWSUPER.SenhaAcesso), the cost of the
// sale on screen by the SEBRAE price formation (sale::CalcPorcentagemVenda) shown in its result panel
// Panel5; BTSairf5 ("Sair", also F5 and Esc) closes it and gives the keyboard back to the cost grid
// when the "Custo" tab is in front, else to the item grid.
#include <QObject>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app
{

class TFormPrincipal;

class CalcPorcentagem : public QObject
{
    Q_OBJECT
public:
    explicit CalcPorcentagem(TFormPrincipal &F);

    // The panel shown with the password box empty and focused.
    void abrir();
    // Enter in the password box: a wrong password hides the panel; a right one computes and shows Panel5.
    void Edit248Enter();
    void BTSairf5Click();

    QLineEdit *Edit248 = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *LabelVenda = nullptr;
    QLabel *LabelCusto = nullptr;
    QLabel *LabelPercentual = nullptr;
    QPushButton *BTSairf5 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFormPrincipal &F;
};

// The main window's cost panel, made on first use.
CalcPorcentagem &calcPorcentagem(TFormPrincipal &F);

} // namespace app
