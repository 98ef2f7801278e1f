#pragma once
// What the main window's shell asks of the process and the desktop, replaceable by tests.
#include <QString>
#include <functional>

namespace app
{

struct ShellHooks {
    // The program is told to end once the current event is over. Empty: the application quits when its
    // message loop resumes.
    std::function<void()> terminate;
    // The process ends at once (no database at start-up). Empty: the message loop is never entered.
    std::function<void(int code)> exitNow;
    // Reads a CONFTELA switch (empty text for a missing row). Empty: the data module's VerParamConfTela.
    std::function<QString(const QString &sigla)> switchValue;
    // Sets the Caps Lock state. Empty: the keyboard of the X11 display (nothing elsewhere).
    std::function<void(bool on)> capsLock;
};
ShellHooks &shellHooks();

// The switch through the hook or the data module.
QString conftela(const QString &sigla);
// The end of the program, through the hook or the application.
void requestTerminate();

} // namespace app
