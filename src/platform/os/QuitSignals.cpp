#include "platform/os/QuitSignals.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace os
{

namespace
{

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_quit{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::function<void(int)> &callback()
{
    static std::function<void(int)> f;
    return f;
}

void onSignal(int signal)
{
    const int saved = errno;
    g_quit.store(true);
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request: nothing is lost by dropping this one.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void runCallback(int signal)
{
    if (callback())
        callback()(signal);
}

} // namespace

void installQuitSignals(std::function<void(int)> onQuit)
{
    callback() = std::move(onQuit);
    if (g_pipe[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
            return;
        for (int fd : g_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            unsigned char byte = 0;
            while (::read(g_pipe[0], &byte, 1) == 1)
                runCallback(byte);
        });
    }
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &sa, nullptr);
}

void requestQuit(int signal)
{
    g_quit.store(true);
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [signal] { runCallback(signal); }, Qt::QueuedConnection);
}

bool quitRequested()
{
    return g_quit.load();
}

void clearQuitRequest()
{
    g_quit.store(false);
}

} // namespace os
