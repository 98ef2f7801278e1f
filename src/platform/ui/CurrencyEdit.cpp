#include "platform/ui/CurrencyEdit.h"
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace ui
{

namespace
{

constexpr int kMaxIntegerDigits = 14; // 10^14 units still fits the fixed-point range with room to spare

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

QString formatCurrency(text::Money value, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t raw = value.raw();
    const bool negative = raw < 0;
    // Work on the magnitude as unsigned so the smallest value cannot overflow.
    uint64_t mag = negative ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t step = static_cast<uint64_t>(pow10(4 - decimals));
    uint64_t units = mag / step;
    if ((mag % step) * 2 >= step)
        ++units; // half away from zero
    const uint64_t scale = static_cast<uint64_t>(pow10(decimals));
    const uint64_t whole = units / scale;
    const uint64_t frac = units % scale;

    QString digits = QString::number(whole);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    QString out = (negative && units != 0) ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0)
        out += QLatin1Char(',') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

std::optional<text::Money> parseCurrency(const QString &input)
{
    QString t = input.trimmed();
    t.remove(QLatin1Char('.'));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const int comma = t.indexOf(QLatin1Char(','));
    const QString intPart = comma < 0 ? t : t.left(comma);
    QString fracPart = comma < 0 ? QString() : t.mid(comma + 1);
    auto allDigits = [](const QString &s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (!allDigits(intPart) || !allDigits(fracPart))
        return std::nullopt;
    QString significant = intPart;
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    if (significant.size() > kMaxIntegerDigits)
        return std::nullopt;
    int64_t raw = significant.isEmpty() ? 0 : significant.toLongLong() * 10000;
    // Four places are kept; a fifth digit rounds half away from zero.
    const bool roundUp = fracPart.size() > 4 && fracPart.at(4) >= QLatin1Char('5');
    fracPart = fracPart.left(4).leftJustified(4, QLatin1Char('0'));
    raw += fracPart.toLongLong() + (roundUp ? 1 : 0);
    return text::Money::fromRaw(negative ? -raw : raw);
}

CurrencyEdit::CurrencyEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
    setValue(text::Money());
}

void CurrencyEdit::setDecimals(int decimals)
{
    decimals_ = std::clamp(decimals, 0, 4);
    updateValidator();
    reformat();
}

void CurrencyEdit::setAllowNegative(bool allow)
{
    allowNegative_ = allow;
    updateValidator();
}

void CurrencyEdit::updateValidator()
{
    // Points may appear anywhere in the whole part (they are thousands marks and are ignored).
    QString pattern = allowNegative_ ? QStringLiteral("-?") : QString();
    pattern += QStringLiteral("[0-9.]{0,%1}").arg(kMaxIntegerDigits - 1 + kMaxIntegerDigits / 3);
    if (decimals_ > 0)
        pattern += QStringLiteral("(,[0-9]{0,%1})?").arg(decimals_);
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

text::Money CurrencyEdit::value() const
{
    return parseCurrency(text()).value_or(text::Money());
}

void CurrencyEdit::setValue(text::Money value)
{
    if (!allowNegative_ && value < text::Money())
        value = text::Money();
    setText(formatCurrency(value, decimals_));
}

void CurrencyEdit::reformat()
{
    setValue(value());
}

void CurrencyEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        reformat();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString t = event->text();
    if (t == QLatin1String(".") && decimals_ > 0) {
        // The keypad's point is the decimal key.
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CurrencyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
    selectAll();
}

void CurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    reformat();
    QLineEdit::focusOutEvent(event);
}

} // namespace ui
