#include "platform/ui/Application.h"
#include "platform/ui/FocusMark.h"
#include <cstdio>

namespace ui
{

namespace
{

Application::ExceptionHandler &handlerSlot()
{
    static Application::ExceptionHandler h;
    return h;
}

void logToStderr(const std::exception_ptr &error, QObject *receiver)
{
    const QByteArray what = Application::describe(error).toUtf8();
    const QByteArray where = receiver ? QByteArray(receiver->metaObject()->className()) : QByteArray("?");
    std::fprintf(stderr, "Unhandled exception in an event handler of %s: %s\n", where.constData(), what.constData());
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    installFocusMark(*this);
}

Application::~Application() = default;

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception(), receiver);
    }
    return false;
}

void Application::setExceptionHandler(ExceptionHandler handler)
{
    handlerSlot() = std::move(handler);
}

void Application::handleException(const std::exception_ptr &error, QObject *receiver)
{
    auto handler = handlerSlot(); // a copy: the handler may replace itself
    if (!handler) {
        logToStderr(error, receiver);
        return;
    }
    try {
        handler(error, receiver);
    } catch (...) {
        // A failing handler must not take the event loop down with it.
        logToStderr(std::current_exception(), receiver);
    }
}

QString Application::describe(const std::exception_ptr &error)
{
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace ui
