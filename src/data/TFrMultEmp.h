#pragma once
// The multi-company picker window: a thin view of MultEmpPicker.
#include "data/UMultEmp.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace data
{

class TFrMultEmp : public QDialog
{
    Q_OBJECT
public:
    explicit TFrMultEmp(QString registerPath, QWidget *parent = nullptr);

    MultEmpPicker logic;
    QString vCaminhoEscolhido; // set when "Co&nectar >>" succeeded
    bool cancelado = false;

    QTabWidget *PageControl = nullptr;
    QWidget *TSConexao = nullptr;
    QWidget *TSConfigurar = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BTConectar = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BTCancelarMEmp = nullptr;
    QLabel *LbAguarde = nullptr;
    QLabel *LbConectando = nullptr;
    QLabel *LbSenha = nullptr;
    QLineEdit *EdSenha = nullptr;
    QPushButton *BTIncluir = nullptr;
    QPushButton *BTAltera = nullptr;
    QPushButton *BTExcluir = nullptr;
    QPushButton *BTVoltar = nullptr;
    QWidget *PanelEdicao = nullptr;
    QLineEdit *EdRazao = nullptr;
    QLineEdit *EdCaminho = nullptr;
    QPushButton *BTProcurar = nullptr;
    QLineEdit *EdIP = nullptr;
    QPushButton *BTOK = nullptr;
    QPushButton *BTCancelar = nullptr;

    void BTConectarClick();
    void BTCancelarMEmpClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh(); // controls from the logic's state
    void toLogic(); // edit fields into the logic
    bool shownOnce_ = false;
};

} // namespace data
