#pragma once
// The PIX charge window: status panel, QR code and copy-and-paste text on one side, company, receiver,
// date, amount, "PAGAR" and "Cancelar Cobrança" on the other. The rules live in PagamentoPix.

#include "closing/PagamentoPix.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace closing
{

class TfrPagamentoPix : public QDialog
{
    Q_OBJECT
public:
    TfrPagamentoPix(db::Database &db, PagamentoPixEntrada entrada, QWidget *parent = nullptr);
    ~TfrPagamentoPix() override;

    PagamentoPix &fluxo() { return *fluxo_; }
    QString vPixPago() const { return fluxo_->vPixPago(); }

    // Controls, named as the screen knows them.
    QWidget *pnFluxoBackground = nullptr;
    QLabel *pnFluxoStatus = nullptr;
    QWidget *P_Lado1 = nullptr;
    QWidget *P_Lado2 = nullptr;
    QLabel *imFluxoQRCode = nullptr;
    QLabel *lbFluxoCopiaECola = nullptr;
    QPlainTextEdit *edFluxoCopiaECola = nullptr;
    QPushButton *btCobVCopiaECola = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *LBEmpresa = nullptr;
    QLabel *LBRecebedor = nullptr;
    QLabel *LBDataHora = nullptr;
    QLabel *pnFluxoTotalStr = nullptr;
    QPushButton *btFluxoPagar = nullptr;
    QPushButton *btFluxoCancelarCobranca = nullptr;

    // The QR image as painted (one pixel per module), for checks.
    const QImage &qrImagem() const { return qr_; }

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void atualizar();
    void pintarQr();

    db::Database &db_;
    PagamentoPix *fluxo_;
    QImage qr_;
    QString qrTexto_;
    bool iniciado_ = false;
    bool podeFechar_ = false;
};

} // namespace closing
