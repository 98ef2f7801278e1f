#pragma once
// The tab "Zuk Aberto": lists the open documents, takes one over into the sale screen ("Assumir") and
// cancels one with its history. The rules live in sale/ZukAberto; this class copies the controls into them
// and the results back to the main window.
#include "sale/ZukAberto.h"
#include <QObject>
#include <vector>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace app
{

class TFormPrincipal;

class TSZukAbertoTab : public QObject
{
    Q_OBJECT
public:
    // Builds the controls inside F.TSZukAberto.
    explicit TSZukAbertoTab(TFormPrincipal &F);

    // The way in (F6 in the "PEDIDO" model, the shortcut bar, the cashier menu): the tab shown and active,
    // the items tab hidden, the focus in the criterion, the list searched.
    void abrir();

    void Panel1Enter();
    void Edit1Enter(); // the focus entering the criterion: the customer list hidden, the list searched
    void BTBuscaClick();
    void BTAssumirClick();
    void Button1Click(); // "Voltar"
    void Button3Click(); // "Cancelar ZUK"
    void Button2Click(); // "Concluir" the cancel
    void Button4Click(); // close the cancel panel

    // The selected document's number (0 when none).
    int selecionado() const;
    const std::vector<sale::ZukListado> &lista() const { return lista_; }

    QFrame *Panel1 = nullptr;
    QRadioButton *RBNZUK = nullptr;
    QRadioButton *RBCliente = nullptr;
    QRadioButton *RbFuncionario = nullptr;
    QRadioButton *RbData = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "ZUK retroativa"
    QCheckBox *CheckBox2 = nullptr; // "Todas"
    QPushButton *BTBusca = nullptr;
    QPushButton *BTAssumir = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button3 = nullptr;
    QTableWidget *DBGrid5 = nullptr;
    QFrame *Panel2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void criterioClick(bool data);
    void mostrarLista();
    TFormPrincipal &F;
    std::vector<sale::ZukListado> lista_;
    bool buscando_ = false;
};

} // namespace app
