// Re-alignment of the database generators with the highest stored keys, and the daily re-alignment.
#include "common/Sequences.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace data
{

namespace
{

// Position markers of the generator re-alignments, by table; the tables and generators themselves come
// from the list both programs share.
struct Marker {
    const char *tabela;
    const char *posicao;
};
constexpr Marker kMarkers[] = {
    {"MOV", "POS544"}, {"MOVPROD", "POS577"}, {"ES", "POS605"}, {"PARCELAS", "Pos705"}, {"FORPGTO", "POS710"},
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
                c.vSQL = scriptText("CONTREC_CONTLANC_gen", max + inc);
                try {
                    return int(common::realignGenerator(database(), QStringLiteral("CONTREC"), inc == 1));
                } catch (...) {
                }
                return int(max + inc);
            }
            return 0;
        }
        if (tabela == QLatin1String("ERROS")) {
            // No generator: the next error row takes the highest ID + 1.
            c.vSQL = QStringLiteral("select max(ID) as VNREG from ERROS");
            return int(maxKey(database(), "ID", "ERROS") + inc);
        }
        const common::GeneratorKey *g = common::findGenerator(tabela);
        if (!g)
            return 0;
        for (const Marker &m : kMarkers)
            if (QLatin1String(g->tabela) == QLatin1String(m.tabela))
                c.vPosicao = QLatin1String(m.posicao);
        c.vSQL =
            QStringLiteral("select max(%1) as VNREG from %2").arg(QLatin1String(g->coluna), QLatin1String(g->tabela));
        // The re-alignment both programs share: the highest key, forward only.
        const int64_t value = common::realignGenerator(database(), QLatin1String(g->tabela), inc == 1);
        c.vSQL = scriptText(g->generator, value);
        if (QLatin1String(g->tabela) == QLatin1String("MOV"))
            c.vNumZuk = int(value);
        return int(value);
    } catch (const std::exception &e) {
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
