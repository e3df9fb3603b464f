/*
 * Checks the data the Stationery screen works from, without opening the screen: what each category
 * lists, who counts as a recipient, which rows are marked to print and what a print request
 * carries. The fixture's helpers insert the rows and return their ids, and the order matters: a
 * party comes first, then its item and households, then the text rows that join an item to a
 * household. The tests then call the catalogue, recipient or print request functions and compare
 * their results, or read the tables back.
 */
#include "CellFormat.h"
#include "ParamNames.h"
#include "StationeryCatalogue.h"
#include "StationeryKit.h"
#include "StationeryPrintRequest.h"
#include "StationeryRecipients.h"

#include "ReportApi.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

// `text` feeds both lookups: it is turned into a category, and it is passed along with that
// category to get the caption. An empty caption is an expected result too, as for "Forms and
// Letters".
struct CategoryCase {
    const char* text;
    StationeryCategory category;
    const char* caption;
};

class StationeryCategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(StationeryCategoryTest, CodeAndCaption)
{
    const CategoryCase& c = GetParam();
    EXPECT_EQ(StationeryCatalogue::categoryOf(c.text), c.category);
    EXPECT_EQ(StationeryCatalogue::entryCaption(c.category, c.text), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Categories, StationeryCategoryTest,
                         ::testing::Values(CategoryCase{"Forms and Letters", StationeryCategory::FormsAndLetters, ""},
                                           CategoryCase{"Greeting Cards", StationeryCategory::GreetingCards, "Type of Card:"},
                                           CategoryCase{"Holiday Cards", StationeryCategory::HolidayCards, "Holiday Cards:"},
                                           CategoryCase{"Parties", StationeryCategory::Parties, "Parties:"}),
                         [](const ::testing::TestParamInfo<CategoryCase>& info) {
                             QString name = QString::fromUtf8(info.param.text);
                             // Test names may not contain spaces, so "Greeting Cards" becomes
                             // "GreetingCards".
                             return name.remove(u' ').toStdString();
                         });

class StationeryScreenDataTest : public StationeryTest {
protected:
    // Without a date an invalid QVariant is bound, which stores NULL, so the party has no date at
    // all.
    long party(const QString& name, long eventType, const QVariant& date = QVariant())
    {
        return long(db().insert("INSERT INTO Parties (EventTypeID, PartyName, Date) VALUES (?, ?, ?)",
                                {qlonglong(eventType), name, date}));
    }
    long item(long partyId, long typeId, const QString& name)
    {
        return long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, ?, ?)",
                                {qlonglong(partyId), qlonglong(typeId), name}));
    }
    // A household at `partyId` whose one member is invited to `inviteParty` (0: nowhere).
    long household(long partyId, const QString& lookup, long inviteParty, bool attending)
    {
        // The result is the PartyDetails id, which textRow takes as `partyGroup`; the group and
        // guest ids stay inside. `inviteParty` may differ from `partyId`, so a household can be
        // listed at one party and invited to another.
        const long group = long(db().insert("INSERT INTO GroupIDs (Address) VALUES ('1 Main St')"));
        const long guest = long(db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, ?, ?)",
                                            {qlonglong(group), lookup, lookup}));
        if (inviteParty)
            db().execute("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, ?)",
                         {qlonglong(inviteParty), qlonglong(guest), attending ? 1 : 0});
        return long(db().insert("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)",
                                {qlonglong(partyId), qlonglong(group)}));
    }
    // Leaves Print out of the insert, so a new row starts with the column's default.
    long textRow(long stationeryId, long partyGroup, const QString& lookup)
    {
        return long(db().insert("INSERT INTO StationeryText (StationeryID, PartyGroupID, Lookup, Label) VALUES (?, ?, ?, ?)",
                                {qlonglong(stationeryId), qlonglong(partyGroup), lookup, lookup}));
    }
    // Ordered by row id, so the marks line up with rows that were added one after another. A NULL
    // mark would read as 0.
    QList<long> printMarks(long stationeryId)
    {
        QList<long> marks;
        for (const auto& r : db().select("SELECT Print FROM StationeryText WHERE StationeryID = ? ORDER BY StationeryTextID",
                                         {qlonglong(stationeryId)}))
            marks.append(r.value(0).toInt());
        return marks;
    }
};

} // namespace

TEST_F(StationeryScreenDataTest, OccasionsShowTheirDateInParenthesesOrderedByNameThenDate)
{
    const long holiday = context().HolidayCardEventTypeID();
    // The later year is inserted first, so the order in which rows were added cannot produce the
    // expected list.
    party("christmas", holiday, "2027-12-25");
    party("Christmas", holiday, "2026-12-25");
    party("Advent", holiday);
    QStringList texts;
    for (const auto& e : StationeryCatalogue::entries(db(), StationeryCategory::HolidayCards))
        texts << e.text;
    ASSERT_GE(texts.size(), 3);
    // The position is looked up because the list may hold other occasions. From there the three
    // must follow each other directly.
    const int advent = int(texts.indexOf("Advent"));
    ASSERT_GE(advent, 0) << texts.join('|').toStdString();
    // The date text comes from formatCell, so the test follows the program's date format instead
    // of fixing one. Advent has no date and so gets no parentheses.
    EXPECT_EQ(texts.mid(advent, 3), (QStringList{"Advent", "Christmas (" + formatCell(ValueKind::Date, "2026-12-25") + ")",
                                               "christmas (" + formatCell(ValueKind::Date, "2027-12-25") + ")"}));
}

TEST_F(StationeryScreenDataTest, PartiesLeaveOutTheSpecialTypes)
{
    const long mine = party("Summer Barbecue", 10);
    // Stored in the same table as the barbecue and different only in its event type, which is what
    // must keep it out of the Parties list.
    party("Card occasion", context().HolidayCardEventTypeID());
    QList<long> ids;
    for (const auto& e : StationeryCatalogue::entries(db(), StationeryCategory::Parties)) {
        ids << e.id;
        EXPECT_NE(e.text, "Card occasion");
    }
    EXPECT_TRUE(ids.contains(mine));
}

TEST_F(StationeryScreenDataTest, TypeListsStartAtTheFirstTypeWhateverTheCurrentParty)
{
    const auto types = StationeryCatalogue::entries(db(), StationeryCategory::FormsAndLetters);
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types[0].text, "Forms");
    EXPECT_EQ(types[1].text, "Letters");
    // The second type's own id is passed as the current one, yet the start is still 0: for this
    // category the id is ignored.
    EXPECT_EQ(StationeryCatalogue::startEntry(types, StationeryCategory::FormsAndLetters, types[1].id), 0);
    const QList<StationeryCatalogue::Entry> parties{{5, "A"}, {9, "B"}};
    // For parties the id does count: 9 is found at index 1, while 77 is not in the list and falls
    // back to the first entry.
    EXPECT_EQ(StationeryCatalogue::startEntry(parties, StationeryCategory::Parties, 9), 1);
    EXPECT_EQ(StationeryCatalogue::startEntry(parties, StationeryCategory::Parties, 77), 0);
}

TEST_F(StationeryScreenDataTest, ItemsSortIgnoringCaseAndAPrefixFindsTheShorterName)
{
    const long p = party("Gala", 10);
    // Added out of order and in mixed case, so the sorted result cannot come from insertion order.
    item(p, 14, "menu Card");
    item(p, 14, "Menu");
    item(p, 14, "Banner");
    const auto items = StationeryCatalogue::items(db(), StationeryCategory::Parties, p);
    QStringList names;
    for (const auto& i : items)
        names << i.name;
    EXPECT_EQ(names, (QStringList{"Banner", "Menu", "menu Card"}));
    // "MENU" is a prefix of both "Menu" and "menu Card", at 1 and 2. The first match wins, and
    // since the shorter name sorts first, it is the one found.
    EXPECT_EQ(StationeryCatalogue::itemStartingWith(items, "MENU"), 1);
    EXPECT_EQ(StationeryCatalogue::itemStartingWith(items, "Zebra"), -1);
    // An id only has meaning together with its category: the same number under Forms and Letters
    // finds none of this party's items.
    EXPECT_TRUE(StationeryCatalogue::items(db(), StationeryCategory::FormsAndLetters, p).isEmpty());
}

TEST_F(StationeryScreenDataTest, DeletingAnItemTakesItsMergeRows)
{
    const long p = party("Gala", 10);
    const long id = item(p, 14, "Menu Card");
    // Gives the item a merge row, without which the second count below would be 0 even if deleting
    // left such rows behind.
    textRow(id, household(p, "Ames", p, true), "Ames");
    StationeryCatalogue::deleteItem(db(), id);
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationerySetup WHERE StationeryID = ?", {qlonglong(id)}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM StationeryText WHERE StationeryID = ?", {qlonglong(id)}).toInt(), 0);
}

TEST_F(StationeryScreenDataTest, RecipientsKeepOnlyThisPartysInviteesAndAttendingNeedsThisParty)
{
    const long p = party("Gala", 10);
    const long other = party("Picnic", 10);
    const long id = item(p, 14, "Place Cards");
    // All four households belong to party `p` and all have a text row for the item, so only their
    // Invitees rows can tell them apart.
    const long attends = textRow(id, household(p, "Zane", p, true), "Zane");
    const long invited = textRow(id, household(p, "Baker", p, false), "Baker");
    textRow(id, household(p, "Cole", other, true), "Cole");        // attends only another party
    textRow(id, household(p, "Dunn", 0, false), "Dunn");           // no invitee row at all
    // Baker comes before Zane although Zane's row was added first, so the list is not in row
    // order.
    EXPECT_EQ(StationeryRecipients::listedIds(db(), id, p, false), (QList<long>{invited, attends}));
    // With the last argument true only Zane is left. Cole's attending mark belongs to the other
    // party and must not count here.
    EXPECT_EQ(StationeryRecipients::listedIds(db(), id, p, true), (QList<long>{attends}));
}

TEST_F(StationeryScreenDataTest, TypeCategoriesMergeTheItemsOwnParty)
{
    const long pseudo = party("Family", context().FamilyAndFriendsEventTypeID());
    const long id = item(pseudo, 1, "Newsletter");
    // The item's stored party is returned and the 1 passed in is not used. In the Parties category
    // below it is the reverse: 42 comes back although the item belongs to another party.
    EXPECT_EQ(StationeryRecipients::mergePartyId(db(), StationeryCategory::FormsAndLetters, 1, id), pseudo);
    EXPECT_EQ(StationeryRecipients::mergePartyId(db(), StationeryCategory::Parties, 42, id), 42);
}

TEST_F(StationeryScreenDataTest, SetPrintMarksEveryRowAndAFailureLeavesNoneChanged)
{
    const long p = party("Gala", 10);
    const long id = item(p, 14, "Place Cards");
    QList<long> rows;
    for (const char* name : {"A", "B", "C"})
        rows << textRow(id, household(p, name, p, true), name);
    StationeryRecipients::setPrint(db(), rows, true);
    EXPECT_EQ(printMarks(id), (QList<long>{1, 1, 1}));

    // Refuses an update of the third row only. Rows one and two can be changed before the failure,
    // so finding them still marked shows that the whole change was rolled back.
    db().execute(QStringLiteral("CREATE TRIGGER refuseC BEFORE UPDATE ON StationeryText WHEN NEW.StationeryTextID = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'row is locked'); END")
                     .arg(rows[2]));
    int failedRow = 0;
    EXPECT_THROW(StationeryRecipients::setPrint(db(), rows, false, &failedRow), DbError);
    // The row number counts from 1, so rows[2] is reported as 3.
    EXPECT_EQ(failedRow, 3);
    EXPECT_EQ(printMarks(id), (QList<long>{1, 1, 1}));
    // The error number, the database's text and the row are passed in directly, so this checks
    // only the wording and its CR LF line ends.
    EXPECT_EQ(StationeryRecipients::selectFailureText(19, "row is locked", 3),
              "An unexpected error has occurred:\r\n19: row is locked\r\nRow = 3");
}

TEST_F(StationeryScreenDataTest, PrintRequestCarriesTheMembersFromItemAndStock)
{
    const long maker = long(db().insert("INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Avery')"));
    // The stock uses a different value for nearly every length, so a mix-up between two members
    // shows. Only the across and down counts are equal, both 2.
    const long stock = long(db().insert(
        "INSERT INTO LabelDefinitions (ManufacturerID, PartNumber, LabelHeight, LabelWidth, NumberAcross, NumberDown, "
        "TopMargin, LeftMargin, HPitch, VPitch, Width, Height, Orientation) VALUES (?, '5309', 2880, 4320, 2, 2, 720, "
        "360, 5040, 3600, 15840, 12240, 2)",
        {qlonglong(maker)}));
    // MultiplePerPage is 1 and LabelID points at the stock above, which supplies the paper and
    // label sizes.
    const long id = long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, Document, "
                                     "LabelID, MultiplePerPage) VALUES (?, 14, 'Place Cards', '{\\rtf1 x}', ?, 1)",
                                     {qlonglong(partyId), qlonglong(stock)}));
    const auto request = StationeryPrintRequest::read(db(), id, "db-file");
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : request.members) {
        names << name;
        values << value;
    }
    // The order of the names is checked as well, because the values below are read by position.
    EXPECT_EQ(names, (QStringList{"StationeryID", "ConnectionString", "Text", "MultiplePerPage", "PaperWidth", "PaperHeight",
                                  "TopMargin", "LeftMargin", "NumberAcross", "NumberDown", "LabelWidth", "LabelHeight",
                                  "HPitch", "VPitch", "TentCard"}));
    EXPECT_EQ(values[0].toLongLong(), id);
    EXPECT_EQ(values[1].toString(), "db-file");
    EXPECT_EQ(values[2].toString(), "{\\rtf1 x}");
    EXPECT_TRUE(values[3].toBool());
    // Listed in member order, not in the order of the insert: paper width 15840 comes before
    // height 12240, and label width 4320 before height 2880.
    const QList<double> lengths{15840, 12240, 720, 360, 2, 2, 4320, 2880, 5040, 3600};
    // Index 0 is values[4], PaperWidth, and index 9 is values[13], VPitch, which leaves values[14]
    // for TentCard.
    for (int i = 0; i < lengths.size(); ++i)
        EXPECT_DOUBLE_EQ(values[4 + i].toDouble(), lengths[i]) << names[4 + i].toStdString();
    EXPECT_FALSE(values[14].toBool());   // flat cards
    // Orientation travels beside the member list, not in it. The 2 was set on the stock row; the
    // item's insert gave none.
    EXPECT_EQ(request.orientation, 2);
}

TEST_F(StationeryScreenDataTest, PrintRequestWithoutItsStockThrows)
{
    // LabelID 9999 matches no label definition added here. The read has to fail with DbError and
    // not return a request without sizes.
    const long id = long(db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName, LabelID, "
                                     "MultiplePerPage) VALUES (?, 14, 'Lost', 9999, 1)",
                                     {qlonglong(partyId)}));
    EXPECT_THROW(StationeryPrintRequest::read(db(), id, "db"), DbError);
}
