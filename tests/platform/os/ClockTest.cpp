#include "platform/os/Clock.h"
#include "platform/text/QtPrinters.h"
#include <cerrno>
#include <gtest/gtest.h>

namespace
{

struct ClockReset {
    ~ClockReset()
    {
        os::Clock::reset();
        os::setSystemClockHandler({});
        os::setSystemClockCall({});
    }
};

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
    ClockReset reset;
    int calls = 0;
    os::setSystemClockCall([&](qint64) {
        ++calls;
        return 0;
    });
    const os::SetClockResult r = os::setSystemClock(QDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(calls, 0);
}

TEST(Clock, WithoutTheRightTheRefusalIsReported)
{
    // The system call answers as it would for a process without CAP_SYS_TIME, or with another failure;
    // the machine's clock is never touched.
    ClockReset reset;
    const QDateTime server(QDate(2026, 12, 17), QTime(9, 0, 0));
    struct Case {
        int err;
        const char16_t *says;
        bool ok;
    } cases[] = {
        {EPERM, u"Sem permissão para acertar o relógio", false},
        {EINVAL, u"Não foi possível acertar o relógio do computador: ", false},
        {0, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.err);
        qint64 asked = 0;
        os::setSystemClockCall([&](qint64 ms) {
            asked = ms;
            return c.err;
        });
        const os::SetClockResult r = os::setSystemClock(server);
        EXPECT_EQ(asked, server.toMSecsSinceEpoch());
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_TRUE(r.error.isEmpty());
        } else
            EXPECT_TRUE(r.error.startsWith(QStringView(c.says))) << r.error.toStdString();
    }
}
