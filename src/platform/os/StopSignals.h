#pragma once
// The stop signals of the process (SIGINT from Ctrl-C, SIGTERM from the system or a service manager) as a
// Qt signal on the thread that owns the object, so a program ends through its own orderly path.
#include <QObject>

class QSocketNotifier;

namespace os
{

class StopSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers now, replacing whatever was installed before (a library that would otherwise
    // shut its connections down behind the program's back). One object per process.
    explicit StopSignals(QObject *parent = nullptr);
    // Puts back the default handling.
    ~StopSignals() override;

signals:
    // SIGINT or SIGTERM arrived (its number).
    void stopRequested(int signalNumber);

private:
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace os
