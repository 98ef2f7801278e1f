#pragma once
// The rules of the closing tab (TabSheetFecha) and of "Avançar": the surcharge/discount fields and their
// limit, the discount coupon, the operation, the footer totals (Calc_Desc_Rodape), the checks of the tab,
// the payment-forms dialog, the credit and cheque parts, and the hand-over to the instalment tabs or to the
// recording. The tab's controls are seen as named fields (text, shown, enabled); the window binding copies
// them in before a call and back after it. Everything else the closing needs from outside (the payment
// dialog, the customer checks, the instalment and cheque tabs, the item lines, the screen reset) is a
// function of the view, so that the rules are tested without a window.
#include "closing/Conclusao.h"
#include "closing/Fechamento.h"
#include "closing/FormasPagto.h"
#include "platform/text/Money.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include <QHash>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace closing
{

// One control of the tab as the rules see it.
struct Campo {
    QString texto;
    bool visivel = true;
    bool habilitado = true;
};

// The controls of the tab by their names ("EditAcresDescPorcent", "ButtonConcluir", ...). A name never set
// reads as an empty, shown, enabled control.
class CamposFecha
{
public:
    Campo &operator[](const QString &nome) { return campos_[nome]; }
    Campo get(const QString &nome) const { return campos_.value(nome); }
    QString texto(const QString &nome) const { return campos_.value(nome).texto; }
    QString trim(const QString &nome) const { return texto(nome).trimmed(); }
    bool visivel(const QString &nome) const { return campos_.value(nome).visivel; }
    bool habilitado(const QString &nome) const { return campos_.value(nome).habilitado; }
    void set(const QString &nome, const QString &texto) { campos_[nome].texto = texto; }
    void mostrar(const QString &nome, bool visivel) { campos_[nome].visivel = visivel; }
    void habilitar(const QString &nome, bool habilitado) { campos_[nome].habilitado = habilitado; }
    const QHash<QString, Campo> &todos() const { return campos_; }

    // The names the tab shows and the rules read or write.
    static const QStringList &nomes();

private:
    QHash<QString, Campo> campos_;
};

// What the closing reads from the terminal, loaded once per showing of the tab; tests build it by hand.
struct FechaSettings {
    sale::SaleSwitches switches;
    QString modeloZuk = QStringLiteral("PEDIDO"); // vModeloZuk
    QString vDigitarSenhaFunc;                    // "SIM", "NAO" or empty
    QString vSenhaAbertura;                       // login password (compared, never shown)
    QString vCodFunc, vNomeFunc;                  // the logged-in operator
    QString cargoLogin;                           // role of the logged-in operator
    QString vUsarIndiceFinanceiro;                // EMPRESA.UsarIndiceFinanceiro
    QString ipMaquina, nomeMaquina, versao;       // written with the document

    RecordingOptions recording;   // the recording's clock, status and error log
    CompletionContext completion; // what the completion needs (CONF.INI, drawer limit ...)
    PrintoutHooks printout;

    bool sim(const char *sigla) const { return switches.isSim(QString::fromLatin1(sigla)); }
    bool supermercado() const { return sim("ZUK_SUPERMEC"); }
    bool pdv() const { return modeloZuk == QLatin1String("PDV"); }
};

// How "Avançar" (or the recording) ended.
enum class Desfecho {
    Parou,    // a check stopped it; the sale stays on the screen
    Parcelas, // handed to the instalment tab
    Cheques,  // handed to the cheque tab
    Gravada,  // recorded and the screens reset
};

// What the closing asks of the window and of the other dialogs.
struct FechaView {
    std::function<void(const QString &campo)> focar;     // the focus into a control of the tab
    std::function<void(const QString &texto)> status;    // the status line
    std::function<std::vector<sale::SaleLine>()> linhas; // the item lines of the grid in use
    std::function<bool()> abaFechaAtiva;                 // the closing tab is the active page
    // The payment-forms dialog, modal; nullopt when it could not be shown.
    std::function<std::optional<FormasPagtoResultado>(const FormasPagtoEntrada &)> formasPagto;
    // Verificar_Cliente: sets vClientePendente of the session (and prepares the release dialog).
    std::function<void()> verificarCliente;
    // The release dialog, modal: sets vClienteBloqueado and vTelaRetorno of the session.
    std::function<void()> liberarCliente;
    // The instalment tab for the credit part, the cheque tab for the cheque part.
    std::function<void(text::Money credito)> abrirParcelas;
    std::function<void(text::Money cheque)> abrirCheques;
    // After a recording: the screens back to a new sale (limpar_Telas_Posicionar, Caps Lock off). True when
    // the reset closed the main window instead (CONFTELA T_FECHAR_ZUK), which ends the program.
    std::function<bool()> resetTela;
    // After a recording, before its printout: the recorded number shown ("Número ZUK: " + number).
    std::function<void(int numero)> numeroGravado;
    // After a recording whose drawer total is above the limit: the limit picture shown (IMG_Limite).
    std::function<void()> mostrarLimite;
    // After a recording when the settings end the program (ZUK_FECH_FINAL for a non-cashier): the program's
    // own quit. Empty: the screens are reset instead.
    std::function<void()> encerrar;
    // The position marker of the terminal (vPosicao), set before the hand-over steps.
    std::function<void(const QString &marcador)> posicao;
    // The item grid's rows (the session's, model "PEDIDO"), for the re-pricing of its lines; nullptr when there
    // is none. The checkout ("PDV") re-prices the session's lines.
    std::function<sale::ItemGridCells *()> grade;
    // The window's item totals again from the grid (LabelTotalGeral, LabelTotalVista, the item count).
    std::function<void()> totais;
    // The instalment tab as the operator left it: the number of instalments typed ("Quantidade Pgto:"), and
    // the "Enviar Cont.Rec:" choice when the tab shows it (empty when the choice is not asked).
    std::function<QString()> quantidadeParcelas;
    std::function<QString()> enviarContRec;
};

class TabFechamento
{
public:
    TabFechamento(db::Database &db, sale::SaleSession &s, FechaSettings settings, FechaView view);

    CamposFecha &campos() { return campos_; }
    const CamposFecha &campos() const { return campos_; }
    FechaSettings &settings() { return settings_; }
    sale::SaleSession &sessao() { return s_; }
    // Red (a discount) or green (a surcharge or none) for LabelGeralAcresDesc.
    bool acresDescVermelho() const { return vermelho_; }
    // The document the last recording stored.
    const RecordedDocument &ultimoGravado() const { return ultimo_; }

    // --- showing the tab
    void TabSheetFechaShow();

    // --- surcharge and discount
    void EditAcresDescEnter();        // Enter in the D/A selector
    void EditAcresDescPorcentEnter(); // Enter in the percent field
    void EditAcrescDescValorEnter();  // Enter in the value field
    void EditAcrescDescValorEntrou(); // the focus entered the value field
    // "valor" / "percentual": leaving percent / value. False when a discount above the limit was refused
    // (the supervisor's panel is shown).
    bool Calcular_AcresDesc(const QString &modo);
    void EDCupomDescEntrou();
    void EDCupomDescExit();
    void EDSenhaDescAcrecEntrou();
    void EDSenhaDescAcrecEnter(const QString &senha); // the supervisor's release of a discount
    bool Calc_Desc_Rodape();

    // --- operation
    void EditOperacaoEnter();
    void EditOperacaoExit();

    // --- payment kind and financing index
    // The coefficient for a count of payments: 1 + INDICE.indice / 100, or 1 (the base price) when the table
    // has no positive value for the count.
    double coeficienteIndice(const QString &qtde);

    // --- salesperson, cashier, delivery and professional
    void EditCodVendedorEnter();
    // Enter in the cashier code (`daSenha` false) or in the cashier password (true).
    void EditCodCaixaEnter(bool daSenha);
    void EditEntregarExit();
    // The payment-form letter: a typed character is taken (true: as the upper-case letter) when it is one of
    // D, C, F, B, P, and refused with a message otherwise; leaving the field names the form in
    // LabelFormaPgto; Enter on an empty field asks for it and keeps the keyboard there.
    bool EditFormaPagtoKeyPress(QChar letra);
    void EditFormaPagtoExit();
    void EditFormaPagtoEnter();
    // Enter in the batch password: compared with the supervisors' batch password (a wrong one is emptied and
    // keeps the keyboard); an empty one makes the batch number "0".
    void EDSenhaLoteEnter();
    void EDCodProfissEntrou();
    void EDCodProfissEnter();

    // The list DBBusca offered beside a code field: code and name of every employee for the salesperson
    // (with VISUAL_VEND), of the deliverers and professionals for the professional field (shown only while
    // that field is). Empty: no list.
    struct PessoaLista {
        QString codigo, nome;
    };
    std::vector<PessoaLista> DBBusca(const QString &campo) const;

    // --- operation field entered, promotion choice
    // Entering the operation: the coupon field enabled, the promotion choice by the customer's situation, and
    // the list of operations opened on its starting row (linhaOperacao) with the keyboard in it.
    void EditOperacaoEntrou();
    // The operations the list DBGridOperacao offers (FORPGTO_ZUK rows not switched off), in the list's order.
    struct OperacaoLista {
        QString nreg, op, descricao, status;
    };
    std::vector<OperacaoLista> operacoes() const;
    // The row the list starts on: the second for a quote ("O") with ZUK_OP_ORC on, else the first.
    int linhaOperacao() const;
    void CBResPromoEnter();
    // The checkout lines priced again by the promotion choice (PDV model only); lines released by a
    // supervisor ("LB") keep their price.
    void Recalcular_Precos_VIP();

    // --- payment kind and the index re-pricing
    void EDOPExit();
    // Leaving the payment count: the lines priced with the financing index of that count (or at their base
    // price with "NAO"), their totals and the footer again.
    void EDQtdePgtoExit();

    // --- Enter / Up between the fields (the focus table)
    QString proximo(const QString &campo) const;
    QString anterior(const QString &campo) const;
    // The first of the controls that is shown and enabled; empty when none is.
    QString primeiro(std::initializer_list<const char *> ordem) const;

    // --- the closing
    Desfecho ButtonConcluirClick(); // "Avançar"
    bool ButtonCancelarClick();     // "Cancelar": true when the operator went back to the items
    // The recording of the sale as the tab and the session hold it, its completion, the outcome shown and
    // the screens reset. Also called by the instalment and cheque tabs' "Fechar".
    Desfecho gravar();

    // The header of the document as the tab holds it.
    sale::SaleHeader cabecalho() const;
    // The sale total of the item lines (BuscaValorTotal of the model in use).
    text::Money total() const;

    // Texts of the amounts as the tab shows them ("####0.00").
    static QString valorTexto(text::Money v);

private:
    Desfecho avancar();
    void mostrar(const QString &campo);
    void pagar(text::Money valor);
    void mostrarAcresDesc(text::Money total, text::Money valor, const QString &selecao);
    // The limit of a discount; true when it passes. `tolerancia`: the 0.05 points of the field handlers.
    bool limiteOk(double percent, bool tolerancia);
    void recusarLimite();
    void confirmarValor(text::Money total); // A3.3
    void focoAposValor();                   // A3.4
    bool passaPrazo(text::Money credito);
    // The batch password against PWSUPER.SENHA_LOTE_ZUK (empty: batch number "0"); a wrong one is told and
    // emptied.
    bool senhaLoteConfere();
    void marcar(const char *marcador);
    // The footer total and the window's totals after the lines were priced again.
    void totaisAposPrecos();
    QString codigoCliente() const;
    text::Money valorAPagar() const;

    db::Database &db_;
    sale::SaleSession &s_;
    FechaSettings settings_;
    FechaView view_;
    CamposFecha campos_;
    bool vermelho_ = false;
    RecordedDocument ultimo_;
};

} // namespace closing
