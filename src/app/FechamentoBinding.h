#pragma once
// The closing tab (TabSheetFecha) wired to its rules (closing::TabFechamento): the controls the tab still
// lacked, the keys of its fields (Enter, Up), entering and leaving fields, "Avançar" and "Cancelar", and
// the hooks to the dialogs and tabs built elsewhere. Thin: texts are copied into the rules before a call
// and back after it; the rules decide.
#include "closing/TabFechamento.h"
#include <QObject>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace app
{

class TFormPrincipal;

class FechamentoBinding : public QObject
{
    Q_OBJECT
public:
    explicit FechamentoBinding(TFormPrincipal &F);
    ~FechamentoBinding() override;

    // The rules on the current database and settings (made at the first use after a connection).
    closing::TabFechamento &regras();

    // Hooks of the dialogs and tabs that other parts of the window provide; empty: "Avançar" stops at that
    // step and says so.
    std::function<void()> verificarCliente;
    std::function<void()> liberarCliente;
    std::function<void(text::Money)> abrirParcelas;
    std::function<void(text::Money)> abrirCheques;
    // The payment-forms dialog; empty: the real modal dialog.
    std::function<std::optional<closing::FormasPagtoResultado>(const closing::FormasPagtoEntrada &)> formasPagto;

    // "Avançar", the showing of the tab, "Cancelar" and the recording (also for the instalment and cheque
    // tabs' "Fechar"), each with the tab's fields read first and written back after.
    closing::Desfecho ButtonConcluirClick();
    void TabSheetFechaShow();
    void ButtonCancelarClick();
    closing::Desfecho gravar();

    // Controls of the tab that the window did not have.
    QComboBox *EditAcresDesc = nullptr;
    QLabel *LabelOperacao = nullptr;
    // The drawer-limit picture in the window's header: shown after a sale that takes the operator's drawer
    // over the limit, hidden by the cashier menu (F1).
    QLabel *IMG_Limite = nullptr;
    QLabel *LBOperacao = nullptr;
    QTableWidget *DBGridOperacao = nullptr;
    QTableWidget *DBBusca = nullptr; // salesperson or professional list beside its code field
    QLineEdit *EditCliSituacao = nullptr;
    QLineEdit *EDPerfil = nullptr;
    QLabel *LabelResPromo = nullptr;
    QComboBox *CBResPromo = nullptr;
    QLabel *LBGerarCupomDesc = nullptr;
    QComboBox *CBGerarCupomDesc = nullptr;
    QLineEdit *EditFormaPagto = nullptr;
    QLabel *LabelFormaPgto = nullptr;
    QFrame *Panel4 = nullptr;
    QLineEdit *EDSenhaDescAcrec = nullptr;
    QPushButton *ButtonConcluir = nullptr;
    QPushButton *ButtonCancelar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *widget(const QString &nome) const;
    void ler();
    void escrever();
    template <typename Fn> auto comCampos(Fn &&fn)
    {
        ler();
        if constexpr (std::is_void_v<decltype(fn())>) {
            fn();
            escrever();
        } else {
            auto r = fn();
            escrever();
            return r;
        }
    }
    void focar(const QString &nome);
    closing::FechaSettings carregarSettings();
    closing::FechaView view();
    void mostrarOperacoes();
    void escolherOperacao(int row);
    void mostrarBusca(QWidget *campo);
    bool tecla(QWidget *w, int key);

    TFormPrincipal &F;
    std::unique_ptr<closing::TabFechamento> regras_;
    QString focoPendente_;
    bool semLista_ = false;          // the operation field entered from its list: the list stays closed
    bool operacaoComJanela_ = false; // the operation field lost the keyboard with its window (a box in front)
    bool ocupado_ = false;
};

} // namespace app
