// The test server (scripts/fbserver.sh) as the stations reach it: its schema and demo database answers the
// user with the password it was given, and refuses any other password.
#include "platform/db/Database.h"
#include "support/DbFixture.h"
#include <gtest/gtest.h>

TEST(ServerLogin, TheSchemaDatabaseAnswersOnlyToItsPassword)
{
    const testsupport::TestServer server = testsupport::testServer();
    const QString dsn = qEnvironmentVariable("TROB_FBSERVER_DSN");
    ASSERT_TRUE(dsn.startsWith(server.host + QLatin1Char(':'))) << dsn.toStdString();

    db::ConnectParams p = testsupport::paramsFor(dsn);
    EXPECT_EQ(p.user, server.user);
    {
        auto db = db::Database::attach(p);
        const auto r = db->lookupRow(QStringLiteral("select count(*) as N from PRODUTO"));
        ASSERT_TRUE(r.has_value());
        EXPECT_GT(r->integer(QStringLiteral("N")), 0);
    }
    for (const QString &wrong : {server.password + QStringLiteral("x"), QStringLiteral("masterkey")}) {
        if (wrong == server.password)
            continue;
        p.password = wrong;
        EXPECT_THROW(db::Database::attach(p), db::Error);
    }
}
