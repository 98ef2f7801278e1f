#pragma once
// The release dialog "Situação do Cliente": the customer's record and the restrictions the credit checks
// found, the release password, and the request to a supervisor station with its waiting panel and its
// one-second poll. The rules live in LiberacaoCliente; the result is in the sale session
// (vClienteBloqueado, vCodUsuLibe, vNomeUsuLibe, vIdLiberacao, vTelaRetorno).
#include "closing/LiberacaoCliente.h"
#include "closing/VerificaCliente.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>

#include <exception>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace closing
{

struct VerificaClienteContexto {
    QString codFuncZuk;                               // the seller of the main window
    text::Money valor;                                // amount to pay of the sale on screen
    std::function<QDateTime()> agora;                 // empty: the system clock
    std::function<void(const std::exception &)> erro; // a failed request or poll (the central handler)
    int intervaloMs = 1000;                           // poll interval
};

class TFrVerifica_Cliente : public QDialog
{
    Q_OBJECT
public:
    TFrVerifica_Cliente(db::Database &db, sale::SaleSession &sessao, const VerificacaoCliente &verificacao,
                        sale::SaleSwitches sw, VerificaClienteContexto ctx, QWidget *parent = nullptr);
    ~TFrVerifica_Cliente() override;

    // Controls, named as the screen knows them.
    QWidget *Panel1 = nullptr;
    QLineEdit *EDCodC = nullptr;
    QLineEdit *EDNome = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit10 = nullptr;
    QLineEdit *Edit11 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLineEdit *Edit89 = nullptr;
    QPushButton *SBLiberar = nullptr;
    QWidget *PNSolicitacao = nullptr;
    QLabel *PNSolicitacaoCaption = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer Timer1;

    // F5 / "F5 - Solicitar Liberação".
    void SBLiberarClick();
    // One tick of the poll.
    void Timer1Timer();

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void conferirSenha();
    void mostrarPainel(const QString &texto, const QColor &cor);

    db::Database &db_;
    sale::SaleSession &sessao_;
    sale::SaleSwitches sw_;
    VerificaClienteContexto ctx_;
    LiberacaoRemota remota_;
    bool falhaRelatada_ = false;
};

} // namespace closing
