/*
 * Checks how date, time, count, number and money fields turn typed text into a stored value, and a
 * stored value into shown text, under many locales. Tables of FieldCase rows feed one test that
 * sets a text, reads state and value, then normalizes the field and compares its text. The
 * round-trip tests let one field show a value and a second one read that text, and the two values
 * must agree. The fields are given no locale or formats of their own, so tests that depend on them
 * set the default QLocale first and load the display formats into an AppContext after it.
 */
#include "AppContext.h"
#include "CellFormat.h"
#include "DateField.h"
#include "DateTimeField.h"
#include "NumberFields.h"
#include "TimeField.h"
#include "ParamNames.h"
#include "DefaultLocale.h"
#include "InkedText.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLocale>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <memory>

using namespace tavrin;

namespace {

// One row of the tables below: a text typed under a locale, and what the field must make of it.
// Rows are filled by position, so a new member has to go at the end or every row shifts.
struct FieldCase {
    const char* locale;
    // One of the names makeField() knows: date, time, int, number, money or price.
    const char* field;       // which field type
    const char* text;        // typed
    FieldEdit::State state;
    // Dates are expected as ISO text, times as HH:mm:ss text, counts as qint64, and numbers and
    // amounts as double. Empty and invalid texts both give the null QVariant, so only the state
    // tells them apart.
    QVariant stored;         // value() afterwards
    const char* shown;       // text after leaving the field; nullptr = unchanged
};

// Google Test finds this by argument type and uses it to print a failing row; without it the
// struct would be dumped as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.locale << ' ' << c.field << " \"" << c.text << '"'; }

// Builds a fresh field for a kind. There is no check for an unknown name: whatever is not matched
// here becomes a MoneyField, so a misspelt kind in a table would be tested as money.
std::unique_ptr<FieldEdit> makeField(const QString& kind)
{
    if (kind == QLatin1String("date")) return std::make_unique<DateField>();
    if (kind == QLatin1String("time")) return std::make_unique<TimeField>();
    if (kind == QLatin1String("int")) return std::make_unique<IntField>();
    if (kind == QLatin1String("number")) return std::make_unique<NumberField>();
    auto money = std::make_unique<MoneyField>();
    // The one difference between "price" and "money". A price keeps up to four decimals where
    // money is rounded to what the currency shows: 0.125 in en_US stays 0.125 as a price but is
    // stored as 0.12 as money. A fifth decimal is refused unless it is zero, so 0.12345 is invalid
    // and 0.12340 gives 0.1234.
    money->setPerUnit(kind == QLatin1String("price"));
    return money;
}

// Google Test wants names that are unique within a suite. The locale is left out of the name, and
// texts may differ in nothing but spaces or signs, so the row's index is passed along as well.
std::string fieldCaseName(const ::testing::TestParamInfo<FieldCase>& info)
{
    return test::caseName(std::string(info.param.field) + ' ' + info.param.text, info.index);
}

using S = FieldEdit::State;
// An invalid QVariant, the expected value() of a field that is empty or cannot be read.
const QVariant null;

class FieldKitTable : public ::testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override
    {
        // The locale has to be in force before the context loads its display formats, as the
        // expected texts follow it: the second of January 2026 is 01/02/2026 in en_US and
        // 02.01.2026 in de_DE.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale)));
        context_ = std::make_unique<AppContext>();
        context_->loadDisplayFormats();
    }
    void TearDown() override
    {
        context_.reset();
        // The default locale belongs to the whole process, so a row that left its own behind would
        // change how later tests read and show text.
        QLocale::setDefault(QLocale::c());
    }
    std::unique_ptr<AppContext> context_;
};

TEST_P(FieldKitTable, ReadsTextAsStoredValue)
{
    const FieldCase& c = GetParam();
    auto field = makeField(QString::fromLatin1(c.field));
    field->setText(QString::fromUtf8(c.text));
    // Invalid covers more than unreadable text. A day that does not exist (2/29/2025), a count
    // outside the range and an amount its double cannot hold are refused too. Near 900000000000000
    // doubles lie 0.125 apart, so 900000000000000.07 has no double that keeps its cents, while
    // 90071992547409.95 still has one, the spacing there being 1/64.
    EXPECT_EQ(field->state(), c.state);
    // Read before normalize(), so the value is already the rounded one while the text is still as
    // typed: "12.3456789" gives 12.35 here, and "$12.35" appears only after the next call.
    EXPECT_EQ(field->value(), c.stored);
    // Stands for leaving the field. Valid text is rewritten in display form, while empty and
    // invalid text stays exactly as typed, down to the three blanks of the second en_US row, so a
    // user can correct a mistake instead of retyping it.
    field->normalize();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown ? c.shown : c.text));
}

// In en_US the comma groups and the point divides, yet a mark that cannot be a group is read as a
// decimal mark. "1,234" is therefore the count 1234, and "3,0" is 3 with a zero fraction, which a
// count accepts; "1.5" and "1.234" have a real fraction and are refused. An int field with no
// range set takes 2147483647 and refuses both the next number and -7. Two-digit years land in
// either century: 99 is 1999 and 05 is 2005. Exponents, inf and nan are no numbers here, although
// common parsers take them.
INSTANTIATE_TEST_SUITE_P(
    EnglishUs, FieldKitTable,
    ::testing::Values(FieldCase{"en_US", "date", "", S::Empty, null, nullptr},
                      FieldCase{"en_US", "date", "   ", S::Empty, null, nullptr},
                      FieldCase{"en_US", "date", "1/2/2026", S::Valid, QVariant("2026-01-02"), "01/02/2026"},
                      FieldCase{"en_US", "date", "12/31/99", S::Valid, QVariant("1999-12-31"), "12/31/1999"},
                      FieldCase{"en_US", "date", "3/4/05", S::Valid, QVariant("2005-03-04"), "03/04/2005"},
                      FieldCase{"en_US", "date", "2026-06-15", S::Valid, QVariant("2026-06-15"), "06/15/2026"},
                      FieldCase{"en_US", "date", "2/29/2025", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "date", "tomorrow", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "time", "", S::Empty, null, nullptr},
                      FieldCase{"en_US", "time", "2:30 PM", S::Valid, QVariant("14:30:00"), "2:30 PM"},
                      FieldCase{"en_US", "time", "2:30pm", S::Valid, QVariant("14:30:00"), "2:30 PM"},
                      FieldCase{"en_US", "time", "14:05", S::Valid, QVariant("14:05:00"), "2:05 PM"},
                      FieldCase{"en_US", "time", "25:00", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "", S::Empty, null, nullptr},
                      FieldCase{"en_US", "int", "1,234", S::Valid, QVariant(qint64(1234)), "1234"},
                      FieldCase{"en_US", "int", "1.234", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "3,0", S::Valid, QVariant(qint64(3)), "3"},
                      FieldCase{"en_US", "int", "-7", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "2147483647", S::Valid, QVariant(qint64(2147483647)), nullptr},
                      FieldCase{"en_US", "int", "2,147,483,648", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "99999999999", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "12a", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "int", "1.5", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "number", "", S::Empty, null, nullptr},
                      FieldCase{"en_US", "number", "1,234.5", S::Valid, QVariant(1234.5), "1234.5"},
                      FieldCase{"en_US", "number", "0.25", S::Valid, QVariant(0.25), nullptr},
                      FieldCase{"en_US", "number", "1,5x", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "money", "", S::Empty, null, nullptr},
                      FieldCase{"en_US", "money", "$1,234.50", S::Valid, QVariant(1234.5), "$1,234.50"},
                      FieldCase{"en_US", "money", "12.3456789", S::Valid, QVariant(12.35), "$12.35"},
                      FieldCase{"en_US", "money", "ten", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "money", "($15.00)", S::Valid, QVariant(-15.0), nullptr},
                      FieldCase{"en_US", "money", "-15", S::Valid, QVariant(-15.0), "($15.00)"},
                      FieldCase{"en_US", "money", "1e30", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "money", "inf", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "money", "nan", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "money", "99999999999999999999", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "number", "inf", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "number", "-inf", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "number", "nan", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "number", "1e30", S::Invalid, null, nullptr}),
    fieldCaseName);

// The marks swap roles in de_DE, and the digits after a point decide its meaning. Three digits
// make a group, so "1.234" is 1234 as a count and as a number; "1.5" and "12.50" cannot be groups
// and are read as 1.5 and 12.5. A comma always divides here, so "14,975" is 14.975 and the count
// "1,234" is refused. A plain number field takes neither a currency sign nor brackets for a
// negative, whereas a money field takes the sign, and the en_US table shows it taking brackets.
INSTANTIATE_TEST_SUITE_P(
    German, FieldKitTable,
    ::testing::Values(FieldCase{"de_DE", "date", "", S::Empty, null, nullptr},
                      FieldCase{"de_DE", "date", "2.1.2026", S::Valid, QVariant("2026-01-02"), "02.01.2026"},
                      FieldCase{"de_DE", "date", "15.06.26", S::Valid, QVariant("2026-06-15"), "15.06.2026"},
                      FieldCase{"de_DE", "date", "31.02.2026", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "date", "1/2/2026", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "time", "", S::Empty, null, nullptr},
                      FieldCase{"de_DE", "time", "14:30", S::Valid, QVariant("14:30:00"), nullptr},
                      FieldCase{"de_DE", "time", "9:05", S::Valid, QVariant("09:05:00"), "09:05"},
                      FieldCase{"de_DE", "time", "14:77", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "int", "", S::Empty, null, nullptr},
                      FieldCase{"de_DE", "int", "1.234", S::Valid, QVariant(qint64(1234)), "1234"},
                      FieldCase{"de_DE", "int", "1,234", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "int", "3.0", S::Valid, QVariant(qint64(3)), "3"},
                      FieldCase{"de_DE", "int", "1,5", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "number", "", S::Empty, null, nullptr},
                      FieldCase{"de_DE", "number", "1.234,5", S::Valid, QVariant(1234.5), "1234,5"},
                      FieldCase{"de_DE", "number", "0,25", S::Valid, QVariant(0.25), nullptr},
                      FieldCase{"de_DE", "number", "zwei", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "money", "", S::Empty, null, nullptr},
                      FieldCase{"de_DE", "money", "1.234,50 €", S::Valid, QVariant(1234.5), "1.234,50\u00a0€"},
                      FieldCase{"de_DE", "money", "7,5", S::Valid, QVariant(7.5), "7,50\u00a0€"},
                      FieldCase{"de_DE", "money", "sieben", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "money", "12.50", S::Valid, QVariant(12.5), "12,50\u00a0€"},
                      FieldCase{"de_DE", "number", "1.5", S::Valid, QVariant(1.5), "1,5"},
                      FieldCase{"de_DE", "number", "1e30", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "number", "14,975", S::Valid, QVariant(14.975), nullptr},
                      FieldCase{"de_DE", "number", "1.234", S::Valid, QVariant(1234.0), "1234"},
                      FieldCase{"de_DE", "number", "5 €", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "number", "(5)", S::Invalid, null, nullptr}),
    fieldCaseName);

// A time as the Canadian French desktop shows it, and the forms people there type.
INSTANTIATE_TEST_SUITE_P(
    CanadianFrench, FieldKitTable,
    ::testing::Values(FieldCase{"fr_CA", "time", "15 h 30", S::Valid, QVariant("15:30:00"), nullptr},
                      FieldCase{"fr_CA", "time", "09 h 00", S::Valid, QVariant("09:00:00"), nullptr},
                      FieldCase{"fr_CA", "time", "16h00", S::Valid, QVariant("16:00:00"), "16 h 00"},
                      FieldCase{"fr_CA", "time", "9:05", S::Valid, QVariant("09:05:00"), "09 h 05"},
                      FieldCase{"fr_CA", "time", "25 h 00", S::Invalid, null, nullptr},
                      FieldCase{"fr_CA", "int", "1 200", S::Valid, QVariant(qint64(1200)), "1200"},
                      FieldCase{"fr_CA", "int", "1 200", S::Valid, QVariant(qint64(1200)), "1200"},
                      FieldCase{"fr_CA", "number", "14,975", S::Valid, QVariant(14.975), nullptr},
                      FieldCase{"fr_FR", "int", "1 234", S::Valid, QVariant(qint64(1234)), "1234"},
                      FieldCase{"fr_FR", "int", "1.234", S::Invalid, null, nullptr}),
    fieldCaseName);

// Amounts in the forms people of each locale write them: the currency's usual signs before or
// after, thousands grouped with a space of any width or an apostrophe as well as the locale's
// own mark. Group marks still stand between groups of three, and another currency's sign is no
// amount.
INSTANTIATE_TEST_SUITE_P(
    LocalForms, FieldKitTable,
    ::testing::Values(FieldCase{"ja_JP", "money", "\u00a51,234", S::Valid, QVariant(1234.0), "\uffe51,234"},
                      FieldCase{"ja_JP", "money", "\uffe51,234", S::Valid, QVariant(1234.0), nullptr},
                      FieldCase{"ja_JP", "money", "1,234\u5186", S::Valid, QVariant(1234.0), "\uffe51,234"},
                      FieldCase{"ja_JP", "money", "JPY 1234", S::Valid, QVariant(1234.0), "\uffe51,234"},
                      FieldCase{"fr_FR", "money", "1\u00a0234,56", S::Valid, QVariant(1234.56), "1\u202f234,56\u00a0\u20ac"},
                      FieldCase{"fr_FR", "money", "1 234,56 \u20ac", S::Valid, QVariant(1234.56), "1\u202f234,56\u00a0\u20ac"},
                      FieldCase{"fr_FR", "money", "EUR 1\u202f234,56", S::Valid, QVariant(1234.56), "1\u202f234,56\u00a0\u20ac"},
                      FieldCase{"de_CH", "money", "1'234.56", S::Valid, QVariant(1234.56), "1\u2019234.56\u00a0CHF"},
                      FieldCase{"de_CH", "money", "CHF 1\u2019234.56", S::Valid, QVariant(1234.56), "1\u2019234.56\u00a0CHF"},
                      FieldCase{"de_CH", "money", "Fr. 12.50", S::Valid, QVariant(12.5), "12.50\u00a0CHF"},
                      FieldCase{"de_CH", "money", "-1'234.56 CHF", S::Valid, QVariant(-1234.56), "-1\u2019234.56\u00a0CHF"},
                      FieldCase{"de_DE", "money", "1 234,56", S::Valid, QVariant(1234.56), "1.234,56\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "\u20ac 1.234,56", S::Valid, QVariant(1234.56), "1.234,56\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "1 234,56 EUR", S::Valid, QVariant(1234.56), "1.234,56\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "1234,5", S::Valid, QVariant(1234.5), "1.234,50\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "1 5", S::Invalid, null, nullptr},
                      FieldCase{"de_DE", "money", "12 kr", S::Invalid, null, nullptr},
                      FieldCase{"sv_SE", "money", "124 936,84 kr", S::Valid, QVariant(124936.84), "124\u00a0936,84\u00a0kr"},
                      FieldCase{"sv_SE", "money", "1 234,50", S::Valid, QVariant(1234.5), "1\u00a0234,50\u00a0kr"},
                      FieldCase{"sv_SE", "money", "1234,56", S::Valid, QVariant(1234.56), "1\u00a0234,56\u00a0kr"},
                      FieldCase{"sv_SE", "money", "1\u202f234,5 KR", S::Valid, QVariant(1234.5), "1\u00a0234,50\u00a0kr"},
                      FieldCase{"sv_SE", "money", "SEK 12", S::Valid, QVariant(12.0), "12,00\u00a0kr"},
                      FieldCase{"sv_SE", "money", "-12 kr", S::Valid, QVariant(-12.0), "\u221212,00\u00a0kr"},
                      FieldCase{"en_US", "money", "1 234.50", S::Valid, QVariant(1234.5), "$1,234.50"},
                      FieldCase{"en_US", "money", "USD 5", S::Valid, QVariant(5.0), "$5.00"},
                      FieldCase{"en_US", "money", "\u20ac5", S::Invalid, null, nullptr}),
    fieldCaseName);

// An amount typed with more digits than its currency shows is stored as it is then shown,
// rounded half to even: yen to the whole yen, euros and crowns to the cent.
INSTANTIATE_TEST_SUITE_P(
    StoredAsShown, FieldKitTable,
    ::testing::Values(FieldCase{"de_DE", "money", "12,505", S::Valid, QVariant(12.5), "12,50\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "12,515", S::Valid, QVariant(12.52), "12,52\u00a0\u20ac"},
                      FieldCase{"de_DE", "money", "-0,005", S::Valid, QVariant(0.0), "0,00\u00a0\u20ac"},
                      FieldCase{"ja_JP", "money", "10000.5", S::Valid, QVariant(10000.0), "\uffe510,000"},
                      FieldCase{"ja_JP", "money", "10001.5", S::Valid, QVariant(10002.0), "\uffe510,002"},
                      FieldCase{"en_GB", "money", "0.125", S::Valid, QVariant(0.12), "\u00a30.12"},
                      FieldCase{"sv_SE", "money", "1234,565", S::Valid, QVariant(1234.56), "1\u00a0234,56\u00a0kr"}),
    fieldCaseName);

// Amounts as people write them: a leading 0 is no group of thousands, whole francs may end in a
// dash, and an amount keeps the cents typed however large; where its stored double could not keep
// them the field refuses it rather than show cents no one typed. A price of one unit keeps the
// four decimals money holds and refuses a fifth.
INSTANTIATE_TEST_SUITE_P(
    AsWritten, FieldKitTable,
    ::testing::Values(FieldCase{"de_DE", "money", "0.125", S::Valid, QVariant(0.12), "0,12 €"},
                      FieldCase{"en_US", "money", "0,125", S::Valid, QVariant(0.12), "$0.12"},
                      FieldCase{"de_DE", "money", "0.125,5", S::Invalid, null, nullptr},
                      FieldCase{"de_CH", "money", "250.–", S::Valid, QVariant(250.0), "250.00 CHF"},
                      FieldCase{"de_CH", "money", "250.-", S::Valid, QVariant(250.0), "250.00 CHF"},
                      FieldCase{"de_CH", "money", "Fr. 250.–", S::Valid, QVariant(250.0), "250.00 CHF"},
                      FieldCase{"en_US", "money", "90071992547409.95", S::Valid, QVariant(90071992547409.95), "$90,071,992,547,409.95"},
                      FieldCase{"en_US", "money", "900000000000000", S::Valid, QVariant(900000000000000.0), "$900,000,000,000,000.00"},
                      FieldCase{"en_US", "money", "900000000000000.07", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "price", "0.125", S::Valid, QVariant(0.125), "$0.125"},
                      FieldCase{"de_DE", "price", "0.125", S::Valid, QVariant(0.125), "0,125 €"},
                      FieldCase{"en_GB", "price", "12.5", S::Valid, QVariant(12.5), "£12.50"},
                      FieldCase{"ja_JP", "price", "0.5", S::Valid, QVariant(0.5), "￥0.5"},
                      FieldCase{"en_US", "price", "0.12345", S::Invalid, null, nullptr},
                      FieldCase{"en_US", "price", "0.12340", S::Valid, QVariant(0.1234), "$0.1234"}),
    fieldCaseName);

// Names the locale and the makeField() kind only; the amounts are the same for every pair and
// stand in the test itself.
struct RoundTripCase {
    const char* locale;
    const char* field;
};

// Sets the locale alone and makes no AppContext, unlike FieldKitTable, since the round trip
// concerns amounts and not dates or times.
class FieldRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

// Whatever a field shows, typed back unchanged, is the value it showed.
TEST_P(FieldRoundTrip, EveryShownTextReadsBackAsItsValue)
{
    const QString kind = QString::fromLatin1(GetParam().field);
    // Both signs, zero, a fraction below one, amounts long enough to be grouped, and one of twelve
    // whole digits. None has more than two decimals, so money in these locales can show each of
    // them in full.
    for (double v : {-15.0, -0.5, 0.0, 12.5, 1234567.89, -1234567.89, 922337203685.47}) {
        auto shown = makeField(kind);
        shown->setValue(v);
        // A second field reads the text, so the answer cannot come from the value the first one
        // was given.
        auto typed = makeField(kind);
        typed->setText(shown->text());
        EXPECT_EQ(typed->state(), S::Valid) << shown->text().toStdString();
        // Allows a few units in the last place, as the value has been through decimal text and
        // back.
        EXPECT_DOUBLE_EQ(typed->value().toDouble(), v) << shown->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FieldRoundTrip,
                         ::testing::Values(RoundTripCase{"en_US", "money"}, RoundTripCase{"en_US", "number"},
                                           RoundTripCase{"en_GB", "money"}, RoundTripCase{"en_GB", "number"},
                                           RoundTripCase{"de_DE", "money"}, RoundTripCase{"de_DE", "number"},
                                           RoundTripCase{"fr_CA", "money"}, RoundTripCase{"fr_CA", "number"},
                                           RoundTripCase{"fr_FR", "money"}, RoundTripCase{"fr_FR", "number"},
                                           RoundTripCase{"C", "money"}, RoundTripCase{"C", "number"}),
                         [](const auto& info) {
                             // Here the locale does go into the name, since each kind appears once
                             // under every locale and would not tell the pairs apart.
                             return test::caseName(std::string(info.param.locale) + ' ' + info.param.field, info.index);
                         });

// The parameter is a locale name; the test sets up its locale and context itself, so no fixture
// code is needed.
class TimeRoundTrip : public ::testing::TestWithParam<const char*> {};

// Every time a field shows under the desktop's own format, typed back, is the time it showed: in
// the field and in the grids' date-and-time cells.
TEST_P(TimeRoundTrip, EveryShownTimeReadsBack)
{
    // Declared before the context, so it is in force when the formats are loaded and is destroyed
    // after the context is gone.
    test::DefaultLocale locale{QLocale(QString::fromLatin1(GetParam()))};
    AppContext context;
    context.loadDisplayFormats();
    // Midnight, noon and the half hours after them are where a 12-hour clock is easiest to
    // misread: 00:30 and 12:30 both show as 12:30 and differ only in the AM or PM mark. All are
    // whole minutes, because a shown time such as "2:30 PM" has no seconds to read back.
    for (const char* stored : {"00:00:00", "00:30:00", "09:00:00", "12:00:00", "12:30:00", "15:30:00", "16:00:00", "23:59:00"}) {
        TimeField shown, typed;
        shown.setValue(QString::fromLatin1(stored));
        typed.setText(shown.text());
        EXPECT_EQ(typed.value(), QVariant(QString::fromLatin1(stored))) << shown.text().toStdString();
        DateTimeField when, back;
        // The stored form is the ISO date, one space and the time, and value() must return exactly
        // that text.
        when.setValue(QStringLiteral("2026-06-15 ") + QLatin1String(stored));
        back.setText(when.text());
        EXPECT_EQ(back.value(), QVariant(QStringLiteral("2026-06-15 ") + QLatin1String(stored))) << when.text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeRoundTrip, ::testing::Values("C", "en_US", "de_DE", "fr_CA", "fr_FR", "ja_JP", "en_GB", "ko_KR"));

// Squeezed to the least width its layout allows, beside a box that takes the rest, a money
// field shows the largest amount and its negative whole: the sign and every digit inked.
class MoneyFieldWidth : public ::testing::TestWithParam<const char*> {};

TEST_P(MoneyFieldWidth, TheLargestAmountIsInkedWholeAtTheLeastWidth)
{
    test::DefaultLocale locale{QLocale(QString::fromLatin1(GetParam()))};
    // The window lives on the stack and adopts the widgets put into its grid, so everything
    // created with new here is deleted along with it.
    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("Balance:")), 0, 0);
    auto* field = new MoneyField;
    grid->addWidget(field, 0, 1);
    // The text box takes any spare width, which keeps the money field at the least its layout
    // allows.
    grid->addWidget(new QPlainTextEdit, 0, 2);
    // Ten pixels is less than the contents need, so the layout's minimum decides the real width.
    window.resize(10, 60);
    window.show();
    // The layout settles while the field is still empty, so room for the amounts has to come from
    // the field's own minimum width and not from the text in it.
    QApplication::processEvents();
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        field->setAlignment(alignment);
        for (const double amount : {9999999.99, -9999999.99}) {
            field->setValue(amount);
            const test::InkedWidth ink = test::inkedTextWidth(field);
            // Up to 4 may be missing from the full width before the text counts as cut off. The
            // message gives the field's width, since fonts and so the outcome can differ between
            // machines.
            EXPECT_GE(ink.inked, ink.whole - 4) << field->text().toStdString() << " in a field " << field->width() << " px wide";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, MoneyFieldWidth, ::testing::Values("sv_SE", "de_DE", "fr_FR", "ja_JP", "ar_KW", "en_US"));

// Over every locale there is, right-to-left ones with their direction marks and native digits
// included: the text shown for an amount, typed back, is the amount it showed. A currency shown
// in whole units reads back as the whole amount on show.
TEST(FieldKit, EveryLocaleReadsBackTheAmountsItShows)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // An empty or short list would let the loop pass having checked next to nothing.
    ASSERT_GT(locales.size(), 300);
    for (const QLocale& locale : locales) {
        QLocale::setDefault(locale);
        for (const QString kind : {QStringLiteral("money"), QStringLiteral("number")}) {
            // Kept to values that try the sign, a fraction that may vanish, a tie in whole units,
            // and long grouped digits.
            for (double v : {-15.0, -0.25, 12.5, -1234567.89, 922337203685.47}) {
                auto shown = makeField(kind);
                shown->setValue(v);
                auto typed = makeField(kind);
                typed->setText(shown->text());
                // With hundreds of locales in one test, a failure says little without the locale,
                // the kind and the text that was read.
                const std::string where = locale.name().toStdString() + ' ' + kind.toStdString() + " \"" +
                                          shown->text().toStdString() + '"';
                ASSERT_EQ(typed->state(), S::Valid) << where;
                // Money gets half a unit of slack for currencies shown without decimals: 12.5
                // shown as 12 is off by exactly 0.5, and -1234567.89 shown as -1234568 by 0.11. A
                // number has to come back as it was; near 922337203685.47 neighbouring doubles are
                // about 0.0001 apart, so 1e-9 leaves no room for even the next one.
                EXPECT_NEAR(typed->value().toDouble(), v, kind == QLatin1String("money") ? 0.5 : 1e-9) << where;
                // Shown whole, -0.25 is a "-0" that reads back as 0, shown without its sign.
                if (typed->value().toDouble() != v) continue;
                // Only amounts that came back exactly get this far. For them normalizing must
                // arrive at the very text that was read, so entering and leaving a field changes
                // nothing on show.
                typed->normalize();
                EXPECT_EQ(typed->text(), shown->text()) << where;
            }
        }
    }
    QLocale::setDefault(QLocale::c());
}

TEST(FieldKit, StoredValueShownInDisplayFormAndUnmodified)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    AppContext context;
    context.loadDisplayFormats();
    DateField date;
    date.setValue(QStringLiteral("2026-06-15"));
    EXPECT_EQ(date.text(), QStringLiteral("06/15/2026"));
    // A value set by the program is not an edit, so the field must not report itself as changed
    // merely for having been filled.
    EXPECT_FALSE(date.isModified());
    // A null value clears the field, so no earlier date remains in it.
    date.setValue(QVariant());
    EXPECT_TRUE(date.isEmpty());
    TimeField time;
    time.setValue(QStringLiteral("18:45:00"));
    EXPECT_EQ(time.text(), QStringLiteral("6:45 PM"));
    QLocale::setDefault(QLocale::c());
}

// A grid shows the same day over and over: each time in the date form and the locale in force.
TEST(FieldKit, GridDateFollowsTheFormAndTheLocale)
{
    // A copy of the default locale in force now, put back at the end in place of assuming it was
    // the C locale.
    const QLocale before;
    AppContext context;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    EXPECT_EQ(formatCell(ValueKind::Date, QStringLiteral("2026-06-15")), QStringLiteral("06/15/2026"));
    // The day stays the same and only the form changes, so a text remembered by day alone would
    // show up here as 06/15/2026.
    context.setDisplayFormats(QStringLiteral("d MMMM yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    EXPECT_EQ(formatCell(ValueKind::Date, QStringLiteral("2026-06-15")), QStringLiteral("15 June 2026"));
    // Now only the locale changes, with the formats left as they are: the month's name must turn
    // from June to Juni without a new call to setDisplayFormats().
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(formatCell(ValueKind::Date, QStringLiteral("2026-06-15")), QStringLiteral("15 Juni 2026"));
    QLocale::setDefault(before);
}

TEST(FieldKit, CalendarChoiceFillsDateAndMarksModified)
{
    AppContext context;
    context.setDisplayFormats(QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"), QStringLiteral("HH:mm"));
    DateField date;
    // Setting a QDate counts as the user's choice and marks the field modified, whereas setValue()
    // with a stored text leaves it unmodified.
    date.setDate(QDate(2026, 12, 24));
    EXPECT_EQ(date.text(), QStringLiteral("24.12.2026"));
    EXPECT_EQ(date.value(), QVariant(QStringLiteral("2026-12-24")));
    EXPECT_TRUE(date.isModified());
}

TEST(FieldKit, CalendarPopupPicksTheDate)
{
    AppContext context;
    context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
    DateField date;
    date.setValue(QStringLiteral("2026-06-15"));
    date.show();
    date.showCalendar();
    // The calendar is looked up among the field's children by its object name, so it has to keep
    // both that name and its place under the field.
    auto* calendar = date.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 6, 15));
    // The signal stands in for a mouse click on a day; the field must take the day from the
    // signal's argument, as the calendar's own selection is still on 15 June.
    emit calendar->clicked(QDate(2026, 7, 4));
    EXPECT_EQ(date.value(), QVariant(QStringLiteral("2026-07-04")));
    EXPECT_TRUE(date.isModified());
}

// A count is read digit by digit: a double would store 99999999999940064.
TEST(FieldKit, ALargeCountKeepsEveryDigit)
{
    IntField field;
    // Without a wider range the number would be refused for its size, since the default stops at
    // 2147483647.
    field.setRange(0, std::numeric_limits<qint64>::max());
    // Doubles of this size lie 16 apart, and this number is exactly halfway between two of them,
    // so any step through a double would lose the last digits.
    field.setText(QStringLiteral("99999999999940072"));
    EXPECT_EQ(field.number(), 99999999999940072LL);
    // Grouped as the desktop groups it.
    field.setText(QStringLiteral("99,999,999,999,940,072").replace(QLatin1Char(','), QLocale().groupSeparator()));
    EXPECT_EQ(field.number(), 99999999999940072LL);
    // One more than the largest qint64: it must be refused, not wrap round to a negative count.
    field.setText(QStringLiteral("9223372036854775808"));
    EXPECT_TRUE(field.isInvalid());
}

TEST(FieldKit, IntRangeMakesOutsideTextInvalid)
{
    IntField field;
    field.setRange(0, 100);
    field.setText(QStringLiteral("101"));
    EXPECT_TRUE(field.isInvalid());
    // The upper bound itself is allowed, and a field that held invalid text recovers as soon as it
    // is given a good one.
    field.setText(QStringLiteral("100"));
    EXPECT_EQ(field.number(), 100);
}

} // namespace
