#pragma once
// Stores a web order as an open ZUK document: one MOV row ("ROMANEIO", "ABERTO") with its MOVPROD rows,
// all in one transaction, so an order is either wholly stored or not at all.
#include "salesforce/PedidoGrade.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace salesforce
{

class TDM;

// An order or item value that cannot be stored (a code that is not a whole number, an amount that is not
// a number); the text says which.
class PedidoInvalido : public std::runtime_error
{
public:
    explicit PedidoInvalido(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// An order the shop's data cannot take as it is (a customer or product code that names nothing): it is
// refused with the reason, every cycle, until the service or the register changes.
class PedidoRecusado : public PedidoInvalido
{
public:
    explicit PedidoRecusado(const QString &texto) : PedidoInvalido(texto) {}
};

// Column widths of the texts the import writes.
inline constexpr int kLarguraNomeMov = 45;
inline constexpr int kLarguraNomeMovprod = 40;
inline constexpr int kLarguraDescricao = 60;
inline constexpr int kLarguraObs = 80;

// The text as it can be stored: characters the database's code page lacks become "?", then cut to
// `largura` characters.
QString textoColuna(const QString &texto, int largura);
// Why `texto` cannot be stored as sent in a column of `largura` characters (0: any length), as a clause of
// a log line ("tem um caractere que o banco de dados não aceita ("…")", "tem 86 caracteres e o banco de
// dados aceita até 80"); empty when it can.
QString motivoTextoColuna(const QString &texto, int largura);

class GravaPedido
{
public:
    explicit GravaPedido(TDM &dm) : dm_(dm) {}

    // True when MOV already holds a document of this web order (NZUK_FVENDA). An id that is not a whole
    // number is in no row.
    bool pedidoNoMov(const QString &id);
    // The TAB_AUXILIAR title whose row every import locks for its transaction, so that two Tramelo
    // processes never store the same order twice.
    static const QString &tituloTrava();
    // Checks the order and its items, draws the numbers and writes MOV, MOVPROD and the check counter
    // (NUM_VERIF) in one transaction. That transaction first locks the import row, then looks for the
    // order in MOV: an order another instance stored meanwhile is not written again and 0 is returned.
    // The document number and the item keys are drawn together in one short transaction of their own. `aoGravar` hears
    // the document number before the MOV row and each product code before its line. Returns the document number (0:
    // already in MOV). Throws PedidoRecusado (unknown customer or product), PedidoInvalido, db::Error or
    // common::SequenceError; nothing is stored then (numbers drawn stay drawn: counters never move back).
    int gravar(const PedidoLinha &pedido, const std::vector<ItemLinha> &itens, const QDateTime &agora,
               const std::function<void(int numero, const QString *codigo)> &aoGravar = {});

private:
    TDM &dm_;
};

} // namespace salesforce
