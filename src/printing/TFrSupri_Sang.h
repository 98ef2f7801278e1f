#pragma once
// The cash dialog "Controle": a thin window over SupriSang.
#include "printing/USupri_Sang.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace printing
{

class TFrSupri_Sang : public QDialog
{
    Q_OBJECT
public:
    explicit TFrSupri_Sang(SupriSang::Saidas saidas = {}, QWidget *parent = nullptr);

    SupriSang logic;

    QTabWidget *PageControl = nullptr;
    QWidget *TSAbertura = nullptr;
    QWidget *TSSuprimento = nullptr;
    QWidget *TSSangria = nullptr;
    QWidget *TSNSerie = nullptr;
    QLineEdit *EdValorAbertura = nullptr;
    QLineEdit *EdHistSup = nullptr;
    QLineEdit *EdValorSup = nullptr;
    QLineEdit *EdHistSan = nullptr;
    QLineEdit *EdValorSan = nullptr;
    QLineEdit *EdFiltroSerie = nullptr;
    QTableWidget *DBGridSerie = nullptr;
    QPushButton *BTUtilizar = nullptr;
    QPushButton *BTSairSerie = nullptr;
    QWidget *PanelRodape = nullptr;
    QLabel *LbCaixa = nullptr;
    QLineEdit *EdCaixa = nullptr;
    QLineEdit *EdData = nullptr;
    QLineEdit *EdHora = nullptr;
    QLineEdit *EdCodFunc = nullptr;
    QLineEdit *EdNomeFunc = nullptr;
    QPushButton *BTOK = nullptr;
    QPushButton *BTSair = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void listarSeries();
    bool shownOnce_ = false;
};

} // namespace printing
