#pragma once
// The keyboard command map of the main window: which command a key runs, decided from the screen's state
// alone (screen model, switches, the tab in front, the item counters), so that the map is a table a test
// can go through. KeyCommands runs the commands.
#include <QString>
#include <Qt>
#include <functional>
#include <vector>

namespace app
{

enum class Comando {
    Faltas,           // Ctrl+F: the missing-items register
    Engolir,          // Alt+F4: the key is consumed, nothing happens
    BuscarPeso,       // Alt+B: the weighing shortcut
    PerguntarGaveta,  // Ctrl+G, Ctrl+keypad 7: "Confirma abertura da gaveta?"
    Esc,              // Esc
    ZukAbertaAviso,   // F1 (or F12) with items: "ZUK aberta"
    Menu,             // F1: the cashier menu
    SituacaoCliente,  // F2: the customer situation
    Gaveta,           // F2 in "PDV": the drawer
    GavetaMemo,       // F3: the drawer through the receipt printer's text path
    Calculadora,      // F3 / F4: the calculator
    PesquisaPDV,      // F3 in "PDV": the checkout product search
    CartaoFidelidade, // F4: the loyalty card
    SenhaCusto,       // F4: the profitability password
    AjusteEstoque,    // F5: the ERP's stock-adjustment program
    ZukAberto,        // F6 in "PEDIDO": open documents
    RemoverLinhaPDV,  // F6 in "PDV": remove a checkout line
    PesagemGrade,     // F7 with order tickets: weighing into the item grid
    PesquisaProduto,  // F7: the product search
    CancelarVendaPDV, // F7 in "PDV": cancel the checkout sale
    Sair,             // F8: leave the program
    NumeroSerie,      // F9: serial number of the current line
    Comandas,         // F9: order tickets
    Reimprimir,       // F10 in "PEDIDO": reprint of the last document
    FecharComCliente, // F10 in "PDV": closing with a customer
    ConsumidorFinal,  // F11: consumer closing
    TipoVenda,        // F12: sale type
};

// What the map reads of the screen at each key.
struct EstadoTeclado {
    QString modelo;                                     // vModoZuk: "PEDIDO" or "PDV"
    bool caixaFechado = false;                          // the header says "CAIXA FECHADO"
    QString textoNItens;                                // LabelNItens
    QString textoItens;                                 // LabelItens (checkout item count)
    QString vHabilComanda;                              // order tickets on ("SIM")
    bool itensNaFrente = false;                         // TabSheetItens is the active page
    bool senhaVisivel = false;                          // the password panel is up
    bool semLogin = false;                              // nobody logged in since the program started
    std::function<QString(const QString &sigla)> chave; // CONFTELA switch (empty text when missing)
};

// The commands a key runs, in order (F2 may run two); empty: the key goes on to the focused control.
// Before a login only leaving the program (Esc, F8) and swallowing Alt+F4 run: no drawer, register, search,
// customer data or external program for whoever stands at an unattended till.
std::vector<Comando> decidirTecla(int tecla, Qt::KeyboardModifiers mods, const EstadoTeclado &estado);

} // namespace app
