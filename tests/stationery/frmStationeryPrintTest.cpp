/*
 * Prints stationery items from the screen and checks what reaches the sheet, the preview windows,
 * an exported PDF and a real print queue. A test writes its rows first (stock, item, recipients),
 * opens the screen, sets up showReport or whenModal, and then calls PrintStationery, because a
 * modal window can only be inspected and closed from inside the callback. Items with
 * MultiplePerPage set go through the "rptStationery" document to frmPreview; one-per-page items go
 * to frmPrintPreview. Where the handed-over values matter, the fixture registers RecordingSheet
 * under that document name and puts the earlier maker back afterwards.
 */
#include "PageInk.h"
#include "PdfQueue.h"
#include "DocumentCatalogue.h"
#include "ReportDocument.h"
#include "RichDocument.h"
#include "StationeryScreenKit.h"
#include "frmPreview.h"
#include "frmPrintPreview.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTableView>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Stands in for the "Stationery" sheet: records each member put and the page orientation.
class RecordingSheet : public reports::ReportDocument {
public:
    explicit RecordingSheet(QList<QPair<QString, QVariant>>* puts) : puts_(puts)
    {
        // A query that reads no table lets the report run without depending on stationery rows, so
        // hasRun can become true while the members are merely recorded.
        report().Source = QStringLiteral("SELECT 1 AS One");   // enough for a run
    }
    // Passes on nothing but the connection string, which the report needs to reach a database for
    // its query. The other members stop at puts_; the base class does not receive them from here.
    void setMember(const QString& name, const QVariant& value) override
    {
        puts_->append({name, value});
        if (name == QLatin1String("ConnectionString"))
            report().ConnectionString = value.toString();
    }
    void setPageOrientation(reports::Orientation orientation) override
    {
        // Recorded under the name "Orientation" like a member, so its place among the setMember
        // calls can be checked too. The base call still runs, so the page really turns.
        puts_->append({QStringLiteral("Orientation"), int(orientation)});
        ReportDocument::setPageOrientation(orientation);
    }

private:
    // Points at the fixture's list and does not own it, so the record can still be read once the
    // sheet is gone.
    QList<QPair<QString, QVariant>>* puts_;
};

class frmStationeryPrintTest : public frmStationeryTest {
protected:
    // The registered maker captures this fixture, so it has to be replaced before the fixture is
    // destroyed; a later "rptStationery" would otherwise write into a dead list. The flag skips
    // this in tests that never saved a real maker.
    void TearDown() override
    {
        if (standInSheet)
            reports::addDocumentMaker("rptStationery", realSheet);
        frmStationeryTest::TearDown();
    }
    // Call once, before PrintStationery. The current maker is saved before it is replaced, so a
    // second call would save the recording maker as the real one and TearDown would register that
    // again.
    void useRecordingSheet()
    {
        realSheet = reports::documentMaker("rptStationery");
        standInSheet = true;
        reports::addDocumentMaker("rptStationery", [this] { return std::make_unique<RecordingSheet>(&puts); });
    }
    // A card stock with a value of its own in every column printing uses.
    long stock(int orientation)
    {
        // Lengths are in twips, 20 to the point: 16838 by 11906 is 841.9 by 595.3 points, an A4
        // sheet on its side. Orientation is the one column the caller chooses.
        return long(db().insert("INSERT INTO LabelDefinitions (ManufacturerID, TentCard, PartNumber, Description, "
                                "UnitsOfMeasure, LabelHeight, LabelWidth, Width, Height, TopMargin, LeftMargin, HPitch, "
                                "VPitch, NumberAcross, NumberDown, Orientation) VALUES (1, 1, 'T-1', 'Test cards', 0, "
                                "4535, 6236, 16838, 11906, 700, 650, 6300, 4600, 2, 3, ?)",
                                {orientation}));
    }
    // A several-to-a-sheet "Forms" item on a stock, portrait itself.
    long sheetItem(long labelId, const QString& rtf)
    {
        const long id = item(2, "Place Cards", rtf);
        // The item's own Orientation is fixed at 1, so with stock(2) a recorded 2 can only come
        // from the stock. labelId may name no row at all, as 99999 does in the missing-stock test.
        db().execute("UPDATE StationerySetup SET MultiplePerPage = 1, LabelID = ?, Orientation = 1 WHERE StationeryID = ?",
                     {qlonglong(labelId), qlonglong(id)});
        return id;
    }
    // Recipients of the item, all of its own party, marked or not: a household of one, "First
    // Last", with its row as the Mail Merge tab left it.
    void recipient(long stationeryId, const QString& label, bool print)
    {
        // Inserts run in this order because later rows carry the IDs of earlier ones: the group
        // goes into PartyDetails and GuestNames, the guest into Invitees, and both the party group
        // and the guest into StationeryText.
        const long group = long(db().insert("INSERT INTO GroupIDs (Address) VALUES ('1 Main St')"));
        const long partyGroup = long(db().insert("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)",
                                                 {qlonglong(familyParty()), qlonglong(group)}));
        // Splits at the first space: "Ann Archer" gives "Ann" and "Archer", stored with the Lookup
        // "Archer, Ann". A longer label keeps everything after the first word as the last name.
        const QString first = label.section(QLatin1Char(' '), 0, 0), last = label.section(QLatin1Char(' '), 1);
        const long guest = long(db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, ?, ?)",
                                            {qlonglong(group), first, last}));
        db().execute("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)", {qlonglong(familyParty()), qlonglong(guest)});
        db().execute("INSERT INTO StationeryText (StationeryID, PartyGroupID, GuestID, Label, Lookup, Print) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {qlonglong(stationeryId), qlonglong(partyGroup), QString::number(guest), label, last + ", " + first,
                      print ? 1 : 0});
    }
    QList<QPair<QString, QVariant>> puts;
    reports::DocumentMaker realSheet;
    bool standInSheet = false;
};

TEST_F(frmStationeryPrintTest, SeveralToASheetHandsTheSheetTheItemAndItsStockInOrder)
{
    useRecordingSheet();
    const long labelId = stock(2);
    const long id = sheetItem(labelId, QString::fromLatin1(kLetterWithField));
    auto screen = open();
    long paperId = -1;
    reports::IReportDocument* shown = nullptr;
    bool run = false;
    // With showReport set, the sheet comes here and no window has to be closed. The run state is
    // read inside the callback, while the sheet certainly exists; later the pointer is compared
    // with null but not followed.
    screen->showReport = [&](reports::IReportDocument& sheet, long paper) {
        shown = &sheet;
        run = sheet.hasRun();
        paperId = paper;
    };
    screen->PrintStationery();

    // The list is in call order, so a value put too early or too late fails even when the value
    // itself is right.
    const QList<QPair<QString, QVariant>> expected{
        {"StationeryID", qlonglong(id)}, {"ConnectionString", databaseFile()},
        {"Text", QString::fromLatin1(kLetterWithField)}, {"MultiplePerPage", true},
        {"PaperWidth", 16838}, {"PaperHeight", 11906}, {"TopMargin", 700}, {"LeftMargin", 650},
        {"NumberAcross", 2}, {"NumberDown", 3}, {"LabelWidth", 6236}, {"LabelHeight", 4535},
        {"HPitch", 6300}, {"VPitch", 4600}, {"TentCard", true}, {"Orientation", 2}};
    // Must hold before the loop, which indexes puts by the expected count.
    ASSERT_EQ(puts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(puts[i].first, expected[i].first);
        // Compared as text so that an int and a qlonglong with the same number match. A flag must
        // still arrive as a bool, since true reads "true" and 1 reads "1".
        EXPECT_EQ(puts[i].second.toString(), expected[i].second.toString()) << qPrintable(expected[i].first);
    }
    EXPECT_NE(shown, nullptr);
    EXPECT_TRUE(run);
    EXPECT_EQ(paperId, 0);
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.messages().join('|').toStdString();
}

TEST_F(frmStationeryPrintTest, SeveralToASheetIsPreviewedInTheReportPreviewWindow)
{
    useRecordingSheet();
    sheetItem(stock(1), "{\\rtf1\\ansi No fields\\par}");
    auto screen = open();
    bool previewed = false;
    // showReport is left unset, so PrintStationery opens frmPreview. The callback closes whatever
    // modal window appears, even an unexpected one, so that a wrong window fails the check and
    // does not hang the test.
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<frmPreview*>(modal);
        previewed = window && window->arvPreview->report() != nullptr;
        modal->close();
    });
    screen->PrintStationery();
    EXPECT_TRUE(previewed);
    ASSERT_FALSE(puts.isEmpty());
    // Orientation is the last thing put, here the 1 given to stock().
    EXPECT_EQ(puts.last(), (QPair<QString, QVariant>{"Orientation", 1}));
}

TEST_F(frmStationeryPrintTest, AMissingStockShowsOnlyItsDescriptionAndStoresNothing)
{
    useRecordingSheet();
    const long id = sheetItem(99999, QString::fromLatin1(kLetterWithField));
    recipient(id, "Ann Archer", true);
    auto screen = open();
    bool previewed = false;
    screen->showReport = [&](reports::IReportDocument&, long) { previewed = true; };
    // Taken after the screen is open, so any difference found later comes from PrintStationery and
    // not from opening.
    const auto before = db().select("SELECT * FROM StationeryText ORDER BY StationeryTextID");
    screen->PrintStationery();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].kind, "message");
    EXPECT_EQ(promptStandIn.calls[0].text, "No current record: LabelDefinitions");
    EXPECT_EQ(promptStandIn.calls[0].title, "Tavrin");
    EXPECT_FALSE(previewed);
    // The missing stock is noticed before the first member is put, so no half-filled sheet is left
    // behind.
    EXPECT_TRUE(puts.isEmpty());
    const auto after = db().select("SELECT * FROM StationeryText ORDER BY StationeryTextID");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].value("Print"), before[i].value("Print"));
}

// The print preview takes the shown document: its page, merged with the marked names when it
// holds a field, unmerged and unasked when it holds none.
TEST_F(frmStationeryPrintTest, OnePerPageHandsThePrintPreviewTheShownDocumentAndTheMergeFlag)
{
    const long letter = item(2, "A letter", QString::fromLatin1(kLetterWithField));
    const long note = item(2, "B note", "{\\rtf1\\ansi Just a note\\par}");
    for (const char* name : {"Ann Archer", "Bob Baker"})
        recipient(letter, name, true);
    // Cy is marked on the note although the note has no field. The single unmerged page expected
    // below shows that marks alone do not start a merge.
    recipient(note, "Cy Carter", true);
    recipient(letter, "Dee Dunn", false);
    auto screen = open();
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "A letter");

    struct Seen {
        QString text;
        int pages = 0;
        PageSetup page;
    } seen;
    // Copies what it needs while the preview is open, because the window and its document are not
    // to be relied on after close.
    auto look = [&seen](QWidget* modal) {
        if (auto* window = qobject_cast<frmPrintPreview*>(modal)) {
            seen.text = window->document().toPlainText();
            seen.pages = window->pageCount();
            seen.page = RichDocument::pageSetup(window->document());
        }
        modal->close();
    };
    whenModal(look);
    screen->PrintStationery();
    // One page for each marked name: Ann and Bob make two, and Dee, who is unmarked, adds none.
    EXPECT_EQ(seen.pages, 2);
    EXPECT_TRUE(seen.text.contains("Ann Archer"));
    EXPECT_TRUE(seen.text.contains("Bob Baker"));
    EXPECT_FALSE(seen.text.contains("Dee Dunn"));
    EXPECT_EQ(seen.page, RichDocument::pageSetup(screen->document()));
    // In twips, 12240 by 15840 is 612 by 792 points, which is Letter. The merged document has to
    // keep the page setup of the document on the screen.
    EXPECT_EQ(seen.page, (PageSetup{12240, 15840, 1080, 720, 1080, 720}));

    screen->lstStationery()->setCurrentRow(1);
    // Cleared so that values left from the first print cannot satisfy the checks on the second.
    seen = {};
    whenModal(look);
    screen->PrintStationery();
    EXPECT_EQ(seen.pages, 1);
    EXPECT_EQ(seen.text.trimmed(), "Just a note");
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.messages().join('|').toStdString();
}

// A name still being typed in the grid is stored before printing, so it is the one printed.
TEST_F(frmStationeryPrintTest, ANameBeingTypedInTheGridIsStoredBeforePrinting)
{
    const long letter = item(2, "A letter", QString::fromLatin1(kLetterWithField));
    recipient(letter, "Ann Archer", true);
    // The tab lists households of the item's party with an invitee row there.
    const long guest = long(db().insert("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) SELECT GroupID, 0, 'Ann', "
                                        "'Archer' FROM PartyDetails WHERE PartyGroupID = (SELECT PartyGroupID FROM "
                                        "StationeryText WHERE StationeryID = ?)",
                                        {qlonglong(letter)}));
    db().execute("INSERT INTO Invitees (PartyID, GuestID) VALUES (?, ?)", {qlonglong(familyParty()), qlonglong(guest)});
    db().execute("UPDATE StationeryText SET Freeze = 1 WHERE StationeryID = ?", {qlonglong(letter)});
    auto screen = open();
    screen->show();
    screen->tabPreview()->setCurrentIndex(1);
    QTableView* grid = screen->mailMerge()->vsfNames();
    // One row, although the household now has two guests with invitee rows: the grid lists the
    // household once.
    ASSERT_EQ(screen->mailMerge()->names()->recordCount(), 1);
    const int nameColumn = screen->mailMerge()->names()->columnIndex("Label");
    const QModelIndex cell = grid->model()->index(0, nameColumn);
    grid->setCurrentIndex(cell);   // as a click on the cell does
    grid->edit(cell);
    // The open cell editor is a descendant of the grid, so it can be found only after edit() has
    // created it.
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text makes the typing replace it; otherwise the new name would be added to
    // "Ann Archer".
    editor->selectAll();
    typeInto(editor, "Annie Archer");

    QString printed;
    QString stored;
    whenModal([&](QWidget* modal) {
        if (auto* window = qobject_cast<frmPrintPreview*>(modal))
            printed = window->document().toPlainText();
        // Read while the preview is still open, which proves the name was stored before the
        // preview appeared and not when the window closed or the test ended. Nothing in the test
        // itself commits the edit.
        stored = db().scalar("SELECT Label FROM StationeryText WHERE StationeryID = ?", {qlonglong(letter)}).toString();
        modal->close();
    });
    screen->PrintStationery();
    EXPECT_EQ(stored, "Annie Archer");
    EXPECT_TRUE(printed.contains("Annie Archer")) << printed.toStdString();
}

// Five marked names on a four-to-a-sheet place-card stock ("Place Cards 4": two across, two
// down, on Letter), each card also carrying a line of its own.
class FiveOnFourToASheet : public frmStationeryPrintTest {
protected:
    std::unique_ptr<frmStationery> openOnTheCards(const QString& cardLine)
    {
        // The escapes 3c, 27 and 3e are the characters <, ' and >, so the field name reads the
        // same as its visible result, <Guest's Name Here>. The %1 takes the card's own line, which
        // the merge leaves alone.
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Sans;}}\\pard\\f0\\fs24 "
                                           "{\\field{\\*\\fldinst MERGEFIELD \"\\'3cGuest\\'27s Name Here\\'3e\"}"
                                           "{\\fldrslt <Guest's Name Here>}}\\par\\pard %1\\par}")
                                .arg(cardLine);
        const long id = sheetItem(2, rtf);
        for (const QString& name : names)
            recipient(id, name, true);
        // Unmarked on purpose: five marked names fill one sheet of four and start a second, and a
        // sixth card would show that marks were ignored.
        recipient(id, "Fay Fox", false);
        return open();
    }
    const QStringList names{"Ann Archer", "Bob Baker", "Cy Carter", "Dee Dunn", "Eve Evans"};
};

TEST_F(FiveOnFourToASheet, ExportToATwoPagePdfHoldingTheirNames)
{
    auto screen = openOnTheCards("Table card");
    const QString pdf = QDir(dataFolder()).filePath("cards.pdf");
    // Queued beforehand because the export asks for a file name while the modal callback is
    // running.
    promptStandIn.paths.enqueue(pdf);
    whenModal([](QWidget* modal) {
        if (auto* window = qobject_cast<frmPreview*>(modal))
            window->miFPDFExport_Click();
        modal->close();
    });
    screen->PrintStationery();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << promptStandIn.messages().join('|').toStdString();
    // Joined because the test does not fix which name lands on which page.
    const QString all = pages.join(QString());
    for (const QString& name : names)
        EXPECT_TRUE(all.contains(name)) << name.toStdString();
    EXPECT_FALSE(all.contains("Fay Fox"));
    // The card's own line counts the cards: four on the first page, then one. The three unused
    // places on the second page must stay empty, without even the fixed text.
    EXPECT_EQ(pages[0].count("Table card"), 4);
    EXPECT_EQ(pages[1].count("Table card"), 1);
}

// The real scheduler: the same cards land on the cups-pdf queue as two pages.
TEST_F(FiveOnFourToASheet, PrintTwoPagesThroughTheQueue)
{
    // Done before printing() is asked for its printers, so the answer is about the real scheduler.
    // Where the queue is not set up, the test is skipped and not failed.
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    auto screen = openOnTheCards("Table card");
    // Created before anything is printed and kept until the test ends; the finished job is asked
    // of this same object.
    const PdfQueueTurn queue;
    int previewPages = 0;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    whenModal([&previewPages](QWidget* modal) {
        if (auto* window = qobject_cast<frmPreview*>(modal)) {
            previewPages = window->arvPreview->report()->pageCount();
            window->miFPrint_Click();
        }
        modal->close();
    });
    screen->PrintStationery();
    // Stops here if no preview came up, since no job would then have been sent and waiting for one
    // would be pointless.
    ASSERT_EQ(previewPages, 2) << promptStandIn.messages().join('|').toStdString();

    // cups-pdf names the file after the job's title: the item's name for its party.
    const auto landed = queue.waitForJob(QStringLiteral("Place_Cards__*Family_and_Friends*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+2\\b"))) << landed.info.toStdString();
    QFile::remove(landed.path);
}

// Printed to the queue, the sheet comes out on the stock's Letter sheet with the first card
// inked where the exported sheet has it, whatever paper the queue takes by default.
TEST_F(FiveOnFourToASheet, PrintOnTheStocksSheetWithTheCardsInPlace)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    auto screen = openOnTheCards("Table card");
    const QString exported = QDir(dataFolder()).filePath("cards.pdf");
    promptStandIn.paths.enqueue(exported);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    whenModal([](QWidget* modal) {
        if (auto* window = qobject_cast<frmPreview*>(modal)) {
            // Export and print are started from the same window, so both PDFs come from one run of
            // the report and can be compared directly.
            window->miFPDFExport_Click();
            window->miFPrint_Click();
        }
        modal->close();
    });
    screen->PrintStationery();

    const auto landed = queue.waitForJob(QStringLiteral("Place_Cards__*Family_and_Friends*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << landed.info.toStdString();
    const auto stock = db().selectOne("SELECT TopMargin, LeftMargin, LabelWidth, LabelHeight FROM LabelDefinitions "
                                      "WHERE LabelID = 2");
    ASSERT_TRUE(stock.has_value());
    // Divided by 20 to turn twips into points, the unit of the page size above: 12240 twips are
    // 612 points.
    const QRectF firstCard(stock->value("LeftMargin").toDouble() / 20, stock->value("TopMargin").toDouble() / 20,
                           stock->value("LabelWidth").toDouble() / 20, stock->value("LabelHeight").toDouble() / 20);
    const PageInk printed(landed.path, 1), laidOut(exported, 1);
    ASSERT_TRUE(printed.ok());
    ASSERT_TRUE(laidOut.ok());
    const QRectF want = laidOut.inkBox(firstCard);
    const QRectF got = printed.inkBox(firstCard);
    // An empty box on both sides would compare as equal, so each page must have ink in the card's
    // area first.
    ASSERT_FALSE(want.isNull());
    ASSERT_FALSE(got.isNull());
    const auto where = [](const QRectF& r) {
        return QStringLiteral("%1,%2 - %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    };
    // The printed ink is held against the exported ink, not against the card's edges, with 1.5
    // points allowed on each side for small drawing differences.
    EXPECT_NEAR(got.left(), want.left(), 1.5) << where(got) << " laid out at " << where(want);
    EXPECT_NEAR(got.top(), want.top(), 1.5) << where(got) << " laid out at " << where(want);
    EXPECT_NEAR(got.right(), want.right(), 1.5) << where(got) << " laid out at " << where(want);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1.5) << where(got) << " laid out at " << where(want);
    QFile::remove(landed.path);
}

} // namespace
