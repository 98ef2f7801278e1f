#include "common/ufrmStatus.h"
#include "platform/ui/StatusWindow.h"
#include <gtest/gtest.h>

using namespace common;

TEST(Status, ShowsAndClosesTheOneWindow)
{
    // An empty text before any other changes nothing and creates nothing.
    if (!TfrmStatus::instance()) {
        Status(QString());
        EXPECT_EQ(TfrmStatus::instance(), nullptr);
    }
    Status(QStringLiteral("Abrindo a ZUK"));
    ASSERT_NE(TfrmStatus::instance(), nullptr);
    TfrmStatus *first = TfrmStatus::instance();
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(statusShownText(), QStringLiteral("Abrindo a ZUK"));

    Status(QStringLiteral("outro"));
    EXPECT_EQ(TfrmStatus::instance(), first);
    EXPECT_EQ(first->text(), QStringLiteral("outro"));

    Status(QString());
    EXPECT_FALSE(first->isShown());
    EXPECT_EQ(statusShownText(), QString());
    EXPECT_EQ(TfrmStatus::instance(), first); // hidden, not destroyed
}
