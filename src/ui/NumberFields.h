#pragma once
#include "Currency.h"
#include "FieldEdit.h"

namespace tavrin {

// A count that may be empty; stored as an integer. Read as every count field reads
// (readWholeNumber): "3,0" and "3.0" are 3, "1,200" is 1200 where the desktop groups with ",";
// "3,5", "1.000" under English and "3e0" are invalid. A count runs from 0 to the largest a
// 32-bit whole number holds unless the field says otherwise.
class IntField : public FieldEdit {
    Q_OBJECT
public:
    explicit IntField(QWidget* parent = nullptr);
    void setRange(qint64 minimum, qint64 maximum);   // text outside the range is invalid
    qint64 minimum() const { return min_; }
    qint64 maximum() const { return max_; }
    qint64 number() const { return value().toLongLong(); }
    // What the user is told of invalid text, naming the field and its range.
    QString refusal() const;

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    qint64 min_, max_;
};

// A quantity or rate that may be empty, read as a count is but with its fraction
// (readQuantity) and shown in the user's locale with every digit stored.
class NumberField : public FieldEdit {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);
    void setLeastDecimals(int decimals) { decimals_ = decimals; }   // shown at least; more where stored
    // A rate stored in single precision shows the digits it keeps, not its binary tail.
    void setSinglePrecision(bool single) { single_ = single; }
    double number() const { return value().toDouble(); }

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    int decimals_ = 0;
    bool single_ = false;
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
    // A price of one unit typed with more decimals than money holds says the limit.
    QString whyRefused() const override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    std::optional<QVariant> parse(const QString& text) const override;
    QString display(const QVariant& stored) const override;

private:
    bool perUnit_ = false;
};

} // namespace tavrin
