#pragma once
// The program-wide variables declared with the main window. One object for the process (mw()); tests call
// reset() between cases. vVersao and vGenerator live in the terminal context (data::ctx()), where the data
// module reads them.
//
// The variables are split in two groups: those that survive the sale-state reset (Limpar_Variaveis) and
// the sale state proper, which the reset returns to empty text or zero in one assignment.
#include "platform/text/Money.h"
#include <QString>

namespace data
{

// Kept by Limpar_Variaveis.
struct MainWindowKept {
    QString vCNPJ;                    // EMPRESA.Cpf_Cgc
    QString vNomeFantasia;            // trade name in the header
    QString vFormacaoPreco;           // EMPRESA.FORMACAOPRECO
    text::Money vLimiteDinheiroCaixa; // EMPRESA.LIMITE_DIM_CAIXA
    int vDiasPrazo = 0;               // EMPRESA.DIAS_PRAZO
    QString vUsarIndiceFinanceiro;    // EMPRESA.UsarIndiceFinanceiro
    QString vUsarMarkup;              // EMPRESA.USAR_MARKUP
    QString vDigitarSenhaFunc;        // EMPRESA.DigitarSenhaFuncTVenda
    QString vModoDescCliente;         // "S": the customer discount group applies
    QString vCargoLogin;              // FUNCION.cargo of the logged-in operator
    QString vCodFuncLogin;            // operator found by the till check at login
    QString vModeloImpressora;        // ESC/POS printer model index in use
    QString vPortaImpressora;         // ESC/POS printer port in use
    QString vCodigo;                  // product code of the current item line
    text::Money vDescGrupoCliente;    // discount percent of the customer's group
    int vContadorItens = 0;           // checkout line counter; 0 is a sale without items
    QString vStatusDocumento;         // "ABERTO" or "FECHADO"
    int vClienteComRestricao = 0;     // 1: overdue receivables beyond the blocking days
    QString vComandaAtual;            // order ticket taken into the sale on screen
};

// Returned to empty or zero by Limpar_Variaveis.
struct MainWindowSale {
    QString vAguardandoLogin;    // "S" while nobody logged in since the last settings load
    QString vModoSenha;          // "CANCELAR_ZUK" or "SAIR_ZUK"
    QString vDataFechamento;     // till-closing date from CONTROLE.INI
    QString vTrabDescZuk;        // EMPRESA.Trab_Desc_Zuk (read again by the reset)
    text::Money vPercDescMaximo; // EMPRESA.PERC_DESC_ZUK (read again by the reset)
    QString vStatusZuk;          // "Aberto": the sale on screen is a reopened open document
    QString vDescLiberado;       // "S" once a discount was confirmed
    QString vDescricao;          // description of the current item line
    double vPrecoUnit = 0;
    double vTotalItem = 0;
    text::Money vValorDescItem;
    double vDescPermitido = 0;
    QString vDataPromoIni;
    QString vDataPromoFim;
    text::Money vTotalAPrazo; // credit part of the payment lines
    QString vData;            // a date with "." separators
    int vEstoqueBaixado = 0;
    QString vPrecoReferencia;
    QString vPrecoPromocao;
    QString vPromocaoAplicada;
    QString vProdutoPesado;
    text::Money vEstoqueItem;
    double vQtdeItem = 0;
    double vPercDescLinha = 0;
    text::Money vPrecoDigitado;
    text::Money vPercDescItem;
    int vPesquisaCodigo = 0;
    int vPesquisaDescricao = 0;
    QString vCodLocalCliente;
    QString vCodSetorCliente;
    text::Money vTotalCheque; // cheque part of the payment lines
    int vDescAutorizado = 0;  // 1: discount released by password or coupon
    int vClientePendente = 0; // 1: the customer check found a restriction
};

struct MainWindowVars : MainWindowKept, MainWindowSale {
    // The sale state back to empty and zero; the kept group stays.
    void clearSaleState() { static_cast<MainWindowSale &>(*this) = MainWindowSale(); }
    void reset() { *this = MainWindowVars(); }
};

// The one set of main-window variables of the process.
MainWindowVars &mw();

} // namespace data
