// A write that meets a row another transaction holds gives up after the attachment's lock time-out,
// instead of waiting for as long as the other station keeps it.
#include "support/DbFixture.h"
#include <gtest/gtest.h>

namespace
{

TEST(LockTimeout, AHeldRowFailsAsAConflictAfterTheTimeOut)
{
    auto t = testsupport::TestDatabase::empty();
    t->db().runScriptText(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER);\n"
                                         "INSERT INTO T VALUES (1, 0);\n"));
    auto other = t->attachAnother();
    auto holder = other->begin();
    holder.exec(QStringLiteral("UPDATE T SET N = N + 1 WHERE ID = 1"));

    EXPECT_EQ(t->db().lockTimeout(), 0);
    t->db().setLockTimeout(1);
    EXPECT_EQ(t->db().lockTimeout(), 1);
    try {
        t->db().execCommitted(QStringLiteral("UPDATE T SET N = N + 10 WHERE ID = 1"));
        ADD_FAILURE() << "the held row was written";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.isUpdateConflict()) << e.message().toStdString();
    }
    // Rows nobody holds are written as ever, and once the holder ends the row is free again.
    holder.commit();
    EXPECT_EQ(t->db().execCommitted(QStringLiteral("UPDATE T SET N = N + 10 WHERE ID = 1")), 1);
    t->db().setLockTimeout(-5); // a negative setting means no limit
    EXPECT_EQ(t->db().lockTimeout(), 0);
}

} // namespace
