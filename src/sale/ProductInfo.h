#pragma once
// What the product lists show for the highlighted product (Mostrar_PAvista): the price groups of the items
// tab and of the search tab, the customer group's discount, the similar products and the picture file. No
// widgets: the windows copy the texts.
#include "sale/ProductRow.h"
#include "sale/ProductSearch.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

struct SaleSession;
class PriceRule;

struct InfoProduto {
    // Items tab: "Pv. prazo:", "Desconto%:", "Pv. vista:" ("####0.00").
    QString pvPrazo, desconto, pvVista;
    // Search tab: "Preço à prazo:", "Índice desconto:", "Preço à vista:" ("####0.00").
    QString precoPrazo, indiceDesconto, precoVista;
    // The customer group's discount for the product, "####0"; empty when there is none.
    QString descontoGrupo;
    std::vector<Similar> similares;
    // The picture of the product as found in the local picture folder; empty: none.
    QString imagem, imagemReduzida;
};

// Where pictures are: IMG_ECOMMERCE holds a path of the ERP's Windows workstations; the part below
// `prefixoWindows` is looked up under `pasta` (ZUK.ini [IMAGENS]).
struct PastaImagens {
    QString prefixoWindows; // e.g. "C:\Imagens"; empty: every path is taken as relative to `pasta`
    QString pasta;          // local folder; empty: no pictures
};

// The local file of a stored picture path, looked up case-insensitively one component at a time, never
// outside `pasta` (no "..", no link leading out); nullopt when it is not there.
std::optional<QString> arquivoImagem(const QString &imgEcommerce, const PastaImagens &pastas);
// The thumbnail of a picture path: the extension replaced by "_Reduz.JPG".
QString imagemReduzida(const QString &imgEcommerce);

// Mostrar_PAvista. `usarIndiceFinanceiro`: the company's UsarIndiceFinanceiro; `cab`: the "CAB" layout
// (no picture, the term price is always PVENDA); `codCliente`: EDCodcli; `comSimilares` false leaves the
// similar products out (a scanned line: no statement beyond its own look-up and the customer's discount).
// Sets vDescGrupoCliente and vArquivoImagem.
InfoProduto Mostrar_PAvista(db::Database &db, SaleSession &s, PriceRule &regra, const ProductRow &p,
                            const QString &codCliente, const QString &usarIndiceFinanceiro, bool cab,
                            const PastaImagens &pastas, bool comSimilares = true);

} // namespace sale
