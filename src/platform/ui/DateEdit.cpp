#include "platform/ui/DateEdit.h"
#include <QTimer>

namespace ui
{

namespace
{
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate DateEdit::value() const
{
    if (!hasAcceptableInput())
        return {};
    return QDate::fromString(text(), kFormat);
}

void DateEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(date.toString(kFormat));
    else
        clear();
}

QString DateEdit::dateText() const
{
    const QDate d = value();
    return d.isValid() ? d.toString(kFormat) : QString();
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Typing replaces the whole date, as in the other entry fields.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
    selectAll();
}

} // namespace ui
