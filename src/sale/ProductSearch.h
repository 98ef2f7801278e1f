#pragma once
// The product searches of the search tabs: how a typed text becomes a statement on PRODUTO (a code, a
// barcode of BARRA, a description, a maker's name, a part number), the similar products of a product, and
// the pages of rows a list asks for. Descriptions and makers are compared whatever the case and accents
// typed ("CAFE" finds "CAFÉ"). No widgets: the lists ask for pages through ProductSearchModel.
#include "platform/db/Value.h"
#include "sale/ProductRow.h"
#include "sale/SaleSettings.h"
#include <QString>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

// "Codigo" when the first character is a digit and the second a digit or absent; else "Descricao".
QString verif_codigo_descricao(const QString &texto);

// The three options of the search tab.
enum class OpcaoPesquisa {
    Descricao,   // "Código, Cod.Barra, Descrição"
    NFabricante, // "Nome Fabricante"
    CodBarra,    // "Cód. Peça ou Cód. Fabricante"
};

enum class BuscaPor { Nada, Codigo, Barra, Descricao, Fabricante, Peca };

// A search on PRODUTO: the condition, its parameters and the order. `por` says how the text was read.
struct ProductQuery {
    BuscaPor por = BuscaPor::Nada;
    QString where; // without "where"
    QString orderBy;
    db::Params params;
    // A "containing" search: no index of the database can find its rows (see buscarPagina).
    bool contem = false;
    // The text searched, as bound (a description search).
    QString texto;
    bool vazia() const { return por == BuscaPor::Nada; }
    // The statement of rows first..first+count-1 (0-based).
    QString sql(int first, int count) const;
};

// The search tab (every key release in EditPesqProd).
ProductQuery pesquisaProduto(const QString &texto, OpcaoPesquisa opcao);
// The checkout search tab (Pesquisar_Produto_PDV): a description starts with the text unless the text
// starts with "%" or ZUK_BUSCA_POS is "SIM".
ProductQuery pesquisaProdutoPDV(const QString &texto, const SaleSwitches &switches);

class ProductIndexService;

// Rows of a search, `first` 0-based, at most `count`. A "containing" description search is answered by
// `indice` when it is given and ready. Else the first page of a "containing" search first looks (in table
// order, which stops at count + 1 matches) whether the text is rare: then the few rows are read by their
// keys, else the page is read in the order of the index, where common matches come soon.
std::vector<ProductRow> buscarPagina(db::Database &db, const ProductQuery &q, int first, int count,
                                     ProductIndexService *indice = nullptr);

// The products of `codigos` (at most a page of them), in no particular order; a code without a product
// gives nothing.
std::vector<ProductRow> produtosPorCodigo(db::Database &db, const std::vector<int64_t> &codigos);

// A column a prefix search compares (or the column under a collation, as "DESCRICAO collate WIN_PTBR") and
// how many characters it holds (a longer text cannot be in it).
struct ColunaPrefixo {
    QString nome;
    int tamanho = 0;
};
// Active products with a column that starts with `texto`, at most `max`, ordered by description: one
// statement per column, each read by that column's index (an OR of the columns would walk the whole
// description index), merged and without repeats. Columns too narrow for the text are left out.
std::vector<ProductRow> produtosComecandoCom(db::Database &db, const QString &texto,
                                             const std::vector<ColunaPrefixo> &colunas, int max);
// The statement of one column of that search (the benchmark and the plan checks read it).
QString sqlComecandoCom(const QString &coluna, int max);

// A similar product (TQBuscaSimilar).
struct Similar {
    qint64 codigo = 0;
    QString descricao;
    text::Money pvenda;
    text::Money descMax;
    text::Money pavista;
    text::Money est1;
    text::Money precoPromocao;
};
// BuscarSimilar: the other products of the product's first similarity group; none for code 0.
std::vector<Similar> BuscarSimilar(db::Database &db, qint64 codigo);

// A chosen product's barcode for the checkout: CODIGOBARRA, else the first BARRA code; empty when it has
// neither.
QString codigoBarraEscolha(db::Database &db, const ProductRow &p);

// "PRODUTO JÁ PEDIDO" when a purchase of the product is still unreceived (COMPRAS2, estconf empty).
QString avisoCompra(db::Database &db, qint64 codigo);

} // namespace sale
