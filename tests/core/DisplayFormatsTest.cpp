/*
 * Checks how short locale formats become the program's display formats, and how rates are printed.
 * One table feeds format strings straight to deriveDisplayFormats; a second takes them from
 * QLocale, so it also depends on Qt's locale data. The last test goes through formatNamed with its
 * "Percent" format.
 */
#include "DisplayFormats.h"
#include "NamedFormats.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tavrin;

// shortDate and time are the input; date and expectedTime are what must come out.
struct FormatCase {
    const char* name;
    const char* shortDate;
    const char* time;
    const char* date;
    const char* expectedTime;
};

// Names the case in the test list instead of its bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DisplayFormatRules : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatRules, WidenDatesAndDropSeconds)
{
    const FormatCase c = GetParam();
    const DisplayFormats f = deriveDisplayFormats(QString::fromLatin1(c.shortDate), QString::fromLatin1(c.time));
    EXPECT_EQ(f.date, QString::fromLatin1(c.date));
    EXPECT_EQ(f.time, QString::fromLatin1(c.expectedTime));
    // The grid's time format is held to the same text as the ordinary one.
    EXPECT_EQ(f.gridTime, QString::fromLatin1(c.expectedTime));
}

// Order and separators stay as they are: "d/M/yy" becomes "dd/MM/yyyy", with two digits for day
// and month and four for the year. The AM/PM mark and the hour's width are kept, so "h:mm:ss AP"
// gives "h:mm AP". In "HH:mm:ss t" the time zone goes along with the seconds.
INSTANTIATE_TEST_SUITE_P(Rules, DisplayFormatRules,
                         ::testing::Values(FormatCase{"DayFirstTwelveHour", "d/M/yy", "h:mm:ss AP", "dd/MM/yyyy", "h:mm AP"},
                                           FormatCase{"MonthFirst", "M/d/yyyy", "HH:mm:ss", "MM/dd/yyyy", "HH:mm"},
                                           FormatCase{"IsoWithoutSeconds", "yyyy-MM-dd", "HH:mm", "yyyy-MM-dd", "HH:mm"},
                                           FormatCase{"DotsWithTimeZone", "dd.MM.yy", "HH:mm:ss t", "dd.MM.yyyy", "HH:mm"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LocaleCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* date;
    const char* time;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << QLocale(c.language, c.territory).name().toStdString(); }

class LocaleFormats : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleFormats, FromTheLocale)
{
    const LocaleCase c = GetParam();
    const QLocale locale(c.language, c.territory);
    // Both patterns must come from the same locale object, as the expected pair describes one
    // locale.
    const DisplayFormats f =
        deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
    EXPECT_EQ(f.date, QString::fromLatin1(c.date));
    EXPECT_EQ(f.time, QString::fromLatin1(c.time));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleFormats,
                         ::testing::Values(LocaleCase{QLocale::English, QLocale::UnitedStates, "MM/dd/yyyy", "h:mm AP"},
                                           LocaleCase{QLocale::English, QLocale::UnitedKingdom, "dd/MM/yyyy", "HH:mm"},
                                           LocaleCase{QLocale::German, QLocale::Germany, "dd.MM.yyyy", "HH:mm"}),
                         [](const auto& info) { return QLocale(info.param.language, info.param.territory).name().toStdString(); });

// A rate prints the digits it is kept with, in single precision, and at least two decimals, as
// the worksheet shows it: TPS + TVQ is 14,975 % in Quebec, not 14,98 %. (The space some locales put
// before the sign is left aside.)
TEST(NamedPercent, ARateKeepsItsDigits)
{
    struct Case {
        const char* locale;
        double fraction;
        const char* shown;
    };
    // The single-precision 14.975f is really about 14.9750004, and that tail must not be printed.
    // 0.075 shows the other limit: "7.5" is filled up to two decimals.
    for (const Case& c : {Case{"en_US", 0.075, "7.50%"}, Case{"en_US", 0.14975, "14.975%"}, Case{"en_US", double(14.975f) / 100, "14.975%"},
                          Case{"de_DE", double(9.975f) / 100, "9,975%"}, Case{"fr_CA", 0.14975, "14,975%"}, Case{"C", 0.0825, "8.25%"}}) {
        QString shown = formatNamed(c.fraction, QStringLiteral("Percent"), QLocale(QLatin1String(c.locale)));
        // Removes the no-break, narrow no-break and plain space, so the expected texts hold
        // whichever one the locale data uses.
        shown.remove(QChar(0x00a0)).remove(QChar(0x202f)).remove(QLatin1Char(' '));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.locale;
    }
}
