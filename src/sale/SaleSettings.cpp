#include "sale/SaleSettings.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "sale/SaleSession.h"
#include <atomic>

namespace sale
{

std::optional<QString> SaleSwitches::value(const QString &sigla) const
{
    const auto it = rows_.constFind(sigla);
    if (it == rows_.constEnd())
        return std::nullopt;
    return *it;
}

bool SaleSwitches::is(const QString &sigla, const QString &status) const
{
    const auto v = value(sigla);
    return v && *v == status;
}

SaleSwitches SaleSwitches::load(db::Database &db)
{
    SaleSwitches s;
    auto cur = db.lookup(QStringLiteral("select SIGLA, STATUS from CONFTELA"));
    while (cur.next()) {
        const QString sigla = cur.text(QStringLiteral("SIGLA")).trimmed();
        // The first row of a SIGLA wins, as a look-up of the first row would.
        if (!s.rows_.contains(sigla))
            s.rows_.insert(sigla, cur.text(QStringLiteral("STATUS")));
    }
    return s;
}

QDate SaleSettings::today() const
{
    return hoje.isValid() ? hoje : os::Clock::today();
}

void SaleSettings::lerBanco(db::Database &db)
{
    switches = SaleSwitches::load(db);
    transPCusto.clear();
    transPCustoTipo.clear();
    if (const auto row = db.lookupRow(QStringLiteral(
            "select first 1 ZUK_TRANS_PCUSTO, ZUK_TRANS_PCUSTO_TIPO, MODELO_ESTIQ_BALANCA from EMPRESA"))) {
        transPCusto = row->text(QStringLiteral("ZUK_TRANS_PCUSTO"));
        transPCustoTipo = row->text(QStringLiteral("ZUK_TRANS_PCUSTO_TIPO"));
    }
}

void SaleSettings::lerTerminal()
{
    const auto &c = data::ctx();
    modeloEtiqueta = c.vModeloEtiqueta;
    modeloZuk = c.vModeloZuk;
    tipoVenda = sale::session().vTipoVenda;
}

SaleSettings SaleSettings::load(db::Database &db)
{
    SaleSettings s;
    s.lerBanco(db);
    s.lerTerminal();
    return s;
}

namespace
{
std::atomic<quint64> geracaoConfiguracaoVenda{1};
} // namespace

void configuracaoAlterada()
{
    ++geracaoConfiguracaoVenda;
}

void SaleSettingsCache::atualizar(SaleSettings &settings, db::Database &db)
{
    const quint64 g = geracaoConfiguracaoVenda.load();
    if (db_ != &db || geracao_ != g) {
        // Marked read before the read: a failed read is tried again at the next entry.
        db_ = nullptr;
        settings.lerBanco(db);
        db_ = &db;
        geracao_ = g;
    }
    settings.lerTerminal();
}

} // namespace sale
