#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;

namespace ui
{

// Borderless progress window: the title line "Status do sistema" over one large text line, centred
// on the active or main window. One instance for the program, created on first use.
class StatusWindow : public QWidget
{
    Q_OBJECT
public:
    static StatusWindow &instance();
    static bool exists();

    // A text shows the window at once, without blocking, and lets pending events run;
    // an empty text hides it. A call made while those events run only updates the text.
    void show(const QString &text);
    QString text() const;
    // How deep show() is nested right now (0 outside, 1 inside): never more than 1.
    int depth() const { return depth_; }

private:
    explicit StatusWindow(QWidget *parent = nullptr);
    void centre();
    void giveActivationBack();

    QLabel *title_ = nullptr;
    QLabel *status_ = nullptr;
    int depth_ = 0;
    // The window the cashier was typing in when the status came up: it keeps the keyboard.
    QPointer<QWidget> typing_;
};

} // namespace ui
