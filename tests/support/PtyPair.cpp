#include "PtyPair.h"

#include <QElapsedTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        throw std::runtime_error("no pseudo-terminal name");
    slavePath_ = QString::fromLocal8Bit(name);
    // The simulator's writes must never block it when nobody reads the other side.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    slaveKeep_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ < 0)
        throw std::runtime_error("pseudo-terminal slave does not open");
    // Raw from the start, so no byte is translated or echoed before the code under test sets it up.
    termios tio{};
    ::tcgetattr(slaveKeep_, &tio);
    cfmakeraw(&tio);
    ::tcsetattr(slaveKeep_, TCSANOW, &tio);
}

PtyPair::~PtyPair()
{
    if (slaveKeep_ >= 0)
        ::close(slaveKeep_);
    if (master_ >= 0)
        ::close(master_);
}

QByteArray PtyPair::readMaster(qsizetype expected, int timeoutMs)
{
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (out.size() < expected) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            break;
        pollfd pfd{master_, POLLIN, 0};
        if (::poll(&pfd, 1, int(left)) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0)
            out.append(buf, n);
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            break;
    }
    return out;
}

void PtyPair::writeMaster(const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(master_, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

ScaleSimulator::ScaleSimulator(Mode mode) : mode_(mode)
{
    thread_ = std::thread([this] { run(); });
}

ScaleSimulator::~ScaleSimulator()
{
    stop_ = true;
    thread_.join();
}

void ScaleSimulator::setAnswer(const QByteArray &frame)
{
    std::lock_guard lock(mutex_);
    answer_ = frame;
}

void ScaleSimulator::run()
{
    while (!stop_) {
        pollfd pfd{pty_.masterFd(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, mode_ == Continuous ? 5 : 20);
        QByteArray frame;
        {
            std::lock_guard lock(mutex_);
            frame = answer_;
        }
        if (ready > 0 && (pfd.revents & POLLIN)) {
            char buf[256];
            const ssize_t n = ::read(pty_.masterFd(), buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i)
                if (buf[i] == 0x05) {
                    ++requests_;
                    if (mode_ == Request && !frame.isEmpty())
                        pty_.writeMaster(frame);
                }
        }
        if (mode_ == Continuous && !frame.isEmpty())
            pty_.writeMaster(frame);
    }
}
