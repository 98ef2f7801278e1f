#pragma once
// Stores a web order as an open ZUK document: one MOV row ("ROMANEIO", "ABERTO") with its MOVPROD rows,
// all in one transaction, so an order is either wholly stored or not at all.
#include "salesforce/PedidoGrade.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace salesforce {

class TDM;

// An order or item value that cannot be stored (a code that is not a whole number, an amount that is not
// a number); the text says which.
class PedidoInvalido : public std::runtime_error
{
public:
    explicit PedidoInvalido(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Column widths of the texts the import writes.
inline constexpr int kLarguraNomeMov = 45;
inline constexpr int kLarguraNomeMovprod = 40;
inline constexpr int kLarguraDescricao = 60;
inline constexpr int kLarguraObs = 80;

// The text as it can be stored: characters the database's code page lacks become "?", then cut to
// `largura` characters.
QString textoColuna(const QString &texto, int largura);

class GravaPedido
{
public:
    explicit GravaPedido(TDM &dm) : dm_(dm) {}

    // True when MOV already holds a document of this web order (NZUK_FVENDA). An id that is not a whole
    // number is in no row.
    bool pedidoNoMov(const QString &id);
    // The next document number: NUM_ZUK drawn, and when it is not above the highest MOV.NUMERO the highest
    // + 1, which NUM_ZUK is raised to.
    int numeroDocumento();

    // Checks the order and its items, draws the numbers and writes MOV and MOVPROD in one transaction.
    // `aoGravar` hears the document number before the MOV row and each product code before its line.
    // Returns the document number. Throws PedidoInvalido, db::Error or std::runtime_error; nothing is
    // stored then (numbers drawn stay drawn: counters never move back).
    int gravar(const PedidoLinha &pedido, const std::vector<ItemLinha> &itens, const QDateTime &agora,
               const std::function<void(int numero, const QString *codigo)> &aoGravar = {});

private:
    int codigoMovprod(int maiorCodlanc);
    TDM &dm_;
};

} // namespace salesforce
