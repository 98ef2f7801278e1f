#pragma once
// The instalment tab ("Contas à receber") and the cheque tab ("Controle Cheque") of the main window wired
// to their rules (closing/Parcelas.h): generating the rows, editing them row by row, the shared "Fechar"
// and "Cancelar". Thin: texts in and out of the controls, the focus, and the hand-over of the plan to the
// sale (sale::SaleSession::parcelas / cheques) before the recording hook runs.
#include "closing/Parcelas.h"
#include "platform/text/Money.h"
#include <QDate>
#include <QObject>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class DateEdit;
}

namespace app
{

class TFormPrincipal;

class ParcelasBinding : public QObject
{
    Q_OBJECT
public:
    explicit ParcelasBinding(TFormPrincipal &F);

    // The recording of the sale once "Fechar" passed (the plan is in the sale by then). Empty: the status
    // line says the recording is not available and nothing else happens.
    std::function<void()> gravar;
    // Today's date; empty: the workstation's.
    std::function<QDate()> hoje;
    // CONFTELA ENV_REC_PERG "SIM" (the "Enviar Cont.Rec:" choice is shown); empty: read from the database.
    std::function<bool()> envRecPerg;

    // What "Avançar" does before showing the tabs: the amount to split (the sale's vTotalAPrazo or
    // vTotalCheque), the totals at "0,00", the quantity at "1"; then the tab is shown and the quantity
    // field takes the focus.
    void abrirParcelas();
    void abrirCheque();

    // OnShow of the tabs.
    void TabSheetContaRecShow();
    void TSChequeShow();

    void GeraParcelas();
    void GeraParcelas_Cheque();
    void ButtonRecConcluirClick();
    void ButtonRecCancelarClick();

    // Instalment tab
    QLineEdit *EditContRecQuantPag = nullptr;
    QLineEdit *EDDiaPadrao = nullptr;
    QLabel *LabelEnviarContRec = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *EDDIA = nullptr;
    ui::DateEdit *EditContaRecData = nullptr;
    QLineEdit *EditContaRecValor = nullptr;
    QLabel *LabelRecTotalZuk = nullptr;
    QLabel *LabelRecTotalPar = nullptr;
    QLabel *LBDiferenca = nullptr;
    QLabel *LabelDiferenca = nullptr;
    QPushButton *ButtonRecConcluir = nullptr;
    QPushButton *ButtonRecCancelar = nullptr;

    // Cheque tab
    QLineEdit *EDQtdeCheque = nullptr;
    QLineEdit *EDNCheque = nullptr;
    ui::DateEdit *MKDTCheque = nullptr;
    QLineEdit *EDVRCheque = nullptr;
    QLabel *LBTotal_Cheque = nullptr;
    QLabel *LBRECCheque = nullptr;
    QLabel *LBDif_Cheque = nullptr;
    QLabel *LabelDif_Cheque = nullptr;
    QPushButton *BRRecCheque = nullptr;
    QPushButton *Button6 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QDate today() const;
    void habilitarBotoes(bool on);
    std::vector<closing::LinhaParcela> linhas(bool cheque) const;
    void escrever(bool cheque, const closing::Geracao &g);
    void recalcular(bool cheque);
    void copiarLinha(bool cheque, int row);
    void limparGrades();
    bool tecla(QObject *w, int key);

    TFormPrincipal &F;
    bool gravando_ = false;
};

} // namespace app
