#pragma once
#include "Currency.h"
#include "FieldEdit.h"

namespace tavrin {

// A whole number that may be empty; stored as an integer.
class IntField : public FieldEdit {
    Q_OBJECT
public:
    explicit IntField(QWidget* parent = nullptr);
    void setRange(qint64 minimum, qint64 maximum);   // text outside the range is invalid
    qint64 number() const { return value().toLongLong(); }

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    qint64 min_, max_;
};

// A decimal number that may be empty, read and shown in the user's locale.
class NumberField : public FieldEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);
    void setDecimals(int decimals) { decimals_ = decimals; }   // shown decimals; -1 = as many as needed
    double number() const { return value().toDouble(); }

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    int decimals_ = -1;
};

// Money that may be empty: typed with or without the currency sign, shown in the locale's
// currency form and stored as shown, rounded half to even to the currency's digits (whole yen,
// cents, fils). However narrow its screen, it shows any amount
// up to 9 999 999.99 whole.
class MoneyField : public FieldEdit {
    Q_OBJECT
public:
    explicit MoneyField(QWidget* parent = nullptr);
    Currency amount() const { return Currency::fromVariant(value()); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;
};

} // namespace tavrin
