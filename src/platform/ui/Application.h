#pragma once
#include <QApplication>
#include <exception>
#include <functional>

namespace ui
{

// The program's application object. No exception leaves an event handler into the Qt event loop:
// notify() catches it and hands it to the central handler, and the loop goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(const std::exception_ptr &, QObject *receiver)>;

    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Without a handler an exception is written to stderr and dropped.
    static void setExceptionHandler(ExceptionHandler handler);
    // What notify() does with a caught exception; also for code that catches on its own.
    static void handleException(const std::exception_ptr &error, QObject *receiver);
    // The message of an exception ("unknown exception" for a non-standard one).
    static QString describe(const std::exception_ptr &error);
};

} // namespace ui
