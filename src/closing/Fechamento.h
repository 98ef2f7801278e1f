#pragma once
// The sale recording: one sale document becomes its document number, header, payment rows, cashier
// entries, item rows, sales history, stock postings and the completion's database writes, all in one
// transaction. Counters are drawn before it, each in its own short transaction; error rows and log lines
// are written outside it. A failed recording stores nothing and says why; recording the same document
// again stores it once.
#include "sale/SaleDocument.h"
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace db
{
class Database;
class Transaction;
} // namespace db

namespace closing
{

// A recording that stored nothing. The text tells the operator what went wrong and what to do.
class RecordingError : public std::runtime_error
{
public:
    enum Kind {
        Invalid,     // the document cannot be recorded as it is (bad code, missing product, ...)
        TakenAway,   // the reopened document was recorded or removed by another station meanwhile
        CouponSpent, // the discount coupon is no longer available
        Unsupported, // instalments or cheques while their postings are not available
        TillClosed,  // the operator's till is closed for today
        Database,    // the database refused (the sale can be recorded again)
    };
    RecordingError(Kind kind, const QString &message, QString detail = {})
        : std::runtime_error(message.toStdString()), kind_(kind), detail_(std::move(detail))
    {
    }
    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }
    // The underlying reason, for the log.
    const QString &detail() const { return detail_; }

private:
    Kind kind_;
    QString detail_;
};

// What a recording stored.
struct RecordedDocument {
    int numero = 0;
    QString status; // "FECHADO" or "ABERTO"
    bool reaberto = false;
    int linhas = 0; // MOVPROD rows written
    bool postouEstoque = false;
};

// Named points of a recording, in order. Tests stop or fail a recording at each of them.
namespace step
{
inline constexpr const char *Numero = "numero";         // numbers drawn, before the transaction
inline constexpr const char *Reaberto = "reaberto";     // reopened document claimed and its rows removed
inline constexpr const char *Mov = "mov";               // header written
inline constexpr const char *Pagamentos = "pagamentos"; // FORPGTO and LANCFUNC written
inline constexpr const char *Itens = "itens";           // first item row with history and stock written
inline constexpr const char *Conclusao = "conclusao";   // coupon, receivables, release, ticket, purchase date
inline constexpr const char *Commit = "commit";         // just before the commit
inline constexpr const char *Gravado = "gravado";       // committed, before the counters' bookkeeping
inline constexpr const char *All[] = {Numero, Reaberto, Mov, Pagamentos, Itens, Conclusao, Commit};
} // namespace step

// Postings of the instalment and cheque parts, run inside the recording's transaction.
using PostingFn = std::function<void(db::Transaction &, const sale::SaleDocument &, const RecordedDocument &)>;

struct RecordingOptions {
    std::function<QDateTime()> now;                   // the clock; empty: the workstation's
    std::function<bool()> caixaFechado;               // the operator's till is closed today; empty: open
    std::function<void(const QString &)> status;      // progress text ("Aguarde, ..."); empty: none
    std::function<void(const char *step)> checkpoint; // test point; it may throw to fail the recording
    // Receivables (PARCELAS, CONTREC) and cheques (CHEQUE_PRE, PARCELAS_CHEQUE) of the document. While
    // they are empty, a document with instalments or cheques is refused, never recorded half.
    PostingFn enviaContasReceber;
    PostingFn enviaControleCheque;
    bool habilComanda = false; // order tickets are enabled (the ticket of the sale is closed with it)
    // Written outside the transaction when a recording fails (the error row survives its rollback).
    std::function<void(const QString &posicao, const QString &message)> logError;
};

class Fechamento
{
public:
    explicit Fechamento(db::Database &db, RecordingOptions options = {});

    // Records the document. Throws RecordingError; nothing is stored then (counters drawn stay drawn).
    RecordedDocument gravar(const sale::SaleDocument &doc);

    // The document number of a new document: NUM_ZUK drawn, and when it is not above the highest
    // MOV.NUMERO the highest + 1, which NUM_ZUK is raised to.
    static int numeroDocumento(db::Database &db);

private:
    QDateTime now() const;
    void status(const QString &text) const;
    void checkpoint(const char *name) const;

    db::Database &db_;
    RecordingOptions options_;
};

// The status of the document (FECHADO / ABERTO) as the closing rules decide it.
QString statusDocumento(const sale::SaleHeader &h);

// A typed text of the document that its column cannot hold: the closing tab's control it came from (empty
// for an item line) and the message naming the field.
struct TextoRecusado {
    QString controle;
    QString mensagem;
};
// The first such text, checked before any statement; nullopt when every text can be stored.
std::optional<TextoRecusado> textoRecusado(const sale::SaleDocument &doc);

} // namespace closing
