// The main window's re-alignment of the sale's generators, run by the keyboard map after a reprint.
#include "app/TFormPrincipal.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "data/MainWindowVars.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "sale/SaleSession.h"

namespace app
{

namespace
{

struct Passo {
    const char *generator;
    const char *tabela; // nullptr: the sale's number
    const char *coluna;
};

// In this order; CONTREC has its own rule between CHEQUE_PRE and PARCELAS.
constexpr Passo kAntes[] = {
    {"MOV_NUMERO_GEN", nullptr, nullptr},
    {"movprod_codlanc_gen", "MOVPROD", "CODLANC"},
    {"es_contreg_gen", "ES", "CONTREG"},
    {"cheque_pre_codigo_gen", "CHEQUE_PRE", "CODIGO"},
};
constexpr Passo kDepois[] = {
    {"parcelas_nreg_gen", "PARCELAS", "NREG"},
    {"forpgto_nreg_gen", "FORPGTO", "NREG"},
};

int64_t maior(db::Database &db, const Passo &p)
{
    const auto row = db.lookupRow(
        QStringLiteral("select max(%1) as MAIOR from %2").arg(QLatin1String(p.coluna), QLatin1String(p.tabela)));
    return row ? row->int64(QStringLiteral("MAIOR")) : 0;
}

} // namespace

void TFormPrincipal::SETAR_GENERATOR_()
{
    if (!data::DM_NEW || !data::DM_NEW->isConnected())
        return;
    db::Database &db = data::DM_NEW->database();
    auto &c = data::ctx();
    // False when the read failed: the routine ends there.
    auto alinhar = [&](const Passo &p) {
        int64_t valor = 0;
        try {
            if (!p.tabela) {
                // A reopened document keeps the number it had; the generator is not touched for it.
                if (sale::session().vStatusZuk == QLatin1String("Aberto"))
                    return true;
                valor = c.vNumZuk;
            } else {
                valor = maior(db, p);
            }
        } catch (const std::exception &) {
            return false;
        }
        c.vSQL = QStringLiteral("SET GENERATOR %1 TO %2;commit").arg(QLatin1String(p.generator)).arg(valor);
        try {
            db.raiseGenerator(QLatin1String(p.generator), valor);
        } catch (const std::exception &e) {
            data::Tratar_Excecao(e);
        }
        return true;
    };
    for (const Passo &p : kAntes)
        if (!alinhar(p))
            return;
    try {
        c.vGenerator = 0;
        const auto g = db.lookupRow(QStringLiteral("select gen_id(CONTREC_CONTLANC_gen, 1) as G from rdb$database"));
        c.vGenerator = g ? g->int64(QStringLiteral("G")) : 0;
        const auto m = db.lookupRow(QStringLiteral("select max(CONTLANC) as MAIOR from CONTREC"));
        const int64_t maiorContrec = m ? m->int64(QStringLiteral("MAIOR")) : 0;
        if (maiorContrec > c.vGenerator) {
            try {
                db.raiseGenerator(QStringLiteral("CONTREC_CONTLANC_gen"), maiorContrec);
            } catch (const std::exception &) {
                // as the receivables rule always did: swallowed
            }
        }
    } catch (const std::exception &) {
        return;
    }
    for (const Passo &p : kDepois)
        if (!alinhar(p))
            return;
}

} // namespace app
