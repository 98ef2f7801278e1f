#pragma once
#include <QDate>
#include <QLineEdit>

namespace ui
{

// Masked date entry "dd/mm/yyyy": only digits go in, the slashes stay in place.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // Invalid while the date is incomplete or no calendar date (31/02/2024).
    QDate value() const;
    bool isComplete() const { return value().isValid(); }
    // An invalid date empties the field.
    void setDate(const QDate &date);
    // The date as the text "dd/mm/yyyy"; empty when incomplete.
    QString dateText() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace ui
