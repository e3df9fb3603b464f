/*
 * Turns typed text into stored values and back for whole numbers, quantities and money. In each
 * field parse() gives the value to store, or nullopt for text it refuses, and display() formats a
 * stored value. Parsing reads by the default QLocale, taken anew on each call. Money passes one
 * more test than the others: the stored form is read back and compared before it is accepted.
 */
#include "NumberFields.h"
#include "CountFields.h"
#include "FieldWidth.h"
#include "NumberText.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace tavrin {

IntField::IntField(QWidget* parent) : FieldEdit(parent), min_(0), max_(std::numeric_limits<qint32>::max()) {}

void IntField::setRange(qint64 minimum, qint64 maximum)
{
    min_ = minimum;
    max_ = maximum;
}

std::optional<QVariant> IntField::parse(const QString& text) const
{
    const std::optional<long> n = readWholeNumber(text, QLocale());
    // Both ends belong to the range: with 1 to 999 set, 1 and 999 pass while 0 and 1000 are
    // refused.
    if (!n || *n < min_ || *n > max_) return std::nullopt;
    return QVariant(qint64(*n));
}

QString IntField::refusal() const { return countRefusal(fieldName(this), min_, max_); }

QString IntField::display(const QVariant& stored) const { return QString::number(stored.toLongLong()); }

NumberField::NumberField(QWidget* parent) : FieldEdit(parent) {}

std::optional<QVariant> NumberField::parse(const QString& text) const
{
    const std::optional<double> n = readQuantity(text, QLocale());
    if (!n) return std::nullopt;
    return QVariant(*n);
}

QString NumberField::display(const QVariant& stored) const
{
    QLocale locale;
    // Digits stay ungrouped: 1234.5 shows as 1234.5 under English, not as 1,234.5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return numberText(stored.toDouble(), decimals_, locale, single_ ? kSingleDigits : 0);
}

MoneyField::MoneyField(QWidget* parent) : FieldEdit(parent) {}

QSize MoneyField::minimumSizeHint() const
{
    QSize least = FieldEdit::minimumSizeHint();
    // The larger width wins, so the field never asks for less than FieldEdit itself needs.
    least.setWidth(std::max(least.width(), fieldWidthFor(*this, widestAmountText(fontMetrics()))));
    return least;
}

QSize MoneyField::sizeHint() const { return FieldEdit::sizeHint().expandedTo(minimumSizeHint()); }

std::optional<QVariant> MoneyField::parse(const QString& text) const
{
    const QLocale locale;
    std::optional<Currency> amount;
    if (perUnit_) {
        amount = Currency::parseExact(text, locale);
    } else {
        bool ok = false;
        // Stored as shown, to the currency's digits: every sum then equals the sum of what is shown.
        if (const Currency typed = Currency::parse(text, locale, &ok); ok) amount = typed.roundedAsShown(locale);
    }
    if (!amount || !amount->isValid()) return std::nullopt;
    // Stored as a double, which beyond about 70 trillion no longer holds every cent: an amount
    // is taken only where it reads back as the field shows it.
    const Currency back = Currency::fromVariant(amount->toVariant());
    // Each side is compared at the same precision: a unit price as it was read, any other amount
    // rounded again as it was above.
    if ((perUnit_ ? back : back.roundedAsShown(locale)) != *amount) return std::nullopt;
    return amount->toVariant();
}

QString MoneyField::whyRefused() const
{
    if (!perUnit_) return {};
    const std::optional<DecimalText> typed = readDecimalText(text(), QLocale());
    if (!typed) return {};
    // Zeros at the end are no decimals of the price ("0.12340").
    QStringView digits(typed->digits);
    // An exponent moves the decimal point: 1.25e-3 has two written decimals and exponent -3, so 2
    // - (-3) = 5, one over the limit. For 0.12340 the loop drops one zero and leaves four.
    qint64 decimals = qint64(typed->decimals) - typed->exponent;
    while (decimals > 0 && digits.endsWith(u'0')) digits.chop(1), --decimals;
    // Within four decimals the refusal has some other cause, so no special reason is given.
    if (decimals <= 4) return {};
    return QStringLiteral("A unit price has at most four decimals, such as %1.")
        .arg(Currency::fromUnits(1234).toPriceString(QLocale()));
}

QString MoneyField::display(const QVariant& stored) const
{
    const Currency amount = Currency::fromVariant(stored);
    return perUnit_ ? amount.toPriceString(QLocale()) : amount.toString(QLocale());
}

} // namespace tavrin
