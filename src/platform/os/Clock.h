#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>

namespace os
{

// The one source of "now" for the programs, so that tests choose the time instead of depending on
// today. Local time.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    // Test overrides. A fixed clock stands still until advanced; an advancing clock starts at the
    // given time and moves with the real one.
    static void setFixed(const QDateTime &at);
    static void setAdvancing(const QDateTime &from);
    static void advance(qint64 ms); // moves an overridden clock on (no effect on the real one)
    static void reset();            // back to the machine's clock
    static bool isOverridden();
};

struct SetClockResult {
    bool ok = false;
    QString error; // why the clock was not set, for the log and the operator
};

// Sets the machine's clock to a local date-time. Needs the right to do so (CAP_SYS_TIME); without
// it the result says so. Never throws.
SetClockResult setSystemClock(const QDateTime &localTime);

// Tests replace the system call so that they never change the machine's clock; an empty function
// restores it.
using SetClockHandler = std::function<SetClockResult(const QDateTime &)>;
void setSystemClockHandler(SetClockHandler handler);

// The system call under setSystemClock (clock_settime with the time in milliseconds since the epoch):
// 0 when the clock was set, else the errno value. Tests replace it to see how each refusal is reported
// without needing, or using, the right to set the clock; an empty function restores the system call.
using SetClockCall = std::function<int(qint64 msSinceEpoch)>;
void setSystemClockCall(SetClockCall call);

} // namespace os
