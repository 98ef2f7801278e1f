#pragma once
// Waiting out another station that holds the rows a unit of work needs (a counter, a product's stock).
//
// Every station waiting on a row wakes up when its holder commits, and all but one of them get an update
// conflict again. Eight busy stations on a small server can make one of them lose many rounds in a row, so
// a fixed number of attempts gives up too early there; the wait is bounded by time instead, with random
// pauses that grow so the waiting stations do not collide again in step.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>

namespace db
{

class ConflictBackoff
{
public:
    static constexpr qint64 kPatienceMs = 20000;

    ConflictBackoff() { clock_.start(); }

    // Pauses and says whether to try again; false once the patience is spent.
    bool pause()
    {
        if (clock_.elapsed() >= kPatienceMs)
            return false;
        const int ceiling = 1 << std::min(attempt_++, 6); // up to 64 ms
        QThread::msleep(QRandomGenerator::global()->bounded(1, ceiling + 1));
        return true;
    }

private:
    QElapsedTimer clock_;
    int attempt_ = 0;
};

} // namespace db
