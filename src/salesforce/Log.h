#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

namespace salesforce
{

// Tramelo's two logs: the screen log of the main window (lines are only ever added) and the log file
// "fvenda.log" in the folder Logs of the program folder. Progress lines go to the file only while the
// box "Habilitar Log" is ticked; error lines always.
class Log
{
public:
    using Clock = std::function<QDateTime()>;

    // filePath: the log file; its folder is never created here (no folder, no file log).
    explicit Log(QString filePath, Clock clock = {});

    // Appends date-time + " : " + message as one line (CR LF, UTF-8). Never fails: a missing folder or an
    // unwritable file just writes nothing.
    void doSaveLog(const QString &message) noexcept;

    // Adds a line to the screen log (no-op until a window connects one).
    void tela(const QString &line);
    void setTela(std::function<void(const QString &)> screenLog) { tela_ = std::move(screenLog); }

    // "Habilitar Log": progress lines go to the file as well.
    bool habilitarLog() const { return habilitarLog_; }
    void setHabilitarLog(bool on) { habilitarLog_ = on; }
    // Writes the line to the file only while "Habilitar Log" is ticked.
    void progresso(const QString &message);

    // An error of a handler: " Except: " + text on the screen log and in the file.
    void except(const QString &errorText);
    // Runs a timer or button handler: an exception never leaves it, it is reported with except().
    // Returns false when the handler failed.
    bool guard(const std::function<void()> &handler) noexcept;

    // "fvenda.log" in the folder Logs of the program folder.
    static QString caminhoPadrao();

    // Local date and time in the form of the log lines ("14/12/2026 15:30:57").
    QString dataHora() const;
    QDateTime agora() const;

    const QString &filePath() const { return filePath_; }

private:
    QString filePath_;
    Clock clock_;
    std::function<void(const QString &)> tela_;
    bool habilitarLog_ = false;
};

} // namespace salesforce
