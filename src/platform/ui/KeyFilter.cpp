#include "platform/ui/KeyFilter.h"
#include <QKeyEvent>
#include <QWidget>

namespace ui
{

namespace
{

QString presetCharacters(KeyFilter::Preset preset)
{
    const QString digits = QStringLiteral("0123456789");
    switch (preset) {
    case KeyFilter::Digits:
        return digits;
    case KeyFilter::DigitsComma:
        return digits + QLatin1Char(',');
    }
    return digits;
}

} // namespace

KeyFilter::KeyFilter(Preset preset, QObject *parent) : QObject(parent), allowed_(presetCharacters(preset)) {}

KeyFilter::KeyFilter(const QString &allowedCharacters, QObject *parent) : QObject(parent), allowed_(allowedCharacters)
{
}

KeyFilter *KeyFilter::install(QWidget *widget, Preset preset)
{
    auto *filter = new KeyFilter(preset, widget);
    widget->installEventFilter(filter);
    return filter;
}

bool KeyFilter::accepts(const QKeyEvent &event) const
{
    // Pasting would bring in any text at all.
    if (event.matches(QKeySequence::Paste))
        return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return true;
    const QString text = event.text();
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue; // Backspace, Enter, Tab, Esc, Delete
        if (!allowed_.contains(c))
            return false;
    }
    return true;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !accepts(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace ui
