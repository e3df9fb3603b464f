/*
 * Checks how occasions are listed, created, renamed and matched by name across years. Occasions
 * are seeded directly through the fixture, and the store's answers or the stored rows are compared
 * with exact expectations, order included. The list and the names to choose from cover
 * holiday-type rows only, whereas history and the search for last year go by name across types.
 * Refused writes must surface as a duplicate-key DbError and leave the tables as they were.
 */
#include "CardFixtures.h"
#include "OccasionStore.h"
#include "Settings.h"

using namespace tavrin;

namespace {

class OccasionStoreTest : public test::CardTest {
protected:
    OccasionStore store() { return OccasionStore(db()); }
};

// The list under the two view options; the fixed clock says 15 June 2026.
struct ListCase {
    const char* name;
    const char* hidePast;   // "" = no setting
    const char* sort;
    // Compared as a whole list, so order and omissions count as much as the texts.
    QStringList expected;
};

// CardTest already brings in the test base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second copy of that base.
class OccasionListOrder : public test::CardTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(OccasionListOrder, FollowsTheViewOptions)
{
    const ListCase& c = GetParam();
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    addOccasion(QStringLiteral("Advent"), QDate(2026, 12, 25));
    // Easter falls on the clock's own day and Birthday one day before, which marks the exact edge
    // of what counts as past.
    addOccasion(QStringLiteral("Easter"), QDate(2026, 6, 15));
    addOccasion(QStringLiteral("Birthday"), QDate(2026, 6, 14));
    // Has a date that would be shown under each option, so its absence from the expected lists is
    // due to its type alone.
    addOccasion(QStringLiteral("Gala"), QDate(2026, 7, 1), otherType());
    // Written only when the case gives a value, so a setting that was never stored is tested
    // separately from a stored 0.
    if (*c.hidePast) Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastHolidays"), QLatin1String(c.hidePast));
    if (*c.sort) Settings::setValue(QStringLiteral("Options"), QStringLiteral("SortHolidays"), QLatin1String(c.sort));
    QStringList texts;
    for (const OccasionEntry& e : OccasionStore(db()).list()) texts.append(e.entryText());
    EXPECT_EQ(texts, c.expected);
}

// By default the newest date leads and names decide within a date, so Advent precedes Christmas on
// 12/25/2026. Sorting by name turns this round: names lead and the newest date decides, so
// Christmas 2026 precedes Christmas 2025. Hiding the past drops Birthday and Christmas 2025, and
// both -1 and 1 work as switched on.
INSTANTIATE_TEST_SUITE_P(
    ViewOptions, OccasionListOrder,
    ::testing::Values(
        ListCase{"NoSettingsNewestFirstNamesWithinADate", "", "",
                 {"Advent - 12/25/2026", "Christmas - 12/25/2026", "Easter - 06/15/2026", "Birthday - 06/14/2026",
                  "Christmas - 12/25/2025"}},
        ListCase{"SortByNameThenNewest", "", "1",
                 {"Advent - 12/25/2026", "Birthday - 06/14/2026", "Christmas - 12/25/2026", "Christmas - 12/25/2025",
                  "Easter - 06/15/2026"}},
        ListCase{"HidePastKeepsToday", "-1", "",
                 {"Advent - 12/25/2026", "Christmas - 12/25/2026", "Easter - 06/15/2026"}},
        ListCase{"HidePastSortedByName", "-1", "1",
                 {"Advent - 12/25/2026", "Christmas - 12/25/2026", "Easter - 06/15/2026"}},
        ListCase{"ZeroSettingsAreTheDefaults", "0", "0",
                 {"Advent - 12/25/2026", "Christmas - 12/25/2026", "Easter - 06/15/2026", "Birthday - 06/14/2026",
                  "Christmas - 12/25/2025"}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(OccasionStoreTest, HistoryCountsEachSameNamedRowNewestFirst)
{
    const long y2024 = addOccasion(QStringLiteral("Christmas"), QDate(2024, 12, 25));
    const long y2025 = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    const long party = addOccasion(QStringLiteral("Christmas"), QDate(2023, 12, 24), otherType());
    addOccasion(QStringLiteral("Easter"), QDate(2025, 4, 20));
    const long a = addHousehold(QStringLiteral("Adams")), b = addHousehold(QStringLiteral("Baker")),
               c = addHousehold(QStringLiteral("Clark"));
    // The rows differ in which marks they carry. For 2024 two are flagged to send, one has a
    // mailing date and one is received, giving 2, 1, 1. For 2025 Adams and Baker are flagged and
    // dated, while Baker and Clark are received, giving 2, 2, 2.
    addCard(y2024, a, {true, true, QStringLiteral("2024-12-01")});
    addCard(y2024, b, {true, false, QVariant()});
    addCard(y2025, a, {true, false, QStringLiteral("2025-12-02")});
    addCard(y2025, b, {true, true, QStringLiteral("2025-12-02")});
    addCard(y2025, c, {false, true, QVariant()});
    addCard(party, a, {false, false, QVariant()});

    // The 2026 occasion has no card rows and still gets a line of zeros, so occasions must not
    // vanish for lack of cards. The 2023 party of another type is included by its name, and Easter
    // is left out.
    const QList<HistoryLine> expected{{QDate(2026, 12, 25), 0, 0, 0},
                                      {QDate(2025, 12, 25), 2, 2, 2},
                                      {QDate(2024, 12, 25), 2, 1, 1},
                                      {QDate(2023, 12, 24), 0, 0, 0}};
    EXPECT_EQ(store().history(QStringLiteral("Christmas")), expected);
}

TEST_F(OccasionStoreTest, HistoryOfANameHoldingQuotesIsItsOwn)
{
    // The name holds both kinds of quote, and the next one is a prefix of it. One line in the
    // result shows that the quotes do not break the query and that the whole name is compared.
    addOccasion(QStringLiteral("Bob's \"Big\" Day"), QDate(2025, 5, 1));
    addOccasion(QStringLiteral("Bob's"), QDate(2025, 5, 1));
    const QList<HistoryLine> lines = store().history(QStringLiteral("Bob's \"Big\" Day"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().date, QDate(2025, 5, 1));
}

TEST_F(OccasionStoreTest, LastYearIsTheLatestEarlierSameNamedRowOfAnyType)
{
    const long oldest = addOccasion(QStringLiteral("Christmas"), QDate(2023, 12, 25));
    const long middle = addOccasion(QStringLiteral("Christmas"), QDate(2024, 12, 25));
    const long newest = addOccasion(QStringLiteral("Christmas"), QDate(2026, 1, 6));
    const long otherName = addOccasion(QStringLiteral("Easter"), QDate(2025, 4, 20));
    // The match need not lie in the previous calendar year: from 6 January 2026 the nearest
    // earlier Christmas is the one of 25 December 2024.
    EXPECT_EQ(store().lastYearOccasion(newest), middle);
    EXPECT_EQ(store().lastYearOccasion(middle), oldest);
    // With no earlier row of the same name the answer is 0, even though occasions with other names
    // exist.
    EXPECT_EQ(store().lastYearOccasion(oldest), 0);
    EXPECT_EQ(store().lastYearOccasion(otherName), 0);
    // Dates compare as dates: the last day of 2025 comes after Christmas 2024, before 6 January 2026.
    const long party = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 31), otherType());
    EXPECT_EQ(store().lastYearOccasion(newest), party);
}

TEST_F(OccasionStoreTest, CreateStoresTheTrimmedNameWithItsDefaultSetups)
{
    // Collects what create reports through its callback, so a default setup that could not be made
    // would not go unnoticed.
    QStringList errors;
    const long id = store().create(QStringLiteral(" Christmas "), QDate(2025, 12, 25),
                                 [&](const QString& e) { errors.append(e); });
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(partyValue(id, QStringLiteral("PartyName")).toString(), QStringLiteral("Christmas"));
    EXPECT_EQ(partyValue(id, QStringLiteral("Date")).toString(), QStringLiteral("2025-12-25"));
    EXPECT_EQ(partyValue(id, QStringLiteral("EventTypeID")).toLongLong(), holidayType());
    const long envelopeKinds = count(QStringLiteral("SELECT Count(1) FROM EnvelopeTypes WHERE DefaultCards <> 0"));
    const long labelKinds = count(QStringLiteral("SELECT Count(1) FROM LabelTypes WHERE DefaultCards <> 0"));
    // Without at least one default kind the comparisons below would match 0 with 0 and prove
    // nothing.
    ASSERT_GT(envelopeKinds + labelKinds, 0);
    // Counts only setups whose kind is marked as a default. Together with the unjoined count after
    // it, this shows that the defaults are there and nothing else is.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup s INNER JOIN EnvelopeTypes t "
                                   "ON s.EnvelopeTypeID = t.EnvelopeTypeID WHERE s.PartyID = ? AND t.DefaultCards <> 0"),
                    {qlonglong(id)}),
              envelopeKinds);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(id)}), envelopeKinds);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM LabelSetup WHERE PartyID = ?"), {qlonglong(id)}), labelKinds);
}

TEST_F(OccasionStoreTest, ATakenNameAndDateIsRefusedAndNothingStored)
{
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    const long before = count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup"));
    try {
        // Differs from the stored name only in case, which must still count as the same name on
        // that date. The refusal has to arrive as an exception, not through the callback.
        store().create(QStringLiteral("christmas"), QDate(2025, 12, 25), [](const QString&) {});
        FAIL() << "a second Christmas on one date was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyName = 'Christmas'")), 1);
    // An unchanged count shows that the refused occasion left no envelope setups behind.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup")), before);
}

TEST_F(OccasionStoreTest, RenamingOntoAnotherOccasionIsADuplicate)
{
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    // Shares the date with Christmas, as a clash needs both name and date to match.
    const long other = addOccasion(QStringLiteral("Xmas"), QDate(2025, 12, 25));
    try {
        store().rename(other, QStringLiteral("Christmas"));
        FAIL() << "renamed onto another occasion";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    // Reads the row back because the exception alone does not show that the old name survived.
    EXPECT_EQ(partyValue(other, QStringLiteral("PartyName")).toString(), QStringLiteral("Xmas"));
}

TEST_F(OccasionStoreTest, NamesOfOccasionsOnceEach)
{
    addOccasion(QStringLiteral("Christmas"), QDate(2024, 12, 25));
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    addOccasion(QStringLiteral("Advent"), QDate(2025, 12, 1));
    addOccasion(QStringLiteral("Gala"), QDate(2025, 7, 1), otherType());
    // Two Christmas rows give one name, Advent comes first although it was added later, and Gala
    // is left out for its type.
    EXPECT_EQ(store().occasionNames(), (QStringList{"Advent", "Christmas"}));
}

} // namespace
