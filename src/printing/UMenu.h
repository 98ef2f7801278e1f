#pragma once
// The cashier menu's rules: the sale-type list ("FPGTO"), and the cashier menu ("MENU"): till opening,
// supply and withdrawal, the cash reports, the general balance, the till closing, the reprint of the last
// document, the jump to the open documents and the exchange. TFrMenu is the thin window over MenuCaixa.
#include "printing/RelatoriosCaixa.h"
#include <QStringList>
#include <functional>

namespace printing
{

// The sale types of the list, in their order.
const QStringList &tiposVenda();

// Menu state that outlives the window.
struct MenuVars {
    QString vData; // the report date with "." separators, for the open-document search
};
MenuVars &menuVars();

class MenuCaixa
{
public:
    // What the menu drives outside itself; the main window fills them in.
    struct Servicos {
        QString cnpj;                           // company CNPJ; empty: the company row's Cpf_Cgc
        std::function<void()> abrirCaixa;       // the cash dialog in vModoSupri_Sang's mode; default: built in
        std::function<void()> encerrarPrograma; // closes the main window
        std::function<void()> reimprimir;       // the print dialog of the last document
        std::function<bool()> limparTelas;      // the screen reset; true when the main window is closing
        // The open-document search; returns true when the sale on screen is being closed (the menu then
        // stays open).
        std::function<bool()> buscarZukAberta;
        std::function<void()> troca; // the exchange window
    };

    enum class Foco { Nenhum, AbrirDia, Suprimento, Lista, Senha, Confirma };

    MenuCaixa(Servicos servicos = {}, RelatoriosCaixa::Saidas saidas = {});

    // Window state.
    QString modo;      // vModoMenu at show time
    QString dataTexto; // MaskEdit1
    bool abrirDiaHabilitado = true;
    bool soVisualizar = false; // CBVisualizar
    bool painelFechamento = false;
    bool paginaMemo = false; // the report page shows ImpMemo
    QStringList memo;        // ImpMemo
    Foco foco = Foco::Nenhum;
    bool selecionarSenha = false; // the password box's text is selected after a refusal
    bool fechar = false;          // the menu closes
    bool ocupado() const { return ocupado_; }

    void FormShow();

    // Sale-type list.
    void ListaEnter(int linha); // vTipoVenda := the item, menu closes
    void ListaEsc();            // menu closes, vTipoVenda kept

    // Menu buttons.
    void BTAbrirDiaClick();
    void BTSuprimentoClick();
    void BTSangriaClick();
    void BTResumoClick();          // X
    void BTResumoDetalhadoClick(); // XD
    void BTSaldoGeralClick();
    void BTFechamentoClick();
    void BTConfirmaClick(const QString &senha);
    void BTCancelarClick();
    void BTReimprimirClick();
    void BTBuscarClick();
    void BTTrocaClick();
    void BTSairClick() { fechar = true; }

    RelatoriosCaixa relatorios;

private:
    void guardarDataBusca();
    bool supriSang(const QString &modoCaixa, const QString &texto);
    void relatorioBotao(const QString &tipo);
    bool fechamentoZ();
    void aposRelatorio(const ResultadoRelatorio &r);
    QString cnpj() const;
    Servicos servicos_;
    bool ocupado_ = false;
};

// Shows the menu modally in vModoMenu's mode.
void abrirMenu(MenuCaixa::Servicos servicos = {}, RelatoriosCaixa::Saidas saidas = {});

} // namespace printing
