#include "SheetCell.h"
#include "Currency.h"
#include "NamedFormats.h"
#include "ReportRunner.h"

#include <QLocale>

namespace tavrin::reports {

namespace {
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: return true;
    default: return false;
    }
}

QString quoted(const QString& literal)
{
    return literal.isEmpty() ? QString() : QLatin1Char('"') + QString(literal).replace(QLatin1Char('"'), QString()) + QLatin1Char('"');
}

// The digits of a number format showing the locale's currency decimals ("#,##0" for yen).
QString currencyDigits(int decimals)
{
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0");
}

// One section of the locale's currency text with its number replaced by the format's digits:
// the symbol where the locale puts it, the minus or brackets its negative amounts take.
QString currencySection(const QLocale& locale, double sample)
{
    const int decimals = Currency::decimalsShown(locale);
    const QString text = locale.toCurrencyString(sample);
    const QString digits = locale.toString(qAbs(sample), 'f', decimals);
    const int at = text.indexOf(digits);
    const QString sign = sample < 0 ? QStringLiteral("-") : QString();
    if (at < 0) return sign + currencyDigits(decimals);
    QString before = text.left(at), after = text.mid(at + digits.size());
    QString open, close;
    if (before.contains(locale.negativeSign())) open = QStringLiteral("-"), before.remove(locale.negativeSign());
    if (before.contains(QLatin1Char('('))) open = QStringLiteral("("), before.remove(QLatin1Char('('));
    if (after.contains(QLatin1Char(')'))) close = QStringLiteral(")"), after.remove(QLatin1Char(')'));
    if (sample < 0 && open.isEmpty()) open = sign;
    return open + quoted(before) + currencyDigits(decimals) + quoted(after) + close;
}

QString currencyFormat(const QLocale& locale)
{
    return currencySection(locale, 1234.5678) + QLatin1Char(';') + currencySection(locale, -1234.5678);
}

// A sheet keeps about fifteen digits of a number and rounds the last: money of more than
// fourteen digits keeps every shown decimal only as its text.
bool numberHoldsEveryDecimal(Currency shown, const QLocale& locale)
{
    std::int64_t limit = 100000000000000;   // fourteen digits, in units once the shown decimals are made up
    for (int decimals = Currency::decimalsShown(locale); decimals < 4; ++decimals) limit *= 10;
    return shown.isValid() && shown.units() < limit && shown.units() > -limit;
}

void setNumber(PageItem& item, double value, const QString& format)
{
    item.cellValue = value;
    item.cellFormat = format;
}

// A text a document set itself: a number only when it is exactly how that number prints. A
// locale without a currency sign prints money as a plain amount, so a count is tried as well.
void setFromText(PageItem& item, const QString& text)
{
    const QLocale locale;
    bool ok = false;
    const QString symbol = locale.currencySymbol();
    if (text.contains(symbol)) {
        QString digits = text;
        for (const QString& mark : {symbol, locale.negativeSign(), QStringLiteral("("), QStringLiteral(")")}) digits.remove(mark);
        const double amount = locale.toDouble(digits.trimmed(), &ok);
        const bool negative = text.contains(QLatin1Char('(')) || text.contains(locale.negativeSign());
        const Currency money = Currency::fromDouble(negative ? -amount : amount);
        const Currency shown = money.roundedAsShown(locale);
        if (ok && money.toString(locale) == text) {
            if (numberHoldsEveryDecimal(shown, locale)) setNumber(item, shown.toDouble(), currencyFormat(locale));
            return;
        }
        if (!symbol.isEmpty()) return;
    }
    const qlonglong n = locale.toLongLong(text, &ok);
    if (!ok) return;
    if (QString::number(n) == text) setNumber(item, double(n), QStringLiteral("0"));
    else if (locale.toString(n) == text) setNumber(item, double(n), QStringLiteral("#,##0"));
}

QString generalDateFormat(const QDateTime& dt)
{
    const QLocale locale;
    if (dt.time() == QTime(0, 0)) return locale.dateFormat(QLocale::ShortFormat);
    if (dt.date() == QDate(1899, 12, 30)) return locale.timeFormat(QLocale::LongFormat);
    return locale.dateTimeFormat(QLocale::ShortFormat);
}
} // namespace

QString sheetDateFormat(const QString& qtPattern)
{
    QString out;
    for (int i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        int run = 1;
        while (i + run < qtPattern.size() && qtPattern[i + run] == c) ++run;
        if (c == QLatin1Char('\'')) {
            const int end = qtPattern.indexOf(QLatin1Char('\''), i + 1);
            const QString literal = qtPattern.mid(i + 1, (end < 0 ? qtPattern.size() : end) - i - 1);
            out += literal.isEmpty() ? QStringLiteral("\\'") : quoted(literal);
            i = end < 0 ? qtPattern.size() : end + 1;
            continue;
        }
        if (qtPattern.mid(i, 2) == QLatin1String("AP") || qtPattern.mid(i, 2) == QLatin1String("ap")) {
            out += QStringLiteral("AM/PM");
            i += 2;
            continue;
        }
        switch (c.unicode()) {
        case 'd': case 'y': case 'h': case 's': out += QString(run, c); break;
        case 'H': out += QString(run, QLatin1Char('h')); break;
        case 'M': out += QString(run, QLatin1Char('m')); break;
        case 'm': out += run == 1 ? QStringLiteral("m") : QStringLiteral("mm"); break;
        case 'A': case 'a': out += QStringLiteral("AM/PM"); break;
        case 'z': out += QString(run, QLatin1Char('0')); break;
        default:
            if (c.isLetterOrNumber()) out += QLatin1Char('\\') + c;
            else if (c == QLatin1Char(' ') || QStringLiteral("/:-.,()").contains(c)) out += c;
            else out += QLatin1Char('\\') + c;
            run = 1;
        }
        i += run;
    }
    return out;
}

bool sheetDateOfText(const QString& text, QDateTime* date, QString* format)
{
    const QLocale locale;
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    QDate day = locale.toDate(text.trimmed(), pattern);
    if (!day.isValid()) return false;
    // A two-digit year is read in the 1900s: the century nearest today is the one it was written in.
    if (!pattern.contains(QLatin1String("yyyy"))) {
        const QDate today = QDate::currentDate();
        while (day.addYears(100).isValid() && qAbs(day.addYears(100).daysTo(today)) < qAbs(day.daysTo(today))) day = day.addYears(100);
    }
    if (locale.toString(day, pattern) != text) return false;
    *date = QDateTime(day, QTime(0, 0));
    *format = sheetDateFormat(pattern);
    return true;
}

bool sheetCellIsDate(const QVariant& v, const QString& outputFormat, const QString& text)
{
    // The checks that cost nothing first: most fields are texts or figures without a date format.
    if (outputFormat.trimmed().isEmpty() || !v.isValid() || v.isNull() || isNumber(v)) return false;
    return namedDateTime(v).isValid() && text == formatValue(v, outputFormat);
}

void setSheetCell(PageItem& item, const QVariant& v, const QString& outputFormat, const QString& text)
{
    const bool fromValue = v.isValid() && !v.isNull() && text == formatValue(v, outputFormat);
    if (!fromValue) {
        setFromText(item, text);
        return;
    }
    const QString format = outputFormat.trimmed();
    if (isNumber(v)) {
        if (format.isEmpty()) setNumber(item, v.toDouble(), QStringLiteral("General"));
        else if (format.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
            const QLocale locale;
            const Currency shown = Currency::fromVariant(v).roundedAsShown(locale);
            if (numberHoldsEveryDecimal(shown, locale)) setNumber(item, shown.toDouble(), currencyFormat(locale));
        }
        else if (format.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0) setNumber(item, v.toDouble(), QStringLiteral("0.00%"));
        else if (format == QLatin1String("#,##0") || format == QLatin1String("00"))
            setNumber(item, double(roundHalfEven(v.toDouble())), format);
        else if (format.compare(QLatin1String("Yes/No"), Qt::CaseInsensitive) != 0)
            setNumber(item, v.toDouble(), QStringLiteral("General"));
        return;
    }
    if (format.isEmpty()) return;   // a stored text, shown as stored
    const QDateTime dt = namedDateTime(v);
    if (!dt.isValid()) return;
    item.cellValue = dt;
    if (format.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0) item.cellFormat = sheetDateFormat(generalDateFormat(dt));
    else if (format.compare(QLatin1String("Medium Time"), Qt::CaseInsensitive) == 0) item.cellFormat = QStringLiteral("hh:mm AM/PM");
    else item.cellFormat = sheetDateFormat(format);
}

} // namespace tavrin::reports
