/*
 * Checks how a birth or wedding date becomes its next yearly occurrence, and how the scan stores
 * these occurrences as rows. The date rule is tested alone with a table of cases, without a
 * database. The scan tests then store people and households, run the scan for a fixed day and
 * compare both the number of rows added and the dates written.
 */
#include "HomeFixtures.h"
#include "OccurrenceScan.h"
#include "ParamNames.h"

#include <QLocale>

using namespace tavrin;

namespace {

// A stored date, the day of the scan and the occurrence expected from them.
struct OccurrenceCase {
    const char* name;
    QDate date;
    QDate today;
    QDate expected;
};

class OccurrenceDateTest : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(OccurrenceDateTest, NextOccurrence)
{
    EXPECT_EQ(OccurrenceScan::occurrenceOn(GetParam().date, GetParam().today), GetParam().expected);
}

// An occurrence that falls on today still counts; one day earlier moves to next year. 29 February
// is fitted to the year of the result, not to that of today: from 10 March 2027 it gives 29
// February 2028, but from 10 March 2025 it gives 28 February 2026.
INSTANTIATE_TEST_SUITE_P(
    Dates, OccurrenceDateTest,
    ::testing::Values(
        OccurrenceCase{"today is this year", QDate(1980, 12, 13), QDate(2026, 12, 13), QDate(2026, 12, 13)},
        OccurrenceCase{"yesterday is next year", QDate(1980, 12, 12), QDate(2026, 12, 13), QDate(2027, 12, 12)},
        OccurrenceCase{"January is next year", QDate(1980, 1, 5), QDate(2026, 12, 13), QDate(2027, 1, 5)},
        OccurrenceCase{"29 Feb from March before a leap year", QDate(1980, 2, 29), QDate(2027, 3, 10),
                       QDate(2028, 2, 29)},
        OccurrenceCase{"29 Feb from March before a common year", QDate(1980, 2, 29), QDate(2025, 3, 10),
                       QDate(2026, 2, 28)},
        OccurrenceCase{"29 Feb in January of a common year", QDate(1980, 2, 29), QDate(2026, 1, 20),
                       QDate(2026, 2, 28)}),
    [](const auto& info) { return test::caseName(info.param.name, info.index); });

class OccurrenceScanTest : public test::HomeTest {
protected:
    // Returns all rows of the person, so a duplicate would make the comparison fail.
    QStringList birthdaysOf(long guestId)
    {
        QStringList out;
        for (const auto& r : db().select(
                 QStringLiteral("SELECT Birthday FROM Birthdays WHERE GuestID = ? ORDER BY Birthday"), {qlonglong(guestId)}))
            out << r.value(0).toString();
        return out;
    }
};

TEST_F(OccurrenceScanTest, AddsEachNextOccurrenceOnceAsIsoDates)
{
    // Dates written through the default locale would come out day first and fail the ISO
    // comparisons below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));   // day-first short dates
    const long g = addHousehold(QStringLiteral("Smith"), QStringLiteral("1999-06-20"));
    const long today = addPerson(g, QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("1980-12-13"));
    const long past = addPerson(g, QStringLiteral("Bob"), QStringLiteral("Smith"), QStringLiteral("1981-12-12"));
    const long january = addPerson(g, QStringLiteral("Cy"), QStringLiteral("Smith"), QStringLiteral("2001-01-05"));
    // Has no birthday, so four people give three rows.
    addPerson(g, QStringLiteral("No"), QStringLiteral("Birthday"));
    OccurrenceScan scan(db());
    const QDate day(2026, 12, 13);
    EXPECT_EQ(scan.addBirthdayOccurrences(day), 3);
    EXPECT_EQ(scan.addAnniversaryOccurrences(day), 1);
    // A second run on the same day finds the rows of the first and adds nothing.
    EXPECT_EQ(scan.addBirthdayOccurrences(day), 0);
    EXPECT_EQ(scan.addAnniversaryOccurrences(day), 0);
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(birthdaysOf(today), QStringList{QStringLiteral("2026-12-13")});
    EXPECT_EQ(birthdaysOf(past), QStringList{QStringLiteral("2027-12-12")});
    EXPECT_EQ(birthdaysOf(january), QStringList{QStringLiteral("2027-01-05")});
    // 20 June has passed by 13 December 2026, so the anniversary falls in 2027.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Anniversary FROM Anniversaries WHERE GroupID = ?"), {qlonglong(g)})
                  .toString(),
              QStringLiteral("2027-06-20"));
}

TEST_F(OccurrenceScanTest, LeapDayBesideAStoredFirstOfMarchGetsNoSecondRow)
{
    const long g = addHousehold(QStringLiteral("Leap"), QStringLiteral("2000-02-29"));
    const long p = addPerson(g, QStringLiteral("Leap"), QStringLiteral("Day"), QStringLiteral("1984-02-29"));
    // The occurrence for 2026 would be 28 February. The row on 1 March already stands for it, so
    // the scan must not add another.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-03-01')"), {qlonglong(p)});
    OccurrenceScan scan(db());
    EXPECT_EQ(scan.addBirthdayOccurrences(QDate(2026, 1, 20)), 0);
    EXPECT_EQ(birthdaysOf(p), QStringList{QStringLiteral("2026-03-01")});
    // The household has no such row, so its anniversary is added on 28 February.
    EXPECT_EQ(scan.addAnniversaryOccurrences(QDate(2026, 1, 20)), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Anniversary FROM Anniversaries WHERE GroupID = ?"), {qlonglong(g)})
                  .toString(),
              QStringLiteral("2026-02-28"));
}

} // namespace
