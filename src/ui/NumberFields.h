#pragma once
#include "Currency.h"
#include "FieldEdit.h"

namespace tavrin {

// A count that may be empty; stored as an integer. Read as every count field reads
// (readWholeNumber): "3,0" and "3.0" are 3, "3,5", "1,000" and "3e0" are invalid.
class IntField : public FieldEdit {
    Q_OBJECT
public:
    explicit IntField(QWidget* parent = nullptr);
    void setRange(qint64 minimum, qint64 maximum);   // text outside the range is invalid
    qint64 number() const { return value().toLongLong(); }
    // What the user is told of invalid text, naming the field.
    QString refusal() const;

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
// cents, fils). A price of one unit keeps instead every decimal typed, up to the four money
// holds, and shows them ("$0.125"); more decimals are refused, never rounded away. So is an
// amount whose cents the stored double would not keep. However narrow its screen, it shows any
// amount up to 9 999 999.99 whole.
class MoneyField : public FieldEdit {
    Q_OBJECT
public:
    explicit MoneyField(QWidget* parent = nullptr);
    void setPerUnit(bool perUnit) { perUnit_ = perUnit; }
    bool isPerUnit() const { return perUnit_; }
    Currency amount() const { return Currency::fromVariant(value()); }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    bool perUnit_ = false;
};

} // namespace tavrin
