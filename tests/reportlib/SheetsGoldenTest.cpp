/*
 * Lays out address labels, envelopes and place cards over a generated database and hands the pages
 * to expectPages, under one golden name for each kind of sheet. SetUp generates the data and picks
 * the party, and merged creates a setup for it and has its merge rows made. Each test then puts
 * the document's members, runs it and makes sure there are pages before comparing them.
 */
#include "CSNFunctions.h"
#include "DatabaseGenerator.h"
#include "LocalisedGolden.h"
#include "SheetFixtures.h"

#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// RTF counts font sizes in half points, so the name prints at 14 points and the lines below it at
// 10.
const char* kSheetPlaceCard = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs28 "
                         "<Guest's Name Here>\\par\\fs20 Table <Table#>, seat <Seat#>\\par <Menu Selection>\\par}";

// The generated database (40 households, seed 2026); the party with the most invitations gets
// a label, an envelope and a place-card setup whose merge rows the names engine makes, all
// marked for printing as the screens' "select all" marks them.
class SheetsGolden : public LocalisedGoldenTest {
protected:
    void SetUp() override
    {
        LocalisedGoldenTest::SetUp();
        tavrin::test::generateDatabase(dataFolder(), 40, 2026);
        // Parties of the three card event types are left out. Equal invitation counts fall to the
        // lowest PartyID, so the choice does not depend on the order in which rows are read.
        party = db().scalar("SELECT p.PartyID FROM Parties p JOIN EventTypes e USING (EventTypeID) "
                            "WHERE e.IsFamilyAndFriends = 0 AND e.IsGreetingCard = 0 AND e.IsHolidayCard = 0 "
                            "ORDER BY (SELECT count(*) FROM PartyDetails d WHERE d.PartyID = p.PartyID) DESC, p.PartyID")
                    .toLongLong();
    }
    // The insert's first placeholder has to be the party, with the values of more following in
    // order, and table has to be the text table that goes with paperType. The new id ties the rows
    // written by GetMergeNames to the setup, so the insert comes first and the marking last.
    qint64 merged(const QString& insert, long paperType, const QString& table, const QVariantList& more = {})
    {
        for (const char* setups : {"LabelSetup", "EnvelopeSetup"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE PartyID = ?").arg(QLatin1String(setups)), {party});
        const qint64 id = db().insert(insert, QVariantList{party} + more);
        CSNFunctions().GetMergeNames(long(party), long(id), paperType, CSNFunctions::emParties);
        // There is no WHERE, so every row of the table is marked, whichever setup it belongs to.
        db().execute(QStringLiteral("UPDATE %1 SET Print = 1").arg(table));
        return id;
    }
    qint64 party = 0;
};

TEST_F(SheetsGolden, AddressLabels)
{
    const qint64 setup = merged("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, 1)", ptLabel, "LabelText");
    // Starts at row 2, column 1 instead of the fixture's default of 1, 1, so the golden pages
    // cover a shifted start.
    auto doc = SheetFixtures::labelDocument(db(), databaseFile(), setup, 1, 2, 1);
    doc->Run();
    ASSERT_GT(doc->pageCount(), 0);
    expectPages(*doc, "sheets-address-labels");
}

TEST_F(SheetsGolden, Envelopes)
{
    const qint64 setup = merged("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 1)", ptEnvelope, "EnvelopeText");
    auto doc = Report().GetNewReport("rptLabels");
    // Sizes are in twips, 1440 to the inch: 13680 by 5940 is an envelope of 9.5 by 4.125 inches.
    const QVariantMap m{{"Envelopes", true}, {"PaperSetupID", setup}, {"ConnectionString", databaseFile()}, {"PaperSize", 256},
                        {"PaperWidth", 13680}, {"PaperHeight", 5940}, {"NumberAcross", 1}, {"AutoPositionContent", true},
                        {"AutoPositionReturn", true}, {"ReturnAddress", "The Hosts\r\n1 Elm St\r\nSpringfield, IL 62704"},
                        {"FontName", "Liberation Sans"}, {"FontSize", 12}, {"ReturnFontName", "Liberation Sans"},
                        {"ReturnFontSize", 9}};
    // QVariantMap iterates in key order, so the members are put alphabetically and not in the
    // order written above.
    for (auto it = m.cbegin(); it != m.cend(); ++it) doc->setMember(it.key(), it.value());
    doc->Run();
    ASSERT_GT(doc->pageCount(), 0);
    expectPages(*doc, "sheets-envelopes");
}

TEST_F(SheetsGolden, PlaceCards)
{
    const qint64 item = merged("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document) VALUES (?, 1, ?)", ptStationery,
                               "StationeryText", {QString::fromLatin1(kSheetPlaceCard)});
    auto doc = Report().GetNewReport("Stationery");
    // The pitch equals the card size, so the cards touch, and the grid is centred on the paper:
    // 1080 + 2 x 5040 + 1080 = 12240 across and 2160 + 2 x 5760 + 2160 = 15840 down.
    const QVariantMap m{{"StationeryID", item}, {"ConnectionString", databaseFile()}, {"Text", QString::fromLatin1(kSheetPlaceCard)},
                        {"MultiplePerPage", true}, {"PaperWidth", 12240}, {"PaperHeight", 15840}, {"TopMargin", 2160},
                        {"LeftMargin", 1080}, {"NumberAcross", 2}, {"NumberDown", 2}, {"LabelWidth", 5040},
                        {"LabelHeight", 5760}, {"HPitch", 5040}, {"VPitch", 5760}};
    for (auto it = m.cbegin(); it != m.cend(); ++it) doc->setMember(it.key(), it.value());
    doc->Run();
    ASSERT_GT(doc->pageCount(), 0);
    expectPages(*doc, "sheets-place-cards");
}

} // namespace
