#pragma once
// The cashier menu and the sale-type list: a thin window over MenuCaixa.
#include "printing/UMenu.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace printing
{

class TFrMenu : public QDialog
{
    Q_OBJECT
public:
    explicit TFrMenu(MenuCaixa::Servicos servicos = {}, RelatoriosCaixa::Saidas saidas = {}, QWidget *parent = nullptr);

    MenuCaixa logic;

    QTabWidget *PageControl = nullptr;
    QWidget *TSMenu = nullptr;
    QWidget *TSLista = nullptr;
    QWidget *TabSheet1 = nullptr;
    QLineEdit *MaskEdit1 = nullptr;
    QPushButton *BTAbrirDia = nullptr;
    QPushButton *BTSuprimento = nullptr;
    QPushButton *BTSangria = nullptr;
    QPushButton *BTResumo = nullptr;
    QPushButton *BTResumoDetalhado = nullptr;
    QPushButton *BTFechamento = nullptr;
    QPushButton *BTSaldoGeral = nullptr;
    QPushButton *BTReimprimir = nullptr;
    QPushButton *BTBuscar = nullptr;
    QPushButton *BTTroca = nullptr;
    QPushButton *BTRecuperar = nullptr;
    QPushButton *BTSair = nullptr;
    QCheckBox *CBVisualizar = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPlainTextEdit *ImpMemo = nullptr;
    QWidget *PanelFechamento = nullptr;
    QLineEdit *EdSenha = nullptr;
    QPushButton *BTConfirma = nullptr;
    QPushButton *BTCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs a handler of the rules with the menu disabled, then shows the state it left.
    void executar(const std::function<void()> &handler);
    void aplicar();
    bool shownOnce_ = false;
};

} // namespace printing
