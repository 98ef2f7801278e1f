#pragma once
// The checkout of the "PDV" model: one Enter in the barcode field becomes one line of the sale (or a search,
// a refusal or a weighing), the weighing shortcut, the totals and the hand-over to the closing tab. No
// widgets: the lines are the session's, the fields are texts in CamposCaixa, and the window does the rest
// through CheckoutView (drawing SG_PDV again from the session's lines). Nothing here writes to the database;
// the sale lives in the session until the closing records it.
#include "platform/text/Money.h"
#include "sale/ItemGridCells.h"
#include "sale/PriceRule.h"
#include "sale/ProductResolver.h"
#include "sale/SaleDocument.h"
#include "sale/SaleLines.h"
#include "sale/SaleSettings.h"
#include <functional>
#include <memory>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

struct SaleSession;

// Columns of the checkout grid SG_PDV.
namespace pdv
{
constexpr int Item = 0;
constexpr int Codigo = 1;
constexpr int Descricao = 2;
constexpr int Qtde = 3;
constexpr int Unit = 4;
constexpr int Total = 5;
constexpr int Marca = 6;         // "LB": the price was lowered through the quantity-and-price dialog
constexpr int PrecoOriginal = 8; // the unit price as written when the line was made
constexpr int Count = 9;
} // namespace pdv

// The fields of the "Caixa" tab the entry reads and writes.
struct CamposCaixa {
    QString EDCodBarra;
    QString EDQtde;
    QString EDVrUnit;
    QString EDVrTotal;
    QString Panel8;     // description of the last product found
    QString LabelItens; // lines written
};

// The quantity-and-price dialog as the checkout asks it.
struct PedidoQuantidadePreco {
    QString codigo;
    double quantidade = 0;
    text::Money valor; // the price rule's price: the reference
};
struct RespostaQuantidadePreco {
    bool ok = false;
    double quantidade = 0;
    text::Money valor;
    bool liberado = false; // a price below the reference was accepted (discount limit or supervisor)
};

struct TotaisCaixa {
    QString totalGeral; // LabelTotalGeral, LabelGeralVlrTotal: "####0.00"
    QString totalVista; // LabelTotalVista
    QString itens;      // LabelItens
};

enum class FocoCaixa { CodBarra, Grade, Recusa };

// What the rules ask of the window. Empty functions do nothing (and give empty answers).
struct CheckoutView {
    std::function<bool()> caixaFechado; // VerificarFechado (it shows its own box)
    std::function<void()> fecharJanela;
    std::function<void(const PainelRecusa &)> recusar; // PUnidadeFranciona shown
    std::function<void(const QString &)> buscar;       // the checkout search tab with the text
    std::function<RespostaQuantidadePreco(const PedidoQuantidadePreco &)> quantidadePreco;
    // The weighing dialog, with its weight box preset when `preset` > 0: the weight text (vPesoLido),
    // empty when nothing was weighed. `comProduto`: the reference-product panel with that code.
    std::function<QString(double preset)> pesar;
    std::function<void(bool)> conexao; // ImgConexao shown while a failure is handled
    std::function<void(const QString &)> status;
    std::function<void(const TotaisCaixa &)> totais;
    std::function<void()> linhas;     // the session's lines changed: SG_PDV drawn again
    std::function<void()> fechamento; // hand-over: the closing tab shown
    std::function<void(FocoCaixa)> focar;
};

// What one entry did (for the window's focus and for tests).
enum class EntradaCaixa {
    Nada,         // nothing to do; the fields as they were
    Quantidade,   // a quantity prefix alone went to the quantity field
    Linha,        // a line was written
    Busca,        // the text went to the search tab
    Recusada,     // refusal panel or message; nothing written
    SemPeso,      // the weighing gave no weight; the code stays for another try
    Erro,         // a conversion or database error (central handler); the current row clean
    CaixaFechado, // the till is closed for today
};

class Checkout
{
public:
    Checkout(std::function<db::Database &()> banco, SaleSession &sessao, CheckoutView view = {});
    Checkout(db::Database &db, SaleSession &sessao, CheckoutView view = {});
    ~Checkout();

    CamposCaixa campos;
    CheckoutView &view() { return view_; }
    SaleSettings &settings() { return settings_; }
    // Switches and company columns as of this sale (read from the database once per sale), with the
    // terminal's sale type, model and label layout of the moment; the day promotions are judged by stays.
    void carregarConfiguracao();

    // One checkout entry (Enter in the barcode, quantity or unit price field).
    EntradaCaixa DadosSG_PDV();
    // Alt+B in this model: weigh, then enter the code in the barcode field with that weight.
    EntradaCaixa Buscar_Peso();
    // "0" or the closing key: the sale goes to the closing tab; an empty sale is refused (false).
    bool entregarFechamento();

    // Lines of the sale: those whose description is neither empty nor "0".
    int itens() const;
    text::Money total() const;
    // Item numbers 1..n by line, totals and lines to the view.
    void RecalculaValores();
    // Removes line `row` (0-based; the deletion key); the entry row after the last line is never removed.
    void DeletaLinhaPDV(int row);

    PriceRule &rule();
    ProductResolver &resolver();

private:
    EntradaCaixa escreverLinha(const ResolveResult &r, const LeituraCaixa &l);
    void limparLinha();
    EntradaCaixa falhaConexao(const std::exception &e);
    void focar(FocoCaixa f);

    struct Regras;
    Regras &ligar();

    std::function<db::Database &()> banco_;
    std::unique_ptr<Regras> regras_;
    SaleSession &sessao_;
    CheckoutView view_;
    SaleSettings settings_;
    SaleSettingsCache configuracao_;
};

// The lines drawn in a checkout grid: one row per line (item, code, description, quantity "####0.000",
// unit price and total "####0.00", the mark, the price the line was made with), then the empty entry row,
// which becomes the current row. With `desenhadas` (the lines this grid showed after the last call), rows
// whose line did not change are left as they are; it is updated.
void mostrarLinhasCaixa(const SaleLines &linhas, ItemGridCells &grid, std::vector<SaleLine> *desenhadas = nullptr);

// A weight text as the weighing dialog hands it back: the weight, or nothing when the text is empty, not
// a number, or not above zero ("0,0", "00,000", "-1").
std::optional<text::Money> pesoLido(const QString &texto);

} // namespace sale
