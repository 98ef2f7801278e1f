// The plans Firebird chooses for the product look-ups by key: each reads its key's index, scans no table
// and does not walk another index to sort. A change that loses an index fails here, not at a shop with a
// million products.
#include "platform/db/Database.h"
#include "sale/ProductLookups.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

namespace
{

// What is wrong with a plan: a table read in full, a walk of an index for the order, or a missing index.
QString falhaDoPlano(const QString &plano, const std::vector<const char *> &indices)
{
    if (plano.contains(QLatin1String("NATURAL")))
        return QStringLiteral("reads a table in full");
    if (plano.contains(QLatin1String("ORDER ")))
        return QStringLiteral("walks an index to sort");
    for (const char *i : indices)
        if (!plano.contains(QLatin1String(i)))
            return QStringLiteral("does not use ") + QLatin1String(i);
    return {};
}

} // namespace

TEST(LookupPlans, EveryKeyLookupUsesItsIndex)
{
    testsupport::TestDatabase tdb;
    for (const auto &c : sale::lookup::consultas()) {
        const QString plano = tdb->plan(c.sql);
        SCOPED_TRACE(std::string(c.nome) + ": " + plano.toStdString());
        EXPECT_TRUE(plano.startsWith(QLatin1String("PLAN"))) << c.sql.toStdString();
        EXPECT_EQ(falhaDoPlano(plano, c.indices), QString());
    }
}

// The check itself: the forms that made a scan slow on a large catalogue are caught.
TEST(LookupPlans, SlowFormsAreCaught)
{
    testsupport::TestDatabase tdb;
    const struct {
        const char *sql;
        std::vector<const char *> indices;
    } casos[] = {
        {"select CODIGO from PRODUTO where CODIGOBARRA = :B order by DESCRICAO", {"IX_PRODUTO_CODIGOBARRA"}},
        {"select CODIGO from PRODUTO where NPECA = :N", {}},
        {"select CODIGO from PRODUTO where CODIGO = :C", {"IX_PRODUTO_CODIGOBARRA"}},
    };
    for (const auto &c : casos) {
        const QString plano = tdb->plan(QString::fromLatin1(c.sql));
        SCOPED_TRACE(std::string(c.sql) + ": " + plano.toStdString());
        EXPECT_NE(falhaDoPlano(plano, c.indices), QString());
    }
}
