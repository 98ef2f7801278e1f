#pragma once
// TAB_AUXILIAR counters and database generators, as both programs draw and re-align them.
// Every ZUK station and Tramelo draw the same counters (NUM_ZUK, NUM_MOVPROD, ...): a value is handed out
// once, whoever draws it and whenever.
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace db
{
class Database;
}

namespace common
{

// A counter could not be drawn; the text says which counter and why.
class SequenceError : public std::runtime_error
{
public:
    explicit SequenceError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Next value of a TAB_AUXILIAR counter: one UPDATE ... RETURNING in its own short transaction, drawn
// again when another station holds or creates the row at the same moment. A title never drawn before
// is created at 1 (and NUM_CONTREC is re-aligned with the receivables, as every new counter does).
// Raises SequenceError.
int drawCounter(db::Database &db, const QString &titulo);

// `count` consecutive values of a counter in one short transaction; returns the first of them (the
// values are first .. first + count - 1). A new title is created with the block starting at 1.
// Raises SequenceError (also for a count below 1).
int drawCounterBlock(db::Database &db, const QString &titulo, int count);

// Moves SEQUENCIA (and VAL_RETORNO) of an existing title up to `value`; never down, never creates the
// title. Returns true when the counter moved. Database errors reach the caller.
bool raiseCounter(db::Database &db, const QString &titulo, int value);

// The tables whose generator either program may re-align, with their key column and generator.
struct GeneratorKey {
    const char *tabela;
    const char *coluna;
    const char *generator;
};
// The entry for a table (any case, blanks ignored), or nullptr when it is not in the fixed list
// (MOV, MOVPROD, ES, AUDITO, PARCELAS, FORPGTO, CONTREC).
const GeneratorKey *findGenerator(const QString &tabela);

// Highest key stored in a table of the list (0 when empty), read in its own short read-only transaction.
// A table outside the list throws UnknownNameError (common/Keys.h); database errors reach the caller.
int highestKey(db::Database &db, const QString &tabela);

// `count` keys of a table of the list fed by the counter `titulo`, all above the keys already stored: when
// the counter lags behind them (rows the ERP wrote), it is moved past them and drawn again. Returns the
// first key. Raises SequenceError.
int drawKeyBlock(db::Database &db, const QString &titulo, const QString &tabela, int count);

// The number of a new document: NUM_ZUK drawn; when it is not above the highest MOV.NUMERO, the highest + 1,
// which NUM_ZUK is raised to. Raises SequenceError.
int drawDocumentNumber(db::Database &db);

// The counter values one sale document needs, drawn together in one short transaction: the document
// number (only for a new document), `linhas` MOVPROD keys and `pagamentos` FORPGTO keys. Each follows the
// rules above: the number is above the highest MOV.NUMERO and the keys above those stored, the counters
// raised past them when they lag. A counter title missing yet is created through drawCounterBlock.
// Raises SequenceError.
struct SaleKeys {
    int numero = 0;  // 0 for a reopened document
    int codlanc = 0; // first MOVPROD key (0 with no lines)
    int nreg = 0;    // first FORPGTO key (0 with no payment lines)
};
SaleKeys drawSaleKeys(db::Database &db, bool novoDocumento, int linhas, int pagamentos);

// Highest stored key of the table (0 when empty), plus one with `plusOne`; the generator is raised to
// that value when it is below it and never lowered. Returns the value. A table outside the list throws
// UnknownNameError (common/Keys.h); database errors reach the caller.
int64_t realignGenerator(db::Database &db, const QString &tabela, bool plusOne);

} // namespace common
