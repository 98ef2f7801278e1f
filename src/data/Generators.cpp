// Re-alignment of the database generators with the highest stored keys, and the daily re-alignment.
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace data
{

namespace
{

struct GeneratorBranch {
    const char *tabela;
    const char *posicao; // nullptr: vPosicao unchanged
    const char *coluna;
    const char *generator; // nullptr: nothing is set
};

// The tables SETAR_GENERATOR knows; CONTREC has its own rule below.
constexpr GeneratorBranch kBranches[] = {
    {"MOV", "POS544", "NUMERO", "MOV_NUMERO_GEN"},     {"MOVPROD", "POS577", "CODLANC", "movprod_codlanc_gen"},
    {"ES", "POS605", "CONTREG", "es_contreg_gen"},     {"PARCELAS", "Pos705", "NREG", "parcelas_nreg_gen"},
    {"FORPGTO", "POS710", "NREG", "forpgto_nreg_gen"}, {"ERROS", nullptr, "ID", nullptr},
};

QString scriptText(const char *generator, int64_t value)
{
    return QStringLiteral("SET GENERATOR %1 TO %2;commit").arg(QLatin1String(generator)).arg(value);
}

int64_t maxKey(db::Database &db, const char *coluna, const char *tabela)
{
    const auto row = db.lookupRow(
        QStringLiteral("select max(%1) as VNREG from %2").arg(QLatin1String(coluna), QLatin1String(tabela)));
    return row ? row->int64(QStringLiteral("VNREG")) : 0;
}

} // namespace

bool TDM_NEW::setGeneratorForward(const QString &generator, int64_t value)
{
    db::Database &db = database();
    // Never lowers a generator: another workstation may just have taken a key above the stored maximum.
    // Raised by stepping it, not by DDL, so it never waits on other stations' statements.
    return db.raiseGenerator(generator, value);
}

int TDM_NEW::SETAR_GENERATOR(const QString &tabela, const QString &INC)
{
    try {
        return realign(tabela, INC);
    } catch (...) {
        return 0;
    }
}

int TDM_NEW::realign(const QString &tabela, const QString &INC)
{
    auto &c = ctx();
    const int inc = INC == QLatin1String("S") ? 1 : 0;
    try {
        if (tabela == QLatin1String("CONTREC")) {
            // Reading the generator advances it by one, as the receivables always did.
            const auto g = database().unitOfWork([&](db::Transaction &tx) {
                return tx.queryRow(QStringLiteral("select gen_id(CONTREC_CONTLANC_gen, 1) as G from rdb$database"));
            });
            c.vGenerator = g ? g->int64(QStringLiteral("G")) : 0;
            c.vSQL = QStringLiteral("select max(CONTLANC) as VNREG from CONTREC");
            const int64_t max = maxKey(database(), "CONTLANC", "CONTREC");
            if (max > c.vGenerator) {
                const int64_t value = max + inc;
                c.vSQL = scriptText("CONTREC_CONTLANC_gen", value);
                try {
                    setGeneratorForward(QStringLiteral("CONTREC_CONTLANC_gen"), value);
                } catch (...) {
                }
                return int(value);
            }
            return 0;
        }
        for (const GeneratorBranch &b : kBranches) {
            if (tabela != QLatin1String(b.tabela))
                continue;
            if (b.posicao)
                c.vPosicao = QLatin1String(b.posicao);
            c.vSQL =
                QStringLiteral("select max(%1) as VNREG from %2").arg(QLatin1String(b.coluna), QLatin1String(b.tabela));
            const int64_t value = maxKey(database(), b.coluna, b.tabela) + inc;
            if (!b.generator)
                return int(value);
            c.vSQL = scriptText(b.generator, value);
            try {
                setGeneratorForward(QLatin1String(b.generator), value);
            } catch (const std::exception &e) {
                LogError(c.vSQL, QString::fromUtf8(e.what()));
                throw;
            }
            if (tabela == QLatin1String("MOV"))
                c.vNumZuk = int(value);
            return int(value);
        }
        return 0;
    } catch (const std::exception &e) {
        // Read failures are logged here; script failures were logged above.
        if (!c.vSQL.startsWith(QLatin1String("SET GENERATOR")))
            LogError(c.vSQL, QString::fromUtf8(e.what()));
        throw;
    }
}

void TDM_NEW::realinhamentoDiario()
{
    const QString hoje = text::formatDate(now().date());
    const QString marca = Verif_TabAuxiliar(QStringLiteral("ZUK_ATUAL_DIA"), QStringLiteral("ATUALIZAÇÃO DO DIA"), hoje,
                                            QStringLiteral("BUSCAR"));
    if (marca == hoje)
        return;
    static const std::pair<const char *, const char *> pares[] = {
        {"MOV", "NUM_ZUK"},         {"FORPGTO", "NUM_FORPGTO"},   {"MOVPROD", "NUM_MOVPROD"},
        {"CONTREC", "NUM_CONTREC"}, {"PARCELAS", "NUM_PARCELAS"}, {"ERROS", "NUM_ERROS"},
        {"ES", "NUM_ES"},
    };
    for (const auto &[tabela, titulo] : pares) {
        try {
            const int v = realign(QLatin1String(tabela), QStringLiteral("N"));
            ATUALIZAR_SEQUENCIA(QLatin1String(titulo), QString::number(v));
        } catch (...) {
            // A failed step leaves its counter as it was; the failure is already in ERROS.
        }
    }
    Verif_TabAuxiliar(QStringLiteral("ZUK_ATUAL_DIA"), QStringLiteral("ATUALIZAÇÃO DO DIA"), hoje,
                      QStringLiteral("ADICIONAR"));
}

} // namespace data
