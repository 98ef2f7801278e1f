#pragma once
// The order pad of an ice-cream and açaí counter: the operator ticks a cup size, complements, extras,
// special cups, milk shakes with their flavours and toppings, types the customer's header, and "CONFIRMAR"
// turns every choice into a line of the item grid (sale/Comanda builds the codes and the lines).
#include "sale/Comanda.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace db
{
class Database;
}
namespace sale
{
class ItemGridCells;
}

namespace app
{

class TFormPrincipal;

class TFrComanda : public QDialog
{
    Q_OBJECT
public:
    // `grade` is the item grid the confirmed order replaces.
    TFrComanda(db::Database &db, sale::ItemGridCells &grade, QWidget *parent = nullptr);

    // The choices and the header as the controls hold them.
    sale::EscolhasComanda escolhas() const;
    sale::CabecalhoComanda cabecalho() const;
    // Codes of the confirmed order that have no product (their lines have no description and 0,00).
    const QStringList &semProduto() const { return semProduto_; }

    void Button1Click(); // "CONFIRMAR"
    void Button2Click(); // "CANCELAR"
    void RadioButton1Click();
    void RadioButton2Click();

    // Header.
    QLineEdit *Edit1 = nullptr;           // name
    QLineEdit *MaskEdit1 = nullptr;       // today, disabled
    QLabel *Label1 = nullptr;             // "N. Mesa:" / "Endereço:"
    QLineEdit *Edit2 = nullptr;           // table or address
    QLineEdit *Edit3 = nullptr;           // phone
    QLineEdit *Edit4 = nullptr;           // remark
    QRadioButton *RadioButton1 = nullptr; // "AQUI"
    QRadioButton *RadioButton2 = nullptr; // "ENTREGAR"
    // Options, in the order of their codes.
    std::array<QRadioButton *, 8> RBTamanho{}; // RB200ML ... RBFITNES
    std::array<QCheckBox *, 10> COMPLE{};
    std::array<QCheckBox *, 12> CBADICIONA{};
    std::array<QCheckBox *, 6> CBTacas{};
    QRadioButton *Taca300 = nullptr;
    QRadioButton *Taca500 = nullptr;
    std::array<QCheckBox *, 4> CBMILK{};
    std::array<QComboBox *, 4> CBSabores{};
    std::array<QCheckBox *, 5> CBCOBERTURA{};
    QCheckBox *CBTodosComple = nullptr;
    QCheckBox *CBTodosAdicionai = nullptr;
    QCheckBox *CBTodosTacas = nullptr;     // "CBTacas", hidden
    QCheckBox *CBMILKSHAKE = nullptr;      // hidden
    QCheckBox *CBTodosCobertura = nullptr; // "CBCOBERTURA", hidden
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTableWidget *StringGrid_Codigo = nullptr; // the built codes and the milk-shake flavours

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void MONTAR_CODIGOS();

    db::Database &db_;
    sale::ItemGridCells &grade_;
    QStringList semProduto_;
    bool mostrado_ = false;
};

// F9 with the order pad: the pad shown modally over the main window; a confirmed order fills the item grid,
// the totals, the customer's name, the closing remarks and the sale's ticket header.
void abrirComanda(TFormPrincipal &F);

} // namespace app
