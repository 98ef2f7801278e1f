#pragma once
#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

namespace ui
{

// Event filter that lets only some characters into an edit. Keys that type nothing (Backspace, Delete,
// Enter, Tab, Esc, arrows, Home, End, function keys) and Ctrl/Alt shortcuts other than paste
// always pass.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    enum Preset {
        Digits,      // "0".."9"
        DigitsComma, // digits and the comma
    };

    explicit KeyFilter(Preset preset, QObject *parent = nullptr);
    explicit KeyFilter(const QString &allowedCharacters, QObject *parent = nullptr);

    // Installs a filter owned by the widget.
    static KeyFilter *install(QWidget *widget, Preset preset);

    bool accepts(const QKeyEvent &event) const;
    const QString &allowed() const { return allowed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString allowed_;
};

} // namespace ui
