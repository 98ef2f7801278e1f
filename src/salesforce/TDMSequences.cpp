// TAB_AUXILIAR counters and the re-alignment of generators.
#include "salesforce/TDM.h"

#include "platform/db/Database.h"
#include <QThread>

namespace salesforce {

namespace {

constexpr int kMaxDrawAttempts = 50;

// The tables whose generator Tramelo may re-align: key column and generator. Nothing else is accepted.
struct GeneratorBranch {
    const char *tabela;
    const char *coluna;
    const char *generator;
};
constexpr GeneratorBranch kGenerators[] = {
    {"MOV", "NUMERO", "MOV_NUMERO_GEN"},
    {"MOVPROD", "CODLANC", "movprod_codlanc_gen"},
    {"ES", "CONTREG", "es_contreg_gen"},
    {"AUDITO", "NREQ", "AUDITO_NREQ_GEN"},
    {"PARCELAS", "NREG", "parcelas_nreg_gen"},
    {"FORPGTO", "NREG", "forpgto_nreg_gen"},
    {"CONTREC", "CONTLANC", "CONTREC_CONTLANC_gen"},
};

const GeneratorBranch *findBranch(const QString &tabela)
{
    for (const auto &b : kGenerators)
        if (tabela.trimmed().compare(QLatin1String(b.tabela), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

} // namespace

int TDM::GERAR_SEQUENCIA(const QString &titulo)
{
    QString lastError;
    for (int attempt = 0; attempt < kMaxDrawAttempts; ++attempt) {
        try {
            // One statement in its own transaction: Tramelo and the ZUK stations never get the same number.
            const std::optional<int> drawn = database().unitOfWork([&](db::Transaction &tx) -> std::optional<int> {
                const auto row = tx.queryRow(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = coalesce(SEQUENCIA, 0) + 1 "
                                                            "where TITULO = :TITULO returning SEQUENCIA"),
                                             {{"TITULO", titulo}});
                if (!row || row->isNull(QStringLiteral("SEQUENCIA")))
                    return std::nullopt;
                return row->integer(QStringLiteral("SEQUENCIA"));
            });
            if (drawn)
                return *drawn;

            // First use of the title: it starts at 1.
            const int nreg = Verificar_Reg(QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"));
            database().execCommitted(
                QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS, SEQUENCIA) "
                               "values (:NREG, :TITULO, :DESCRICAO, '1', 'ADICIONAR', 1)"),
                {{"NREG", nreg}, {"TITULO", titulo}, {"DESCRICAO", QStringLiteral("NUMERO DA TAB. ") + titulo}});
            const int contrec = SETAR_GENERATOR(QStringLiteral("CONTREC"), QStringLiteral("N"));
            ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_CONTREC"), QString::number(contrec));
            return 1;
        } catch (const db::Error &e) {
            lastError = e.message();
            // A concurrent draw, or the title created elsewhere at the same moment: draw again.
            if (!(e.isUpdateConflict() || e.isUniqueViolation()))
                break;
            QThread::msleep(1 + attempt % 5);
        } catch (const std::exception &e) {
            lastError = QString::fromUtf8(e.what());
            break;
        }
    }
    log_.doSaveLog(QStringLiteral("GERAR_SEQUENCIA ") + titulo + QStringLiteral(" ") + lastError);
    return 0;
}

void TDM::ATUALIZAR_SEQUENCIA(const QString &titulo, const QString &valor)
{
    try {
        bool ok = false;
        const int value = valor.trimmed().toInt(&ok);
        if (!ok)
            return;
        // Counters only move forward, as ZUK's do: a number once handed out is never handed out again.
        database().execCommitted(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :SEQ, VAL_RETORNO = :VAL "
                                                "where TITULO = :TITULO and (SEQUENCIA is null or SEQUENCIA < :SEQ_MIN)"),
                                 {{"SEQ", value}, {"VAL", QString::number(value)}, {"TITULO", titulo}, {"SEQ_MIN", value}});
    } catch (...) {
        // The counter set is best effort: the next re-alignment corrects it.
    }
}

int TDM::SETAR_GENERATOR(const QString &tabela, const QString &flag)
{
    const GeneratorBranch *b = findBranch(tabela);
    if (!b)
        return 0;
    try {
        const int vnreg = Verificar_Reg(QLatin1String(b->coluna), QLatin1String(b->tabela)) - 1;
        const int value = flag == QLatin1String("S") ? vnreg + 1 : vnreg;
        const QString generator = QLatin1String(b->generator);
        // Only ever raised: a generator moved back would hand out keys that are already taken.
        database().raiseGenerator(generator, value);
        return value;
    } catch (...) {
        return 0;
    }
}

} // namespace salesforce
