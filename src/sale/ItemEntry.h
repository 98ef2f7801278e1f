#pragma once
// Item entry of the PEDIDO model: the item grid's entry routine (DadosSG) with its column steps, the line
// total, the running totals, line removal, the review before closing and the hand-over to the closing tab.
// No widgets: the grid comes as ItemGridCells, everything else the window does goes through ItemEntryView.
// Nothing here writes to the database; the sale lives in the grid until the closing records it.
#include "sale/ItemGridCells.h"
#include "sale/ItemTotals.h"
#include "sale/PriceRelease.h"
#include "sale/PriceRule.h"
#include "sale/ProductResolver.h"
#include "sale/SaleSettings.h"
#include <QHash>
#include <functional>
#include <memory>

namespace db
{
class Database;
}

namespace sale
{

// Where the window puts the focus after a step.
enum class Foco { Nenhum, Grade, EdDesc, EDQuant, EDUnit, EDDesconto, BTAdicionar, EDCLIENTE };

// What the rules ask of the window. Empty functions do nothing (and give empty answers).
struct ItemEntryView {
    std::function<void(const ItemTotalsText &)> totais;
    std::function<void()> abrirLiberacao;  // grid (and item panel) disabled, release panel shown and focused
    std::function<void()> fecharLiberacao; // release panel hidden, grid and item panel enabled
    std::function<void()> fechamento;      // hand-over: the closing tab shown, seller, focus
    std::function<void(const QString &)> status;
    std::function<bool()> caixaFechado; // VerificarFechado (it shows its own box)
    std::function<void()> fecharJanela;
    // Serial-number pick for the product: the chosen number, empty when none was picked.
    std::function<QString(qint64 codigo, const QString &descricao)> escolherSerie;
    std::function<QString()> pesar; // the weight read (vPesoLido), empty when nothing was weighed
    std::function<void(const std::vector<ProductRow> &)> abrirLista; // product list popup
    // Mostrar_PAvista for the product just taken (prices, similar products unless `scan`); answers the
    // customer group's discount ("####0", empty: none) for the discount of the line being filled.
    std::function<QString(const ProductRow &, bool scan)> mostrarProduto;
    std::function<QString()> qtdePgto;   // EDQtdePgto of the closing tab
    std::function<QString()> codCliente; // EDCodcli of the header
    std::function<void(Foco)> focar;
};

class ItemEntry
{
public:
    // `banco` gives the data module's attachment, which is opened again after every sale: the rules are
    // bound to the attachment of the moment.
    ItemEntry(std::function<db::Database &()> banco, ItemGridCells &grid, ItemEntryView view = {});
    ItemEntry(db::Database &db, ItemGridCells &grid, ItemEntryView view = {});

    ItemGridCells &grid() { return grid_; }
    ItemEntryView &view() { return view_; }
    PriceRule &rule() { return ligar().rule; }
    ProductResolver &resolver() { return ligar().resolver; }
    LiberacaoPreco &liberacao() { return ligar().liberacao; }
    const SaleSettings &settings() const { return settings_; }
    // Switches and company columns as of this sale (read from the database once per sale), with the
    // terminal's sale type, model and label layout of the moment.
    void carregarConfiguracao();

    // "SIM" once the items tab has been shown: the discount column counts only then.
    QString COLUNA_DESCONTO;
    int vColuna = 0;

    // The entry routine: `tecla` the typed character ('\r' for Enter, null for none), `seta` 38 (Up),
    // 40 (Down) or 0. True when the cursor must stay where it is (an arrow is swallowed).
    bool DadosSG(QChar tecla, int seta);

    // The row's total from its quantity, price and discount, under the discount limits; written to column 5.
    void Recalcular(int row);
    void RecalculaValores();
    text::Money Soma_CodigoRepetido(const QString &codigo) const;
    // The review of every line before closing; `descontosInvalidos` gets the codes whose group discount failed.
    bool Revisar_Valores(QStringList *descontosInvalidos = nullptr);
    // Del in the grid: confirmation, then the current row removed.
    void DeletaLinha();
    // When the last row holds a line, a new entry row; the cursor to column 1 of the last row.
    void IrParaUltimaLinha_StringGridItem();
    // Closing the item entry ("0" and Enter in the code column).
    void fecharItens();
    // The hand-over to the closing tab (totals and the view's steps), once the checks passed.
    void entregarFechamento();

    // Enter in the release panel's password field.
    void senhaInformada(const QString &senha);

    // The permitted discount of a code, remembered for the sale (the customer is part of the key).
    text::Money descPermitido(const QString &codigo);
    // The price rule for a code and quantity, leaving its sale-state variables behind.
    PriceResult precoRegra(const QString &codigo, const QString &qtde);
    // The total of a line: the discount counts when it is within the permitted one or the line is released.
    QString totalComLimite(const QString &codigo, const QString &qtde, const QString &preco, const QString &desconto,
                           bool liberada, double *total = nullptr);
    // Runs the stock rules of the quantity step; shows their messages. True when the line may go on.
    bool estoqueQuantidade(const QString &codigo, double qtde, bool *bloqueioChave = nullptr);
    bool tipoSemEstoque() const; // "Devolução" or "Orçamento": stock rules do not apply
    // A line that an error left half-written is completed when it can be, else removed.
    void arrumarLinha(int row);
    // The panel's line (set by the item panel) for the release panel in the "CAB" layout.
    std::function<LinhaPreco()> linhaPainel;
    std::function<void(const ResultadoLiberacao &)> aplicarLiberacaoPainel;
    void show(const std::vector<SaleMessage> &mensagens);
    void focar(Foco f);
    void status(const QString &t);
    // Opens the release panel for `row`, remembering the line as it was before the typed change.
    void abrirLiberacao(int row, const LinhaPreco &antes);
    // The supervisor release of the discount a grid row carries.
    void liberarDescontoDaLinha(int row);
    bool liberacaoAberta() const { return liberacaoAberta_; }

private:
    void enterCodigo(int row);
    void preencher(int row, const ResolveResult &r);
    bool passoQtde(int row, bool enter);
    bool passoPreco(int row, bool enter);
    bool passoDesconto(int row, bool enter);
    void removerLinha(int row);
    LinhaPreco linha(int row) const;

    struct Regras {
        explicit Regras(db::Database &db) : db(db), rule(db), resolver(db, rule), liberacao(db, rule) {}
        db::Database &db;
        PriceRule rule;
        ProductResolver resolver;
        LiberacaoPreco liberacao;
    };
    Regras &ligar();

    std::function<db::Database &()> banco_;
    std::unique_ptr<Regras> regras_;
    ItemGridCells &grid_;
    ItemEntryView view_;
    SaleSettings settings_;
    SaleSettingsCache configuracao_;
    QHash<QString, text::Money> descPermitidos_;
    LeituraTotais leituraTotais_; // the grid's cells as the last totals read them
    bool liberacaoAberta_ = false;
};

// The promotion dates, weighing and promotion marks the price rule found, kept for the line being entered.
void guardarVariaveisPreco(const PriceResult &preco);

// Texts of the messages of item entry.
namespace msg
{
extern const QString NaoExisteItens;
}

} // namespace sale
