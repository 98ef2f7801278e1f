#pragma once
// The print dialog "ZUK ": document number, copies, "Imprimir" and "Sair". A thin window over ImprimirForm.
#include "printing/ImprimirForm.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace printing
{

class TFrImprimir : public QDialog
{
    Q_OBJECT
public:
    explicit TFrImprimir(AberturaImprimir abertura = {}, QWidget *parent = nullptr);

    ImprimirForm logic;

    QTabWidget *PageControl1 = nullptr;
    QLineEdit *EditNumeroZuk = nullptr;
    QLineEdit *EditNCopias = nullptr;
    QPushButton *BTImprimir = nullptr;
    QPushButton *Button2 = nullptr; // "Sair"
    QPushButton *BT2Copias = nullptr;
    QPushButton *BTEnviarECF = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPlainTextEdit *ImpMemo = nullptr;
    QTextEdit *RichEdit1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void BTImprimirClick();
    void Button2Click();
    void mostrar(); // logic -> controls
    void focar();
    bool shownOnce_ = false;
};

} // namespace printing
