#pragma once
// The status window of both programs: a borderless window with the title line "Status do sistema" and one
// large text line. Created at the first non-empty text, afterwards only shown and hidden.
#include <QString>

class QWidget;

namespace ui
{
class StatusWindow;
}

namespace common
{

class TfrmStatus
{
public:
    // The one instance, or nullptr before the first non-empty text.
    static TfrmStatus *instance();
    // Creates the instance when needed.
    static TfrmStatus &ensure();

    void show(const QString &text); // sets lblStatus, shows it in front and lets pending events run
    void close();                   // hides it; it stays allocated
    QString text() const;           // text of lblStatus
    bool isShown() const;

    ui::StatusWindow *window() const { return window_; }

private:
    TfrmStatus();
    ui::StatusWindow *window_ = nullptr;
};

// A non-empty text is shown in the status window, an empty text closes it. Never fails.
void Status(const QString &Texto);
// The window the status window is centred on (the main window); none: the screen.
void setStatusAnchor(QWidget *anchor);
// What the status window shows now: empty when it is closed or was never created.
QString statusShownText();

} // namespace common
