#include "platform/os/Workstation.h"
#include "platform/text/QtPrinters.h"
#include "trob_version.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Workstation, VersionTexts)
{
    EXPECT_EQ(os::versionText(), QStringLiteral("%1.%2.%3.%4")
                                     .arg(TROB_VERSION_MAJOR)
                                     .arg(TROB_VERSION_MINOR)
                                     .arg(TROB_VERSION_PATCH)
                                     .arg(TROB_VERSION_TWEAK));
    EXPECT_EQ(os::versionText({2, 2, 0, 1}), u"2.2.0.1");
    EXPECT_EQ(os::versionDigits({2, 2, 0, 1}), u"2201");
    EXPECT_EQ(os::versionDigits({10, 2, 3, 4}), u"10234");
}

TEST(Workstation, NameAndAddress)
{
    const QString name = os::computerName();
    EXPECT_LE(name.size(), 15);
    EXPECT_FALSE(name.contains(u'.'));
    const QString ip = os::ipAddress();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(ip).hasMatch())
        << ip.toStdString();
}
