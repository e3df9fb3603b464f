#include "DesktopMeasure.h"
#include "PageInk.h"
#include "TypedNumber.h"
#include "PaintedText.h"
#include "PdfQueue.h"
#include "ForwardingPrinting.h"
#include "DbError.h"
#include "DefaultLocale.h"
#include "DocumentCatalogue.h"
#include "MergePrintRequest.h"
#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "ParamNames.h"
#include "Printing.h"
#include "ReportDocument.h"
#include "ScreenTestKit.h"
#include "frmMergeList.h"
#include "frmPreview.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {


// Keeps order and repeats, so comparing the result with a fixed list also catches a setting put
// twice or out of turn.
QStringList namesOf(const DocumentMembers& members)
{
    QStringList names;
    for (const DocumentMember& m : members) names << m.name;
    return names;
}

// Returns the first match. An absent name gives an invalid QVariant, which toString() reads as
// empty text and toInt() as 0.
QVariant valueOf(const DocumentMembers& members, const QString& name)
{
    for (const DocumentMember& m : members)
        if (m.name == name) return m.value;
    return {};
}

// The order counts: the expected values of the label settings test follow this list position by
// position, so a change here needs the same change there.
const QStringList kLabelMembers{"Envelopes", "StartRow", "StartCol", "PaperSetupID", "ConnectionString",
                                "PaperWidth", "PaperHeight", "TMargin", "LMargin", "NumberAcross",
                                "NumberDown", "LabelWidth", "LabelHeight", "HPitch", "VPitch", "TentCard", "LAlignment",
                                "FontName", "FontBold", "FontItalic", "FontSize", "FontColor"};

// Shares names such as PaperWidth and FontName with the label list, which is why RecordingSheet
// merges the two before it adds members.
const QStringList kEnvelopeMembers{
    "Envelopes", "TextAngle", "Orientation", "PaperSetupID", "ConnectionString", "PrinterName",
    "PaperSize", "PaperWidth", "PaperHeight", "NumberAcross", "Width", "Height", "LAlignment",
    "AutoPositionContent", "ContentTopPosition", "ContentLeftPosition", "AutoPositionReturn",
    "ReturnTopPosition", "ReturnLeftPosition", "ReturnAddress", "FontName", "FontBold", "FontItalic",
    "FontSize", "FontColor", "ReturnFontName", "ReturnFontBold", "ReturnFontItalic", "ReturnFontSize",
    "ReturnFontColor"};

// Printers with a default one; jobs are refused (nothing here prints).
class StandInPrinting final : public Printing {
public:
    QStringList printers() override { return {"Office", "Desk"}; }
    QString defaultPrinter() override { return "Office"; }
    bool isAvailable(const QString& p) override { return printers().contains(p); }
    // The size is in twips: 12240 / 1440 = 8.5 in and 15840 / 1440 = 11 in.
    QList<PaperSize> paperSizes(const QString&) override { return {{1, "Letter", "na_letter_8.5x11in", 12240, 15840}}; }
    QList<PaperBin> bins(const QString&) override { return {}; }
    // Refuses with 0 until a test sets accepts; from then on jobs are numbered from 1, so jobs
    // also tells how many were sent.
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return accepts ? ++jobs : 0; }
    bool accepts = false;
    int jobs = 0;
};

// Records, in order, what the print command puts on the sheet document; runs to one page.
class RecordingSheet : public reports::ReportDocument {
public:
    // Writes to a list owned by the caller, which must outlive the document; here it is the
    // fixture's puts.
    explicit RecordingSheet(DocumentMembers* puts)
    {
        QStringList names = kLabelMembers;
        // One document serves both screens, so it takes the names of both lists, and a name found
        // in both gets a single member.
        for (const QString& n : kEnvelopeMembers)
            if (!names.contains(n)) names << n;
        // The name is captured by value because the setter runs long after this loop has ended.
        for (const QString& name : names)
            addMember(name, [this, puts, name](const QVariant& v) {
                puts->append({name, v});
                // Besides being recorded, the connection string is applied, as the report needs a
                // database to run its source on.
                if (name == QLatin1String("ConnectionString")) report().ConnectionString = v.toString();
            });
        // Yields exactly one record whatever the setup or the party holds.
        report().Source = QStringLiteral("SELECT 1 AS One");
    }
};

class MergePrint : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        setPrinting(&printers);
    }
    void TearDown() override
    {
        // The document maker is registered outside the fixture, so a recording one left in place
        // would serve later tests and write to a destroyed list.
        reports::addDocumentMaker(QStringLiteral("rptLabels"), realSheet);
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }

    // The print command's document records its settings; the preview it opens is closed at
    // once, keeping the printer the preview gave the document.
    void recordSheet()
    {
        reports::addDocumentMaker(QStringLiteral("rptLabels"), [this] { return std::make_unique<RecordingSheet>(&puts); });
        // The close stands outside the test for a preview, so that another modal window is closed
        // too; previews then stays 0 and the caller's check fails instead of the test hanging.
        whenModal([this](QWidget* modal) {
            if (auto* preview = qobject_cast<frmPreview*>(modal)) {
                // Copied out because the preview is closed a moment later.
                previewPrinter = preview->arvPreview->printer();
                ++previews;
            }
            modal->close();
        });
    }


    StandInPrinting printers;
    DocumentMembers puts;
    reports::ReportPrinter previewPrinter;
    int previews = 0;
    // Initialized when the fixture is built, hence before recordSheet can replace the maker it has
    // to remember.
    reports::DocumentMaker realSheet = reports::documentMaker(QStringLiteral("rptLabels"));
};

// ---- the settings read from the setup

TEST_F(MergePrint, LabelSettingsComeFromTheSetupAndItsStockInOrder)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    db().execute("UPDATE LabelSetup SET ContentJustification = 1 WHERE LabelSetupID = ?", {qlonglong(setup)});
    CDBConnection cnn;
    // The 3 and the 2 come back as StartRow and StartCol; they differ so that a swap would show.
    MergePrintRequest::LabelChoice choice{party, 1, 3, 2, MergeFont{"Courier", 11.5, true, false, 255}};
    const DocumentMembers members = MergePrintRequest::labels(cnn, choice);
    EXPECT_EQ(namesOf(members), kLabelMembers);
    // In the order of kLabelMembers, with lengths in twips: a label of 3780 by 1440 is 2.625 by 1
    // in, and the pitch of 3960 leaves 180 twips between columns. The stored justification 1 comes
    // out as alignment 2.
    const QVariantList expected{false, 3, 2, qlonglong(setup), databaseFile(), 12240, 15840, 720, 270, 3, 10,
                                3780, 1440, 3960, 1440, false, 2, "Courier", true, false, 11.5, 255};
    for (int i = 0; i < members.size(); ++i)
        EXPECT_EQ(members[i].value.toString(), expected[i].toString()) << members[i].name.toStdString();
}

struct AlignmentCase {
    const char* name;
    QVariant justification;
    // 0 prints left. The stored 1 and the unlisted value 7 both give 2, so anything but left is
    // treated as centred.
    int alignment;
};

class LabelAlignment : public MergePrint, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, OnlyLeftJustificationPrintsLeft)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    db().execute("UPDATE LabelSetup SET ContentJustification = ? WHERE LabelSetupID = ?",
                 {GetParam().justification, qlonglong(setup)});
    CDBConnection cnn;
    const DocumentMembers members = MergePrintRequest::labels(cnn, {party, 1, 1, 1, {}});
    EXPECT_EQ(valueOf(members, "LAlignment").toInt(), GetParam().alignment);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignment,
                         ::testing::Values(AlignmentCase{"left", 0, 0}, AlignmentCase{"centred", 1, 2},
                                           AlignmentCase{"other", 7, 2}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

TEST_F(MergePrint, MissingSetupIsReportedAsNoRecord)
{
    // No setup is stored for the party, so each request finds no row and has to throw instead of
    // returning empty settings.
    CDBConnection cnn;
    EXPECT_THROW(MergePrintRequest::labels(cnn, {party, 1, 1, 1, {}}), DbError);
    EXPECT_THROW(MergePrintRequest::envelopes(cnn, {party, 1, 0, {}}), DbError);
}

TEST_F(MergePrint, EnvelopeSettingsInOrderWithTheShownReturnAddress)
{
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    // The two positions are stored with opposite meaning for the checks below: content position 1
    // turns automatic placing off and brings in the stored margins, while return address position
    // 0 leaves it on. The empty printer name must be replaced by the default printer, Office.
    db().execute("UPDATE EnvelopeSetup SET PrinterName = '', ContentPosition = 1, ContentTopMargin = 2000, "
                 "ContentLeftMargin = 4000, ReturnAddressPosition = 0, TextAngle = 90, Orientation = 2, "
                 "ContentJustification = 1, FontName = 'Serif', FontSize = 14, FontBold = 1, ReturnFontItalic = 1 "
                 "WHERE EnvelopeID = ?",
                 {qlonglong(envelope)});
    CDBConnection cnn;
    // The leading blanks and line breaks have to arrive untouched: the address is taken as it is
    // shown, not tidied.
    const DocumentMembers members = MergePrintRequest::envelopes(cnn, {party, 1, envelope, "  Us\r\nHere\r\nThere"});
    EXPECT_EQ(namesOf(members), kEnvelopeMembers);
    const auto is = [&](const char* name) { return valueOf(members, name).toString(); };
    EXPECT_EQ(is("Envelopes"), "true");
    EXPECT_EQ(is("TextAngle"), "90");
    EXPECT_EQ(is("Orientation"), "2");
    EXPECT_EQ(is("PaperSetupID"), QString::number(envelope));
    EXPECT_EQ(is("PrinterName"), "Office");
    EXPECT_EQ(is("PaperSize"), "256");
    // 13680 by 5940 twips is 9.5 by 4.125 in. Paper width and envelope width agree, as a single
    // envelope fills its page.
    EXPECT_EQ(is("PaperWidth"), "13680");
    EXPECT_EQ(is("PaperHeight"), "5940");
    EXPECT_EQ(is("NumberAcross"), "1");
    EXPECT_EQ(is("Width"), "13680");
    EXPECT_EQ(is("LAlignment"), "2");
    EXPECT_EQ(is("AutoPositionContent"), "false");
    EXPECT_EQ(is("ContentTopPosition"), "2000");
    EXPECT_EQ(is("AutoPositionReturn"), "true");
    EXPECT_EQ(is("ReturnAddress"), "  Us\r\nHere\r\nThere");
    EXPECT_EQ(is("FontName"), "Serif");
    EXPECT_EQ(is("FontBold"), "true");
    EXPECT_EQ(is("FontSize"), "14");
    EXPECT_EQ(is("ReturnFontItalic"), "true");
    EXPECT_EQ(is("ReturnFontSize"), "10");
}

TEST_F(MergePrint, StoredEnvelopePrinterPassesUnchanged)
{
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    // Desk is listed but is not the default, so a result of Office would mean the stored name had
    // been overridden.
    db().execute("UPDATE EnvelopeSetup SET PrinterName = 'Desk' WHERE EnvelopeID = ?", {qlonglong(envelope)});
    CDBConnection cnn;
    EXPECT_EQ(valueOf(MergePrintRequest::envelopes(cnn, {party, 1, envelope, {}}), "PrinterName").toString(), "Desk");
}

// ---- the screens' print commands

TEST_F(MergePrint, LabelScreenPutsItsSettingsAndPreviewsWithoutPaper)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    // An empty font name and a size of 0 stand for a setup without a font; the checks below expect
    // Arial at 8 points in their place.
    db().execute("UPDATE LabelSetup SET ContentJustification = 1, FontName = '', FontSize = 0 WHERE LabelSetupID = ?",
                 {qlonglong(setup)});
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    screen->SelectAll();
    screen->findChild<QSpinBox*>("lngStartRow")->setValue(4);
    // Called after the screen is open and just before the print command, so the callback meets the
    // preview and no earlier window.
    recordSheet();
    screen->PrintLabels();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(namesOf(puts), kLabelMembers);
    EXPECT_EQ(valueOf(puts, "StartRow").toInt(), 4);
    EXPECT_EQ(valueOf(puts, "PaperSetupID").toLongLong(), setup);
    EXPECT_EQ(valueOf(puts, "LAlignment").toInt(), 2);
    EXPECT_EQ(valueOf(puts, "FontName").toString(), "Arial");
    EXPECT_EQ(valueOf(puts, "FontSize").toDouble(), 8.0);
    EXPECT_EQ(previewPrinter.orientation, reports::Orientation::Portrait);   // no envelope paper applied
    EXPECT_EQ(previewPrinter.paperSize, 256);                                 // but the stock's sheet
    EXPECT_EQ(previewPrinter.paperWidth, 12240);
    EXPECT_EQ(previewPrinter.paperHeight, 15840);
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

// The shipped #10, as a US desktop starts on it.
TEST_F(MergePrint, EnvelopeScreenPutsItsThirtySettingsAndPreviewsOnItsPaper)
{
    DefaultLocale us{QLocale(QLocale::English, QLocale::UnitedStates)};
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    ASSERT_EQ(screen->setupId(), envelope);
    auto* returnBox = screen->findChild<QPlainTextEdit*>("txtReturn");
    returnBox->setFocus();
    // The leading blanks are typed on purpose and must still be there in the ReturnAddress
    // setting.
    QTest::keyClicks(returnBox, "  The Smiths");
    recordSheet();
    screen->PrintEnvelope();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(namesOf(puts), kEnvelopeMembers);
    EXPECT_EQ(valueOf(puts, "PrinterName").toString(), "Office");
    EXPECT_EQ(valueOf(puts, "ReturnAddress").toString(), "  The Smiths");
    EXPECT_EQ(valueOf(puts, "PaperSetupID").toLongLong(), envelope);
    EXPECT_EQ(previewPrinter.orientation, reports::Orientation::Landscape);   // the envelope's paper
    EXPECT_EQ(previewPrinter.paperWidth, 13680);
}

// A guard for commands that must not open a window: closes one that opens and counts it.
struct NoWindowExpected {
    QTimer timer;
    int opened = 0;
    // The timer fires only while an event loop runs, which is the case inside a modal window that
    // should not be there. Closing it lets the print command return, so the test fails on the
    // count and does not hang. The connection captures this, and it ends with the timer.
    NoWindowExpected()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++opened;
                modal->close();
            }
        });
        timer.start(50);
    }
};

TEST_F(MergePrint, NoMarkedRowTellsTheUserAndShowsNoPreview)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    // Opening the screen may leave rows marked, so the marks are taken off explicitly.
    screen->UnSelectAll();
    NoWindowExpected guard;
    screen->PrintLabels();
    EXPECT_EQ(guard.opened, 0);
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, "You have not selected any guests.");
    EXPECT_EQ(promptStandIn.calls[0].title, "Tavrin");
}

TEST_F(MergePrint, LabelSetupWithoutStockShowsTheReadErrorAndNoPreview)
{
    const long setup = addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    screen->SelectAll();
    // With foreign keys enforced SQLite would refuse a LabelID that has no definition. The setting
    // has no effect inside a transaction, so it must be changed outside one.
    db().execute("PRAGMA foreign_keys = OFF");
    // Broken after the screen has opened, so that the print command is what meets the missing
    // stock.
    db().execute("UPDATE LabelSetup SET LabelID = 999 WHERE LabelSetupID = ?", {qlonglong(setup)});
    NoWindowExpected guard;
    screen->PrintLabels();
    EXPECT_EQ(guard.opened, 0);
    EXPECT_EQ(promptStandIn.messages(), QStringList{"No current record: LabelSetup"});
}

// ---- a real job through the scheduler

// ---- address lines on small labels

const QString kShortenedLabels = QStringLiteral(
    "These labels are too long for the label and will print shortened, without their last lines or with a line cut at "
    "the label's edge:\n\n");

// Households on ½" return-address labels (stock 17, three lines at the screen's 8 pt), with
// their titles, addresses and countries.
class LabelLines : public MergePrint {
protected:
    // Stores one household with a single member and invites it to the fixture's party, so one call
    // makes one label.
    void addHouseholdNamed(const QString& title, const QString& first, const QString& last, const PostalAddress& address)
    {
        const long group = addHousehold(address);
        invite(party, group, {addMember(group, {0, 0, false, title, first, "", last, ""})});
    }
    // The label screen's print: its preview is exported to PDF and printed, then closed.
    QList<PdfWord> printAndExport(long labelId = 17, double points = 8)
    {
        const long setup = addLabelSetup(party, kFamilyLabels | lcTitles | lcIncludeAddress | lcIncludeCountry);
        // Replaces the stock and the font size of the new setup before the screen opens and reads
        // them.
        db().execute("UPDATE LabelSetup SET LabelID = ?, FontSize = ? WHERE LabelSetupID = ?",
                     {qlonglong(labelId), points, qlonglong(setup)});
        auto screen = open(MergeScreenKind::labels(), "frmLabels");
        screen->SelectAll();
        printers.accepts = true;
        const QString pdf = QDir(dataFolder()).filePath("labels.pdf");
        whenModal([&](QWidget* modal) {
            if (auto* preview = qobject_cast<frmPreview*>(modal)) {
                // A path or print choice is queued just before the command that asks for it, so
                // each prompt finds its own answer. The export comes first and gives the PDF whose
                // words are returned.
                promptStandIn.paths.enqueue(pdf);
                preview->miFPDFExport->trigger();
                promptStandIn.printChoices.enqueue(PrintChoice{"Office", 1, 0, 0, false});
                preview->miFPrint->trigger();
                ++previews;
            }
            modal->close();
        });
        // Holds until the callback has closed the preview, which is why the callback may capture
        // this function's locals by reference.
        screen->PrintLabels();
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(printers.jobs, 1);
        return pdfWords(pdf);
    }
};

// A name too wide for its label prints smaller by itself: the label's other lines keep the
// size of every other label's lines.
TEST_F(LabelLines, OnlyTheLineTooWideForTheLabelPrintsSmaller)
{
    addHouseholdNamed("Mr.", "Bob", "Adams", {"1 Elm", "Salem", "OR", "97301", QString()});
    addHouseholdNamed("Mr.", "Bartholomew Featherstonehaugh", "Allen", {"2 Elm", "Salem", "OR", "97302", QString()});
    // Keyed by the word, so a word printed twice keeps the box of its last printing. The postal
    // codes and house numbers differ between the labels for that reason.
    QMap<QString, QRectF> boxes;
    for (const PdfWord& w : printAndExport()) boxes.insert(w.text, w.box);
    // Asserted first because operator[] would add an empty box for a missing word, and its height
    // of 0 would mislead the comparisons.
    for (const char* word : {"Adams", "Allen", "97301", "97302", "1", "2"}) ASSERT_TRUE(boxes.contains(word)) << word;
    // Adams's label is all at 8 pt; Allen's street and city lines are too.
    for (const auto& [allen, adams] : {std::pair{"97302", "97301"}, std::pair{"2", "1"}}) {
        EXPECT_NEAR(boxes[allen].height(), boxes[adams].height(), 0.2) << allen;
        EXPECT_NEAR(boxes[allen].height(), boxes["Adams"].height(), 0.2) << allen;
    }
    // The long name has to be clearly smaller, by more than a point, not just within the tolerance
    // used above.
    EXPECT_LT(boxes["Allen"].height(), boxes["Adams"].height() - 1);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.messages().join('|').toStdString();
}

// Lines a label cannot hold are left off whole, and the user is told once which labels were
// shortened, by their first lines, whether they then preview, export or print.
TEST_F(LabelLines, LabelsPrintedWithoutTheirLastLinesAreNamedOnce)
{
    // The labels come to 6, 3, 5 and 7 lines. Brooks's five all print, down to Canada; Rivera's
    // sixth, the country, is left off, and so are Young's last two, the city and the country.
    addHouseholdNamed("Mr.", "Carlos", "Rivera",
                      {"Building 4\r\nSuite 210\r\n22 Avenida Empresa", "Rancho Santa Margarita", "AZ", "85701", "USA"});
    addHouseholdNamed("Mr.", "Bob", "Adams", {"1 Elm", "Salem", "OR", "97301", QString()});
    addHouseholdNamed("Ms.", "Dana", "Brooks", {"PO Box 9\r\n5 Main St", "Salem", "OR", "97304", "Canada"});
    addHouseholdNamed("Mrs.", "Eve", "Young", {"Apt 3\r\nFloor 2\r\nTower B\r\n9 Calle Real", "Tijuana", "BC", "22000", "Mexico"});
    QStringList printed;
    for (const PdfWord& w : printAndExport()) printed << w.text;
    for (const char* kept : {"Rivera", "Young", "97301", "Canada"}) EXPECT_TRUE(printed.contains(kept)) << kept;
    for (const char* leftOff : {"USA", "22000", "Mexico"}) EXPECT_FALSE(printed.contains(leftOff)) << leftOff;
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{kShortenedLabels + QStringLiteral("Mr. Carlos Rivera\nMrs. Eve Young")});
}

// An address line too wide for its label wraps at its blanks at the label's size when the label
// has room for the extra lines, else prints smaller by itself (not below 6 pt); before a line is
// cut the whole label prints smaller (not below 6 pt) and wraps again where it then has room.
// Only a single word too wide even then is cut at the label's edge ending in "…". Nothing leaves
// the label, and a cut label is named before it prints.
struct WideStreetCase {
    const char* name;
    long labelId;           // stock 1 and 5160 (10) have room below three lines; 5167 (17) has none
    double points;          // the label's font size
    const char* street;
    const char* city;
    const char* partner;    // the partner's first name and last name, on the label's first line; or none
    int streetLines;        // lines the street prints on
    double smallest, largest;             // the street's size in points, read from its words' heights
    double labelSmallest, labelLargest;   // the size of the label's name and postal code
    const char* cutWord;    // the one word printed cut, or none
};

// Lets GoogleTest show the case by its name in messages; without it the struct would be printed as
// raw bytes.
inline void PrintTo(const WideStreetCase& c, std::ostream* os) { *os << c.name; }

class WideStreets : public LabelLines, public ::testing::WithParamInterface<WideStreetCase> {
protected:
    // Every label of the stock's sheet, in points from the page's top left.
    QList<QRectF> labelsOnPage(long labelId)
    {
        // The columns are read by position below: 0 and 1 are the margins, 2 and 3 the label's
        // size, 4 and 5 the pitches, 6 and 7 the counts. An unknown stock gives an empty list,
        // which the caller asserts against.
        const auto r = db().select("SELECT LeftMargin, TopMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, "
                                   "NumberDown FROM LabelDefinitions WHERE LabelID = ?",
                                   {qlonglong(labelId)});
        QList<QRectF> labels;
        if (r.isEmpty()) return labels;
        // There are 20 twips to a point. With a left margin of 270 and a pitch of 3960, the third
        // column starts at 13.5 + 2 * 198 = 409.5 points.
        const auto points = [&](int i) { return r[0].value(i).toDouble() / 20.0; };   // twips to points
        for (int across = 0; across < r[0].value(6).toInt(); ++across)
            for (int down = 0; down < r[0].value(7).toInt(); ++down)
                labels << QRectF(points(0) + across * points(4), points(1) + down * points(5), points(2), points(3));
        return labels;
    }
};

TEST_P(WideStreets, PrintReadableInsideTheirLabel)
{
    const WideStreetCase& c = GetParam();
    // A short label beside it prints whole at the label's size: the measure of that size.
    addHouseholdNamed("Mr.", "Bob", "Adams", {"1 Elm", "Eugene", "OR", "97401", QString()});
    const long group = addHousehold({QString::fromUtf8(c.street), QString::fromUtf8(c.city), "OR", "97301", QString()});
    QList<long> members{addMember(group, {0, 0, false, "Mr.", "Carlos", "", "Rivera", ""})};
    // Collects the words that must appear in the PDF. Splitting at blanks leaves the commas on the
    // street's words, as they print.
    QStringList longWords = QString::fromUtf8(c.street).split(' ') + QString::fromUtf8(c.city).split(' ');
    if (c.partner) {
        const QStringList partner = QString::fromUtf8(c.partner).split(' ');
        // The first word becomes the first name and the rest the last name, so "Maximiliana
        // Featherstonehaugh Montgomery" has a last name of two words.
        members << addMember(group, {0, 1, false, "Mrs.", partner.first(), "", partner.mid(1).join(' '), ""});
        longWords << partner;
    }
    invite(party, group, members);
    const QList<PdfWord> words = printAndExport(c.labelId, c.points);
    const QList<QRectF> labels = labelsOnPage(c.labelId);
    ASSERT_FALSE(labels.isEmpty());
    QMap<QString, QRectF> boxes;
    for (const PdfWord& w : words) {
        boxes.insert(w.text, w.box);
        // A word must lie within one single label, with half a point of slack for rounding; a word
        // running across the gap into the next label fails.
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&w](const QRectF& label) { return label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box); }))
            << w.text.toStdString() << " outside every label";
    }
    for (const char* word : {"Adams", "Rivera", "97301"}) ASSERT_TRUE(boxes.contains(word)) << word;
    // Word boxes grow in step with the font, so Adams's label, printed at the full size, serves as
    // the ruler: if its name is 10 high at 8 points, a word 7.5 high is at 6 points.
    const auto pointsOf = [&](const QRectF& box) { return c.points * box.height() / boxes["Adams"].height(); };
    QStringList printed;   // for a failure: each word with its size and baseline
    for (const PdfWord& w : words)
        printed << QStringLiteral("%1 %2pt @%3").arg(w.text).arg(pointsOf(w.box), 0, 'f', 1).arg(qRound(w.box.bottom()));
    // Adds the list of printed words to the message of each failure from here to the end of the
    // test.
    SCOPED_TRACE(printed.join(QStringLiteral(" | ")).toStdString());
    EXPECT_GE(pointsOf(boxes["Rivera"]), c.labelSmallest - 0.3);
    EXPECT_LE(pointsOf(boxes["Rivera"]), c.labelLargest + 0.3);
    // The last line must have the size of the name, so a label that shrinks does so as a whole.
    EXPECT_NEAR(boxes["97301"].height(), boxes["Rivera"].height(), 0.2);

    QSet<int> baselines;
    for (const QString& word : QString::fromUtf8(c.street).split(' ')) {
        const auto found = boxes.find(word);
        // A word that was cut or not printed has no box under its full text; it is passed over
        // here and judged by the word check below.
        if (found == boxes.end()) continue;
        // Words on one line share a baseline, so the number of different rounded baselines is the
        // number of lines the street took.
        baselines.insert(qRound(found->bottom()));
        EXPECT_GE(pointsOf(*found), c.smallest - 0.3) << word.toStdString();
        EXPECT_LE(pointsOf(*found), c.largest + 0.3) << word.toStdString();
    }
    EXPECT_EQ(baselines.size(), c.streetLines);
    // The comma is allowed for because the label sets one after the city, so "Salem" may be found
    // as "Salem,".
    for (const QString& word : longWords)
        if (!c.cutWord || word != QString::fromUtf8(c.cutWord))
            EXPECT_TRUE(boxes.contains(word) || boxes.contains(word + QLatin1Char(','))) << word.toStdString() << " not printed";
    if (c.cutWord) {
        const QString cutWord = QString::fromUtf8(c.cutWord);
        const auto ellipsis = std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text.endsWith(QChar(0x2026)); });
        ASSERT_NE(ellipsis, words.end()) << "no line ends in an ellipsis";
        // Without its ellipsis the printed piece must be the beginning of the word that was
        // expected to be cut, not of some other.
        EXPECT_TRUE(cutWord.startsWith(ellipsis->text.chopped(1))) << ellipsis->text.toStdString() << " is not the word cut";
        const auto label = std::find_if(labels.begin(), labels.end(), [&](const QRectF& l) { return l.intersects(ellipsis->box); });
        ASSERT_NE(label, labels.end());
        // The cut has to come in the last 15% of the label: on one 100 points wide, the ellipsis
        // must end past 85.
        EXPECT_GT(ellipsis->box.right(), label->right() - 0.15 * label->width()) << "cut well before the label's edge";
        EXPECT_EQ(promptStandIn.messages(), QStringList{kShortenedLabels + QStringLiteral("Mr. Carlos Rivera")});
    } else {
        EXPECT_TRUE(promptStandIn.messages().isEmpty()) << promptStandIn.messages().join('|').toStdString();
    }
}

// A street broken by any kind of line break, as another program writes one: the label prints it
// on two lines, and the label screen's grid shows it so.
struct LineBreakCase {
    const char* name;
    // UTF-16 text, so that the Unicode line and paragraph separators can be given as well as CR
    // and LF.
    const char16_t* lineBreak;
};

inline void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }

class StreetLineBreaks : public LabelLines, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(StreetLineBreaks, BreakThePrintedLabelsLineAndTheGridsLine)
{
    const QString street = QStringLiteral("Unit 5") + QString::fromUtf16(GetParam().lineBreak) + QStringLiteral("9 Mac Rd");
    addHouseholdNamed("Mr.", "Carlos", "Rivera", {street, "Salem", "OR", "97301", QString()});
    QMap<QString, QRectF> boxes;
    for (const PdfWord& w : printAndExport(10, 8)) boxes.insert(w.text, w.box);
    // If the break were simply dropped, "Unit 5" and "9 Mac Rd" would join as "Unit 59 Mac Rd",
    // which shows as the word 59.
    EXPECT_FALSE(boxes.contains("59")) << "the street's two lines printed as one";
    if (boxes.contains("5") && boxes.contains("9") && boxes.contains("Mac") && boxes.contains("97301")) {
        // Positions grow down the page, so the second line's top must be at or below the first
        // line's bottom, give or take half a point.
        EXPECT_GT(boxes["9"].top(), boxes["5"].bottom() - 0.5) << "\"9 Mac Rd\" is not on the line under \"Unit 5\"";
        EXPECT_GT(boxes["97301"].top(), boxes["Mac"].bottom() - 0.5);
    } else {
        ADD_FAILURE() << "the street or the city is not printed apart";
    }

    // The setup the print made, in the label screen's grid.
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    screen->resize(1000, 700);
    screen->show();
    QStringList painted;
    // A painted run can carry the separator that ends its line; it is taken off so that the run
    // compares equal to the bare line.
    for (const PaintedText& run : paintedTexts(screen.get())) painted << QString(run.text).remove(QChar::LineSeparator).trimmed();
    EXPECT_TRUE(painted.contains(QStringLiteral("Unit 5")) && painted.contains(QStringLiteral("9 Mac Rd")))
        << painted.filter(QStringLiteral("Mac")).join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreetLineBreaks,
                         ::testing::Values(LineBreakCase{"CrLf", u"\r\n"}, LineBreakCase{"Lf", u"\n"},
                                           LineBreakCase{"Cr", u"\r"}, LineBreakCase{"LineSeparator", u"\u2028"},
                                           LineBreakCase{"ParagraphSeparator", u"\u2029"}),
                         [](const auto& info) { return std::string(info.param.name); });

const char* const kApartment = "Apartment 1204, Riverside Towers, 1936 Cedar Lane Northwest Extension";
const char* const kLongStreet = "Unit 12, Building C, The Old Mill Business Park, 1936 Cedar Lane Northwest Extension, "
                                "Riverside Industrial Estate North";
// A single word without a blank, so it cannot wrap: it has to fit, shrink or be cut.
const char* const kLlanfair = "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch";

// LongCityKeepsItsCode and LongCityCutAlone differ just in the stock, 10 against 17: the same city
// is whole on the first and cut on the second. In ShrinksWithoutRoom the street alone gets smaller
// while the label's size stays 8, whereas in LabelShrinksBeforeACut both go down to 6.
INSTANTIATE_TEST_SUITE_P(
    Labels, WideStreets,
    ::testing::Values(
        WideStreetCase{"WrapsWithRoom", 1, 8, kApartment, "Salem", nullptr, 2, 8, 8, 8, 8, nullptr},
        WideStreetCase{"ShrinksWithoutRoom", 17, 8, "1936 Cedar Lane Northwest Extension", "Salem", nullptr, 1, 6, 7.5, 8, 8, nullptr},
        WideStreetCase{"LabelShrinksBeforeACut", 17, 8, kLongStreet, "Salem", nullptr, 3, 6, 6, 6, 6, nullptr},
        WideStreetCase{"WrapsAt12Points", 10, 12, kApartment, "Salem", nullptr, 3, 10, 12, 10, 12, nullptr},
        WideStreetCase{"LabelShrinksAt12Points", 10, 12, kLongStreet, "Salem", nullptr, 4, 6, 11.5, 6, 11.5, nullptr},
        WideStreetCase{"PartnerAt12Points", 10, 12, kApartment, "Salem", "Maximiliana Featherstonehaugh Montgomery", 2, 6, 11.5, 6, 11.5,
                       nullptr},
        WideStreetCase{"LongWordWithItsNumber", 10, 8, "Bahnhofstraßenunterführungsbereich 7", "Salem", nullptr, 1, 8, 8, 8, 8, nullptr},
        WideStreetCase{"LongCityKeepsItsCode", 10, 8, "5 Birch Ave", kLlanfair, nullptr, 1, 8, 8, 8, 8, nullptr},
        WideStreetCase{"LongCityCutAlone", 17, 8, "5 Birch Ave", kLlanfair, nullptr, 1, 8, 8, 8, 8, kLlanfair}),
    [](const auto& info) { return std::string(info.param.name); });

QString popplerText(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    // Waits up to 30 seconds. A tool that does not start yields empty text, on which the caller's
    // checks then fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(MergePrint, HundredLabelsPrintFromThePreviewToThePdfQueue)
{
    setPrinting(nullptr);
    Printing& cups = printing();
    if (!cups.printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    for (int i = 1; i <= 100; ++i) {
        const long group = addHousehold({QStringLiteral("%1 Main St").arg(i), "Salem", "OR", "97301", QString()});
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        invite(party, group, {addMember(group, {0, 0, false, "", "First" + n, "", "Last" + n, ""})});
    }
    addLabelSetup(party, kFamilyLabels);
    // Takes the Smith household off the party, so that exactly the hundred made above are left to
    // print.
    db().execute("DELETE FROM PartyDetails WHERE GroupID IN (SELECT GroupID FROM GuestNames WHERE GLName = 'Smith')");
    const QString kept = QDir(dataFolder()).filePath("given.pdf");
    // Wraps the real printing object and leaves the PDF it was given at kept, so the job can be
    // examined both before and after the queue.
    KeepingPrinting keeping(cups, kept);
    setPrinting(&keeping);

    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    screen->SelectAll();
    // The marks are kept in the database; this proves that the job starts from a hundred labels
    // before pages are counted.
    ASSERT_EQ(db().scalar("SELECT COUNT(*) FROM LabelText WHERE Print <> 0").toInt(), 100);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    whenModal([](QWidget* modal) {
        auto* preview = qobject_cast<frmPreview*>(modal);
        if (preview) preview->miFPrint_Click();
        modal->close();
    });
    screen->PrintLabels();
    ASSERT_TRUE(QFile::exists(kept)) << "no job was sent";

    // pdftotext ends each page with a form feed, character 12; skipping empty parts drops the
    // remainder after the last one.
    const QStringList given = popplerText("pdftotext", {"-layout", kept, "-"}).split(QChar(12), Qt::SkipEmptyParts);
    ASSERT_GE(given.size(), 4);
    EXPECT_TRUE(given.first().contains("First001 Last001"));
    // The sheet holds 3 across by 10 down, so 100 labels fill three pages of 30 and put the last
    // 10 on the fourth, at index 3.
    EXPECT_TRUE(given.at(3).contains("First100 Last100"));

    // The queue's file, named by what it prints: four Letter pages.
    const auto landed = queue.waitForJob(QStringLiteral("Address_Labels__*Wedding*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // The word boundary keeps 4 from matching 40. Letter is 612 by 792 points.
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+4\\b"))) << landed.info.toStdString();
    EXPECT_TRUE(landed.info.contains("612 x 792")) << landed.info.toStdString();
    // Removed so that the wildcard cannot pick up this file in a later run.
    QFile::remove(landed.path);
}

// Two envelopes printed with the print dialog as it opens ("Landscape") land upright on the
// queue's envelope-shaped page: the return address in the top-left quarter, the address
// across the middle and right of centre, nothing where a half-turned envelope would put them.
TEST_F(MergePrint, EnvelopesPrintUprightThroughThePdfQueue)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    // Adds a second household, which gives the two pages checked below.
    addJones();
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    db().execute("UPDATE EnvelopeSetup SET PrinterName = 'TavrinPDF' WHERE EnvelopeID = ?", {qlonglong(envelope)});
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    screen->SelectAll();
    QApplication::setActiveWindow(screen.get());
    // There is a focus widget for the keys only while the window is active, so the test waits for
    // that before it types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->findChild<QPlainTextEdit*>("txtReturn")->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "The Smiths");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "12 Oak Lane");

    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, true});
    whenModal([](QWidget* modal) {
        if (auto* preview = qobject_cast<frmPreview*>(modal)) preview->miFPrint_Click();
        modal->close();
    });
    screen->PrintEnvelope();
    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1) << promptStandIn.messages().join('|').toStdString();
    // The dialog must open with landscape already set, before the queued choice is applied.
    EXPECT_TRUE(promptStandIn.printDialogsOpened[0].landscape);

    const auto landed = queue.waitForJob(QStringLiteral("Envelopes_for_Invitations__*Wedding*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+2\\b"))) << landed.info.toStdString();
    const PageInk ink(landed.path, 1);
    ASSERT_TRUE(ink.ok());
    // The envelope's 13680 by 5940 twips at 20 to the point.
    EXPECT_NEAR(ink.size().width(), 684, 1);
    EXPECT_NEAR(ink.size().height(), 297, 1);

    // The four numbers are fractions of the page: left, top, right and bottom. The box encloses
    // the ink found in that part and is null when there is none.
    const QRectF from = ink.inkBox(ink.part(0, 0, 0.5, 0.5));
    ASSERT_FALSE(from.isNull()) << "no return address in the top-left quarter";
    EXPECT_LT(from.left(), 0.1 * ink.size().width());
    EXPECT_LT(from.top(), 0.15 * ink.size().height());
    EXPECT_TRUE(ink.blank(ink.part(0.5, 0, 1, 0.4)));
    // Turned by half, the envelope would carry its return address in this corner.
    EXPECT_TRUE(ink.blank(ink.part(0.75, 0.75, 1, 1)));
    const QRectF to = ink.inkBox(ink.part(0.25, 0.4, 1, 1));
    ASSERT_FALSE(to.isNull()) << "no address below the middle";
    EXPECT_GT(to.right(), ink.size().width() / 2);
    QFile::remove(landed.path);
}

// Labels on a Tabloid sheet and on A4, an A3 and a 10 x 13 in envelope, printed from the preview
// to TavrinTrays (Letter, A4, 3.5 x 5 in and #10, no size of its own; or Letter alone): the user
// is asked as the designer asks, naming the page's size in the desktop's unit, and the queue's
// page is the paper with the page shrunk onto it (the default), or at its own size keeping its
// top-left corner on the paper's, as a sheet feeds (the return address and the first label
// where they were laid out), or no job goes.
enum class Larger { Shrunk, Cut, Stopped };

struct LargerSheetCase {
    const char* name;
    enum Page { TabloidLabels, A4Labels, LargeEnvelope, A3Envelope } page;
    Larger answer;
    const char* inches;   // the page's size as the question names it
    const char* mm;       // on a metric desktop
    bool letterOnly = false;   // the printer lists Letter alone
};

inline void PrintTo(const LargerSheetCase& c, std::ostream* os) { *os << c.name; }

// TavrinTrays asked through a stand-in that lists only its Letter.
class LetterOnly final : public ForwardingPrinting {
public:
    using ForwardingPrinting::ForwardingPrinting;
    QList<PaperSize> paperSizes(const QString& p) override
    {
        QList<PaperSize> letter;
        // Code 1 is Letter, as in StandInPrinting. A printer that does not list it would come out
        // with no sizes.
        for (const PaperSize& s : real_.paperSizes(p))
            if (s.code == 1) letter << s;
        return letter;
    }
};

class LargerThanThePaper : public MergePrint, public ::testing::WithParamInterface<LargerSheetCase> {};

TEST_P(LargerThanThePaper, AsksToShrinkCutOrStop)
{
    const LargerSheetCase& c = GetParam();
    setPrinting(nullptr);
    // Checked before anything is stored, as the test needs this queue's own list of papers.
    if (!printing().printers().contains("TavrinTrays")) GTEST_SKIP() << "no TavrinTrays queue (scripts/cups-queue)";
    const bool envelope = c.page == LargerSheetCase::LargeEnvelope || c.page == LargerSheetCase::A3Envelope;
    if (envelope) {
        addJones();
        const long id = addEnvelopeSetup(party, kFamilyLabels);
        // In twips, 18720 by 14400 is 13 by 10 in, and 23811 by 16838 is A3 on its side, 420 by
        // 297 mm. These are the sizes the question must name.
        if (c.page == LargerSheetCase::LargeEnvelope)
            db().execute("UPDATE EnvelopeSetup SET PrinterName = 'TavrinTrays', PaperSize = 256, Width = 18720, Height = 14400, "
                         "Orientation = 2 WHERE EnvelopeID = ?", {qlonglong(id)});
        else
            db().execute("UPDATE EnvelopeSetup SET PrinterName = 'TavrinTrays', PaperSize = 8, Width = 23811, Height = 16838, "
                         "Orientation = 2 WHERE EnvelopeID = ?", {qlonglong(id)});
    } else {
        // The tabloid sheet is 15840 by 24480 twips, 11 by 17 in, and the A4 one 11906 by 16838.
        // The column pitch of 7920 is half the tabloid width, so its two columns share the sheet
        // evenly.
        const bool tabloid = c.page == LargerSheetCase::TabloidLabels;
        const qlonglong stock = db().insert(
            "INSERT INTO LabelDefinitions (ManufacturerID, PartNumber, Description, LabelWidth, LabelHeight, NumberAcross, "
            "NumberDown, LeftMargin, TopMargin, HPitch, VPitch, Width, Height) "
            "VALUES (1, 'T2x4', 'Sheet 2 x 4', 5040, 4320, 2, 4, 360, 720, ?, ?, ?, ?)",
            {tabloid ? 7920 : 5400, tabloid ? 5760 : 4320, tabloid ? 15840 : 11906, tabloid ? 24480 : 16838});
        const long setup = addLabelSetup(party, kFamilyLabels);
        db().execute("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?", {stock, qlonglong(setup)});
    }
    auto screen = envelope ? open(MergeScreenKind::envelopes(), "frmEnvelopes") : open(MergeScreenKind::labels(), "frmLabels");
    screen->SelectAll();
    if (!envelope && c.answer == Larger::Shrunk) {   // the one label stands in the sheet's middle
        screen->findChild<QSpinBox*>("lngStartRow")->setValue(2);
        screen->findChild<QSpinBox*>("lngStartCol")->setValue(2);
    }
    if (envelope) screen->findChild<QPlainTextEdit*>("txtReturn")->setPlainText("The Smiths\n12 Oak Lane");
    const QString kept = QDir(dataFolder()).filePath("given.pdf");
    // Both wrappers are given the real printing object before setPrinting puts keeping in front;
    // after that call printing() would return the wrapper itself.
    LetterOnly letterOnly(printing());
    KeepingPrinting keeping(c.letterOnly ? static_cast<Printing&>(letterOnly) : printing(), kept);
    setPrinting(&keeping);
    const QString exported = QDir(dataFolder()).filePath("laid-out.pdf");
    promptStandIn.paths.enqueue(exported);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinTrays", 1, 0, 0, envelope});
    if (c.answer == Larger::Cut) promptStandIn.answers.enqueue(No);
    if (c.answer == Larger::Stopped) promptStandIn.answers.enqueue(Cancel);
    whenModal([](QWidget* modal) {
        if (auto* preview = qobject_cast<frmPreview*>(modal)) {
            // The export comes first and takes the queued path. It keeps the page as it was laid
            // out, for comparison with what the queue prints.
            preview->miFPDFExport_Click();
            preview->miFPrint_Click();
        }
        modal->close();
    });
    envelope ? screen->PrintEnvelope() : screen->PrintLabels();

    QStringList questions;
    // Exactly one question is expected below although the page is exported as well as printed, so
    // the export must not ask.
    for (const auto& call : promptStandIn.calls)
        if (call.kind == "question") questions << call.text;
    const QString paper = c.letterOnly ? QStringLiteral("US Letter") : QStringLiteral("A4");
    const bool metric = metricDesktop();
    EXPECT_EQ(questions, QStringList{decimalsInLocale(
                             QStringLiteral("The printer TavrinTrays has no paper of this page's size (%1). It will print on %2, "
                                            "which is smaller than the page.\n\nShrink the page to fit the paper? Yes shrinks it, "
                                            "No prints it at its own size, cut at the paper's edges, and Cancel does not print it.")
                                 .arg(QString::fromLatin1(metric ? c.mm : c.inches), paper))});
    if (c.answer == Larger::Stopped) {
        EXPECT_TRUE(keeping.lastOptions().title.isEmpty()) << "a job went";
        // No job went out, so waiting for the queue's file would only run into its time limit.
        return;
    }
    EXPECT_EQ(keeping.lastOptions().scaling,
              c.answer == Larger::Cut ? PrintJobOptions::Scaling::OwnSize : PrintJobOptions::Scaling::ShrinkToFit);
    // Looked up by the title the job was really sent with, which tells it apart from other files
    // in the queue's folder.
    const auto landed = queue.waitForJobTitled(keeping.lastOptions().title);
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // Built before the file is removed, since the page is measured further down.
    PageInk ink(landed.path, 1);
    QFile::remove(landed.path);
    EXPECT_TRUE(landed.info.contains(c.letterOnly ? "(letter)" : "(A4)")) << landed.info.toStdString();
    ASSERT_TRUE(ink.ok());
    const PageInk laidOut(exported, 1);
    ASSERT_TRUE(laidOut.ok());
    // A landscape page may land on portrait paper. Turning it brings both pages to one
    // orientation, without which the positions could not be compared; the ink is measured after
    // the turn.
    if (ink.landscape() != laidOut.landscape()) ink.turnClockwise(90);
    const QRectF inked = ink.inkBox();
    ASSERT_FALSE(inked.isNull());
    if (c.answer == Larger::Shrunk) {
        // The label as laid out on the sheet and on the queue's page: smaller by the paper's share.
        EXPECT_LT(inked.right(), ink.size().width() - 1);
        // The height decides the scale: 16838 / 24480 is 0.69, less than the 11906 / 15840 = 0.75
        // of the width. Envelopes are left out because their proportions differ.
        if (!envelope) EXPECT_NEAR(inked.width() / laidOut.inkBox().width(), 16838.0 / 24480, 0.05);
        return;
    }
    // At its own size: what was laid out in the paper's reach prints where it was laid out, the
    // return address and the first label at the top-left first of all; the rest is cut.
    const QRectF reach(QPointF(0, 0), ink.size());
    // Takes just the ink of the laid-out page that falls on the paper, less 2 at the right and
    // bottom edges, since the rest is cut off.
    const QRectF want = laidOut.inkBox(reach.adjusted(0, 0, -2, -2));
    ASSERT_FALSE(want.isNull());
    const QRectF topLeft = laidOut.inkBox(laidOut.part(0, 0, 0.3, 0.3));
    ASSERT_FALSE(topLeft.isNull()) << "nothing laid out at the top-left";
    // Searched 3 wider on each side than where the ink was laid out, so that a small shift is
    // measured by the tolerance of 2 below and not clipped away.
    const QRectF got = ink.inkBox(topLeft.adjusted(-3, -3, 3, 3));
    const auto where = [](const QRectF& r) {
        return QStringLiteral("%1,%2 - %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    };
    EXPECT_NEAR(got.left(), topLeft.left(), 2) << where(got) << " laid out at " << where(topLeft);
    EXPECT_NEAR(got.top(), topLeft.top(), 2) << where(got) << " laid out at " << where(topLeft);
    EXPECT_NEAR(got.bottom(), topLeft.bottom(), 2) << where(got) << " laid out at " << where(topLeft);
    // The left and top alone are compared for the whole page, because where cut ink ends on the
    // right and at the bottom depends on the paper's edge.
    EXPECT_NEAR(inked.left(), want.left(), 2) << where(inked) << " laid out at " << where(want);
    EXPECT_NEAR(inked.top(), want.top(), 2) << where(inked) << " laid out at " << where(want);
}

// The A4 case needs the printer that lists Letter alone, as the queue itself has A4 and would not
// ask. A4 is narrower than Letter, 8.27 against 8.5 in, but taller, 11.7 against 11, so it still
// counts as larger.
INSTANTIATE_TEST_SUITE_P(
    TavrinTrays, LargerThanThePaper,
    ::testing::Values(
        LargerSheetCase{"TabloidLabelsShrunk", LargerSheetCase::TabloidLabels, Larger::Shrunk, "11 x 17 in", "279.4 x 431.8 mm"},
        LargerSheetCase{"TabloidLabelsCut", LargerSheetCase::TabloidLabels, Larger::Cut, "11 x 17 in", "279.4 x 431.8 mm"},
        LargerSheetCase{"TabloidLabelsStopped", LargerSheetCase::TabloidLabels, Larger::Stopped, "11 x 17 in", "279.4 x 431.8 mm"},
        LargerSheetCase{"LargeEnvelopeShrunk", LargerSheetCase::LargeEnvelope, Larger::Shrunk, "13 x 10 in", "330.2 x 254 mm"},
        LargerSheetCase{"LargeEnvelopeCut", LargerSheetCase::LargeEnvelope, Larger::Cut, "13 x 10 in", "330.2 x 254 mm"},
        LargerSheetCase{"A3EnvelopeCut", LargerSheetCase::A3Envelope, Larger::Cut, "16.5 x 11.7 in", "420 x 297 mm"},
        LargerSheetCase{"A4LabelsOnLetterCut", LargerSheetCase::A4Labels, Larger::Cut, "8.27 x 11.7 in", "210 x 297 mm", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
