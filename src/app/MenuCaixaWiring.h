#pragma once
// The cashier menu (F1) and the sale-type list (F12) opened from the main window with its services.
#include <QString>

namespace app
{

class TFormPrincipal;

// Sets vModoMenu to `modo` ("MENU" or "FPGTO") and shows the menu modally over the main window.
void abrirMenuCaixa(TFormPrincipal &F, const QString &modo);

// Shows the exchange window ("Troca de Mercadoria") modally over the main window.
void abrirTroca(TFormPrincipal &F);

} // namespace app
