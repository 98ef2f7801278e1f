#pragma once
// A private copy of the demo database with the products of sale_fixture.sql, and the price rule and
// resolver on it. Switches live in `settings`, so each case sets exactly the rows it needs.
#include "data/TerminalContext.h"
#include "platform/db/Database.h"
#include "platform/ui/DialogScript.h"
#include "sale/PriceRule.h"
#include "sale/ProductResolver.h"
#include "sale/SaleSession.h"
#include "sale/SaleSettings.h"
#include "support/DbFixture.h"
#include <QFile>
#include <gtest/gtest.h>

class SaleFixture : public ::testing::Test
{
protected:
    testsupport::TestDatabase tdb;
    sale::PriceRule rule{tdb.db()};
    sale::ProductResolver resolver{tdb.db(), rule};
    sale::SaleSettings settings;

    void SetUp() override
    {
        data::ctx().reset();
        sale::session().reset();
        // The test main names the source tree; the programs run from any folder.
        QFile f(qEnvironmentVariable("TROB_SOURCE_DIR") + QStringLiteral("/tests/sale/sale_fixture.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        tdb->runScriptText(QString::fromUtf8(f.readAll()));
        settings.hoje = QDate(2026, 3, 10);
    }
    void TearDown() override
    {
        data::ctx().reset();
        sale::session().reset();
    }

    db::Database &db() { return tdb.db(); }
    // A test's change to the database stands for the back office changing the settings: the sale screens
    // read them again at their next entry.
    void exec(const QString &sql, const db::Params &p = {})
    {
        db().execCommitted(sql, p);
        sale::configuracaoAlterada();
    }
    void sw(const char *sigla, const char *status)
    {
        settings.switches.set(QString::fromLatin1(sigla), QString::fromUtf8(status));
    }
};

inline QString money2(text::Money m)
{
    return QString::number(m.toDouble(), 'f', 2);
}
