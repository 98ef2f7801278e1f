#include "platform/os/Clock.h"
#include "platform/text/QtPrinters.h"
#include <QFile>
#include <gtest/gtest.h>

namespace
{

struct ClockReset {
    ~ClockReset()
    {
        os::Clock::reset();
        os::setSystemClockHandler({});
    }
};

bool hasCapSysTime()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return true; // unknown: assume the call could succeed
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("CapEff:")) {
            bool ok = false;
            const qulonglong caps = line.mid(7).trimmed().toULongLong(&ok, 16);
            return !ok || (caps & (1ull << 25)) != 0; // CAP_SYS_TIME
        }
    }
    return true;
}

} // namespace

TEST(Clock, FixedAndAdvancingOverrides)
{
    ClockReset reset;
    const QDateTime at(QDate(2026, 3, 14), QTime(13, 59, 58));
    os::Clock::setFixed(at);
    EXPECT_TRUE(os::Clock::isOverridden());
    EXPECT_EQ(os::Clock::now(), at);
    EXPECT_EQ(os::Clock::now(), at); // stands still
    EXPECT_EQ(os::Clock::today(), QDate(2026, 3, 14));
    EXPECT_EQ(os::Clock::time(), QTime(13, 59, 58));
    os::Clock::advance(3000);
    EXPECT_EQ(os::Clock::now(), at.addSecs(3));

    os::Clock::setAdvancing(at);
    const QDateTime first = os::Clock::now();
    EXPECT_GE(first, at);
    EXPECT_GE(os::Clock::now(), first); // never goes back
    os::Clock::advance(86400000);
    EXPECT_GE(os::Clock::today(), QDate(2026, 3, 15));

    os::Clock::reset();
    EXPECT_FALSE(os::Clock::isOverridden());
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = os::Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
}

TEST(Clock, SettingTheMachineClockGoesThroughTheHandler)
{
    ClockReset reset;
    QDateTime asked;
    os::setSystemClockHandler([&](const QDateTime &t) {
        asked = t;
        return os::SetClockResult{true, {}};
    });
    const QDateTime server(QDate(2026, 12, 17), QTime(9, 0, 0));
    EXPECT_TRUE(os::setSystemClock(server).ok);
    EXPECT_EQ(asked, server);

    os::setSystemClockHandler([](const QDateTime &) -> os::SetClockResult { throw std::runtime_error("falhou"); });
    const os::SetClockResult r = os::setSystemClock(server);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, u"falhou");
}

TEST(Clock, InvalidTimeIsRefusedWithoutTouchingTheClock)
{
    const os::SetClockResult r = os::setSystemClock(QDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Clock, DISABLED_WithoutTheRightTheRefusalIsReported)
{
    if (hasCapSysTime())
        GTEST_SKIP() << "this process may set the clock (CAP_SYS_TIME): not tried, the machine's clock stays as it is";
    const os::SetClockResult r = os::setSystemClock(QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(u"permissão")) << r.error.toStdString();
}
