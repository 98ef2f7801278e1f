#pragma once
// The program-wide variables declared with the main window that outlive a sale: company settings and the
// logged-in operator. One object for the process (mw()); tests call reset() between cases. vVersao and
// vGenerator live in the terminal context (data::ctx()), where the data module reads them; the sale on
// screen is sale::SaleSession.
#include "platform/text/Money.h"
#include <QString>

namespace data
{

struct MainWindowVars {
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

    void reset() { *this = MainWindowVars(); }
};

// The one set of main-window variables of the process.
MainWindowVars &mw();

} // namespace data
