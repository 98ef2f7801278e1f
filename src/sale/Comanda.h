#pragma once
// Order tickets: the order pad of an ice-cream counter (choices become product codes, codes become item
// lines) and the import of an open ticket written into COMANDA by an outside ordering system.
// No widget here: the pad and the tab copy their controls into these values.
#include "platform/text/Money.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace db
{
class Database;
}

namespace sale
{

class ItemGridCells;
struct SaleSession;

// The order pad's choices, in the order of its panels.
struct EscolhasComanda {
    int tamanho = 0;                     // code of the cup size (11 "200ML" ... 18 "AÇAI FITNES"); 0 none
    std::array<bool, 10> complementos{}; // COMPLE1..COMPLE10: codes 21..29, 210
    std::array<bool, 12> adicionais{};   // CBADICIONA1..12: codes 31..39, 310..312
    std::array<bool, 6> tacas{};         // CBTacas1..6: codes 41..46
    int tamanhoTaca = 0;                 // 300 or 500 ("Taca300", "Taca500"); 0 neither
    std::array<bool, 4> milk{};          // CBMILK1..4: codes 51..54
    std::array<QString, 4> sabores;      // CBSabores1..4
    std::array<bool, 5> coberturas{};    // CBCOBERTURA1..5: codes 71..75
};

// Size codes of the "AÇAI" radio buttons, in their order.
inline constexpr std::array<int, 8> kCodigosTamanho{11, 12, 13, 14, 15, 16, 17, 18};

// One row of the working grid: a code (empty for none) and, for a milk shake, its flavour.
struct LinhaCodigo {
    QString codigo;
    QString sabor;
    bool operator==(const LinhaCodigo &) const = default;
};

// Row 0 the size (empty when none), then one row per ticked option, then one empty row.
std::vector<LinhaCodigo> MONTARCODIGOS(const EscolhasComanda &e);

// The description of an order pad line: a milk shake with its flavour, a special cup with its size (the
// plain description when no size is chosen), any other code as the product describes it.
QString descricaoComanda(int codigo, const QString &descricaoProduto, const EscolhasComanda &e);

// The item grid emptied and filled with one line per code, priced from PRODUTO (a code without a
// product gives an empty description and 0,00). Returns the codes that have no product.
QStringList AlimentarItens_Venda(db::Database &db, const std::vector<LinhaCodigo> &codigos, const EscolhasComanda &e,
                                 ItemGridCells &grid);

// The pad's header handed to the sale.
struct CabecalhoComanda {
    QString nome, mesaEndereco, telefone, obs;
    bool entregar = false; // "ENTREGAR" chosen ("AQUI" otherwise)
};
// Sets vComandaNome and its companions; returns the closing tab's remarks (EditObs1, EditObs2).
std::pair<QString, QString> entregarCabecalho(SaleSession &s, const CabecalhoComanda &c);

// A header field whose text the sale could not store: its control and the reason.
struct CampoRecusado {
    QString controle;
    QString mensagem;
};
// The name, the phone and the remark become the customer name and the two remark lines of the sale: each
// is checked against the columns it reaches before the pad hands them over. nullopt when all fit.
std::optional<CampoRecusado> cabecalhoRecusado(const CabecalhoComanda &c);

// Tickets written by the ordering system.
struct TicketAberto {
    int comanda = 0;
    QString nomeCliente;
    QString endereco;
    text::Money valorTotal;
};
std::vector<TicketAberto> ticketsAbertos(db::Database &db);

struct LinhaTicket {
    QString codprod;
    QString descricao;
    QString obsOpcional;
    double qtde = 0;
    double valor = 0; // as ordered (shown only)
    double total = 0;
    text::Money pvenda; // the product's current price: what the sale charges
    bool produtoExiste = false;
    QString nomeCliente; // as the ordering system wrote it on the line
};
std::vector<LinhaTicket> itensTicket(db::Database &db, int comanda);

struct ImportacaoComanda {
    int importadas = 0;
    QStringList ignoradas; // "code - description: reason", for the operator
    QString nomeCliente;   // of the last line read (the checkout's customer)
    bool semItens() const { return importadas == 0; }
};

// The import of ticket `comanda` into the sale on screen: into `gradePedido`, the item grid of the
// "PEDIDO" model, or, when that is nullptr, into the session's lines (the "PDV" checkout). Only lines with a
// product and a description are imported, priced at the product's PVENDA. With nothing to import the lines
// and the session stay as they were. Otherwise the lines are replaced, the ticket becomes vComandaAtual and
// a reopened document on screen stops being one (its lines are gone).
ImportacaoComanda importarComanda(db::Database &db, int comanda, ItemGridCells *gradePedido, SaleSession &s);

} // namespace sale
