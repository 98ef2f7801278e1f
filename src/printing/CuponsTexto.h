#pragma once
// The text receipts and slips of the ESC/POS receipt printer, as the lines they print (printer tags
// included). Built from the recorded document only; printing them is the caller's.
#include "printing/DocumentoCupom.h"
#include <QDateTime>
#include <QStringList>
#include <optional>

namespace printing
{

// The order ticket a document came from, as the ticket builder left it.
struct DadosComanda {
    QString nome, mesaEndereco, telefone, tipo, obs;
};

// The ticket data of the terminal context when they belong to document `numero`: the print unit is in
// order-ticket mode (`vComandaAtiva` "SIM"), the ticket data are set, and `numero` is the document just
// recorded. Otherwise none, so a reprint of another document never shows a stale ticket.
std::optional<DadosComanda> comandaDoDocumento(int numero, const QString &vComandaAtiva);

// The text receipt. `agora`: the "Data Imp." stamp; `comanda`: order-ticket mode.
QStringList textoCupomAutenticMemo(const DocumentoCupom &doc, const QDateTime &agora,
                                   const std::optional<DadosComanda> &comanda);
// The order-ticket slip.
QStringList textoComandaMemo(const DocumentoCupom &doc);
// One promissory note per instalment; empty without instalments.
QStringList textoPromissoriaMemo(const DocumentoCupom &doc);
// The debt acknowledgement slip, for the customer of the document.
QStringList textoCupomAutenticMemoParcelas(const DocumentoCupom &doc);

} // namespace printing
