#pragma once
// Placing the screen of the model, and the reset of the screens and of the sale state after a sale.
#include "sale/SaleSession.h"
#include <QString>

namespace app
{

class TFormPrincipal;

// The entry tab of the screen model shown and in front, with the keyboard: the checkout's code field in the
// "PDV" model, the item grid otherwise.
void mostrarEntrada(TFormPrincipal &F);

class ScreenReset
{
public:
    explicit ScreenReset(TFormPrincipal &F) : F(F) {}
    // The screen of vModeloZuk; returns "PEDIDO" or "PDV", or `resultado` for any other model.
    QString Posicionar_Tela_Principal(const QString &resultado);
    // True when the window was closed instead (T_FECHAR_ZUK in the "PEDIDO" model).
    bool limpar_Telas_Posicionar();
    // The sale state back to empty; the company settings that may change between sales read again.
    void Limpar_Variaveis();
    // The totals and item counts of the screen back to zero, the last product's prices and similar products
    // beside them gone.
    void zerarTotais();
    // The discount coupon goes with the sale: its field emptied, the discount fields it disabled enabled.
    void limparCupom();
    // The checkout's lines gone from the sale; its grid keeps only the empty entry row.
    void limparLinhasCaixa();

    // Number of payment-line slots.
    static constexpr int SlotsPagamento = sale::SaleVariaveis::kSlotsLimpos;

private:
    TFormPrincipal &F;
};

} // namespace app
