/*
 * Checks what creating a party writes: the party row, and the stationery, envelope, label and
 * budget rows seeded from the catalogue for its event type. SetUp() replaces the stationery
 * templates and default flags with a small known set, so the tests can name the exact rows to
 * expect. Most tests call NewParty::create() through the fixture's create() and then read the
 * tables back; one goes through the Add dialog instead. The last tests make creation fail by a
 * refused type name, a duplicate party name or a database fault, and check that it leaves no rows
 * behind.
 */
#include "DefaultPrinter.h"
#include "EventTypeCatalogue.h"
#include "NewParty.h"
#include "PartyFixtures.h"
#include "ScreenTestKit.h"
#include "frmAddEvent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>

using namespace tavrin;

namespace {

// A catalogue of the test's own: one type with two default categories, its own stationery
// kind, a common kind, and default envelope and label types.
class NewPartyTest : public test::PartyTest {
protected:
    // The base SetUp() must run first, since it provides the database that the inserts below fill.
    // Existing templates are deleted and existing envelope and label defaults switched off,
    // because any left over would add rows to each new party and upset the exact counts.
    void SetUp() override
    {
        PartyTest::SetUp();
        typeId = long(db().insert(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Test Gala')")));
        db().execute(QStringLiteral("DELETE FROM StationeryTemplates"));
        db().execute(QStringLiteral("UPDATE EnvelopeTypes SET \"Default\" = 0"));
        db().execute(QStringLiteral("UPDATE LabelTypes SET \"Default\" = 0"));
        const qlonglong ownKind = db().insert(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES ('Gala Cards', ?)"),
                                              {qlonglong(typeId)});
        const qlonglong commonKind = db().insert(QStringLiteral("INSERT INTO StationeryTypes (Description, EventTypeID) VALUES ('Notes', 0)"));
        const QString tpl = QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style, Document, \"Default\", "
                                           "TopMargin, Orientation) VALUES (?, ?, ?, ?, ?, ?)");
        // The four templates cover each pairing of own or common kind with default or not. A new
        // party of this type should get the own default and the common non-default, so the other
        // two are there to show up if the selection goes wrong.
        ownDefault = db().insert(tpl, {ownKind, "Gala Style 1", "{\\rtf1 gala}", 1, 720, 2});
        db().insert(tpl, {ownKind, "Gala Style 2", "{\\rtf1 other}", 0, 1440, 1});
        commonPlain = db().insert(tpl, {commonKind, "Plain Note", "{\\rtf1 note}", 0, 1000, 1});
        db().insert(tpl, {commonKind, "Fancy Note", "{\\rtf1 fancy}", 1, 1440, 1});
        envelope = db().insert(QStringLiteral("INSERT INTO EnvelopeTypes (Description, \"Default\") VALUES ('Test Envelope', 1)"));
        db().insert(QStringLiteral("INSERT INTO EnvelopeTypes (Description, \"Default\") VALUES ('Unused Envelope', 0)"));
        label = db().insert(QStringLiteral("INSERT INTO LabelTypes (Description, \"Default\") VALUES ('Test Labels', 1)"));

        const QString cat = QStringLiteral("INSERT INTO DefExpenseCategories (ExpenseTypeID, EventTypeID, ExpenseType, VendorRequired, PercentBgt) "
                                           "VALUES (?, ?, ?, ?, ?)");
        // Venue is inserted before Food so that the budget test can tell ordering by name from
        // ordering by insertion. They also differ in VendorRequired, which decides how many
        // worksheets a category gets.
        db().insert(cat, {9001, qlonglong(typeId), "Venue", 1, 40.0});
        db().insert(cat, {9002, qlonglong(typeId), "Food", 0, 60.0});
        const QString item = QStringLiteral("INSERT INTO DefExpenseItems (ExpenseTypeID, Item, Description, Qty, Tax, Tip, PaidBy) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        db().insert(item, {9001, "Hall", "Main hall", 1, 1, 0, "Bride"});
        db().insert(item, {9002, "Cake", "Three tiers", 1, 1, 1, "Groom"});
        // Punch has no description and no payer, so the copy into a party's budget also has to
        // cope with nulls. Its quantity of 4 differs from the 1 of the other items, which shows
        // that the quantity is really copied.
        db().insert(item, {9002, "Punch", QVariant(), 4, 0, 0, QVariant()});
    }

    // Pass either the id of a known type or a typed type name. With no id, the typed text is
    // looked up in the catalogue and added if it is new; the default empty text is refused.
    long create(const QString& name, std::optional<long> type = std::nullopt, const QString& typed = QString())
    {
        return NewParty::create(db(), {type, typed, name});
    }

    long rows(const char* table, long partyId)
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text, while the
        // party id is bound.
        return count(QStringLiteral("SELECT Count(1) FROM %1 WHERE PartyID = ?").arg(table), {qlonglong(partyId)});
    }

    long typeId = 0;
    // Ids of the catalogue rows that a new party is expected to take up.
    qlonglong ownDefault = 0, commonPlain = 0, envelope = 0, label = 0;
};

TEST_F(NewPartyTest, TheAddDialogCompletesATypedTypeAndTheNewPartyTakesIt)
{
    QListWidget parties;
    frmAddEvent dialog(&parties);
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"));
    type->lineEdit()->clear();   // the prompt text, cleared as a user does
    // Six typed letters in lower case must be completed to the catalogue's own spelling, "Test
    // Gala".
    test::focusAndType(type, QStringLiteral("test g"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Test Gala"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Spring Gala"));
    dialog.cmdOK_Click();
    ASSERT_NE(dialog.newPartyId(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EventTypeID FROM Parties WHERE PartyID = ?"), {qlonglong(dialog.newPartyId())})
                  .toLongLong(),
              typeId);
    // The completed text must resolve to the existing type; a second row of the same name would
    // mean that the dialog had added one.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes WHERE EventType = 'Test Gala'")), 1);
}

TEST_F(NewPartyTest, PartyRowIsStoredTrimmedWithItsType)
{
    // The outer spaces must go, while the apostrophe and the quotation marks inside the name must
    // survive storage.
    const long id = create(QStringLiteral("  Bob's \"Gala\"  "), typeId);
    EXPECT_EQ(partyValue(id, "PartyName").toString(), QStringLiteral("Bob's \"Gala\""));
    EXPECT_EQ(partyValue(id, "EventTypeID").toLongLong(), typeId);
    EXPECT_TRUE(partyValue(id, "Date").isNull());
    EXPECT_EQ(partyValue(id, "EstGuests").toInt(), 0);
    EXPECT_EQ(partyValue(id, "AddToTaskList").toInt(), 0);
}

TEST_F(NewPartyTest, StationeryFromTheTypesDefaultsAndTheCommonNonDefaults)
{
    const long id = create(QStringLiteral("Gala"), typeId);
    const auto rowsOf = db().select(QStringLiteral("SELECT TemplateID, DocumentName, Document, TopMargin, Orientation "
                                                  "FROM StationerySetup WHERE PartyID = ? ORDER BY TemplateID"),
                                    {qlonglong(id)});
    // Own default plus common non-default makes two. Sorting by TemplateID puts the own one first,
    // as SetUp() inserted it earlier.
    ASSERT_EQ(rowsOf.size(), 2);
    EXPECT_EQ(rowsOf[0].value(0).toLongLong(), ownDefault);
    EXPECT_EQ(rowsOf[0].value(1).toString(), QStringLiteral("Gala Style 1"));
    EXPECT_EQ(rowsOf[0].value(2).toString(), QStringLiteral("{\\rtf1 gala}"));
    EXPECT_EQ(rowsOf[0].value(3).toDouble(), 720.0);
    EXPECT_EQ(rowsOf[0].value(4).toInt(), 2);
    EXPECT_EQ(rowsOf[1].value(0).toLongLong(), commonPlain);
    EXPECT_EQ(rowsOf[1].value(1).toString(), QStringLiteral("Plain Note"));
}

TEST_F(NewPartyTest, OneEnvelopeAndOneLabelSetupPerDefaultType)
{
    const long id = create(QStringLiteral("Gala"), typeId);
    // group_concat joins the ids of all matching rows, so comparing it with a single id checks the
    // number of rows and the type at once. A second row would give a text such as "5,6".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(EnvelopeTypeID) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(id)}).toString(),
              QString::number(envelope));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(LabelTypeID) FROM LabelSetup WHERE PartyID = ?"), {qlonglong(id)}).toString(),
              QString::number(label));
}

// On an A4 desktop measured in millimetres a new party's items whose template no one set take the
// desktop's page, as its envelopes and labels take the desktop's envelope and stock; an item of a
// template the user set (its printer and paper chosen) takes the template's.
TEST_F(NewPartyTest, ItsItemsEnvelopesAndLabelsTakeTheDesktopsPaper)
{
    // The simulated desktop has to be in place before create() runs, because the paper is chosen
    // while the party's rows are written.
    const test::OnPaperDesktop swedish{{"sv_SE", "", true}};
    // Only the common template is given a printer and paper, so one party shows both paths: its
    // first item falls back to the desktop's page and its second keeps the template's. 8391 x
    // 11906 twips is 148 x 210 mm.
    db().execute(QStringLiteral("UPDATE StationeryTemplates SET PrinterName = 'TavrinTrays', PaperSize = 11, Width = 8391, "
                                "Height = 11906, UnitsOfMeasure = 1 WHERE TemplateID = ?"),
                 {commonPlain});
    const long id = create(QStringLiteral("Gala"), typeId);
    const auto items = db().select(QStringLiteral("SELECT TemplateID, PaperSize, Width, Height, UnitsOfMeasure, PrinterName "
                                                 "FROM StationerySetup WHERE PartyID = ? ORDER BY TemplateID"),
                                   {qlonglong(id)});
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].value(0).toLongLong(), ownDefault);
    EXPECT_EQ(items[0].value(1).toInt(), 9);
    // 11906 x 16838 twips is 210 x 297 mm, the A4 page.
    EXPECT_EQ(items[0].value(2).toDouble(), 11906);
    EXPECT_EQ(items[0].value(3).toDouble(), 16838);
    EXPECT_EQ(items[0].value(4).toInt(), 1);
    EXPECT_EQ(items[1].value(1).toInt(), 11);
    EXPECT_EQ(items[1].value(2).toDouble(), 8391);
    EXPECT_EQ(items[1].value(4).toInt(), 1);
    EXPECT_EQ(items[1].value(5).toString(), QString());   // the template's printer is not copied
    const auto envelopeRow = db().selectOne(QStringLiteral("SELECT PaperSize, Width, Height, UnitsOfMeasure FROM EnvelopeSetup "
                                                           "WHERE PartyID = ?"),
                                            {qlonglong(id)});
    // 12472 x 6236 twips is 220 x 110 mm, an envelope lying on its long side.
    EXPECT_EQ(envelopeRow->value(1).toDouble(), 12472);
    EXPECT_EQ(envelopeRow->value(2).toDouble(), 6236);
    EXPECT_EQ(envelopeRow->value(3).toInt(), 1);
    // The sheet belongs to the label definition, not to the party's label setup, so the check
    // follows LabelID to the definition the party was given.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT d.PaperSize FROM LabelSetup s JOIN LabelDefinitions d ON d.LabelID = s.LabelID "
                                         "WHERE s.PartyID = ?"),
                          {qlonglong(id)})
                  .toInt(),
              9);
}

TEST_F(NewPartyTest, BudgetCategoriesWorksheetsAndItems)
{
    const long id = create(QStringLiteral("Gala"), typeId);
    const auto cats = db().select(QStringLiteral("SELECT CategoryID, Category, VendorRequired, PercentBgt FROM ExpenseCategories "
                                                "WHERE PartyID = ? ORDER BY CategoryID"),
                                  {qlonglong(id)});
    ASSERT_EQ(cats.size(), 2);
    // In the order of their names.
    EXPECT_EQ(cats[0].value(1).toString(), QStringLiteral("Food"));
    EXPECT_EQ(cats[0].value(2).toInt(), 0);
    EXPECT_EQ(cats[0].value(3).toDouble(), 60.0);
    EXPECT_EQ(cats[1].value(1).toString(), QStringLiteral("Venue"));
    EXPECT_EQ(cats[1].value(2).toInt(), 1);

    const QString sheets = QStringLiteral("SELECT BusinessAssignmentID, BusinessID, WorksheetType, Selected FROM BusinessPartyAssignments "
                                          "WHERE CategoryID = ? ORDER BY BusinessAssignmentID");
    const auto food = db().select(sheets, {cats[0].value(0)});
    // Food needs no vendor, so it starts with two worksheets: the budget one, type 0 and not
    // selected, and the actual one, type 1 and selected. Venue requires a vendor and starts with
    // the budget worksheet alone.
    ASSERT_EQ(food.size(), 2);
    EXPECT_EQ(food[0].value(1).toLongLong(), context().BudgetBusinessID());
    EXPECT_EQ(food[0].value(2).toInt(), 0);
    EXPECT_EQ(food[0].value(3).toInt(), 0);
    EXPECT_EQ(food[1].value(1).toLongLong(), context().ActualBusinessID());
    EXPECT_EQ(food[1].value(2).toInt(), 1);
    EXPECT_EQ(food[1].value(3).toInt(), 1);
    const auto venue = db().select(sheets, {cats[1].value(0)});
    ASSERT_EQ(venue.size(), 1);
    EXPECT_EQ(venue[0].value(2).toInt(), 0);

    const QString items = QStringLiteral("SELECT Item, Description, Qty, Tax, Tip, PaidBy, Price, Purchased FROM ExpenseItems "
                                         "WHERE BusinessAssignmentID = ? ORDER BY ItemID");
    // Each worksheet holds its own copy of the category's items, so both Food sheets must list the
    // same two.
    for (const QSqlRecord& sheet : food) {
        const auto list = db().select(items, {sheet.value(0)});
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].value(0).toString(), QStringLiteral("Cake"));
        EXPECT_EQ(list[0].value(1).toString(), QStringLiteral("Three tiers"));
        EXPECT_EQ(list[0].value(3).toInt(), 1);
        EXPECT_EQ(list[0].value(4).toInt(), 1);
        EXPECT_EQ(list[0].value(5).toString(), QStringLiteral("Groom"));
        // The default items carry no price, so a new party's items start at zero.
        EXPECT_EQ(list[0].value(6).toDouble(), 0.0);
        EXPECT_EQ(list[1].value(0).toString(), QStringLiteral("Punch"));
        EXPECT_EQ(list[1].value(2).toDouble(), 4.0);
    }
    const auto hall = db().select(items, {venue[0].value(0)});
    ASSERT_EQ(hall.size(), 1);
    EXPECT_EQ(hall[0].value(0).toString(), QStringLiteral("Hall"));
    EXPECT_EQ(hall[0].value(5).toString(), QStringLiteral("Bride"));
}

// A type just added has no stationery kind and no default categories of its own. That leaves the
// one common non-default template and an empty budget, while the default envelope and label do not
// depend on the type and still come.
TEST_F(NewPartyTest, ATypedNewTypeGetsOnlyCommonStationeryAndNoBudget)
{
    const long id = create(QStringLiteral("Meetup"), std::nullopt, QStringLiteral("  Book Club  "));
    const long type = long(partyValue(id, "EventTypeID").toLongLong());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT EventType FROM EventTypes WHERE EventTypeID = ?"), {qlonglong(type)}).toString(),
              QStringLiteral("Book Club"));
    EXPECT_EQ(rows("StationerySetup", id), 1);
    EXPECT_EQ(rows("ExpenseCategories", id), 0);
    EXPECT_EQ(rows("EnvelopeSetup", id), 1);
    EXPECT_EQ(rows("LabelSetup", id), 1);
}

TEST_F(NewPartyTest, ATypedTypeIsFoundBeforeOneIsAdded)
{
    const long before = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    // The lookup ignores case and outer spaces, so this finds "Test Gala". The next two names
    // differ only in case: the first adds a type and the second must find it, which is why the
    // count grows by exactly one.
    const long a = create(QStringLiteral("One"), std::nullopt, QStringLiteral(" test GALA "));
    const long b = create(QStringLiteral("Two"), std::nullopt, QStringLiteral("Club \"X\""));
    const long c = create(QStringLiteral("Three"), std::nullopt, QStringLiteral("club \"x\""));
    EXPECT_EQ(partyValue(a, "EventTypeID").toLongLong(), typeId);
    EXPECT_EQ(partyValue(b, "EventTypeID").toLongLong(), partyValue(c, "EventTypeID").toLongLong());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), before + 1);
}

TEST_F(NewPartyTest, UnusableTypeNamesAreRefusedAndNothingIsStored)
{
    const long parties = count(QStringLiteral("SELECT Count(1) FROM Parties"));
    const long types = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    // Refused are empty and blank text, the prompt itself, two names the catalogue does not
    // accept, one of them given here in lower case with spaces around it, and texts in which the
    // prompt or its wording is left over beside something typed.
    for (const QString& typed : {QString(), QStringLiteral("   "), EventTypeCatalogue::promptText(),
                                 QStringLiteral(" holiday card "), QStringLiteral("Family and Friends"),
                                 EventTypeCatalogue::promptText() + QStringLiteral("Wedding"),
                                 QStringLiteral("Smith enter the type of event")})
        EXPECT_THROW(create(QStringLiteral("Party"), std::nullopt, typed), EventTypeRefused) << typed.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties")), parties);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), types);
}

TEST_F(NewPartyTest, ADuplicateNameStoresNothing)
{
    create(QStringLiteral("Gala"), typeId);
    const long types = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    const long setups = count(QStringLiteral("SELECT Count(1) FROM StationerySetup"));
    try {
        // " gala " matches the stored "Gala" once trimmed and compared without case. The new type
        // name makes the failure harder: the type must not remain in the catalogue when the party
        // itself is rejected.
        create(QStringLiteral(" gala "), std::nullopt, QStringLiteral("Brand New Type"));
        FAIL() << "duplicate accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::DuplicateKey);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyName = 'Gala'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), types);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM StationerySetup")), setups);
}

TEST_F(NewPartyTest, AFaultDuringSeedingLeavesNoRows)
{
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open
    // with its earlier rows, so NewParty::create() itself has to roll the rest back. Punch comes
    // after Cake on a sheet, so some budget rows are already written when the fault strikes.
    db().execute(QStringLiteral("CREATE TRIGGER failItems BEFORE INSERT ON ExpenseItems WHEN NEW.Item = 'Punch' "
                                "BEGIN SELECT RAISE(ABORT, 'disk on fire'); END"));
    const long parties = count(QStringLiteral("SELECT Count(1) FROM Parties"));
    // The typed name finds the existing type, which has a budget. A new type would seed no items,
    // and the trigger would never fire.
    EXPECT_THROW(create(QStringLiteral("Doomed"), std::nullopt, QStringLiteral("test gala")), DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties")), parties);
    // The failed call returns no party id to search by, so leftovers are looked for as rows whose
    // party does not exist.
    for (const char* table : {"StationerySetup", "EnvelopeSetup", "LabelSetup", "ExpenseCategories"})
        EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM %1 WHERE PartyID NOT IN (SELECT PartyID FROM Parties)").arg(table)), 0);
    // ExpenseItems is tied to a worksheet and not directly to a party, so the whole table is
    // counted.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems")), 0);
    // The connection is usable afterwards: no transaction left open.
    db().execute(QStringLiteral("DROP TRIGGER failItems"));
    // The same party name is accepted now, which also shows that the failed attempt did not keep
    // it.
    EXPECT_GT(create(QStringLiteral("Doomed"), typeId), 0);
}

} // namespace
