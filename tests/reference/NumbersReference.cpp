/*
 * Feeds texts and stored values to the number, date and time fields and to the PaperUnits readers
 * under several desktop locales, and hands what they make of them to a ReferenceKind as lines. The
 * first test goes from text to value: one list of typed forms, built before the locales change, is
 * read by five readers under each. The second goes from value to text and back through readBack(),
 * then types numbers as QLocale groups them. In both, the DefaultLocale is set before the fields
 * are made and outlives them.
 */
#include "DateField.h"
#include "DateTimeField.h"
#include "DefaultLocale.h"
#include "NumberFields.h"
#include "PaperUnits.h"
#include "ReferenceRun.h"
#include "TestEnvironment.h"
#include "TimeField.h"

#include <QLocale>
#include <functional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Amounts, lengths and counts as people type them: whole parts of a few lengths with fractions
// of a few digits, each written in every form below, then the odd texts people type.
QStringList values()
{
    QStringList all{"0", "0.125", "0.135", "0.0001", "3.0", "-15", "-0.5", "2.3333", "90071992547409.95", "922337203685477.58"};
    const QString digits = QStringLiteral("1234567890123456");
    // Seven lengths with seven fractions add 49 values to the ten above: length 4 with ".05" gives
    // "1234.05". The longest, 15 digits with five decimals, has more digits than a double can
    // hold.
    for (int length : {1, 3, 4, 7, 10, 14, 15})
        for (const char* fraction : {"", ".5", ".05", ".125", ".135", ".995", ".12345"})
            all << digits.left(length) + QLatin1String(fraction);
    return all;
}

// Writes a plain number, with "." for its decimal point, using the given group and decimal signs.
QString grouped(const QString& plain, QChar group, QChar point)
{
    const QString whole = plain.section(QLatin1Char('.'), 0, 0), fraction = plain.section(QLatin1Char('.'), 1);
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        // A sign goes in where a multiple of three digits is left: "1234567.5" gets one before the
        // 2 and the 5, giving "1,234,567.5". The test for a digit before it keeps a minus from
        // being parted from its number: "-123" stays whole.
        if (i > 0 && (whole.size() - i) % 3 == 0 && whole[i - 1].isDigit()) out += group;
        out += whole[i];
    }
    return fraction.isEmpty() ? out : out + point + fraction;
}

// Twenty writings of one value. They are built by joining text, so a prefix comes before a minus:
// "-15" also yields "0-15" and "$-15". Short values give the same text several times, which
// allTexts() drops.
QStringList typedForms(const QString& plain)
{
    QString comma = plain;
    comma.replace(QLatin1Char('.'), QLatin1Char(','));
    return {plain,
            comma,
            grouped(plain, u',', u'.'),
            grouped(plain, u'.', u','),
            grouped(plain, u'\'', u'.'),
            grouped(plain, u' ', u','),
            grouped(plain, QChar(0x202F), u','),
            QStringLiteral(" ") + plain + QStringLiteral(" "),
            QStringLiteral("0") + plain,
            QStringLiteral("$") + grouped(plain, u',', u'.'),
            QStringLiteral("(") + QStringLiteral("$") + plain + QStringLiteral(")"),
            grouped(plain, u'.', u',') + QStringLiteral(" €"),
            QStringLiteral("€") + plain,
            QStringLiteral("CHF ") + grouped(plain, u'\'', u'.'),
            QStringLiteral("Fr. ") + plain,
            QStringLiteral("¥") + grouped(plain, u',', u'.'),
            QStringLiteral("￥") + plain,
            comma + QStringLiteral(" kr"),
            plain + QStringLiteral(" in"),
            plain + QStringLiteral("e0")};
}

// Many of these change their meaning with the locale: "1,000" is a thousand where the comma
// groups, and one with three decimals where it is the decimal sign.
const QStringList kOddTexts{"",      " ",     "abc",   "1,000", "1.000", "1,0",   "1.0",  "2,5",   "3,5",   "03",
                            "3e0",   "1e3",   "250.–", "250.-", "Fr. 250.–", "-",  "--3",  "+3",    "1.234,5", "1,234.5",
                            "0,125", "0.125", "٣",     "１２",  "1 000", "1'000", "nan",  "inf",   "0x10",  "12.",
                            ".5",    ",5",    "5%",    "USD 5", "5 USD", "$-5",   "-$5",  "5-",    "(5)",   "１,５"};

// The order is kept, as it is the order of the lines checked later. An odd text that a value
// already produced, such as "0,125", is not added again.
QStringList allTexts()
{
    QStringList texts;
    for (const QString& value : values())
        for (const QString& form : typedForms(value))
            if (!texts.contains(form)) texts << form;
    for (const QString& odd : kOddTexts)
        if (!texts.contains(odd)) texts << odd;
    return texts;
}

// A form that doesn't follow the locale, so results can be compared across desktops:
// QString::number writes 0.125 as "0.1250" everywhere. Whole numbers, dates and times go through
// toString().
QString storedText(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("empty");
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 4);
    return v.toString();
}

// What a field of the kit keeps of a text, and shows of what it keeps.
QString fieldReading(FieldEdit& field, const QString& text)
{
    // Two outcomes without a value are told apart: no result at all means the text was refused,
    // while a null value means it was taken as empty. For the latter nothing is formatted.
    const std::optional<QVariant> stored = field.read(text);
    if (!stored) return QStringLiteral("refused");
    return storedText(*stored) + QStringLiteral("  shown ") + (stored->isNull() ? QString() : field.formatStored(*stored));
}

// The number read carries no unit, so it is turned into twips both ways. At 1440 twips to the
// inch, 2 comes to 2880 as inches and about 113 as millimetres.
QString lengthReading(const std::optional<double>& shown)
{
    if (!shown) return QStringLiteral("refused");
    return QStringLiteral("%1 twips in inches, %2 twips in mm")
        .arg(QString::number(PaperUnits::twipsWhole(*shown, PaperUnits::Inches), 'f', 0),
             QString::number(PaperUnits::twipsWhole(*shown, PaperUnits::Millimetres), 'f', 0));
}

// Adds nothing to TavrinTest; it gives the two tests below their suite name.
class ReferenceNumbers : public TavrinTest {};

TEST_F(ReferenceNumbers, TypedAmountsLengthsAndCountsAsStored)
{
    ReferenceKind numbers(QStringLiteral("numbers"));
    const QStringList texts = allTexts();
    for (const char* name : {"C", "en_US", "en_GB", "de_DE", "de_CH", "fr_FR", "fr_CA", "sv_SE", "ja_JP"}) {
        DefaultLocale desktop{QLocale(QLatin1String(name))};
        MoneyField money;
        NumberField number;
        IntField count;
        // Some of the typed values lie outside this range on purpose of the list's spread, such as
        // "-15" and "1234567", so both sides of each limit are tried.
        count.setRange(0, 1000000);
        // The first three readers hold references to the fields above, so the table must not
        // outlive this pass of the loop.
        const std::pair<const char*, std::function<QString(const QString&)>> readers[] = {
            {"money", [&](const QString& t) { return fieldReading(money, t); }},
            {"number", [&](const QString& t) { return fieldReading(number, t); }},
            {"count", [&](const QString& t) { return fieldReading(count, t); }},
            {"paper-count", [](const QString& t) {
                 const std::optional<long> n = PaperUnits::readCount(t);
                 return n ? QString::number(*n) : QStringLiteral("refused");
             }},
            {"length", [](const QString& t) { return lengthReading(PaperUnits::readLength(t)); }},
        };
        for (const auto& [kind, read] : readers) {
            QStringList lines;
            // The brackets make blanks at the ends of a text visible, as in "[ 3.0 ]".
            for (const QString& text : texts) lines << QLatin1Char('[') + text + QStringLiteral("]  ") + read(text);
            numbers.check(QLatin1String(kind) + QLatin1Char('-') + QLatin1String(name), lines);
        }
    }
    numbers.finish();
}

// A stored value, the text a field shows for it, and what that text typed back is kept as:
// "reads back" when it is the value, else what it reads as.
QString readBack(FieldEdit& field, const QVariant& stored)
{
    // The text shown is the one typed back, under the same locale. A refusal ends as "reads as
    // refused", since without a value `same` is false.
    const QString shown = field.formatStored(stored);
    const std::optional<QVariant> back = field.read(shown);
    const QString kept = !back ? QStringLiteral("refused") : storedText(*back);
    // To the four decimals money and the outputs hold: a rate kept in single precision reads back
    // as the rate it shows.
    const bool same = back && storedText(*back) == storedText(stored);
    return QStringLiteral("%1  shown [%2]  %3").arg(storedText(stored), shown, same ? QStringLiteral("reads back") : QStringLiteral("reads as ") + kept);
}

// Every kind of field of the kit under the desktops people type on: each value as the field shows
// it, typed back; and each count and amount as the desktop itself groups it, typed.
TEST_F(ReferenceNumbers, EveryFieldReadsBackWhatItShows)
{
    ReferenceKind readback(QStringLiteral("readback"));
    for (const char* name : {"C", "en_US", "de_DE", "fr_CA", "fr_FR", "ja_JP"}) {
        DefaultLocale desktop{QLocale(QLatin1String(name))};
        // Has to follow the DefaultLocale and come before the fields: moved up, it would run
        // before this desktop's locale stands.
        context().loadDisplayFormats();
        // No range is set here, unlike in the test above, as the counts below go up to 2147483647.
        IntField count;
        MoneyField amount, price;
        price.setPerUnit(true);
        NumberField rate, quantity;
        rate.setLeastDecimals(2);   // as the worksheet's tax and tip rates, kept in single precision
        rate.setSinglePrecision(true);
        DateField date;
        TimeField time;
        DateTimeField when;
        // Held as qint64, so storedText() prints them without the decimals it gives to doubles.
        const QVariantList counts{qint64(0), qint64(3), qint64(40), qint64(1200), qint64(1500), qint64(1234567), qint64(2147483647)};
        // Near the last amount doubles lie 1/64 apart, so storedText() prints it as
        // 90071992547409.9531. A text of two decimals, ending in .95, still leads back to that
        // same double.
        const QVariantList amounts{0.0, 0.5, 12.5, 1234.56, -15.0, 9999999.99, 90071992547409.95};
        const QVariantList prices{0.125, 0.1234, 12.5, 1234.5678, 0.005};
        // 14.975 and 9.975 come twice, as a double and widened from a float. The two differ as
        // numbers but agree to four decimals, 14.9750 and 9.9750, which is what readBack()
        // compares.
        const QVariantList rates{0.0, 7.5, 8.25, 14.975, double(14.975f), 9.975, double(9.975f), 100.0, 0.125};
        const QVariantList quantities{1.0, 1.5, 2.25, 1000.0, 1234.5, 0.125};
        // Dates and times are compared as text, so what is read back has to come out in just this
        // writing, seconds included.
        const QVariantList dates{QStringLiteral("2026-01-02"), QStringLiteral("2026-12-31"), QStringLiteral("1999-02-28")};
        const QVariantList times{QStringLiteral("00:00:00"), QStringLiteral("09:00:00"), QStringLiteral("12:30:00"),
                                 QStringLiteral("15:30:00"), QStringLiteral("16:00:00"), QStringLiteral("23:59:00")};
        const QVariantList moments{QStringLiteral("2026-06-15 15:30:00"), QStringLiteral("2026-01-02 09:00:00")};
        const std::pair<const char*, std::pair<FieldEdit*, QVariantList>> kinds[] = {
            {"count", {&count, counts}},    {"amount", {&amount, amounts}}, {"unit price", {&price, prices}},
            {"rate", {&rate, rates}},       {"quantity", {&quantity, quantities}}, {"date", {&date, dates}},
            {"time", {&time, times}},       {"date and time", {&when, moments}},
        };
        QStringList lines;
        for (const auto& [kind, fieldAndValues] : kinds) {
            lines << QStringLiteral("%1:").arg(QLatin1String(kind));
            for (const QVariant& value : fieldAndValues.second) lines << QStringLiteral("  ") + readBack(*fieldAndValues.first, value);
        }
        // As the desktop groups them, typed.
        lines << QStringLiteral("count grouped by the desktop:");
        for (const QVariant& value : counts) {
            // QLocale() is the default locale, so 1234567 is typed as "1,234,567" under en_US and
            // "1.234.567" under de_DE. The text doesn't come from the field, so fieldReading()
            // reports what is kept instead of readBack().
            const QString typed = QLocale().toString(value.toLongLong());
            lines << QStringLiteral("  [%1]  %2").arg(typed, fieldReading(count, typed));
        }
        lines << QStringLiteral("quantity grouped by the desktop:");
        for (const QVariant& value : quantities) {
            // The shortest form writes no more digits than the double needs: 1234.5 becomes
            // "1,234.5" under en_US and "1.234,5" under de_DE, with no zeros added.
            const QString typed = QLocale().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
            lines << QStringLiteral("  [%1]  %2").arg(typed, fieldReading(quantity, typed));
        }
        readback.check(QLatin1String(name), lines);
    }
    readback.finish();
}

} // namespace
