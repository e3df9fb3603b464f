#include "DefaultLocale.h"
#include "NumberFields.h"
#include "PaperUnits.h"
#include "ReferenceRun.h"
#include "TestEnvironment.h"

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
    for (int length : {1, 3, 4, 7, 10, 14, 15})
        for (const char* fraction : {"", ".5", ".05", ".125", ".135", ".995", ".12345"})
            all << digits.left(length) + QLatin1String(fraction);
    return all;
}

QString grouped(const QString& plain, QChar group, QChar point)
{
    const QString whole = plain.section(QLatin1Char('.'), 0, 0), fraction = plain.section(QLatin1Char('.'), 1);
    QString out;
    for (int i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0 && whole[i - 1].isDigit()) out += group;
        out += whole[i];
    }
    return fraction.isEmpty() ? out : out + point + fraction;
}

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

const QStringList kOddTexts{"",      " ",     "abc",   "1,000", "1.000", "1,0",   "1.0",  "2,5",   "3,5",   "03",
                            "3e0",   "1e3",   "250.–", "250.-", "Fr. 250.–", "-",  "--3",  "+3",    "1.234,5", "1,234.5",
                            "0,125", "0.125", "٣",     "１２",  "1 000", "1'000", "nan",  "inf",   "0x10",  "12.",
                            ".5",    ",5",    "5%",    "USD 5", "5 USD", "$-5",   "-$5",  "5-",    "(5)",   "１,５"};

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

QString storedText(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("empty");
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 4);
    return v.toString();
}

// What a field of the kit keeps of a text, and shows of what it keeps.
QString fieldReading(FieldEdit& field, const QString& text)
{
    const std::optional<QVariant> stored = field.read(text);
    if (!stored) return QStringLiteral("refused");
    return storedText(*stored) + QStringLiteral("  shown ") + (stored->isNull() ? QString() : field.formatStored(*stored));
}

QString lengthReading(const std::optional<double>& shown)
{
    if (!shown) return QStringLiteral("refused");
    return QStringLiteral("%1 twips in inches, %2 twips in mm")
        .arg(QString::number(PaperUnits::twipsWhole(*shown, PaperUnits::Inches), 'f', 0),
             QString::number(PaperUnits::twipsWhole(*shown, PaperUnits::Millimetres), 'f', 0));
}

class ReferenceNumbers : public TavrinTest {};

TEST_F(ReferenceNumbers, TypedAmountsLengthsAndCountsAsStored)
{
    ReferenceKind numbers(QStringLiteral("numbers"));
    const QStringList texts = allTexts();
    for (const char* name : {"C", "en_US", "en_GB", "de_DE", "de_CH", "fr_FR", "sv_SE", "ja_JP"}) {
        DefaultLocale desktop{QLocale(QLatin1String(name))};
        MoneyField money;
        NumberField number;
        IntField count;
        count.setRange(0, 1000000);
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
            for (const QString& text : texts) lines << QLatin1Char('[') + text + QStringLiteral("]  ") + read(text);
            numbers.check(QLatin1String(kind) + QLatin1Char('-') + QLatin1String(name), lines);
        }
    }
    numbers.finish();
}

} // namespace
