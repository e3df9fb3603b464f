/*
 * Compares reports with stored golden files, using a generated database that is built once and
 * shared. Each golden case puts party ids picked from that database into its condition, runs the
 * report and leaves the comparison to expectPages. A second suite runs the same reports with
 * conditions that match nothing and allows only fixed captions between the criteria line and the
 * footer. The golden lines are in US forms, so the remaining tests check the helper that restates
 * such a line in another locale: which dates, times and amounts it converts, what it leaves alone
 * and which differences it reports.
 */
#include "DatabaseGenerator.h"
#include "DisplayFormats.h"
#include "LocalisedGolden.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// A generated database (fixed seed) shared by the golden cases, with the parties the report
// screen's conditions pick: the real party with the most invitations, and one with meals.
struct GoldenData {
    // Owns the database's folder and removes it when destroyed, so it has to live as long as any
    // case uses `file`.
    QTemporaryDir dir;
    QString file;
    qint64 party = 0, mealParty = 0, roleParty = 0;
    QString everyParty;   // the ids a party list offers, as "*" writes them

    GoldenData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        // Leaves out parties whose event type is flagged as family and friends, greeting card or
        // holiday card. The text ends inside the WHERE clause, so what is appended is either
        // another AND or the ORDER BY.
        const QString real = QStringLiteral("SELECT p.PartyID FROM Parties p JOIN EventTypes e USING (EventTypeID) "
                                            "WHERE e.IsFamilyAndFriends = 0 AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0 ");
        // Only the first row's value is used, so the order picks the party: the one with the most
        // PartyDetails rows and, on a tie, the lowest id. Without the tie-break the pages could
        // come from a different party than the golden file's.
        party = db.scalar(real + "ORDER BY (SELECT count(*) FROM PartyDetails d WHERE d.PartyID = p.PartyID) DESC, p.PartyID").toLongLong();
        mealParty = db.scalar(real + "AND EXISTS (SELECT 1 FROM Invitees i WHERE i.PartyID = p.PartyID AND i.MenuID IS NOT NULL) "
                                     "ORDER BY p.PartyID").toLongLong();
        // Ranks by invitees whose RoleID is not 0; a NULL role is not counted either, since
        // comparing NULL with 0 is never true in SQL.
        roleParty = db.scalar(real + "ORDER BY (SELECT count(*) FROM Invitees i WHERE i.PartyID = p.PartyID AND i.RoleID <> 0) "
                                     "DESC, p.PartyID").toLongLong();
        QStringList ids;
        // Gives text such as "3, 8, 12", ready to stand between the brackets of IN (%4).
        for (const QSqlRecord& r : db.select(real + "ORDER BY p.PartyID")) ids << r.value(0).toString();
        everyParty = ids.join(", ");
    }
    // The database is generated on the first call and reused by every later one, so the golden
    // cases all see the same parties.
    static GoldenData& instance()
    {
        static GoldenData data;
        return data;
    }
};

struct GoldenCase {
    const char* reportName;
    const char* file;        // golden file name without ".txt"
    // The condition as the report screen writes it; %1 the party, %2 the party with meals,
    // %3 the party with roles, %4 every party a party list offers; "" for every other "*".
    const char* where;
    const char* orderBy = "";
};

// Each report appears twice, once narrowed by a condition and once as "-all". The latter has an
// empty condition, except for Party Statistics, which lists the party ids instead.
const GoldenCase kCases[] = {
    {"Guest List - with notes", "guest-list-with-notes", " Where Parties.PartyID = %1 ", "ORDER BY GuestNames.GLName, GuestNames.GFName"},
    {"Guest List - with notes", "guest-list-with-notes-all", ""},
    {"Guest List - without notes", "guest-list-without-notes", " Where Parties.PartyID = %1 and Category = 'Friends' "},
    {"Guest List - without notes", "guest-list-without-notes-all", ""},
    {"Family And Friends", "family-and-friends", " Where Category = 'Friends' "},
    {"Family And Friends", "family-and-friends-all", ""},
    {"RSVPs - One-line", "rsvps-one-line", " Where Parties.PartyID = %1 and Category = 'Friends' "},
    {"RSVPs - One-line", "rsvps-one-line-all", ""},
    {"RSVPs - Detailed", "rsvps-detailed", " Where Parties.PartyID = %1 ", "ORDER BY GuestNames.GLName"},
    {"RSVPs - Detailed", "rsvps-detailed-all", ""},
    {"Party Statistics", "party-statistics", " Where Parties.PartyID = %1 "},
    {"Party Statistics", "party-statistics-all", " Where Parties.PartyID IN (%4) "},
    {"Guest Party Attendance", "guest-party-attendance", " Where Category = 'Family' "},
    {"Guest Party Attendance", "guest-party-attendance-all", ""},
    {"Guest Menu Selections", "guest-menu-selections", " Where Parties.PartyID = %2 "},
    {"Guest Menu Selections", "guest-menu-selections-all", ""},
    {"Guests with Roles", "guests-with-roles", " Where Invitees.PartyID = %3 "},
    {"Guests with Roles", "guests-with-roles-all", ""},
    {"Guest Arrival Information", "guest-arrival-information", " Where Parties.PartyID = %1 ", "ORDER BY Parties.PartyName, PartyDetails.ADate"},
    {"Guest Arrival Information", "guest-arrival-information-all", ""},
    {"Guest Departure Information", "guest-departure-information", " Where Parties.PartyID = %1 "},
    {"Guest Departure Information", "guest-departure-information-all", ""},
    {"Guest Hotel Information", "guest-hotel-information", " Where Parties.PartyID = %1 ", "ORDER BY Parties.PartyName, PartyDetails.Hotel"},
    {"Guest Hotel Information", "guest-hotel-information-all", ""},
    {"Guest Travel Summary", "guest-travel-summary", " Where Parties.PartyID = %1 "},
    {"Guest Travel Summary", "guest-travel-summary-all", ""},
    {"Table Assignments By Table", "table-assignments-by-table", " Where Parties.PartyID = %1 "},
    {"Table Assignments By Table", "table-assignments-by-table-all", ""},
    {"Table Assignments By Guest", "table-assignments-by-guest", " Where Parties.PartyID = %1 "},
    {"Table Assignments By Guest", "table-assignments-by-guest-all", ""},
};

class GoldenPages : public LocalisedGoldenTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenPages, MatchTheirFile)
{
    const GoldenCase& c = GetParam();
    const GoldenData& data = GoldenData::instance();
    // Each marker is replaced by name. QString::arg would fill the lowest-numbered marker present,
    // so in a condition holding only %2 the first argument, the plain party, would land where the
    // party with meals belongs.
    const QString where = QString::fromLatin1(c.where)
                              .replace("%1", QString::number(data.party))
                              .replace("%2", QString::number(data.mealParty))
                              .replace("%3", QString::number(data.roleParty))
                              .replace("%4", data.everyParty);
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file,
                                   QVariantMap{{"SQLWhere", where}, {"SQLOrderBy", QString::fromLatin1(c.orderBy)}},
                                   // "*" adds nothing to the criteria line.
                                   where.isEmpty() || QByteArray(c.where).contains("%4") ? QString() : QStringLiteral("As chosen"));
    expectPages(*doc, QLatin1String(c.file));
}

INSTANTIATE_TEST_SUITE_P(ReportNames, GoldenPages, ::testing::ValuesIn(kCases), goldenCaseName<GoldenCase>);

// A condition that selects nothing prints the frame alone on one page.
class NothingSelected : public LocalisedGoldenTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(NothingSelected, PrintsOnePageWithoutPartyHeader)
{
    const GoldenCase& c = GetParam();
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), databaseFile(),
                                   QVariantMap{{"SQLWhere", QString::fromLatin1(c.where)}, {"SQLOrderBy", ""}}, "Nothing");
    // Asserted rather than expected, because everything below reads page 0.
    ASSERT_EQ(doc->pageCount(), 1);
    const QStringList lines = doc->pageText(0, "|").split('\n');
    EXPECT_EQ(lines.first(), QString::fromLatin1(c.reportName));
    EXPECT_EQ(lines.at(1), "Nothing");
    // The expected footer is written in US form and then converted, so the check also holds when
    // the suite runs in another locale.
    EXPECT_EQ(lines.last(), inLocale("Date Printed: 6/15/26|1|of|1").text());
    // Only fixed page-header captions between: no party particulars, counts or rows.
    const QStringList fixed = {"Note: Parties with no attendees are not included.", "# of Parties Attending", "Guest", "|To", ""};
    // Skips the title, the criteria line and the footer: of 5 lines, mid(2, 2) leaves the third
    // and fourth.
    for (const QString& l : lines.mid(2, lines.size() - 3)) EXPECT_TRUE(fixed.contains(l)) << l.toStdString();
}

// An id of -1 and the category 'nobody' stand for values that no row has. The column tested
// follows the condition the same report has in kCases, such as Invitees.PartyID for the roles
// report.
const GoldenCase kNothing[] = {
    {"Guest List - with notes", "guest-list-with-notes", " Where Parties.PartyID = -1 "},
    {"Guest List - without notes", "guest-list-without-notes", " Where Parties.PartyID = -1 "},
    {"Family And Friends", "family-and-friends", " Where Category = 'nobody' "},
    {"RSVPs - One-line", "rsvps-one-line", " Where Parties.PartyID = -1 "},
    {"RSVPs - Detailed", "rsvps-detailed", " Where Parties.PartyID = -1 "},
    {"Party Statistics", "party-statistics", " Where Parties.PartyID = -1 "},
    {"Guest Party Attendance", "guest-party-attendance", " Where Category = 'nobody' "},
    {"Guest Menu Selections", "guest-menu-selections", " Where Parties.PartyID = -1 "},
    {"Guests with Roles", "guests-with-roles", " Where Invitees.PartyID = -1 "},
    {"Guest Arrival Information", "guest-arrival-information", " Where Parties.PartyID = -1 "},
    {"Guest Departure Information", "guest-departure-information", " Where Parties.PartyID = -1 "},
    {"Guest Hotel Information", "guest-hotel-information", " Where Parties.PartyID = -1 "},
    {"Guest Travel Summary", "guest-travel-summary", " Where Parties.PartyID = -1 "},
    {"Table Assignments By Table", "table-assignments-by-table", " Where Parties.PartyID = -1 "},
    {"Table Assignments By Guest", "table-assignments-by-guest", " Where Parties.PartyID = -1 "},
};

INSTANTIATE_TEST_SUITE_P(ReportNames, NothingSelected, ::testing::ValuesIn(kNothing), goldenCaseName<GoldenCase>);

// A golden line in US forms as a locale prints it: dates, times, amounts and rates turn, the
// 12-hour travel times and every other number stay.
struct FormCase {
    const char* locale;
    const char* us;
    const char* expected;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.locale << ": " << c.us; }

// The patterns come from deriveDisplayFormats rather than being written out here, so the expected
// dates and times follow whatever it derives from the locale's short formats.
tavrin::test::UsFormsInLocale formsOf(const QLocale& locale)
{
    const DisplayFormats user = deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
    return tavrin::test::UsFormsInLocale(locale, user.date, user.time);
}

class GoldenForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(GoldenForms, ReadInTheLocale)
{
    const FormCase& c = GetParam();
    const tavrin::test::LocalisedText expected = formsOf(QLocale(QString::fromLatin1(c.locale))).localised(QString::fromUtf8(c.us));
    // Two separate checks: text() has to give the expected line exactly, and mismatches() has to
    // accept that line, which it shows by returning an empty string.
    EXPECT_EQ(expected.text().toStdString(), c.expected);
    EXPECT_EQ(expected.mismatches(QString::fromUtf8(c.expected)).toStdString(), "");
}

// Small differences decide what turns. "4:00 PM" becomes 16:00, but "07:30 PM" with its leading
// zero is a fixed travel time and stays. "10:30" without AM or PM, the phone number, "1/2 cup" and
// the plain 830 stay too. A negative amount trades its brackets for a minus sign, and a year keeps
// its two or four digits. The en_US row must come back unchanged.
const FormCase kForms[] = {
    {"de_DE", "Date Printed: 6/15/26 | 1 | of | 1", "Date Printed: 15.06.26 | 1 | of | 1"},
    {"de_DE", "Catering | $14,835.00 | $11,316.00 | ($3,519.00)", "Catering | 14.835,00\u00a0€ | 11.316,00\u00a0€ | -3.519,00\u00a0€"},
    {"de_DE", "Tax (8.25%): | $668.00", "Tax (8,25%): | 668,00\u00a0€"},
    {"de_DE", "Given By: | The Smith family | Date: | 03/24/2025", "Given By: | The Smith family | Date: | 24.03.2025"},
    {"de_DE", "Raleigh, NC 27601 | Time: | 4:00 PM", "Raleigh, NC 27601 | Time: | 16:00"},
    {"de_DE", "The Scott Family | 0 | 1/4/26 | 07:30 PM | Bus terminal | Amtrak | 830 |  | ",
     "The Scott Family | 0 | 04.01.26 | 07:30 PM | Bus terminal | Amtrak | 830 |  | "},
    {"de_DE", "Phone: | 555-341-9148 | Table 12, seat 3 | 1/2 cup | 10:30", "Phone: | 555-341-9148 | Table 12, seat 3 | 1/2 cup | 10:30"},
    {"en_US", "Catering | $14,835.00 | ($3,519.00) | Tax (8.25%): | 6/15/26 | 03/24/2025 | 4:00 PM | 07:30 PM",
     "Catering | $14,835.00 | ($3,519.00) | Tax (8.25%): | 6/15/26 | 03/24/2025 | 4:00 PM | 07:30 PM"},
};

INSTANTIATE_TEST_SUITE_P(Lines, GoldenForms, ::testing::ValuesIn(kForms));

// From 10 to 12 o'clock the user's time and the fixed 12-hour form read alike in en_US: either
// reading passes; a US form where the locale's is due does not.
TEST(GoldenFormsTimes, TwoDigitHoursReadEitherWay)
{
    const tavrin::test::UsFormsInLocale german = formsOf(QLocale(QLocale::German, QLocale::Germany));
    const tavrin::test::LocalisedText expected = german.localised("Time: | 10:45 AM | 4:00 PM");
    // Both this reading of 10:45 AM and the unchanged one below are accepted, as two hour digits
    // fit the user's time as well as the fixed form.
    EXPECT_EQ(expected.mismatches("Time: | 10:45 | 16:00").toStdString(), "");
    EXPECT_EQ(expected.mismatches("Time: | 10:45 AM | 16:00").toStdString(), "");
    // "4:00 PM" has no leading zero, so it can only be the user's time: German needs 16:00, and
    // the US form is reported.
    EXPECT_NE(expected.mismatches("Time: | 10:45 AM | 4:00 PM").toStdString(), "");
    EXPECT_NE(german.localised("Total: | $8,763.00").mismatches("Total: | $8,763.00").toStdString(), "");
    // The date itself is right here; the extra line alone has to be reported.
    EXPECT_NE(german.localised("Due: | 8/13/25").mismatches("Due: | 13.08.25\nmore").toStdString(), "");
}

} // namespace
