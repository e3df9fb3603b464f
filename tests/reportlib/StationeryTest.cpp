/*
 * Runs the Stationery report over a small made-up party and checks the merged text, the card
 * positions and the PDF output. SetUp stores the party, its guests and one stationery item,
 * recipient adds a merge row to that item, and sheet builds and runs the document. Rows and
 * changes to seats or to item must therefore be in place before sheet is called. The tests read
 * the result through pageText and copies, or from a PDF that was exported or printed.
 */
#include "PageInk.h"
#include "RecordingPrinting.h"
#include "ReportFixtures.h"
#include "StationerySheetMerge.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The name field may spread over several lines, and the other three paragraphs follow in this
// order, which the line lists expected in the tests repeat.
const char* kPlaceCard = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0\\fs24 "
                         "<Guest's Name Here>\\par Tables: <Table#>\\par Seats: <Seat#>\\par Meals: <Menu Selection>\\par}";

// The Lees at the harvest dinner: Ann at "Head" seat 3 with chicken, Bo at "Table 2" seat 5
// with beef; a place-card item on stock 2 (2 x 2 cards, 5040 x 5760, margins 1080 and 2160).
class StationeryTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        ReportFixtures f(db());
        party = f.party("Harvest Dinner");
        household = f.household();
        householdRecord = f.invite(party, household, "The Lees");
        // The table ids are fixed here because the invitations below refer to them as 1 and 2,
        // whereas the menu ids come from their inserts.
        db().execute("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Head', 8), (?, 2, 'Table 2', 8)",
                     {party, party});
        const qint64 chicken = db().insert("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Chicken')", {party});
        const qint64 beef = db().insert("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Beef')", {party});
        ann = f.guest(household, 0, "Ann", "Lee");
        bo = f.guest(household, 1, "Bo", "Lee");
        f.inviteGuest(party, ann, true, true, {{"TableID", 1}, {"Seat", 3}, {"MenuID", chicken}});
        f.inviteGuest(party, bo, false, true, {{"TableID", 2}, {"Seat", 5}, {"MenuID", beef}});
        item = db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, Document) VALUES (?, 1, ?)",
                           {party, QString::fromLatin1(kPlaceCard)});
    }
    // guests holds guest ids joined by semicolons and may be empty. label is the name text of the
    // copy, with a line break between names. A row with print false is stored but gets no copy of
    // its own.
    void recipient(const QString& guests, const QString& label, bool print = true)
    {
        db().execute("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Label, Print) VALUES (?, ?, ?, ?, ?)",
                     {item, householdRecord, guests, label, print ? 1 : 0});
    }
    // As the stationery screen puts them for the item's stock.
    std::unique_ptr<IReportDocument> sheet(const QString& text = QString::fromLatin1(kPlaceCard), int stock = 2)
    {
        const QSqlRecord s = *db().selectOne("SELECT * FROM LabelDefinitions WHERE LabelID = ?", {stock});
        auto doc = Report().GetNewReport("Stationery");
        doc->setMember("StationeryID", item);
        doc->setMember("ConnectionString", databaseFile());
        doc->setMember("Text", text);
        doc->setMember("MultiplePerPage", true);
        doc->setMember("PaperWidth", s.value("Width"));
        doc->setMember("PaperHeight", s.value("Height"));
        // Here the members are named like the columns, including the margins, which the label
        // report takes under shorter names.
        for (const char* m : {"TopMargin", "LeftMargin", "NumberAcross", "NumberDown", "LabelWidth", "LabelHeight", "HPitch", "VPitch"})
            doc->setMember(QLatin1String(m), s.value(QLatin1String(m)));
        doc->setMember("TentCard", s.value("TentCard").toInt() != 0);
        doc->setPageOrientation(Orientation::Portrait);
        // The run happens inside this helper, so an error in it is thrown from the call to sheet,
        // which is where MissingItemEndsTheRunWithAnError expects it.
        doc->Run();
        return doc;
    }
    // Each copy of the card is one rich-text item, so the size of the list is the number of cards
    // on that page.
    static QList<PageItem> copies(const IReportDocument& doc, int page)
    {
        QList<PageItem> out;
        for (const PageItem& it : doc.page(page).items)
            if (it.kind == PageItem::Kind::RichText) out << it;
        return out;
    }
    QString allText(const IReportDocument& doc)
    {
        QString text;
        for (int p = 0; p < doc.pageCount(); ++p) text += doc.pageText(p, "|") + "\n";
        return text;
    }
    qint64 party = 0, household = 0, householdRecord = 0, ann = 0, bo = 0, item = 0;
};

TEST_F(StationeryTest, HouseholdGetsItsNameLinesTablesSeatsAndMeals)
{
    // One row for two guests gives one card: the label's line break becomes two name lines, and
    // tables, seats and meals are joined in guest order.
    recipient(QStringLiteral("%1;%2").arg(ann).arg(bo), "Ann Lee\r\nBo Lee");
    auto doc = sheet();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(doc->pageText(0, "|").split('\n').mid(0, 5),
              QStringList({"Ann Lee", "Bo Lee", "Tables: Head, Table 2", "Seats: 3, 5", "Meals: Chicken, Beef"}));
    // overrideCursor is null when none is set, so a busy cursor left behind by the run would fail
    // here.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StationeryTest, NameWithRtfCharactersPrintsAsTyped)
{
    // Braces and the backslash are control characters in RTF and ë lies outside ASCII, so a name
    // merged in without escaping would change the document's structure instead of printing.
    recipient(QString::number(ann), QStringLiteral("Zoë {Smith}\\"));
    EXPECT_TRUE(allText(*sheet()).startsWith(QStringLiteral("Zoë {Smith}\\\n")));
}

TEST_F(StationeryTest, TableNamedTwiceIsListedOnce)
{
    db().execute("UPDATE Invitees SET TableID = 1, Seat = 4 WHERE GuestID = ?", {bo});
    const qint64 cy = ReportFixtures(db()).guest(household, 1, "Cy", "Lee");
    ReportFixtures(db()).inviteGuest(party, cy, false, true, {{"TableID", 2}, {"Seat", 1}});
    const qint64 dee = ReportFixtures(db()).guest(household, 1, "Dee", "Lee");
    ReportFixtures(db()).inviteGuest(party, dee, false, true, {{"TableID", 1}, {"Seat", 2}});
    // Values follow the order of the id list, not that of the guests' creation, and the x is
    // passed over. Ann, Cy, Dee and Bo sit at Head, Table 2, Head and Head, which leaves two table
    // names, while all four seats are listed as 3, 1, 2, 4. Cy and Dee have no meal and add
    // nothing to the menus.
    const MergeValues v = guestValues(db(), party, QStringLiteral("%1;%2;%3;x;%4").arg(ann).arg(cy).arg(dee).arg(bo),
                                      MergeFields::in(QString::fromLatin1(kPlaceCard)));
    EXPECT_EQ(v.tables, "Head, Table 2");
    EXPECT_EQ(v.seats, "3, 1, 2, 4");
    EXPECT_EQ(v.menus, "Chicken, Beef");
}

// A guest at a table without a seat is not seated: the card prints neither table nor seat.
TEST_F(StationeryTest, GuestWithoutASeatPrintsTheSeatEmptyAsTheTable)
{
    db().execute("UPDATE Invitees SET Seat = 0 WHERE GuestID = ?", {ann});
    recipient(QString::number(ann), "Ann Lee");
    recipient(QString::number(bo), "Bo Lee");
    auto doc = sheet();
    ASSERT_EQ(doc->pageCount(), 1);
    const QString path = QDir(dataFolder()).filePath("cards.pdf");
    ExportTarget target;
    target.fileName = path;
    doc->exportTo(ExportFormat::Pdf, target);
    QProcess text;
    // This needs pdftotext on the path. The final dash sends the text to standard output, and -raw
    // keeps it in content order, so each card's lines stay together.
    text.start("pdftotext", {"-raw", path, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    // Dropping blank lines lets the second card's lines follow directly on the first's.
    const QStringList lines = QString::fromUtf8(text.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(0, 8), QStringList({"Ann Lee", "Tables:", "Seats:", "Meals: Chicken", "Bo Lee", "Tables: Table 2", "Seats: 5",
                                            "Meals: Beef"}));
}

TEST_F(StationeryTest, CopiesFillColumnsAtTheStockPitchEqualNamesIncluded)
{
    // A stock of 2 x 2 takes four copies, so the fifth goes to a second sheet. All five rows carry
    // the same guest and name, so folding equal rows into one would show in the counts.
    for (int k = 0; k < 5; ++k) recipient(QString::number(ann), "Ann Lee");
    auto doc = sheet();
    ASSERT_EQ(doc->pageCount(), 2);
    const QList<PageItem> first = copies(*doc, 0);
    ASSERT_EQ(first.size(), 4);
    // Stock 2 is folded cards: each copy lies on the lower half of its card.
    const QList<QPoint> expected{{1080, 2160}, {1080, 2160 + 5760}, {1080 + 5040, 2160}, {1080 + 5040, 2160 + 5760}};
    // Copies run down the first column before starting the next. For k = 1 the card begins at 2160
    // + 5760 = 7920, and its lower half at 7920 + 2880 = 10800, 2880 being half the card height.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(first.at(k).rect.topLeft(), expected.at(k) + QPoint(0, 2880)) << k;
        EXPECT_EQ(first.at(k).rect.size(), QSize(5040, 2880));
    }
    EXPECT_EQ(copies(*doc, 1).size(), 1);
}

TEST_F(StationeryTest, NoMarkedRowGivesOneCopyWithTheFieldsRemoved)
{
    recipient(QString::number(ann), "Ann Lee", false);
    auto doc = sheet();
    ASSERT_EQ(doc->pageCount(), 1);
    ASSERT_EQ(copies(*doc, 0).size(), 1);
    // The empty first line is what remains of the name field, and the captions stay with nothing
    // after them.
    EXPECT_EQ(doc->pageText(0, "|").split('\n').mid(0, 4), QStringList({"", "Tables: ", "Seats: ", "Meals: "}));
    // The lack of marked rows must not raise a prompt either.
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(StationeryTest, ItemWithoutFieldsPrintsUnchangedOncePerRow)
{
    recipient(QString::number(ann), "Ann Lee");
    recipient(QString::number(bo), "Bo Lee");
    // Without fields there is nothing to merge, yet the two rows still give two copies, and the
    // text has to come back exactly as it was put.
    auto doc = sheet("{\\rtf1\\ansi Welcome to the harvest dinner\\par}");
    const QList<PageItem> c = copies(*doc, 0);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c.at(0).text, "{\\rtf1\\ansi Welcome to the harvest dinner\\par}");
}

TEST_F(StationeryTest, SheetWrittenToPdfCarriesTheMergedNames)
{
    recipient(QString::number(ann), "Ann Lee");
    recipient(QString::number(bo), "Bo Lee");
    auto doc = sheet();
    const QString pdf = dataFolder() + "/cards.pdf";
    doc->exportTo(ExportFormat::Pdf, {pdf});
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Ann Lee") && text.contains("Bo Lee") && text.contains("Table 2")) << text.toStdString();
}

TEST_F(StationeryTest, MissingItemEndsTheRunWithAnError)
{
    item = 999;
    EXPECT_THROW(sheet(), ReportError);
}

TEST_F(StationeryTest, SqlMemberIsTakenAndIgnored)
{
    auto doc = Report().GetNewReport("Stationery");
    EXPECT_NO_THROW(doc->setMember("SQL", "DELETE FROM Parties"));
}

// Cards and place cards several to a sheet: the first sheet of the printed job holds exactly
// the copies its stock has, each on its own card, none below the stock's last row, for every
// stock of the catalogue and an A4 3 x 8 whose rows add up to the paper.
TEST_F(StationeryTest, FirstSheetHoldsEveryCardOfItsStockAndNoMore)
{
    // Eight rows of 2105 make 16840 against a paper height of 16838, and three columns of 3969
    // make 11907 against 11906. Rounding thus puts the grid a twip or two over the paper, and a
    // strict fit test would lose the last row or column.
    db().execute("INSERT INTO LabelDefinitions (ManufacturerID, PartNumber, Description, LabelWidth, LabelHeight, "
                 "NumberAcross, NumberDown, LeftMargin, TopMargin, HPitch, VPitch, Width, Height) "
                 "VALUES (1, 'Custom', 'A4 3 x 8 exact', 3969, 2105, 3, 8, 0, 0, 3969, 2105, 11906, 16838)");
    const QString kept = QDir(dataFolder()).filePath("printed.pdf");
    const KeptPrintout printout(kept);
    const QString card = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs12 <Guest's Name Here>\\par}");
    // The loop reads these columns by position, so a new one belongs at the end.
    const auto stocks = db().select("SELECT LabelID, Description, LeftMargin, TopMargin, LabelWidth, LabelHeight, HPitch, "
                                    "VPitch, NumberAcross, NumberDown FROM LabelDefinitions ORDER BY LabelID");
    for (const QSqlRecord& s : stocks) {
        SCOPED_TRACE(QStringLiteral("stock %1 (%2)").arg(s.value(0).toInt()).arg(s.value(1).toString()).toStdString());
        // Stock sizes are in twips, 20 to the point, while the PDF words are measured in points.
        const auto points = [&s](int i) { return s.value(i).toDouble() / 20; };
        const int across = s.value(8).toInt(), down = s.value(9).toInt();
        // The same item serves every stock, so the previous stock's rows have to go first.
        db().execute("DELETE FROM StationeryText WHERE StationeryID = ?", {item});
        // One row more than the sheet has cards, so the job needs a second sheet and the first
        // must still stop at its own count. Labels run C000, C001 and so on, each a single word
        // that carries its copy number.
        for (int k = 0; k < across * down + 1; ++k) recipient(QString(), QStringLiteral("C%1").arg(k, 3, 10, QLatin1Char('0')));
        // Without this, a stock whose printing wrote no file could pass on the PDF of the stock
        // before it.
        QFile::remove(kept);
        ASSERT_TRUE(sheet(card, s.value(0).toInt())->PrintReport(false));
        const QList<tavrin::test::PdfWord> words = tavrin::test::pdfWords(kept, 1);
        ASSERT_EQ(words.size(), across * down);
        QSet<int> copies;
        for (const tavrin::test::PdfWord& w : words) {
            const int k = w.text.mid(1).toInt();   // filled down then across
            copies.insert(k);
            // The integer division comes first and gives the column, the remainder the row. On the
            // 3 x 8 stock, copy 10 is in column 1, row 2, so its card starts at 198.45 across and
            // 210.5 down, in points.
            const QRectF own(points(2) + k / down * points(6), points(3) + k % down * points(7), points(4), points(5));
            // Only the centre of the word has to lie on the card, with half a point allowed for
            // rounding.
            EXPECT_TRUE(own.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box.center())) << w.text.toStdString();
        }
        // The word count alone would let a copy printed twice hide a missing one.
        EXPECT_EQ(copies.size(), across * down);
    }
}

} // namespace
