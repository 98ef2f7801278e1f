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

} // namespace os
