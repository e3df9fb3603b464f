/*
 * Runs MergeSetupStore against a test database holding one party, two invited households and one
 * label setup. The tests that look at label rows call regenerate first, some then edit the tables
 * directly through SQL, and the outcome is read back through the store or by a plain query.
 * Everything the tests compare lives in the database, so the store objects themselves can be made
 * and dropped freely.
 */
#include "CSNFunctions.h"
#include "MergeSetupStore.h"
#include "NamesDbFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const long kFamily = lcLabelPerFamily | lcFormalNames | lcFirstNames | lcLastNames;

class MergeSetupStoreTest : public NamesDbTest {
protected:
    void SetUp() override
    {
        NamesDbTest::SetUp();
        party = addParty("Wedding");
        const Smiths smiths = addSmiths();
        invite(party, smiths.groupId, {smiths.john, smiths.mary});
        const long jones = addHousehold({"1 Elm", "Salem", "OR", "97301", QString()});
        const long bob = addMember(jones, {0, 0, false, "Mr.", "Bob", "", "Jones", ""});
        invite(party, jones, {bob});
        // One label per family turns the three guests into two rows, one for the Smiths and one
        // for Jones. The counts of 2 expected in the tests rest on this.
        setup = addLabelSetup(party, kFamily);
    }

    // Builds a new store on each call, so a test that calls it twice writes through one object and
    // reads through another.
    MergeSetupStore labels() { return MergeSetupStore(MergeScreenKind::labels(), db()); }

    long party = 0;
    long setup = 0;
};

TEST_F(MergeSetupStoreTest, RegenerateReplacesUnfrozenRowsAndKeepsFrozenOnes)
{
    MergeSetupStore store = labels();
    store.regenerate(party, setup, CSNFunctions::emParties);
    ASSERT_EQ(store.rowCount(setup), 2);
    // Both rows get a mark and a text of their own, which leaves Freeze as the only setting that
    // can decide which of them survives.
    db().execute("UPDATE LabelText SET Freeze = 1, Print = 1, Label = 'Kept' WHERE LabelSetupID = ? AND Lookup LIKE 'Jones%'",
                 {qlonglong(setup)});
    db().execute("UPDATE LabelText SET Print = 1, Label = 'Lost' WHERE LabelSetupID = ? AND Lookup LIKE 'Smith%'",
                 {qlonglong(setup)});
    store.regenerate(party, setup, CSNFunctions::emParties);
    // Still two rows: the frozen Jones row is not doubled by a new one, and the Smith row is made
    // afresh. Its mark goes with its old text, so the marked count drops from 2 to 1.
    EXPECT_EQ(store.rowCount(setup), 2);
    EXPECT_EQ(store.markedCount(setup), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText WHERE Label = 'Kept' AND Print <> 0").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText WHERE Label = 'Lost'").toInt(), 0);
}

TEST_F(MergeSetupStoreTest, FindsSetupByPartyAndNameOnly)
{
    MergeSetupStore store = labels();
    EXPECT_EQ(store.findSetup(party, 1), setup);
    EXPECT_FALSE(store.findSetup(party, 999).has_value());   // no stale id from an earlier load
    ASSERT_EQ(store.setupNames(party).size(), 1);
    EXPECT_EQ(store.setupNames(party).first().typeId, 1);
}

TEST_F(MergeSetupStoreTest, MarkAllAndNone)
{
    MergeSetupStore store = labels();
    store.regenerate(party, setup, CSNFunctions::emParties);
    store.markAll(setup, true);
    EXPECT_EQ(store.markedCount(setup), 2);
    store.markAll(setup, false);
    EXPECT_EQ(store.markedCount(setup), 0);
}

TEST_F(MergeSetupStoreTest, DeleteRemovesSetupAndRowsButKeepsTheName)
{
    MergeSetupStore store = labels();
    store.regenerate(party, setup, CSNFunctions::emParties);
    const int typesBefore = db().scalar("SELECT COUNT(*) FROM LabelTypes").toInt();
    store.deleteSetup(party, 1);
    EXPECT_FALSE(store.findSetup(party, 1).has_value());
    // The count needs no setup filter because this test generates rows for one setup only.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM LabelTypes").toInt(), typesBefore);
}

// An empty name and a size of 0 count as not set and take the defaults, while the justification
// stored beside them comes through as it is.
TEST_F(MergeSetupStoreTest, EmptyFontReadsArialEight)
{
    db().execute("UPDATE LabelSetup SET FontName = '', FontSize = 0, ContentJustification = 1 WHERE LabelSetupID = ?",
                 {qlonglong(setup)});
    const LabelFormat format = labels().labelFormat(setup);
    EXPECT_EQ(format.font.name, "Arial");
    EXPECT_EQ(format.font.size, 8);
    EXPECT_EQ(format.justification, 1);
}

TEST_F(MergeSetupStoreTest, StockIsStoredWhenAsked)
{
    const long stock = long(db().scalar("SELECT MAX(LabelID) FROM LabelDefinitions").toLongLong());
    labels().storeLabelStock(setup, stock);
    EXPECT_EQ(labels().labelFormat(setup).labelId, stock);
}

TEST_F(MergeSetupStoreTest, EnvelopeFormatReadsGeometryAndReturnAddress)
{
    const long envelope = addEnvelopeSetup(party, kFamily);
    // Lengths are in 1440ths of an inch: 13680 / 1440 = 9.5 and 5940 / 1440 = 4.125, described
    // height first. The address starts with spaces and holds line breaks to prove that reading
    // neither trims nor alters it.
    db().execute("UPDATE EnvelopeSetup SET Height = 13680, Width = 5940, UnitsOfMeasure = 0, ReturnAddress = ? "
                 "WHERE EnvelopeID = ?",
                 {QString("  Ann\r\n1 Elm\r\nSalem"), qlonglong(envelope)});
    const EnvelopeFormat format = MergeSetupStore(MergeScreenKind::envelopes(), db()).envelopeFormat(envelope);
    EXPECT_EQ(format.returnAddress, "  Ann\r\n1 Elm\r\nSalem");
    EXPECT_EQ(format.geometry.height, 13680);
    EXPECT_TRUE(LabelTexts::envelopeDescription(format.geometry, QLocale::c()).contains("9.5 in. x 4.125 in."));
}

TEST_F(MergeSetupStoreTest, ExportWritesEveryRowInLookupOrder)
{
    MergeSetupStore store = labels();
    store.regenerate(party, setup, CSNFunctions::emParties);
    // Clearing Print shows that unmarked rows are exported too. Breaks inside a label become tabs
    // so that each row keeps to one line, and the empty Smith label still yields a bare line end.
    // Jones sorts before Smith, hence its line comes first.
    db().execute("UPDATE LabelText SET Label = 'A\r\nB\r\nC', Print = 0 WHERE Lookup LIKE 'Jones%'");
    db().execute("UPDATE LabelText SET Label = '' WHERE Lookup LIKE 'Smith%'");
    const QString path = QDir(dataFolder()).filePath("LabelsExported.txt");
    // An empty result means success; a value describes the failure.
    ASSERT_FALSE(store.exportTo(setup, path).has_value());
    QFile file(path);
    // Opened without text mode, so the line ends are compared byte for byte.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A\tB\tC\r\n\r\n"));
}

TEST_F(MergeSetupStoreTest, ExportToUnwritableFolderReportsFailure)
{
    const auto failure = labels().exportTo(setup, QDir(dataFolder()).filePath("missing/folder/x.txt"));
    EXPECT_TRUE(failure.has_value());
}

TEST_F(MergeSetupStoreTest, PartyListsDifferInUndatedText)
{
    const auto labelEntries = labels().parties(2);
    const auto envelopeEntries = MergeSetupStore(MergeScreenKind::envelopes(), db()).parties(2);
    ASSERT_FALSE(labelEntries.isEmpty());
    EXPECT_TRUE(labelEntries.first().text.endsWith(" - (No Date)"));
    EXPECT_TRUE(envelopeEntries.first().text.endsWith(" - (NoDate)"));
}

} // namespace
