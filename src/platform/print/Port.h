#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace print
{

// A printer port that cannot be used or a write that failed. The message is for the operator.
class PortError : public std::runtime_error
{
public:
    explicit PortError(const QString &message, QString detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(std::move(detail))
    {
    }
    // For the operator, in Portuguese.
    QString message() const { return message_; }
    // The system's own words (for the log); empty when the message says it all.
    const QString &detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

struct PortOptions {
    // Windows port names ("COM1", "LPT1", any key; case ignored) to a port of ours, e.g. COM1 -> /dev/ttyS0.
    QMap<QString, QString> deviceMap;
    // Installed print queues: a port value equal to one of them is sent there as a raw job
    // (the default printer's name is stored as a port by the printer set-up).
    QStringList printerQueues;
    QString jobTitle = QStringLiteral("trob");
    int timeoutMs = 10000;
};

// Where a port value points. Only three kinds exist:
//   a character device under /dev (/dev/usb/lp*, /dev/lp*, /dev/tty*, /dev/pts/*),
//   "RAW:<queue>" (a raw job through CUPS), "TCP:<host>:<port>" (port 9100 when left out).
// Anything else ("", "COM1" without a mapping, "LPT1", a file path, "C:\x") is refused, so a
// setting can never make us write over a file.
struct PortAddress {
    enum Kind { Device, Queue, Tcp };
    Kind kind = Device;
    QString target; // device path, queue name or host
    quint16 tcpPort = 0;

    // Throws PortError with the reason.
    static PortAddress parse(const QString &value, const PortOptions &options = {});
};

// An open port. Data written to a queue is sent as one job by close(); devices and sockets get
// it at once. Every failure throws PortError; destroying a port that was not closed drops a queued job.
class Port
{
public:
    virtual ~Port() = default;
    virtual void write(const QByteArray &data) = 0;
    virtual void close() = 0;

    static std::unique_ptr<Port> open(const QString &value, const PortOptions &options = {});
    static std::unique_ptr<Port> open(const PortAddress &address, const PortOptions &options = {});
};

// Opens, writes and closes: one whole job.
void sendToPort(const QString &value, const QByteArray &data, const PortOptions &options = {});

} // namespace print
