/*
 * Tests the rules for yearly dates and for household records. Date arithmetic and display texts
 * are checked by direct calls that pass in everything they depend on. The database tests write
 * rows through fixture helpers or plain SQL, call the class under test once or twice, and mostly
 * read the tables back with their own SQL, so a wrong write shows even if the class would read it
 * back consistently. Expected years are literals, so the tests that store yearly rows depend on a
 * clock pinned before they run.
 */
#include "Clock.h"
#include "HouseholdFixtures.h"
#include "HouseholdStore.h"
#include "TestEnvironment.h"
#include "YearlyOccurrences.h"

#include <QSqlRecord>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// All three members are QDate and the cases are built by position, so swapping today and date
// still compiles and merely tests something else.
struct OccurrenceCase {
    QDate today, date, expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OccurrenceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OccurrenceCase& c, std::ostream* os)
{
    *os << c.date.toString(Qt::ISODate).toStdString() << " on " << c.today.toString(Qt::ISODate).toStdString();
}

class NextOccurrence : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(NextOccurrence, FallsOnOrAfterToday)
{
    const OccurrenceCase& c = GetParam();
    EXPECT_EQ(YearlyOccurrences::nextOccurrence(c.date, c.today), c.expected) << c.date.toString(Qt::ISODate).toStdString();
}

// Seen from 10 June 2025, 15 March has passed and moves to 2026, 20 June is still ahead, and 10
// June itself counts as the next occurrence. 29 February falls on 1 March in a common year, so on
// 28 February 2027 the answer is the following day, while 2028 keeps the 29th.
INSTANTIATE_TEST_SUITE_P(TenJune2025, NextOccurrence,
                         ::testing::Values(OccurrenceCase{d(2025, 6, 10), d(1980, 3, 15), d(2026, 3, 15)},
                                           OccurrenceCase{d(2025, 6, 10), d(1980, 6, 20), d(2025, 6, 20)},
                                           OccurrenceCase{d(2025, 6, 10), d(1980, 6, 10), d(2025, 6, 10)},
                                           OccurrenceCase{d(2025, 6, 10), d(1980, 6, 9), d(2026, 6, 9)},
                                           OccurrenceCase{d(2025, 6, 10), d(1984, 2, 29), d(2026, 3, 1)},
                                           OccurrenceCase{d(2028, 1, 10), d(1984, 2, 29), d(2028, 2, 29)},
                                           OccurrenceCase{d(2027, 2, 28), d(1984, 2, 29), d(2027, 3, 1)}),
                         [](const ::testing::TestParamInfo<OccurrenceCase>& info) {
                             // Names within a suite must be unique and may not contain the dashes
                             // of an ISO date. Both dates are needed: 1984-02-29 appears three
                             // times and is told apart only by today, as in 19840229_on_20280110.
                             return (info.param.date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("_on_")
                                     + info.param.today.toString(QStringLiteral("yyyyMMdd")))
                                 .toStdString();
                         });

// The difference of the years, 2025 - 1980 = 45, counts in full only once the day and month are
// reached. Comparing months alone would give 45 for 20 June as well.
TEST(AgeInYears, CountsWholeYearsFromTheFullDates)
{
    const QDate today = d(2025, 6, 10);
    EXPECT_EQ(YearlyOccurrences::ageInYears(d(1980, 6, 20), today), 44);   // birthday month, not yet reached
    EXPECT_EQ(YearlyOccurrences::ageInYears(d(1980, 6, 10), today), 45);   // today
    EXPECT_EQ(YearlyOccurrences::ageInYears(d(1980, 6, 9), today), 45);
    EXPECT_EQ(YearlyOccurrences::ageInYears(d(1980, 12, 1), today), 44);
    // An invalid date yields -1, which cannot be mistaken for the age 0 of a newborn.
    EXPECT_EQ(YearlyOccurrences::ageInYears(QDate(), today), -1);
}

// Gives each test one household with one primary guest, and helpers that go straight to the tables
// instead of through YearlyOccurrences.
class YearlyRows : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        // The setters take no today argument, so the literal years in the tests below hold only
        // while the date is pinned: January to early June 2025 is past, July onwards is coming.
        Clock::setFixed(QDateTime(d(2025, 6, 10), QTime(9, 0)));
        group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
        // Looks the guest up by the new group's ID, so the household row has to be added first.
        guest = primaryOf(db(), group);
    }
    // Returns each row as its date, followed by the gift text if there is one. Seeded rows read
    // "2025-02-02 gift" and rows inserted by the setter just "2026-02-03", so a comparison shows
    // whether a row was kept or replaced. ISO dates sort by text in calendar order.
    QStringList birthdays()
    {
        QStringList rows;
        for (const QSqlRecord& r : db().select(QStringLiteral("SELECT Birthday, GiftDescription FROM Birthdays WHERE GuestID = ? "
                                                              "ORDER BY Birthday"),
                                               {qlonglong(guest)}))
            rows.append(r.value(0).toString() + (r.value(1).isNull() ? QString() : QLatin1Char(' ') + r.value(1).toString()));
        return rows;
    }
    // A NULL column and an empty text both come back as an empty string here, so tests for NULL
    // query the column themselves.
    QString storedBirthday()
    {
        return db().scalar(QStringLiteral("SELECT Birthday FROM GuestNames WHERE GuestID = ?"), {qlonglong(guest)}).toString();
    }
    // Sets the column and the rows independently of each other, which lets a test start from any
    // combination. Each row gets the gift text that birthdays() uses to recognise it.
    void seed(const QString& birthday, const QStringList& rows)
    {
        db().execute(QStringLiteral("UPDATE GuestNames SET Birthday = ? WHERE GuestID = ?"), {birthday, qlonglong(guest)});
        for (const QString& r : rows)
            db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday, GiftDescription) VALUES (?, ?, 'gift')"),
                         {qlonglong(guest), r});
    }
    // QVariant has no constructor for plain long, hence the qlonglong casts wherever these IDs are
    // bound.
    long group = 0, guest = 0;
};

// The 2024 and 2025 rows lie before 10 June 2025 and stay with their gifts, even though they show
// the old day. The coming 2026-02-02 row goes, and the next 3 February, in 2026, takes its place
// without a gift.
TEST_F(YearlyRows, ANewDateKeepsThisYearsPastRowWithItsRecords)
{
    seed(QStringLiteral("1970-02-02"), {QStringLiteral("2024-02-02"), QStringLiteral("2025-02-02"), QStringLiteral("2026-02-02")});
    YearlyOccurrences rows(db());
    EXPECT_TRUE(rows.setBirthday(guest, d(1970, 2, 3)));
    EXPECT_EQ(birthdays(), (QStringList{QStringLiteral("2024-02-02 gift"), QStringLiteral("2025-02-02 gift"),
                                        QStringLiteral("2026-02-03")}));
    EXPECT_EQ(storedBirthday(), QStringLiteral("1970-02-03"));
}

// The seeded row is still to come, so a setter that deleted and inserted regardless would store
// the same date but lose the gift. The surviving text and the false result together show that
// nothing was written.
TEST_F(YearlyRows, TheSameDateRewritesNothing)
{
    seed(QStringLiteral("1970-07-01"), {QStringLiteral("2025-07-01")});
    YearlyOccurrences rows(db());
    EXPECT_FALSE(rows.setBirthday(guest, d(1970, 7, 1)));
    EXPECT_EQ(birthdays(), QStringList{QStringLiteral("2025-07-01 gift")});
}

// An invalid QDate means no birthday. The past 2024 row is a record and stays, the July 2025 row
// is still ahead and goes, and no new row is added.
TEST_F(YearlyRows, ClearingRemovesTheComingRowsAndStoresNull)
{
    seed(QStringLiteral("1970-07-01"), {QStringLiteral("2024-07-01"), QStringLiteral("2025-07-01")});
    YearlyOccurrences rows(db());
    EXPECT_TRUE(rows.setBirthday(guest, QDate()));
    EXPECT_EQ(birthdays(), QStringList{QStringLiteral("2024-07-01 gift")});
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Birthday FROM GuestNames WHERE GuestID = ?"), {qlonglong(guest)}).isNull());
}

// No yearly rows are seeded, so there is nothing to replace. The 2025 occurrence, 1 March, has
// passed, and 2026 has no 29 February either, which gives 2026-03-01.
TEST_F(YearlyRows, AFirstBirthdayGetsItsNextOccurrence)
{
    YearlyOccurrences rows(db());
    EXPECT_TRUE(rows.setBirthday(guest, d(1984, 2, 29)));
    EXPECT_EQ(birthdays(), QStringList{QStringLiteral("2026-03-01")});
}

TEST_F(YearlyRows, AFailedInsertLeavesRowsAndColumnAsTheyWere)
{
    seed(QStringLiteral("1970-07-01"), {QStringLiteral("2025-07-01")});
    // The trigger has to come after seed(), whose own inserts it would refuse too. 1 August 2025
    // is still ahead, so the setter must insert a row and fails there. The old row and the old
    // column value must both survive, so the removal, the insert and the column update have to
    // succeed or fail as one.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Birthdays BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    YearlyOccurrences rows(db());
    EXPECT_THROW(rows.setBirthday(guest, d(1970, 8, 1)), DbError);
    EXPECT_EQ(birthdays(), QStringList{QStringLiteral("2025-07-01 gift")});
    EXPECT_EQ(storedBirthday(), QStringLiteral("1970-07-01"));
}

// 5 January 2025 is past and 5 January 2026 is coming, so clearing the date leaves exactly one
// row. The full date sits in GroupIDs, one per household, rather than with a guest.
TEST_F(YearlyRows, AnniversariesFollowTheSameRules)
{
    db().execute(QStringLiteral("UPDATE GroupIDs SET Anniversary = '2000-01-05' WHERE GroupID = ?"), {qlonglong(group)});
    db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, '2025-01-05'), (?, '2026-01-05')"),
                 {qlonglong(group), qlonglong(group)});
    YearlyOccurrences rows(db());
    EXPECT_FALSE(rows.setAnniversary(group, d(2000, 1, 5)));
    EXPECT_TRUE(rows.setAnniversary(group, QDate()));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Anniversaries WHERE GroupID = ?"), {qlonglong(group)}), 1);
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT Anniversary FROM GroupIDs WHERE GroupID = ?"), {qlonglong(group)}).isNull());
}

TEST(HouseholdTexts, EntriesAndPlaceholderNames)
{
    const PersonNames john{QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr.")};
    const PersonNames mary{QString(), QStringLiteral("Mary"), QStringLiteral("Smith")};
    const PersonNames jane{QString(), QStringLiteral("Jane"), QStringLiteral("Doe")};
    // The same person without the suffix, so that a difference in the texts below comes from the
    // suffix or the partner alone.
    PersonNames plainJohn = john;
    plainJohn.suffix.clear();
    // A partner with the same last name is listed by first name only, one with another last name
    // in full. The suffix follows the last name, and the title "Mr." does not appear.
    EXPECT_EQ(HouseholdTexts::entryFromStored(john, &mary), QStringLiteral("Smith Jr., John and Mary"));
    EXPECT_EQ(HouseholdTexts::entryFromStored(plainJohn, &jane), QStringLiteral("Smith, John and Jane Doe"));
    EXPECT_EQ(HouseholdTexts::entryFromStored(plainJohn, nullptr), QStringLiteral("Smith, John"));
    EXPECT_EQ(HouseholdTexts::entryForNewHousehold(john, &mary), QStringLiteral("Smith Jr., John and Mary"));
    EXPECT_EQ(HouseholdTexts::entryForNewHousehold(plainJohn, &jane), QStringLiteral("Smith, John and Jane Doe"));
    EXPECT_EQ(HouseholdTexts::entryForNewHousehold(plainJohn, nullptr), QStringLiteral("Smith, John"));
    const PersonNames lastOnly{QString(), QString(), QStringLiteral("Doe")};
    // An empty first name still leaves its separating blank, so there are two blanks after "and".
    // The comparison is exact, and trimming the text would fail it.
    EXPECT_EQ(HouseholdTexts::entryForNewHousehold(plainJohn, &lastOnly), QStringLiteral("Smith, John and  Doe"));
    // Without a partner first name there is no "and", and the partner's last name follows the
    // first name directly.
    EXPECT_EQ(HouseholdTexts::entryFromFields(plainJohn, QStringLiteral("Smith"), QString(), QStringLiteral("Doe")),
              QStringLiteral("Smith, John Doe"));
    EXPECT_EQ(HouseholdTexts::placeholderFirstName(QStringLiteral("Dr."), QStringLiteral("Ann")), QStringLiteral("Guest Of Dr. Ann"));
    // A missing title leaves its blank behind in the same way, giving two blanks after "Of".
    EXPECT_EQ(HouseholdTexts::placeholderFirstName(QString(), QStringLiteral("Ann")), QStringLiteral("Guest Of  Ann"));
    EXPECT_EQ(HouseholdTexts::placeholderLastName(QStringLiteral("Lee"), QStringLiteral("III")), QStringLiteral("Lee III"));
}

class Households : public TavrinTest {};

TEST_F(Households, EntriesAreSortedAndFilteredByABoundCategory)
{
    // Contains both kinds of quote, so a query that pasted the category into its text would break
    // or match the wrong rows.
    const QString club = QStringLiteral("Bob's \"Club\"");
    const long smith = addHouseholdRow(db(), club, {QString(), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr.")});
    addMemberRow(db(), smith, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("Smith")});
    // The small "a" matters: in plain character order "S" comes before "a", and Smith would be
    // listed first.
    const long adams = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Al"), QStringLiteral("adams")});
    // This partner has only a placeholder name and is added with the flag set. The entry expected
    // below is "adams, Al", without them.
    addMemberRow(db(), adams, 1, {QString(), QStringLiteral("Guest Of  Al"), QStringLiteral("adams")}, true);

    HouseholdStore store(db());
    const QList<HouseholdEntry> all = store.entries(std::nullopt);
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].text, QStringLiteral("adams, Al"));
    EXPECT_EQ(all[1].text, QStringLiteral("Smith Jr., John and Mary"));
    const QList<HouseholdEntry> clubs = store.entries(club);
    ASSERT_EQ(clubs.size(), 1);
    EXPECT_EQ(clubs[0].groupId, smith);
    EXPECT_TRUE(store.categories().contains(club));
}

TEST_F(Households, DeletingAHouseholdTakesEverythingThatHangsOnIt)
{
    // A second household shows that the deletion stays within the group it was given.
    const long keep = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Ann"), QStringLiteral("Lee")});
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    const long partner = addMemberRow(db(), group, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("Smith")});
    const long child = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Tim"), QStringLiteral("Smith")});
    const long party = addParty(db(), QStringLiteral("Picnic"));
    invite(db(), party, group, primaryOf(db(), group), true);
    invite(db(), party, group, partner, false);
    // This row carries a guest ID and no group ID, so it can be reached only through the members
    // of the household.
    db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, '2026-01-01')"), {qlonglong(child)});
    db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, '2026-01-01')"), {qlonglong(group)});

    HouseholdStore(db()).deleteHousehold(group);
    // A table name cannot be bound as a parameter, so it is put into the text. The group ID is
    // still bound.
    for (const char* table : {"GuestNames", "PartyDetails", "Anniversaries"})
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE GroupID = ?").arg(QLatin1String(table)), {qlonglong(group)}), 0)
            << table;
    // Counted by party, which works because this household was the only one invited to it.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Invitees WHERE PartyID = ?"), {qlonglong(party)}), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM Birthdays")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GroupIDs")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GuestNames WHERE GroupID = ?"), {qlonglong(keep)}), 1);
}

// Mary is the partner, invited with the flag false, and must still be counted. The invitation to
// the excluded party leaves the count at 0, and the one to the picnic raises it to 1.
TEST_F(Households, InvitationsOutsideTheFamilyListCountEveryRole)
{
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    const long partner = addMemberRow(db(), group, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("Smith")});
    const long family = context().FamilyAndFriendsPartyID();
    invite(db(), family, group, partner, false);
    HouseholdStore store(db());
    EXPECT_EQ(store.invitationsOutside(partner, family), 0);
    invite(db(), addParty(db(), QStringLiteral("Picnic")), group, partner, false);
    EXPECT_EQ(store.invitationsOutside(partner, family), 1);
}

TEST_F(Households, ALastNameCarriesOnlyToExactMatches)
{
    const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("John"), QStringLiteral("Smith")});
    const long partner = addMemberRow(db(), group, 1, {QString(), QStringLiteral("Mary"), QStringLiteral("smith")});
    const long same = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Tim"), QStringLiteral("Smith")});
    const long other = addMemberRow(db(), group, 2, {QString(), QStringLiteral("Sue"), QStringLiteral("Smith-Jones")});
    // The match is on the whole name and on case, so "smith" and "Smith-Jones" are left alone.
    // John, the primary, holds "Smith" too but is not among the returned IDs, which name just the
    // member the change was carried to.
    EXPECT_EQ(HouseholdStore(db()).carryLastName(group, QStringLiteral("Smith"), QStringLiteral("Smyth")), QList<long>{same});
    auto last = [this](long id) {
        return db().scalar(QStringLiteral("SELECT GLName FROM GuestNames WHERE GuestID = ?"), {qlonglong(id)}).toString();
    };
    EXPECT_EQ(last(partner), QStringLiteral("smith"));
    EXPECT_EQ(last(same), QStringLiteral("Smyth"));
    EXPECT_EQ(last(other), QStringLiteral("Smith-Jones"));
}

} // namespace
