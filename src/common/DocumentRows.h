#pragma once
// The one writer of document rows: a document header (MOV) and its item rows (MOVPROD), as ZUK's sale
// recording and Tramelo's order import store them. Every column is a typed field; the callers decide the
// values, the writer binds them (never into the statement text) inside the caller's transaction and cuts
// texts to their column widths.
#include "platform/text/Money.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace db
{
class Transaction;
}

namespace common
{

// One MOV row. Optional fields are stored as NULL when empty.
struct MovRow {
    int numero = 0;
    int nzukFvenda = 0;          // web order of the document (0: none)
    std::optional<int> fvPedido; // web order id, Tramelo's import only
    int codCaixa = 0;            // cashier who closed the document (0: none)
    int codEmpresa = 0;
    int codc = 0;    // customer
    int codfunc = 0; // seller
    text::Money comissao;
    QString condpgtp; // operation label ("VENDA", "ROMANEIO", ...)
    int contabanc = 0;
    QDate datacond, datamov, datavenc;
    std::optional<QDate> datafechamento; // only for documents that post stock
    QTime hora;
    text::Money desconto; // footer adjustment value
    text::Money deupoconta;
    int dias = 0;
    QString entregar;
    QString formapgto;
    QString lote = QStringLiteral("0");
    QString nomecli;
    QString obs, obs1;
    text::Money percComissao;
    text::Money peso;
    int qtdepgto = 0;
    QString status; // "FECHADO" or "ABERTO"
    text::Money valorvenda;
    QString acrecdescont; // "D", "A" or ""
    text::Money porcDesc;
    text::Money vrtotaldescmax;
    QString envContrec;
    QString versaoZuk;
    text::Money vrPago, vrTroco, vrZukLiq;
    QString ipMaquina, nomeMaquina;
    QString codusuLibe = QStringLiteral("0");
    QString nomeousuLibe = QStringLiteral("0");
    std::optional<QString> cupomdesconto;
    std::optional<int> codEntregador;
};

// One MOVPROD row.
struct MovprodRow {
    int codlanc = 0;
    int numero = 0;
    std::optional<QString> confirma; // NULL after the insert; the stock posting marks it
    int cfopproduto = 5102;
    int codcli = 0, codfunc = 0;
    int codlocal = 0, codsetor = 0;
    int codp = 0;
    text::Money comissao, valComissao;
    QString condpgto;
    QString confcaixa;
    QDate datamov;
    text::Money descmax;
    QString descricao;
    QString nomecli, nomefunc;
    text::Money qtdemov; // stored with three decimals
    text::Money somadesconto, somatotal, perDesc;
    text::Money valorunit, valortotal, valDesc;
    QString prodLb;
    QString nserieProd;
    text::Money pcusto, pcustoContab;
    QString ipMaquina, nomeMaquina;
};

// Inserts the row within `tx`. Database errors reach the caller as db::Error.
void insertMov(db::Transaction &tx, const MovRow &row);
void insertMovprod(db::Transaction &tx, const MovprodRow &row);

} // namespace common
