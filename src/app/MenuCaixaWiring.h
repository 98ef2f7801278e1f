#pragma once
// The cashier menu (F1) and the sale-type list (F12) opened from the main window with its services.
#include <QString>

namespace app
{

class TFormPrincipal;

// Sets vModoMenu to `modo` ("MENU" or "FPGTO") and shows the menu modally over the main window.
void abrirMenuCaixa(TFormPrincipal &F, const QString &modo);

// "Buscar zuk Aberta" of the cashier menu: the open-documents tab shown, its search run, in either screen
// model. A sale in its closing stays there (the customer field focused) and the answer is true: the menu
// then stays open.
bool buscarZukAberta(TFormPrincipal &F);

// Shows the exchange window ("Troca de Mercadoria") modally over the main window.
void abrirTroca(TFormPrincipal &F);

} // namespace app
