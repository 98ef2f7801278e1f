#pragma once
// The price rule of a sale line (BuscarPV) and the small product look-ups that item entry, the checkout and
// the product search share. Nothing here writes to the database or to the screen: the rule returns the
// price and what applied, and the callers write it into their cells, fields and sale-state variables.
#include "platform/text/Money.h"
#include "sale/ProductRow.h"
#include "sale/SaleSettings.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class Database;
}

namespace sale
{

enum class PriceSource {
    Empty,        // no code
    NotFound,     // no product with the code: 0
    Auxiliary,    // TABELA_PVAUX price of an auxiliary code
    List,         // PVENDA
    CashPrice,    // PVENDA less the permitted discount ("A Vista" with CALC_PVISTA_DEC)
    Wholesale,    // P_NF ("Atacado")
    Promotion,    // PRECOPROMOCAO_ZUK
    TransferCost, // PCUSTO or CUSTOCONTAB ("Transferência" with transfer at cost)
};

struct PriceResult {
    text::Money preco;
    PriceSource origem = PriceSource::Empty;
    // What the rule leaves in the sale-state variables; empty optionals leave a variable as it was.
    std::optional<QString> produtoPesado;    // vProdutoPesado
    std::optional<QString> promocaoAplicada; // vPromocaoAplicada: "S" or "N"
    std::optional<QString> dataPromoIni;     // vDataPromoIni ("dd/mm/yyyy" or empty)
    std::optional<QString> dataPromoFim;     // vDataPromoFim (an empty end date becomes tomorrow)
    std::optional<double> precoUnit;         // vPrecoUnit
    // The promotion price was used: the line's discount must be cleared by the caller.
    bool limparDesconto = false;
    // A promotion was in force but the quantity kept it from applying.
    bool promocaoRecusadaPelaQtde = false;
};

// The permitted discount of a product, and whether it is the customer's group discount (the caller then
// also keeps it as vDescGrupoCliente).
struct DescontoPermitido {
    text::Money percentual;
    bool doGrupoCliente = false;
};

class PriceRule
{
public:
    explicit PriceRule(db::Database &db) : db_(db) {}

    // Unit price of `vcodigo` (product code or auxiliary price code) for the quantity `vqtde` (empty = "0").
    // A product code that is not a whole number, or a quantity that is not a number when the promotion
    // needs it, throws text::ConversionError.
    PriceResult BuscarPV(const QString &vcodigo, const QString &vqtde, const SaleSettings &settings);
    // The same for a product row already read by a look-up by key: the row is not read again.
    PriceResult BuscarPV(const ProductRow &produto, const QString &vqtde, const SaleSettings &settings);

    // PVENDA formatted "####0.00"; a missing product gives "0,00".
    QString Buscar_PVENDA(const QString &codigo);
    // One PRODUTO column as text, empty when the product is missing. The column must be one of
    // resultColumns(); any other name is refused (std::invalid_argument).
    QString Buscar_Result_Parametro(const QString &coluna, const QString &codigo);
    static const QStringList &resultColumns();
    DescontoPermitido Buscar_DescPermit(const QString &codigo, const QString &codCliente, const SaleSettings &settings);
    // The customer's discount on the product's group; 0 when either code is empty, on no row or any error.
    text::Money BuscarDescontocliente(const QString &cod_cliente, const QString &cod_produto);
    // True when the typed discount is empty or listed for the product's group in GRUPO_TABELA.
    bool Verificar_Desconto_Grupo(const QString &codigo, const QString &desconto);
    text::Money Buscar_EstMedio(const QString &codigo);  // EST1, 0 when missing
    QString Bloque_pelo_Produto(const QString &codigo);  // VENDER_NEGATIVO, empty for an empty code
    QString Verificar_se_temComp(const QString &codigo); // "S" for a kit, else "N"

    // The product by CODIGO whatever its DESATIVA.
    std::optional<ProductRow> produto(qint64 codigo);
    // A product code typed as text, trimmed; throws text::ConversionError when it is not a whole number.
    static qint64 codigoProduto(const QString &codigo);
    // A promotion window: an empty start means in force; an empty end means tomorrow; both days inclusive.
    static bool promocaoVigente(const QDate &ini, const QDate &fim, const QDate &hoje);

private:
    std::optional<text::Money> precoAuxiliar(const QString &codigo);
    // `found` is null when the product was not found.
    PriceResult precoDoProduto(const ProductRow *found, const QString &vqtde, const SaleSettings &settings);
    db::Database &db_;
};

} // namespace sale
