#pragma once
// The settings load (AbrirConfiguracao): the company record, the CONFTELA switches and CONF.INI turned into
// variables and into the visibility and layout of the main window's fields; the daily re-alignment, the
// version record, the business-day check and the start-up repairs. Runs at start-up and again after a
// reprint, so everything it sets is safe to set twice.
#include <QString>

namespace app
{

class TFormPrincipal;

// "PEDIDO" or empty gives "PEDIDO", anything else "PDV".
QString modeloDaEmpresa(const QString &ZUK_MODELO_VISUAL);
// "NAVEG. ITENS" or empty gives "ITENS", anything else "CAB".
QString layoutDaEmpresa(const QString &LAYOUT_ZUK);

class SettingsLoad
{
public:
    explicit SettingsLoad(TFormPrincipal &F) : F(F) {}
    void run();

    // Geometry of the item screen for the layout and the switch DESA_SIMILAR.
    void geometriaItens(const QString &DESA_SIMILAR);

private:
    // First company read and the business-day check; false when the business day does not match.
    bool primeiraLeituraEmpresa();
    void segundaLeituraEmpresa();
    void comissao();
    TFormPrincipal &F;
};

} // namespace app
