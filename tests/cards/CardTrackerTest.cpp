/*
 * Checks how an occasion's card rows are created, filtered, flagged, counted and turned into a
 * print condition. Most tests seed the tables directly, run one tracker call and read the stored
 * cells back, so they judge the database and not only return values. Loading comes before applying
 * the send-to boxes, because the load creates the rows and copies last year's answers that the
 * boxes are then measured against. The send-to decision is also tested alone, as a table of cases
 * that needs no database.
 */
#include "CardFixtures.h"
#include "CardTracker.h"

using namespace tavrin;

namespace {

class CardTrackerTest : public test::CardTest {
protected:
    // A new tracker for each call means that a result seen by a later call must have come from the
    // database, not from state kept in the object.
    CardTracker tracker() { return CardTracker(db()); }
    long rowsOf(long partyId) { return count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ?"), {qlonglong(partyId)}); }
    QStringList gridNames(long partyId, const CategoryFilter& filter)
    {
        // The statement and its values are built from the same filter, since the number of
        // placeholders may depend on it. Names keep the order of the query, so comparisons also
        // check sorting.
        QStringList names;
        for (const QSqlRecord& r : db().select(CardTracker::gridSql(filter), CardTracker::gridValues(partyId, filter)))
            names.append(r.value(QStringLiteral("FamilyName")).toString());
        return names;
    }
};

// The send-to rules: which households get a card by the boxes and last year's answers.
struct RuleCase {
    // Becomes part of the generated test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // In the braces the order is everyone, sent last year, received last year.
    SendTo boxes;
    bool sentLastYear, receivedLastYear;
    bool sends;
};

class SendToRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SendToRules, GiveACardByLastYearsAnswers)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(sendsCard(c.boxes, c.sentLastYear, c.receivedLastYear), c.sends);
}

// Each history box is tried with its own answer and with only the opposite one, which would expose
// swapped arguments. For example, {false, true, false} sends for (true, false) but not for (false,
// true). With both boxes on, either answer is enough. The everyone cases use an empty history, so
// that box alone must decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendToRules,
    ::testing::Values(RuleCase{"NoBoxNoCard", {}, true, true, false},
                      RuleCase{"EveryoneEvenWithoutHistory", {true, false, false}, false, false, true},
                      RuleCase{"EveryoneWinsOverTheOthers", {true, true, true}, false, false, true},
                      RuleCase{"SentLastYear", {false, true, false}, true, false, true},
                      RuleCase{"SentLastYearNotWhenOnlyReceived", {false, true, false}, false, true, false},
                      RuleCase{"ReceivedLastYear", {false, false, true}, false, true, true},
                      RuleCase{"ReceivedLastYearNotWhenOnlySent", {false, false, true}, true, false, false},
                      RuleCase{"BothBoxesEitherAnswerSent", {false, true, true}, true, false, true},
                      RuleCase{"BothBoxesEitherAnswerReceived", {false, true, true}, false, true, true},
                      RuleCase{"BothBoxesNeither", {false, true, true}, false, false, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(CardTrackerTest, LoadStoresLastYearsAnswersAndGivesEveryHouseholdOneRow)
{
    const long lastYear = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    const long thisYear = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    const long a = addHousehold(QStringLiteral("Adams")), b = addHousehold(QStringLiteral("Baker"), QStringLiteral("Friends")),
               c = addHousehold(QStringLiteral("Clark"), QVariant());
    // Adams was only sent a card and Baker only sent one back, so a mix-up of the two copied
    // columns would show. Clark has no row last year and a NULL category, which the load for
    // everyone must still cover.
    addCard(lastYear, a, {true, false, QVariant()});
    addCard(lastYear, b, {false, true, QVariant()});
    // A stale answer from an earlier load is replaced by last year's.
    addCard(thisYear, c, {true, false, QVariant()});
    // Clark starts with a 1 that nothing in last year's rows supports, so the load has to write 0
    // and not merely skip households without history.
    db().execute(QStringLiteral("UPDATE PartyDetails SET SentCardLastYear = 1 WHERE GroupID = ? AND PartyID = ?"),
                 {qlonglong(c), qlonglong(thisYear)});

    tracker().load(thisYear, CategoryFilter::everyone());
    // Clark's existing row is kept and rows for Adams and Baker are added, which makes three.
    EXPECT_EQ(rowsOf(thisYear), 3);
    EXPECT_EQ(cardValue(thisYear, a, QStringLiteral("SentCardLastYear")).toInt(), 1);
    EXPECT_EQ(cardValue(thisYear, a, QStringLiteral("ReceivedCardLastYear")).toInt(), 0);
    EXPECT_EQ(cardValue(thisYear, b, QStringLiteral("SentCardLastYear")).toInt(), 0);
    EXPECT_EQ(cardValue(thisYear, b, QStringLiteral("ReceivedCardLastYear")).toInt(), 1);
    EXPECT_EQ(cardValue(thisYear, c, QStringLiteral("SentCardLastYear")).toInt(), 0);
    EXPECT_EQ(cardValue(thisYear, c, QStringLiteral("SendCard")).toInt(), 1) << "this year's answers stay";
    EXPECT_EQ(rowsOf(lastYear), 2) << "last year's rows are only read";

    // Loading again must add nothing: households that already have a row are left with that one.
    tracker().load(thisYear, CategoryFilter::everyone());
    EXPECT_EQ(rowsOf(thisYear), 3);
    // The inner query yields one line per household with more than one row, so 0 means there are
    // no duplicates. The total alone could hide one household doubled and another absent.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM (SELECT GroupID FROM PartyDetails WHERE PartyID = ? "
                                   "GROUP BY GroupID HAVING Count(1) > 1)"),
                    {qlonglong(thisYear)}),
              0);
}

TEST_F(CardTrackerTest, AnEarlierPartyOfAnotherTypeWithTheNameIsLastYear)
{
    const long party = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 20), otherType());
    const long thisYear = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    const long a = addHousehold(QStringLiteral("Adams"));
    // The only earlier Christmas has another event type, so these two answers can reach this
    // year's row only if the lookup goes by name and date and ignores the type.
    addCard(party, a, {true, true, QVariant()});
    tracker().load(thisYear, CategoryFilter::everyone());
    EXPECT_EQ(cardValue(thisYear, a, QStringLiteral("SentCardLastYear")).toInt(), 1);
    EXPECT_EQ(cardValue(thisYear, a, QStringLiteral("ReceivedCardLastYear")).toInt(), 1);
}

TEST_F(CardTrackerTest, ACategoryShowsAndGetsRowsForItsHouseholdsOnly)
{
    const long occasion = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    addHousehold(QStringLiteral("Adams"), QStringLiteral("Family"));
    // Lower case on purpose: the category must match Family regardless of case, and the name must
    // sort between Adams and Clark, where a plain byte order would put it last.
    addHousehold(QStringLiteral("baker"), QStringLiteral("family"));
    addHousehold(QStringLiteral("Clark"), QStringLiteral("Friends"));
    addHousehold(QStringLiteral("Davis"), QStringLiteral(""));
    addHousehold(QStringLiteral("Evans"), QVariant());

    tracker().load(occasion, CategoryFilter::of(QStringLiteral("Family")));
    EXPECT_EQ(rowsOf(occasion), 2);
    EXPECT_EQ(gridNames(occasion, CategoryFilter::of(QStringLiteral("Family"))), (QStringList{"Adams", "baker"}));
    // A filter on the empty category is not the same as no filter. It shows Davis but not Evans,
    // whose category is NULL; Evans appears only for everyone.
    tracker().load(occasion, CategoryFilter::of(QString()));
    EXPECT_EQ(gridNames(occasion, CategoryFilter::of(QString())), QStringList{"Davis"});
    tracker().load(occasion, CategoryFilter::everyone());
    // Loads add up: the two Family rows from the first load are kept, and the total reaches one
    // row for each of the five households.
    EXPECT_EQ(rowsOf(occasion), 5);
    EXPECT_EQ(gridNames(occasion, CategoryFilter::everyone()), (QStringList{"Adams", "baker", "Clark", "Davis", "Evans"}));
}

TEST_F(CardTrackerTest, CategoriesComeOnceEachWithTheEmptyOneFirst)
{
    addHousehold(QStringLiteral("A"), QStringLiteral("Friends"));
    addHousehold(QStringLiteral("B"), QStringLiteral("Family"));
    addHousehold(QStringLiteral("C"), QStringLiteral("Friends"));
    addHousehold(QStringLiteral("D"), QStringLiteral(""));
    addHousehold(QStringLiteral("E"), QVariant());
    // Five households give three entries: the repeated Friends is merged, and the NULL category
    // adds no entry of its own.
    EXPECT_EQ(tracker().categories(), (QStringList{"", "Family", "Friends"}));
}

TEST_F(CardTrackerTest, SendToStoresTheBoxesAndRewritesTheShownHouseholdsOnly)
{
    const long lastYear = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    const long occasion = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    const long sent = addHousehold(QStringLiteral("Sent")), got = addHousehold(QStringLiteral("Got")),
               none = addHousehold(QStringLiteral("None")), friend_ = addHousehold(QStringLiteral("Friend"), QStringLiteral("Friends"));
    addCard(lastYear, sent, {true, false, QVariant()});
    addCard(lastYear, got, {false, true, QVariant()});
    // This household would qualify under either history box, so its 0 further down can only come
    // from the category filter.
    addCard(lastYear, friend_, {true, true, QVariant()});
    tracker().load(occasion, CategoryFilter::everyone());
    const CategoryFilter family = CategoryFilter::of(QStringLiteral("Family"));

    // Only the sent box is on, so of the shown households Sent gets a card and Got, who only sent
    // one back, does not.
    tracker().applySendTo(occasion, family, {false, true, false});
    EXPECT_EQ(tracker().sendTo(occasion), (SendTo{false, true, false}));
    EXPECT_EQ(cardValue(occasion, sent, QStringLiteral("SendCard")).toInt(), 1);
    EXPECT_EQ(cardValue(occasion, got, QStringLiteral("SendCard")).toInt(), 0);
    EXPECT_EQ(cardValue(occasion, friend_, QStringLiteral("SendCard")).toInt(), 0) << "another category is not touched";

    // Adding the received box brings Got in as well, while None has neither answer and stays out.
    tracker().applySendTo(occasion, family, {false, true, true});
    EXPECT_EQ(cardValue(occasion, got, QStringLiteral("SendCard")).toInt(), 1);
    EXPECT_EQ(cardValue(occasion, none, QStringLiteral("SendCard")).toInt(), 0);

    tracker().applySendTo(occasion, CategoryFilter::everyone(), {true, false, false});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ? AND SendCard <> 0"), {qlonglong(occasion)}), 4);
    // The boxes are stored once on the occasion, even when a filter limits which card rows are
    // rewritten.
    EXPECT_EQ(partyValue(occasion, QStringLiteral("SendToAll")).toInt(), 1);
    EXPECT_EQ(partyValue(occasion, QStringLiteral("SendToSame")).toInt(), 0);
    EXPECT_EQ(partyValue(occasion, QStringLiteral("SendToReceived")).toInt(), 0);

    // No boxes also rewrites: the three Family flags go from 1 back to 0, while Friend keeps the 1
    // set by the call for everyone, leaving one of four.
    tracker().applySendTo(occasion, family, {});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ? AND SendCard <> 0"), {qlonglong(occasion)}), 1);
    EXPECT_EQ(cardValue(occasion, friend_, QStringLiteral("SendCard")).toInt(), 1);
}

TEST_F(CardTrackerTest, TotalsCountTheWholeOccasion)
{
    const long occasion = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
    const long other = addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    // An occasion without card rows must give 0 rather than fail.
    EXPECT_EQ(tracker().totals(occasion).totalCards, 0);
    const long a = addHousehold(QStringLiteral("A")), b = addHousehold(QStringLiteral("B"), QStringLiteral("Friends")),
               c = addHousehold(QStringLiteral("C"));
    addCard(occasion, a, {true, true, QStringLiteral("2026-12-01")});
    addCard(occasion, b, {true, false, QVariant()});
    // C has a mailing date without being flagged to send, which separates the two counts: A and B
    // are flagged, A and C are dated.
    addCard(occasion, c, {false, true, QStringLiteral("2026-12-02")});
    // Counting this row too would raise the totals to 3, so it proves they stay within one
    // occasion.
    addCard(other, a, {true, true, QStringLiteral("2026-03-01")});
    const CardTotals t = tracker().totals(occasion);
    EXPECT_EQ(t.totalCards, 2);
    EXPECT_EQ(t.cardsSent, 2);
    // Agrees with total less sent, 2 - 2. Counting flagged rows without a date would give 1, for
    // B.
    EXPECT_EQ(t.cardsToSend(), 0);
    EXPECT_EQ(t.cardsReceived, 2);
}

TEST_F(CardTrackerTest, PrintFilterWritesTheCategoryAsALiteral)
{
    EXPECT_EQ(CardTracker::printFilter(7, CategoryFilter::everyone()), QStringLiteral("Where PartyID = 7"));
    // The condition is finished text with no placeholders, so a single quote in the category must
    // be doubled to stay inside the literal. Double quotes need no change there.
    EXPECT_EQ(CardTracker::printFilter(7, CategoryFilter::of(QStringLiteral("Bob's \"Club\""))),
              QStringLiteral("Where PartyID = 7 And Category = 'Bob''s \"Club\"'"));
    EXPECT_EQ(CardTracker::printFilter(7, CategoryFilter::of(QString())), QStringLiteral("Where PartyID = 7 And Category = ''"));
}

} // namespace
