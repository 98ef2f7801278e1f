#pragma once
#include "platform/db/Value.h"
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db
{

class Transaction;

// One fetched row with typed access to its fields by name (case-insensitive).
class Row
{
public:
    bool isNull(const QString &field) const;
    QString text(const QString &field) const;      // NULL -> ""; CHAR padding kept as stored
    int32_t integer(const QString &field) const;   // NULL -> 0
    int64_t int64(const QString &field) const;     // NULL -> 0
    text::Money money(const QString &field) const; // NUMERIC/DECIMAL exact; NULL -> 0
    double number(const QString &field) const;     // any numeric as double; NULL -> 0
    QDate date(const QString &field) const;        // NULL -> invalid date
    QTime time(const QString &field) const;
    QDateTime timestamp(const QString &field) const;
    const Value &value(const QString &field) const; // the raw value
    int fieldCount() const { return int(values_.size()); }
    const QString &fieldName(int i) const { return names_->at(i); }
    const Value &valueAt(int i) const { return values_.at(i); }

private:
    friend class Cursor;
    friend class Transaction;
    int indexOf(const QString &field) const; // throws db::Error for an unknown field
    std::shared_ptr<const std::vector<QString>> names_;
    std::vector<Value> values_;
};

// Forward-only cursor over a query result. Text is decoded from UTF-8 (the connection character set).
class Cursor
{
public:
    Cursor(Cursor &&) noexcept;
    Cursor &operator=(Cursor &&) noexcept;
    ~Cursor();

    bool next();            // moves to the next row; false at the end
    const Row &row() const; // the current row
    // Shortcuts on the current row.
    bool isNull(const QString &f) const { return row().isNull(f); }
    QString text(const QString &f) const { return row().text(f); }
    int32_t integer(const QString &f) const { return row().integer(f); }
    int64_t int64(const QString &f) const { return row().int64(f); }
    text::Money money(const QString &f) const { return row().money(f); }
    double number(const QString &f) const { return row().number(f); }
    QDate date(const QString &f) const { return row().date(f); }
    QTime time(const QString &f) const { return row().time(f); }
    QDateTime timestamp(const QString &f) const { return row().timestamp(f); }

    struct Impl;
    explicit Cursor(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
