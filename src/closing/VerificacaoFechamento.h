#pragma once
// The customer check of the closing tab's "Avançar": runs Verificar_Cliente for a sale with a credit part
// and, when it found a restriction, the release dialog. One call, one answer: may the closing go on.
#include "closing/TFrVerifica_Cliente.h"
#include "closing/VerificaCliente.h"

#include <functional>

namespace closing
{

struct VerificacaoFechamentoEntrada {
    QString codigoCliente; // CODIGO_CLIENTE
    QString operacao;      // the closing's operation; the dialog is shown for "V" only
    QString modeloZuk;     // vModeloZuk
    QString codFuncZuk;    // the seller of the main window
    text::Money total;     // amount to pay of the sale (the release request's VALOR)
    QDate hoje;            // invalid: today
};

struct VerificacaoFechamentoView {
    // The 90-day box and the error handler of the checks; empty members: the information box and
    // the central exception handler.
    VerificarClienteView verificar;
    // Shows the release dialog modally; empty: ui::execDialog. The dialog is freed after it.
    std::function<void(TFrVerifica_Cliente &dialogo)> mostrar;
    std::function<void(const std::exception &)> erro; // request and poll failures; empty: the central handler
    QWidget *parent = nullptr;
};

// Runs when CONFTELA VERIF_SIT_CLI is "SIM" and the credit part (session.vTotalAPrazo) is above 0;
// otherwise the customer counts as released. A release request of an earlier customer is dropped first.
// Returns false when the customer stays blocked (session.vClienteBloqueado "S"); session.vTelaRetorno is
// "Verifica_Cliente" when the dialog was left with Esc.
bool verificarClienteFechamento(db::Database &db, sale::SaleSession &sessao,
                                const VerificacaoFechamentoEntrada &entrada, const sale::SaleSwitches &sw,
                                const VerificacaoFechamentoView &view = {});

} // namespace closing
