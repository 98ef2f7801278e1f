#pragma once
// The password panel's rules: the operator's login, the supervisor password, the re-entry confirmations
// ("CANCELAR_ZUK", "SAIR_ZUK"), the profitability password and the till-day checks. No widgets here: the
// main window passes the typed text and the panel caption in and applies the outcome to its controls.
#include <QString>
#include <functional>

namespace app
{

class TFormPrincipal;

class Login
{
public:
    enum class Resultado {
        Nada,                // nothing for the window to do
        LucratividadeVazia,  // panel hidden, the items tab shown again
        LucratividadeOk,     // "Custo" tab shown and active, panel hidden
        LucratividadeErrada, // box shown; the password box emptied, keeps the focus
        CaixaFechado,        // grid disabled, header := headerText, box emptied, panel stays up
        Supervisor,          // configuration tab (printer page) active; grid disabled; panel hidden
        ReentradaErrada,     // box shown; panel hidden; focus to the item grid
        CancelarZuk,         // re-entry confirmed the cancel: the window clears the sale on screen
        CancelarZukNao,      // re-entry confirmed, the cancel answered No
        SairZuk,             // the program ends
        ReentradaOk,         // re-entry confirmed with no pending mode: panel hidden
        SenhaVazia,          // first login without text: box shown, panel stays
        NaoEncontrado,       // first login with an unknown password: box shown, panel stays
        Logado,              // operator logged in
    };

    struct Saida {
        Resultado resultado = Resultado::Nada;
        QString headerText;          // header caption for CaixaFechado / branch name after a login
        bool caixaChecado = false;   // the till check ran: lbNCaixa := nCaixa, LBUsuario := the operator
        QString nCaixa;              // CONTROLE.INI NCAIXA for lbNCaixa (supermarket set-up)
        bool mostrarCusto = false;   // HB_PC_ZUK "True": cost price caption and field shown
        bool mostrarTamanho = false; // TAMANHO_CADPRO "SIM": size caption and field shown
    };

    // How the till dialog is opened in mode "AB"; empty: the cash dialog itself.
    std::function<void()> abrirCaixa;
    // EditSenhaEntradaKeyPress with Enter: `digitada` is the box's text, `legenda` LBMSN_Senha's caption.
    // The window empties the box after the call; the text is never logged.
    Saida EditSenhaEntradaEnter(const QString &digitada, const QString &legenda);
    // EditSenhaEntradaExit: the till-opening check while the box still holds `digitada`, for the operator
    // logged in (nobody logged in: no check). True when the till dialog was opened.
    bool EditSenhaEntradaExit(const QString &digitada);
    // True when the operator's till was closed today: box "CAIXA FECHADO!" shown and, on `janela`, the item
    // grid disabled and the header "CAIXA FECHADO" (which blocks the keyboard map).
    static bool VerificarFechado(TFormPrincipal *janela = nullptr);

private:
    bool checaCaixa() const; // supermarket set-up or the "PDV" model
    // Whether the operator's till opening of today is on record in the database.
    static bool aberturaGravadaHoje(const QString &codFunc);
    Saida primeiroLogin(const QString &digitada);
};

// The password dialog of the keyboard map: the typed text, or the default text when cancelled.
QString InputBoxPass(const QString &caption, const QString &prompt, const QString &defaultText);

} // namespace app
