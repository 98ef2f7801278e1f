#include "common/Sequences.h"
#include "common/Keys.h"
#include "platform/db/ConflictBackoff.h"
#include "platform/db/Database.h"

namespace common
{

namespace
{

constexpr GeneratorKey kGenerators[] = {
    {"MOV", "NUMERO", "MOV_NUMERO_GEN"},
    {"MOVPROD", "CODLANC", "movprod_codlanc_gen"},
    {"ES", "CONTREG", "es_contreg_gen"},
    {"AUDITO", "NREQ", "AUDITO_NREQ_GEN"},
    {"PARCELAS", "NREG", "parcelas_nreg_gen"},
    {"FORPGTO", "NREG", "forpgto_nreg_gen"},
    {"CONTREC", "CONTLANC", "CONTREC_CONTLANC_gen"},
};

// Adds `count` to the counter and returns the new value; empty when the title does not exist yet.
std::optional<int> step(db::Database &db, const QString &titulo, int count)
{
    return db.unitOfWork([&](db::Transaction &tx) -> std::optional<int> {
        const auto row = tx.queryRow(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = coalesce(SEQUENCIA, 0) + :N "
                                                    "where TITULO = :TITULO returning SEQUENCIA"),
                                     {{"N", count}, {"TITULO", titulo}});
        if (!row || row->isNull(QStringLiteral("SEQUENCIA")))
            return std::nullopt;
        return row->integer(QStringLiteral("SEQUENCIA"));
    });
}

// First use of a title: the row starts with the whole block drawn.
void create(db::Database &db, const QString &titulo, int count)
{
    const int nreg = Verificar_Reg(db, QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"));
    db.execCommitted(
        QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS, SEQUENCIA) "
                       "values (:NREG, :TITULO, :DESCRICAO, :VAL, 'ADICIONAR', :SEQ)"),
        {{"NREG", nreg},
         {"TITULO", titulo},
         {"DESCRICAO", (QStringLiteral("NUMERO DA TAB. ") + titulo).left(60)},
         {"VAL", QString::number(count)},
         {"SEQ", count}});
    // Every new counter re-aligns the receivables key with its counter; a failure there is corrected
    // by the next re-alignment and must not take the drawn value away.
    try {
        const int64_t contrec = realignGenerator(db, QStringLiteral("CONTREC"), false);
        raiseCounter(db, QStringLiteral("NUM_CONTREC"), int(contrec));
    } catch (...) {
    }
}

} // namespace

int drawCounterBlock(db::Database &db, const QString &titulo, int count)
{
    if (count < 1)
        throw SequenceError(
            QStringLiteral("Não foi possível gerar a sequência %1: quantidade %2 inválida").arg(titulo).arg(count));
    QString lastError;
    for (db::ConflictBackoff backoff;;) {
        try {
            if (const std::optional<int> last = step(db, titulo, count))
                return *last - count + 1;
            create(db, titulo, count);
            return 1;
        } catch (const db::Error &e) {
            lastError = e.message();
            // Another station drawing or creating the same title at this moment: draw again.
            if (!(e.isConcurrentChange() || e.isUniqueViolation()) || !backoff.pause())
                break;
        } catch (const std::exception &e) {
            lastError = QString::fromUtf8(e.what());
            break;
        }
    }
    throw SequenceError(QStringLiteral("Não foi possível gerar a sequência %1: %2").arg(titulo, lastError));
}

int drawCounter(db::Database &db, const QString &titulo)
{
    return drawCounterBlock(db, titulo, 1);
}

bool raiseCounter(db::Database &db, const QString &titulo, int value)
{
    return db.execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :SEQ, VAL_RETORNO = :VAL "
                                           "where TITULO = :TITULO and (SEQUENCIA is null or SEQUENCIA < :SEQ_MIN)"),
                            {{"SEQ", value}, {"VAL", QString::number(value)}, {"TITULO", titulo}, {"SEQ_MIN", value}}) >
           0;
}

const GeneratorKey *findGenerator(const QString &tabela)
{
    const QString t = tabela.trimmed();
    for (const GeneratorKey &g : kGenerators)
        if (t.compare(QLatin1String(g.tabela), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

namespace
{

const GeneratorKey &generatorOf(const QString &tabela)
{
    const GeneratorKey *g = findGenerator(tabela);
    if (!g)
        throw UnknownNameError(QStringLiteral("Gerador desconhecido: %1").arg(tabela));
    return *g;
}

int64_t maxKey(db::Database &db, const GeneratorKey &g)
{
    // Built from the list entry only.
    const QString sql =
        QStringLiteral("select max(%1) as VNREG from %2").arg(QLatin1String(g.coluna), QLatin1String(g.tabela));
    const auto row =
        db.unitOfWork([&](db::Transaction &tx) { return tx.queryRow(sql); }, db::TxKind::ReadCommittedReadOnly);
    return row ? row->int64(QStringLiteral("VNREG")) : 0;
}

} // namespace

int highestKey(db::Database &db, const QString &tabela)
{
    return int(maxKey(db, generatorOf(tabela)));
}

int drawKeyBlock(db::Database &db, const QString &titulo, const QString &tabela, int count)
{
    const GeneratorKey &g = generatorOf(tabela);
    int first = drawCounterBlock(db, titulo, count);
    const int maior = int(maxKey(db, g));
    if (first <= maior) {
        raiseCounter(db, titulo, maior);
        first = drawCounterBlock(db, titulo, count);
    }
    return first;
}

int drawDocumentNumber(db::Database &db)
{
    int numero = drawCounter(db, QStringLiteral("NUM_ZUK"));
    const int maior = highestKey(db, QStringLiteral("MOV"));
    if (numero <= maior) {
        // The counter lags behind the stored documents: moved up to them and drawn again, so the
        // highest + 1 is handed out through the counter (never to a second station or to Tramelo).
        raiseCounter(db, QStringLiteral("NUM_ZUK"), maior);
        numero = drawCounter(db, QStringLiteral("NUM_ZUK"));
    }
    return numero;
}

namespace
{

// A title not created yet: the combined draw leaves it to drawCounterBlock.
struct TituloAusente {
};

int64_t maxKeyIn(db::Transaction &tx, const GeneratorKey &g)
{
    const auto row = tx.queryRow(
        QStringLiteral("select max(%1) as VNREG from %2").arg(QLatin1String(g.coluna), QLatin1String(g.tabela)));
    return row ? row->int64(QStringLiteral("VNREG")) : 0;
}

// `count` values of the counter inside `tx`, all above the highest key of `g`; returns the first. The
// counter row stays locked by `tx` until it ends, so the transaction must stay short.
int drawAbove(db::Transaction &tx, const QString &titulo, int count, const GeneratorKey &g, bool documento)
{
    const auto row = tx.queryRow(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = coalesce(SEQUENCIA, 0) + :N "
                                                "where TITULO = :TITULO returning SEQUENCIA"),
                                 {{"N", count}, {"TITULO", titulo}});
    if (!row || row->isNull(QStringLiteral("SEQUENCIA")))
        throw TituloAusente{};
    int first = row->integer(QStringLiteral("SEQUENCIA")) - count + 1;
    const int maior = int(maxKeyIn(tx, g));
    if (first <= maior) {
        // The counter lags behind stored rows: the values start past them and the counter follows. The
        // document number's counter remembers the number, a key counter the highest stored key.
        first = maior + 1;
        tx.exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :SEQ, VAL_RETORNO = :VAL where TITULO = :TITULO"),
                {{"SEQ", maior + count}, {"VAL", QString::number(documento ? first : maior)}, {"TITULO", titulo}});
    }
    return first;
}

} // namespace

SaleKeys drawSaleKeys(db::Database &db, bool novoDocumento, int linhas, int pagamentos)
{
    static const GeneratorKey &mov = generatorOf(QStringLiteral("MOV"));
    static const GeneratorKey &movprod = generatorOf(QStringLiteral("MOVPROD"));
    static const GeneratorKey &forpgto = generatorOf(QStringLiteral("FORPGTO"));
    QString lastError;
    for (db::ConflictBackoff backoff;;) {
        try {
            return db.unitOfWork([&](db::Transaction &tx) {
                SaleKeys k;
                if (novoDocumento)
                    k.numero = drawAbove(tx, QStringLiteral("NUM_ZUK"), 1, mov, true);
                if (linhas > 0)
                    k.codlanc = drawAbove(tx, QStringLiteral("NUM_MOVPROD"), linhas, movprod, false);
                if (pagamentos > 0)
                    k.nreg = drawAbove(tx, QStringLiteral("NUM_FORPGTO"), pagamentos, forpgto, false);
                return k;
            });
        } catch (const TituloAusente &) {
            // First use of a counter: each drawn on its own, the missing one created.
            SaleKeys k;
            if (novoDocumento)
                k.numero = drawDocumentNumber(db);
            if (linhas > 0)
                k.codlanc = drawKeyBlock(db, QStringLiteral("NUM_MOVPROD"), QStringLiteral("MOVPROD"), linhas);
            if (pagamentos > 0)
                k.nreg = drawKeyBlock(db, QStringLiteral("NUM_FORPGTO"), QStringLiteral("FORPGTO"), pagamentos);
            return k;
        } catch (const db::Error &e) {
            lastError = e.message();
            // Another station drawing at this moment: draw again.
            if (!e.isConcurrentChange() || !backoff.pause())
                break;
        } catch (const std::exception &e) {
            lastError = QString::fromUtf8(e.what());
            break;
        }
    }
    throw SequenceError(QStringLiteral("Não foi possível gerar os números da venda: %1").arg(lastError));
}

int64_t realignGenerator(db::Database &db, const QString &tabela, bool plusOne)
{
    const GeneratorKey *g = &generatorOf(tabela);
    const int64_t value = maxKey(db, *g) + (plusOne ? 1 : 0);
    // Never lowered: another station may just have taken a key above the stored maximum.
    db.raiseGenerator(QLatin1String(g->generator), value);
    return value;
}

} // namespace common
