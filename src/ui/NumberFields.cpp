#include "NumberFields.h"
#include "FieldWidth.h"
#include "NumberText.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace tavrin {

IntField::IntField(QWidget* parent)
    : FieldEdit(parent), min_(std::numeric_limits<qint64>::min()), max_(std::numeric_limits<qint64>::max())
{
}

void IntField::setRange(qint64 minimum, qint64 maximum)
{
    min_ = minimum;
    max_ = maximum;
}

std::optional<QVariant> IntField::parse(const QString& text) const
{
    bool ok = false;
    const qint64 n = QLocale().toLongLong(text, &ok);
    if (!ok || n < min_ || n > max_) return std::nullopt;
    return QVariant(n);
}

QString IntField::display(const QVariant& stored) const { return QString::number(stored.toLongLong()); }

NumberField::NumberField(QWidget* parent) : FieldEdit(parent) {}

std::optional<QVariant> NumberField::parse(const QString& text) const
{
    const std::optional<double> n = readNumberText(text, QLocale());
    if (!n) return std::nullopt;
    return QVariant(*n);
}

QString NumberField::display(const QVariant& stored) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return decimals_ < 0 ? locale.toString(stored.toDouble(), 'f', QLocale::FloatingPointShortest)
                         : locale.toString(stored.toDouble(), 'f', decimals_);
}

MoneyField::MoneyField(QWidget* parent) : FieldEdit(parent) {}

QSize MoneyField::minimumSizeHint() const
{
    QSize least = FieldEdit::minimumSizeHint();
    least.setWidth(std::max(least.width(), fieldWidthFor(*this, widestAmountText(fontMetrics()))));
    return least;
}

QSize MoneyField::sizeHint() const { return FieldEdit::sizeHint().expandedTo(minimumSizeHint()); }

std::optional<QVariant> MoneyField::parse(const QString& text) const
{
    bool ok = false;
    const QLocale locale;
    const Currency amount = Currency::parse(text, locale, &ok);
    if (!ok) return std::nullopt;
    // Stored as shown, to the currency's digits: every sum then equals the sum of what is shown.
    return amount.roundedAsShown(locale).toVariant();
}

QString MoneyField::display(const QVariant& stored) const
{
    return Currency::fromVariant(stored).toString(QLocale());
}

} // namespace tavrin
