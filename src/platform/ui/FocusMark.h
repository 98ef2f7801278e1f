#pragma once
// The control that has the keyboard focus, marked so that a cashier driving by keys sees where Enter and
// Space go: a thick blue frame on a light yellow button, a blue frame round an edit field, a list or a grid.
// Set once for the whole program, so it holds in every window and dialog, also on a station whose X session
// has no window manager: there nobody gives the activation back to a window when a dialog or a message box
// over it closes, so the window would show no focus and a dialog under a closed box would get no keys. The
// program does it itself.
#include <QString>

class QApplication;

namespace ui
{

// The rules, added to whatever style sheet the application already has.
QString focusMarkStyleSheet();
// The style sheet, and the activation handed back to the window under a window that closes when no window
// is active any more.
void installFocusMark(QApplication &app);
// Both taken away again (tests that share one application).
void removeFocusMark(QApplication &app);

} // namespace ui
