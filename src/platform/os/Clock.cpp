#include "platform/os/Clock.h"
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <time.h>

namespace os
{

namespace
{

struct Override {
    bool active = false;
    bool advancing = false;
    QDateTime base;
    QElapsedTimer since; // for an advancing clock
    qint64 extraMs = 0;
};

std::mutex &lock()
{
    static std::mutex m;
    return m;
}

Override &state()
{
    static Override o;
    return o;
}

SetClockHandler &handler()
{
    static SetClockHandler h;
    return h;
}

SetClockCall &call()
{
    static SetClockCall c;
    return c;
}

int clockSettime(qint64 ms)
{
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    if (ts.tv_nsec < 0) {
        ts.tv_sec -= 1;
        ts.tv_nsec += 1000000000;
    }
    return ::clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : errno;
}

SetClockResult systemSet(const QDateTime &localTime)
{
    if (!localTime.isValid())
        return {false, QStringLiteral("Data e hora inválidas para acertar o relógio do computador")};
    SetClockCall c;
    {
        std::lock_guard g(lock());
        c = call();
    }
    const qint64 ms = localTime.toMSecsSinceEpoch();
    const int err = c ? c(ms) : clockSettime(ms);
    if (err == 0)
        return {true, {}};
    if (err == EPERM)
        return {false, QStringLiteral("Sem permissão para acertar o relógio do computador "
                                      "(o programa precisa da capacidade CAP_SYS_TIME)")};
    return {false, QStringLiteral("Não foi possível acertar o relógio do computador: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(err)))};
}

} // namespace

QDateTime Clock::now()
{
    std::lock_guard g(lock());
    const Override &o = state();
    if (!o.active)
        return QDateTime::currentDateTime();
    qint64 ms = o.extraMs;
    if (o.advancing)
        ms += o.since.elapsed();
    return o.base.addMSecs(ms);
}

void Clock::setFixed(const QDateTime &at)
{
    std::lock_guard g(lock());
    state() = Override{true, false, at, {}, 0};
}

void Clock::setAdvancing(const QDateTime &from)
{
    std::lock_guard g(lock());
    Override &o = state();
    o = Override{true, true, from, {}, 0};
    o.since.start();
}

void Clock::advance(qint64 ms)
{
    std::lock_guard g(lock());
    if (state().active)
        state().extraMs += ms;
}

void Clock::reset()
{
    std::lock_guard g(lock());
    state() = Override{};
}

bool Clock::isOverridden()
{
    std::lock_guard g(lock());
    return state().active;
}

SetClockResult setSystemClock(const QDateTime &localTime)
{
    SetClockHandler h;
    {
        std::lock_guard g(lock());
        h = handler();
    }
    try {
        return h ? h(localTime) : systemSet(localTime);
    } catch (const std::exception &e) {
        return {false, QString::fromUtf8(e.what())};
    } catch (...) {
        return {false, QStringLiteral("Erro desconhecido ao acertar o relógio do computador")};
    }
}

void setSystemClockHandler(SetClockHandler h)
{
    std::lock_guard g(lock());
    handler() = std::move(h);
}

void setSystemClockCall(SetClockCall c)
{
    std::lock_guard g(lock());
    call() = std::move(c);
}

} // namespace os
