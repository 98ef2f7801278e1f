#pragma once
// How a text typed or scanned at the item entry becomes a product and a quantity: scale labels, the
// quantity prefix, auxiliary price codes, internal codes, barcodes and the description search, with the
// rules every resolved product passes (deactivated products, serial numbers, weighing, the stock rules of a
// barcode line, the checkout's fraction rule). One call per Enter; the result says what was found and what
// applied, and the caller writes the cells and fields and shows the messages (sale::show).
#include "sale/CheckoutText.h"
#include "sale/EntryText.h"
#include "sale/PriceRule.h"
#include "sale/SaleMessage.h"
#include "sale/StockRules.h"
#include <QStringList>
#include <optional>
#include <vector>

namespace db
{
class Database;
class Row;
} // namespace db

namespace sale
{

enum class ResolveKind {
    Empty,    // nothing to look up (an empty text; in the checkout also "!..." and a prefix without a code)
    Product,  // `produto` found and accepted
    Choices,  // description search: `produtos` go to the product list popup
    Search,   // checkout: the text goes to the checkout search tab
    NotFound, // nothing found; `mensagens` or `painel` say so (a label of no layout says nothing)
    Refused,  // found but refused: label value without a price, stock block, fraction, negative quantity
    Error,    // a part that is not a number: `erro` goes to the central handler, the typed text is cleared
};

enum class ResolvePath { None, Label, Barcode, InternalCode, Auxiliary, Description };

// The checkout's refusal panel PUnidadeFranciona.
struct PainelRecusa {
    QString titulo;       // "Produto não encontrado!" or "Não pode fracionar produto UN"
    bool detalhe = false; // Panel18 shown with the two lines below
    QString quantidade;   // "Qtde " and the quantity
    QString descricao;    // first 25 characters of the description
    bool limparQuantidade = false;
};

struct ResolveResult {
    ResolveKind kind = ResolveKind::Empty;
    ResolvePath path = ResolvePath::None;
    QString texto; // the text as finally looked up (13 digits for barcodes)
    std::optional<ProductRow> produto;
    std::vector<ProductRow> produtos;    // Choices
    double quantidade = 0;               // from a label or a prefix (checkout: the line's quantity); 0: none
    bool quantidadeInformada = false;    // the quantity came with the text
    PriceResult preco;                   // price rule for the product and the line's quantity, or the fixed price
    bool precoFixo = false;              // auxiliary price code: the price may not change (mark "LB")
    QString marca;                       // "LB" for an auxiliary price code
    bool linhaCompleta = false;          // the line is complete at once (barcode, label, QTDE_PADRAO1)
    QStringList numerosSerie;            // available serial numbers, when the screen asks for the pick here
    bool pesar = false;                  // the weighing dialog opens for this product
    QString produtoPesado;               // checkout: vProdutoPesado with HAB_BAL_KG applied
    std::optional<StockVerdict> estoque; // stock rules of a grid barcode line
    std::vector<SaleMessage> mensagens;  // to show, in order
    std::optional<PainelRecusa> painel;  // checkout refusals
    QString erro;                        // Error: the conversion message
    bool limparTexto = false;            // the typed cell or field is cleared
};

class ProductResolver
{
public:
    ProductResolver(db::Database &db, PriceRule &rule) : db_(db), rule_(rule) {}

    // `quantidadeCampo`: the checkout's quantity field (EDQtde); unused by the other screens. The
    // checkout's "PQ" prefix is the caller's: it strips it and resolves the rest.
    ResolveResult resolve(const QString &text, EntryScreen screen, const SaleSettings &settings,
                          const QString &quantidadeCampo = {});

    // The checkout: a text read by lerTextoCaixa, looked up (label, BARRA, then the product's own barcode),
    // with the fraction rule, the weighing decision and the line's price.
    ResolveResult resolverCaixa(const LeituraCaixa &leitura, const SaleSettings &settings);

    // Look-ups by the indexes; deactivated products are left out unless `todos`.
    std::optional<ProductRow> porCodigo(qint64 codigo);
    std::optional<ProductRow> porBarra(const QString &codigo13, bool todos = false);
    std::optional<ProductRow> porCodigoBarra(const QString &codigo13, bool todos = false);
    // Both in one look-up: BARRA first, or the product's own barcode first when not `barraPrimeiro`.
    std::optional<ProductRow> porCodigoDeBarras(const QString &codigo13, bool barraPrimeiro, bool todos = false);

    // Every product one barcode names, from BARRA and from CODIGOBARRA, each list by description.
    struct ProdutosDoCodigo {
        QString codigo;
        std::vector<ProductRow> barra, proprio;
        std::optional<ProductRow> escolher(bool barraPrimeiro, bool todos) const;
    };
    ProdutosDoCodigo lerCodigoDeBarras(const QString &codigo13);
    std::vector<ProductRow> porDescricao(const QString &texto, EntryScreen screen, const SaleSwitches &switches);
    // Serial numbers still available (DT_SAIDA empty); a failed look-up gives none.
    QStringList numerosSerie(qint64 codigo);

    // Most rows a description search hands to the popup.
    static constexpr int kMaxLista = 1000;

private:
    ResolveResult resolveCheckout(QString t, const SaleSettings &s, const QString &quantidadeCampo);
    // Label step shared by the screens: the product, its quantity and the rewritten text, or a result
    // that ends the entry.
    std::optional<ResolveResult> lerEtiquetaProduto(const QString &t, EntryScreen screen, const SaleSettings &s,
                                                    QString &reescrito, double &quantidade);
    void completar(ResolveResult &r, const ProductRow &p, EntryScreen screen, const SaleSettings &s);
    // Auxiliary price codes (HABIL_TABELA_PRECO): whether `t` can be one, and the product it names.
    static bool usaAuxiliar(const QString &t, const SaleSettings &s);
    static ResolveResult resultadoAuxiliar(const QString &t, const db::Row &row);
    std::optional<ResolveResult> auxiliar(const QString &t, const SaleSettings &s);
    // The auxiliary code `t` and, in the same statement, the product by the internal code `numero` or
    // else by the barcode `codigo13` (left in `produto`; the barcode's rows are kept as read).
    std::optional<ResolveResult> auxiliarComProduto(const QString &t, const SaleSettings &s,
                                                    std::optional<qint64> numero, const QString &codigo13,
                                                    std::optional<ProductRow> &produto);
    // porCodigoDeBarras within one resolution: a code read once (a label's code is looked up twice) is
    // not read again.
    std::optional<ProductRow> barras(const QString &codigo13, bool barraPrimeiro, bool todos);
    // The checkout's check of a text that may be a scale label: the first product (by description, any
    // DESATIVA) whose own barcode is the whole text; the label's products are read in the same statement
    // and kept for barras.
    std::optional<ProductRow> proprioOuEtiqueta(const QString &texto, const SaleSettings &s);

    db::Database &db_;
    PriceRule &rule_;
    std::optional<ProdutosDoCodigo> lidos_; // the barcode read in this resolution
    // The label read in this resolution (its text and layout with what it gave), not read again by the label step.
    struct EtiquetaDoTexto {
        QString texto;
        int layout = 0;
        EtiquetaLida lida;
    };
    std::optional<EtiquetaDoTexto> etiqueta_;
};

} // namespace sale
