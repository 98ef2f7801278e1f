#pragma once
// The dialog "Cartão Fidelidade": the operator looks a customer up, ticks or unticks the stamp boxes of the
// customer's card and saves ("Gravar"). Esc closes it without saving. The rules live in CartaoFidelidade.
#include "closing/CartaoFidelidade.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace closing
{

class TFRCartaoFidelidade : public QDialog
{
    Q_OBJECT
public:
    TFRCartaoFidelidade(db::Database &db, QWidget *parent = nullptr);

    // Loads the stamps of the customer into the boxes.
    void BuscarDados(int CodCli);

    QLineEdit *Edit1 = nullptr;     // customer code
    QLineEdit *MaskEdit4 = nullptr; // customer search
    QTableWidget *DBGrid5 = nullptr;
    QLabel *LDDesc1 = nullptr;
    QLabel *LDDesc2 = nullptr;
    std::array<QCheckBox *, CaixasCartao> chk{}; // chk1 .. chk20
    QPushButton *btn1 = nullptr;                 // "Gravar"

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MaskEdit4Exit();
    void pegarCliente(int row);
    void btn1Click();

    CartaoFidelidade regras_;
    std::vector<ClienteCartao> clientes_;
    bool voltando_ = false; // the focus goes back to the search field after a failed look-up
    int buscas_ = 0;        // look-ups run
};

// Creates the dialog with the two row captions, shows it modally and frees it.
void abrirCartaoFidelidade(db::Database &db, const QString &desc1, const QString &desc2, QWidget *parent);

} // namespace closing
