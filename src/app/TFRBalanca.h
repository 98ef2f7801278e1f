#pragma once
// The weighing dialog "Balança": reads the weight from the serial scale, lets the cashier correct or type
// it, and hands the confirmed text back in the sale's vPesoLido. Optionally shows a reference product
// (code, description) and returns its list price in vPrecoBalanca.
#include "platform/devices/Scale.h"
#include <QDialog>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sale
{
struct SaleSession;
}

namespace app
{

class TFRBalanca : public QDialog
{
    Q_OBJECT
public:
    // `comProduto`: vBalancaComProduto 1, the reference-product panel with the code in Edit1.
    TFRBalanca(sale::SaleSession &sessao, bool comProduto, QWidget *parent = nullptr);
    ~TFRBalanca() override;

    QFrame *Panel2 = nullptr;
    QLineEdit *Edit1 = nullptr; // reference code
    QLineEdit *Edit2 = nullptr; // reference description
    QLineEdit *EDPeso = nullptr;
    QPushButton *BTConfirma = nullptr;
    QLabel *Kilos = nullptr; // status
    QLabel *Memo1 = nullptr; // result of the first reading

    // Where the scale settings come from; by default CONF.INI section "Balanca" of the workstation.
    // A setting that is not a number gives the defaults (no model): the weight is typed by hand.
    static std::function<std::optional<devices::ScaleSettings>()> &fonteConfiguracao();

    // One weighing: the confirmed weight text, empty when the dialog was left without one. vPesoLido is
    // emptied first, so a weighing left with Esc never brings back an earlier weight.
    static QString pesar(sale::SaleSession &sessao, double preset = 0, bool comProduto = false,
                         const QString &codigo = {}, QString *descricao = nullptr, QWidget *parent = nullptr);

    void BTConfirmaClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void semComunicacao(const QString &motivo);

    sale::SaleSession &sessao_;
    bool comProduto_;
    bool mostrado_ = false;
    devices::Scale balanca_;
};

} // namespace app
