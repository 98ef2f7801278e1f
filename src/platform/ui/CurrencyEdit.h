#pragma once
#include "platform/text/Money.h"
#include <QLineEdit>
#include <optional>

namespace ui
{

// Amount shown with the thousands point and the decimal comma: 1234.5 -> "1.234,50" (two places).
// Rounds half away from zero to `decimals` (0..4).
QString formatCurrency(text::Money value, int decimals = 2);
// Reads an amount as typed or shown: every "." dropped, the comma as decimal separator, an optional
// leading "-". Empty reads as zero. Nullopt for anything else, or more than 14 integer digits.
std::optional<text::Money> parseCurrency(const QString &text);

// Edit for an amount: accepts digits, one comma (the keypad's point types a comma), Backspace, Enter;
// selects everything on entry, so typing replaces the amount; shown formatted when Enter is pressed
// or the focus leaves.
class CurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget *parent = nullptr);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    bool allowNegative() const { return allowNegative_; }
    void setAllowNegative(bool allow);

    // The amount in the edit; zero when it cannot be read.
    text::Money value() const;
    double valueAsDouble() const { return value().toDouble(); }
    void setValue(text::Money value);
    void setValue(double value) { setValue(text::Money::fromDouble(value)); }
    // Rewrites the text in the display format.
    void reformat();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateValidator();
    int decimals_ = 2;
    bool allowNegative_ = false;
};

} // namespace ui
