#pragma once
// The modal "Formas de pagamentos" dialog: the cashier splits the amount to pay over payment forms and
// conditions, may type the amount received, and confirms; a PIX line is charged through TfrPagamentoPix
// first when the PIX integration is on. The rules live in FormasPagto; what the dialog hands back is
// resultado().

#include "closing/FormasPagto.h"
#include "closing/PagamentoPix.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QFrame;
class QWidget;

namespace closing
{

class TFormFormasPagto : public QDialog
{
    Q_OBJECT
public:
    // `pix` carries the PIX window's settings file and timing; its amount, operator and document come
    // from the lines and the input.
    TFormFormasPagto(db::Database &db, sale::SaleSwitches switches, FormasPagtoEntrada entrada,
                     PagamentoPixEntrada pix = {}, QWidget *parent = nullptr);
    ~TFormFormasPagto() override;

    const FormasPagtoResultado &resultado() const { return regras_.resultado(); }
    FormasPagto &regras() { return regras_; }

    QListWidget *ListBoxFormasPagto = nullptr;
    QFrame *ShapeFocoList = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label5 = nullptr;
    QTableWidget *DBForm_Condicao = nullptr;
    QLabel *LabelValorEM = nullptr;
    QLineEdit *EditValor = nullptr;
    QFrame *ShapeFocoEdit = nullptr;
    QLabel *LabelRestante = nullptr;
    QTableWidget *StringGridHistorico = nullptr;
    QLabel *LabelTotalParcial = nullptr;
    QLabel *LabelVrRecebidoTitulo = nullptr;
    QLineEdit *EDVrRecebido = nullptr;
    QLabel *LabelTrocoTitulo = nullptr;
    QLineEdit *EDTroco = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *LabelVlrRecebido = nullptr;
    QLineEdit *EditVlrRecebido = nullptr;
    QPushButton *BitBtnConfirmar = nullptr;
    QPushButton *BitBtnLimpar = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Inicializar();
    void Limpar();
    void mostrarLinhas();
    void carregarCondicoes();
    void mostrarCondicoes();
    void escolherCondicao();
    void entrarValor();
    void receber();
    void confirmar();
    void cancelar();
    QString formaSelecionada() const;

    // What the cashier typed into an amount field: the field's text, or, when its filter dropped a key, the
    // keys as typed since the field took the focus, so that a text that is not an amount is refused at Enter
    // instead of reading as an empty field.
    struct Digitacao {
        QString teclas;
        bool descartou = false;
    };
    void registrarTecla(Digitacao &d, const QKeyEvent *k, bool aceita);
    QString textoDigitado(QLineEdit *campo);

    FormasPagto regras_;
    PagamentoPixEntrada pix_;
    bool iniciado_ = false;
    Digitacao digitacaoValor_, digitacaoRecebido_;
    bool focoDoDialogo_ = false; // the dialog itself moves the focus out of the amount field (no warning)
};

} // namespace closing
