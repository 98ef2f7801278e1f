#pragma once
// The dispatcher of the print dialog: one printout chosen from the company's receipt type and the
// document's payment condition, and the authenticator branch that picks the text mode.
#include "printing/Printouts.h"
#include <QStringList>

namespace printing
{

// What the dispatcher decides on (the company row, the document, the workstation's receipt printer).
struct EntradaDespacho {
    QString TipoCupom;             // EMPRESA.TipoCupom, compared exactly
    QString ImprimirCupomParcelas; // EMPRESA
    QString condPgtp;              // MOV.CondPgtp
    int qtdePgto = 0;              // MOV.QtdePgto
    // Text mode of the authenticator branch.
    QString IMP_CONFIG; // "EMPRESA": the company row's setting, else the workstation's
    QString IMP_MEMO;   // "True": text receipts
    QString iniImpMemo; // CONF.INI [PosPrinter] ImpMemo
};

// Reads it for document `numero` (company row opened when not open, MOV by parameter, CONF.INI).
EntradaDespacho lerEntradaDespacho(int numero);

struct ResultadoDespacho {
    QStringList chamados;       // the printouts run, in order
    bool impresso = false;      // the last printout run printed
    bool fecharDialogo = false; // the dialog closes (not after the half-page or quote receipt)
};

// The receipt types the dispatcher knows, as stored.
namespace tipocupom
{
inline const QString ZUK = QStringLiteral("9 - ZUK");
inline const QString Autenticadora = QStringLiteral("8 - Autenticadora");
inline const QString Simplificado10 = QStringLiteral("7 - Dos 10 cm Simplificado");
inline const QString Simplificado76 = QStringLiteral("6 - Dos 7,6 cm Simplificado");
inline const QString NBR = QStringLiteral("5- NBR");
inline const QString Estreito10 = QStringLiteral("4- Dos Estreito Larg.  10 cm");
inline const QString Estreito75 = QStringLiteral("3- Dos Estreito Larg. 7,5 cm");
inline const QString MeiaFolha = QStringLiteral("2- Dos Meia Folha");
} // namespace tipocupom

// Conditions that the receipt types other than the full page print besides "A VISTA".
bool condicaoSegundoGrupo(const QString &condPgtp);

// `Imprimir`. Errors of a printout are thrown on; the caller resets the print unit. At the end of every
// path but the authenticator branch the unit's count, S and J go back to 0.
ResultadoDespacho Imprimir(Printouts &impressoes, const DocumentoImpressao &doc, const EntradaDespacho &e);

} // namespace printing
