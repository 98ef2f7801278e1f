#pragma once
// The missing-items register (FALTAS): products customers asked for and the shop lacks, with a quantity
// to suggest for the next purchase. Every change is written and committed at once; the last write of a
// row wins. Marks ("<") pick the rows of the price-quotation sheet; the marked list holds them for one
// opening of the window, one entry per product.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

// Code of a product that is not registered.
inline constexpr int kCodigoNaoCadastrado = 99999;

struct Falta {
    int nreg = 0; // 0 for a row not yet stored
    int codprod = 0;
    QString nomeproduto;
    double qtdesugestiva = 0;
    QString nomefor;
    QString marq;
    QString codfabrica;
    QString marca;
    QString ref;
};

// One product of the marked list (the quotation sheet's lines).
struct Marcado {
    int nreg = 0;
    int codigo = 0;
    QString descricao;
    QString ref;
    QString codfabrica;
    QString marca;
};

// One row of the entry's product search list.
struct ProdutoBusca {
    int codigo = 0;
    QString descricao;
    double est1 = 0;
    double estMedio = 0;
    QString preco; // P_NF when the company prints invoices, else PVENDA, as "0.00"
};

// What the entry reads of a product.
struct ProdutoFalta {
    int codigo = 0;
    QString descricao; // first 40 characters
    QString ref;       // first 3
    QString nfabrica;
    QString fabricante;     // first 15
    QString nomeFornecedor; // FORNEC.NOME of CODFOR, first 40; empty without supplier
};

// What the entry's information panel shows of a product.
struct InfoFalta {
    int codigo = 0;
    QString codFor; // supplier code; empty without one
    double est1 = 0;
    double estMedio = 0;
    QDate ultimaCompra;
    QDate ultimaVenda;
    QString codBarras;
};

class Faltas
{
public:
    explicit Faltas(db::Database &db) : db_(db) {}

    // Marks last one opening of the window: every stored mark is cleared when it opens.
    void limparMarcas();

    // Every row, by product name.
    std::vector<Falta> todas();
    // A text starting with a digit: the rows of that code; other text (or none): names starting with it.
    // `selecionados`: the marked rows.
    std::vector<Falta> pesquisar(const QString &texto, bool selecionados = false);
    std::optional<Falta> linha(int nreg);

    // Right arrow or Enter on a row: an empty mark becomes "<" and the product joins the marked list;
    // "<" is cleared and the product leaves it; any other mark stays. Written and committed at once.
    // Returns the row's mark as stored now.
    QString marcar(int nreg);
    const std::vector<Marcado> &marcados() const { return marcados_; }
    // Removes the product from the marked list (the list's own delete); false when the list is empty.
    bool removerMarcado(int codigo, int nreg = 0);

    // The number of an open purchase (no closing date) that holds the product, if any.
    std::optional<int> compraAberta(int codprod);
    // Rows of the register for this product (the entry switches to the first instead of adding one).
    std::vector<Falta> jaLancado(int codprod);
    std::optional<ProdutoFalta> produto(int codigo);
    // The entry's product search: a text starting with a digit lists that code, other text the
    // descriptions starting with it (at most 200 rows). A code that is no number lists nothing.
    std::vector<ProdutoBusca> buscarProdutos(const QString &texto);
    // Stock, dates and barcode of a product for the information panel; nullopt when it is not registered.
    std::optional<InfoFalta> infoProduto(int codigo);
    // EMPRESA.UsarPDV "SIM": the panel shows the stock and the average stock in each other's place.
    bool usarPDV();

    // The row filled for an unregistered product (code 99999) from the typed texts.
    static Falta naoCadastrado(const QString &descricao, const QString &codFabrica, const QString &fabricante);
    // The row filled from a registered product.
    static void preencher(Falta &f, const ProdutoFalta &p);

    // Stores a new row (nreg 0: drawn by the table) or changes one; returns its NREG.
    int gravar(const Falta &f);
    // Deletes one row; false when it was gone already.
    bool excluir(int nreg);
    // Deletes every marked row; returns how many.
    int excluirMarcados();
    // "Excluir selecionado": deletes these rows of the list while they are still marked, in one
    // transaction, and takes their products off the marked list; returns how many were deleted.
    int excluirMarcados(const std::vector<Falta> &linhas);

private:
    db::Database &db_;
    std::vector<Marcado> marcados_;
};

} // namespace sale
