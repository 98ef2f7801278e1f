#pragma once
// The state every printout of a document shares while the print dialog runs, and the one totals rule the
// printouts derive their amounts from (subtotal S, down payment E, discount or surcharge D of kind K, index
// surcharge J, printed item lines L, amount due T).
#include "platform/text/Money.h"
#include <QString>
#include <optional>

namespace db
{
class Database;
}

namespace printing
{

// Kind of the document's discount line, as the rule reads MOV.AcrecDescont.
enum class TipoAcrescimo { Nenhum, Acrescimo, Desconto };

// "A" surcharge, "D" discount; empty, blanks and any other kind read as none (an unknown kind is never
// left to a previous printout's state).
TipoAcrescimo tipoAcrescimo(const QString &K);
// Label of the discount line: "DESCONTO...:" for a discount, "ACRESCIMO..:" otherwise.
QString rotuloDesconto(const QString &K);

// The amount-due variants of the printouts.
enum class RegraTotal {
    Entrada,     // down-payment rule (CupomIMP, Cupom_Autenticado):  S - E +/- D
    Indice,      // index rule (RelCupom):                               S - E + D + J, or S - E - D
    PrecoAVista, // cash-price rule (CUPOM_Simplificado):                N +/- D
    Linha,       // line rule (Cupom_autentic, Cupom_autentic_MEMO):     L +/- D
};

// The quantities of one document.
struct Totais {
    text::Money S; // sum of MOVPROD.ValorTotal, every item row
    text::Money E; // MOV.DeupoConta
    text::Money D; // MOV.Desconto
    QString K;     // MOV.AcrecDescont as stored
    text::Money J; // index surcharge (0 unless EMPRESA.UsarIndiceFinanceiro is "SIM" and INDICE has the row)
    text::Money L; // sum of the amounts printed on the item lines (set by the printout that prints them)
    text::Money T; // amount due of the last rule applied
    QString rotulo = rotuloDesconto(QString());
    QString condPgtp;        // MOV.CondPgtp
    bool usarIndice = false; // EMPRESA.UsarIndiceFinanceiro is "SIM"
    int itens = 0;           // item rows counted into S
    int qtdePgto = 0;        // MOV.QtdePgto
};

// J = f x S - S with f = indice / 100 + 1 taken at 15 significant digits, rounded to four decimals (halves
// to even). No INDICE row (nullopt) gives 0.
text::Money juroIndice(text::Money S, std::optional<text::Money> indice);

// N of the cash-price rule: S when the index is in use and the condition is "A VISTA", else S - E.
text::Money valorAVista(const Totais &t);

// T by the rule (label recomputed from K too).
text::Money totalDevido(RegraTotal regra, const Totais &t);

// Reads the quantities of document `numero` (MOV, MOVPROD, EMPRESA, INDICE; all by parameter). L is 0.
// A missing MOV row gives zeros. Errors reach the caller.
Totais lerTotais(db::Database &db, int numero);

// State of the print unit for the whole run of the program.
struct PrintUnit {
    int vLinha = 0;          // next line the current printout writes
    int vItensImpressos = 0; // items counted by the printout being built; the reprint refuses while above 0
    QString vComandaAtiva;   // "SIM" once the dialog was shown with the order ticket switched on
    Totais totais;           // S, E, D, K, J, L, T and the label of the last printout

    // The receipt printer the authenticator branch chose for the text receipts (EMPRESA or CONF.INI).
    bool posEscolhida = false;
    int posModelo = 0;
    QString posPorta;

    // End of a dispatch, and what a printout that stopped on an error must leave: no item counted, S and J
    // back to 0 (the label follows the next document's K).
    void fimDespacho();
    // Everything back to the start of the run (tests, end of the program).
    void reset() { *this = PrintUnit(); }
};

PrintUnit &unidade();

} // namespace printing
