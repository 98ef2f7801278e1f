#pragma once
// The state every printout of a document shares while the print dialog runs, and how the printouts read
// the kind of the document's discount line.
#include "platform/text/Money.h"
#include <QString>

namespace printing
{

// Kind of the document's discount line, as the rule reads MOV.AcrecDescont.
enum class TipoAcrescimo { Nenhum, Acrescimo, Desconto };

// "A" surcharge, "D" discount; empty, blanks and any other kind read as none (an unknown kind is never
// left to a previous printout's state).
TipoAcrescimo tipoAcrescimo(const QString &K);
// Label of the discount line: "DESCONTO...:" for a discount, "ACRESCIMO..:" otherwise.
QString rotuloDesconto(const QString &K);

// The quantities of the document the full page prints (the receipts compute theirs with calcularTotais).
struct Totais {
    text::Money S; // sum of MOVPROD.ValorTotal, every item row
    text::Money E; // MOV.DeupoConta
    text::Money D; // MOV.Desconto
    QString K;     // MOV.AcrecDescont as stored
    text::Money L; // sum of the amounts printed on the item lines (set by the printout that prints them)
    text::Money T; // amount due
    QString rotulo = rotuloDesconto(QString());
};

// State of the print unit for the whole run of the program.
struct PrintUnit {
    int vLinha = 0;          // next line the current printout writes
    int vItensImpressos = 0; // items counted by the printout being built; the reprint refuses while above 0
    QString vComandaAtiva;   // "SIM" once the dialog was shown with the order ticket switched on
    Totais totais;           // S, E, D, K, L, T and the label of the last printout

    // End of a dispatch, and what a printout that stopped on an error must leave: no item counted, S back
    // to 0 (the label follows the next document's K).
    void fimDespacho();
    // Everything back to the start of the run (tests, end of the program).
    void reset() { *this = PrintUnit(); }
};

PrintUnit &unidade();

} // namespace printing
