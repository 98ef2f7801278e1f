#include "sale/SaleSettings.h"
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
#include "sale/SaleSession.h"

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

SaleSettings SaleSettings::load(db::Database &db)
{
    SaleSettings s;
    s.switches = SaleSwitches::load(db);
    if (const auto row = db.lookupRow(QStringLiteral(
            "select first 1 ZUK_TRANS_PCUSTO, ZUK_TRANS_PCUSTO_TIPO, MODELO_ESTIQ_BALANCA from EMPRESA"))) {
        s.transPCusto = row->text(QStringLiteral("ZUK_TRANS_PCUSTO"));
        s.transPCustoTipo = row->text(QStringLiteral("ZUK_TRANS_PCUSTO_TIPO"));
    }
    const auto &c = data::ctx();
    s.modeloEtiqueta = c.vModeloEtiqueta;
    s.modeloZuk = c.vModeloZuk;
    s.tipoVenda = sale::session().vTipoVenda;
    return s;
}

} // namespace sale
