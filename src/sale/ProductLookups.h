#pragma once
// The statements that look a product up by one of its keys at the item entry and the checkout. Each one
// reads the product row on the key's index (never walking another index to sort) and brings along, in the
// same round trip, what the line needs besides the row: the auxiliary price of the product's own code, and
// whether the product is a kit or has serial numbers on hand. The statements are prepared once and kept.
#include <QString>
#include <vector>

namespace sale::lookup
{

// By CODIGO (:CODIGO): deactivated products left out, or every product.
QString porCodigo(bool todos);
// Every product a barcode (:BARRA) names, in BARRA (ORIGEM 0) and in the product's own CODIGOBARRA
// (ORIGEM 1), whatever its DESATIVA, by description: one statement that each screen's order of the two
// sources picks from.
QString porCodigoDeBarras();
// A checkout scan that may be a scale label: the rows of porCodigoDeBarras for the label's code (:BARRA,
// ORIGEM 0 and 1) and, as ORIGEM 2, every product whose own CODIGOBARRA is the whole text scanned (:TEXTO),
// by description.
QString porEtiquetaEProprio();
// By a barcode in BARRA only, or in CODIGOBARRA only.
QString porBarra(bool todos);
QString porCodigoBarra(bool todos);
// An auxiliary price code (:COD) of an active product, with its price PRECO_AUXILIAR.
QString porCodigoAuxiliar();
// An auxiliary price code (:COD) and, in the same round trip, the product a typed code (:CODIGO) or a
// barcode (:BARRA) names: ORIGEM 2 is the auxiliary code's product with its price PRECO_AUXILIAR (the row
// porCodigoAuxiliar gives), ORIGEM 0 the product by code, or those of porCodigoDeBarras (ORIGEM 0 and 1,
// by description).
QString porCodigoComAuxiliar();
QString porCodigoDeBarrasComAuxiliar();
// The auxiliary price of a code (:COD) whatever its product's DESATIVA.
QString precoAuxiliar();
// Serial numbers on hand of a product (:COD).
QString numerosSerie();
// One row when the product (:COD) is a kit.
QString kit();

// Every statement above with the index its plan must use, for the checks of the plans.
struct Consulta {
    const char *nome;
    QString sql;
    std::vector<const char *> indices;
};
std::vector<Consulta> consultas();

} // namespace sale::lookup
