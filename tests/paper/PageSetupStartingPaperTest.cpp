/*
 * Checks which paper, envelope and unit Page Setup starts from, and that a change of locale or
 * default printer leaves stored setups alone. A test sets up a desktop from a locale and a default
 * printer, makes or alters rows through PaperNames, DesktopPaper or plain SQL, opens frmPageSetup
 * on them, and then compares the boxes shown and the rows stored. Sizes are stored in twips, 1440
 * to the inch, whichever unit the dialog shows, so 12240 by 15840 is Letter and 11906 by 16838 is
 * A4. The desktop guards are scoped objects, so their order of creation and destruction matters.
 */
#include "CDBConnection.h"
#include "DefaultLocale.h"
#include "DesktopMeasure.h"
#include "DesktopPaper.h"
#include "DefaultPrinter.h"
#include "OtherPaper.h"
#include "PageSetupKit.h"
#include "PaperNames.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The numbers by which the PaperSize columns and the data of the size box tell the two papers
// apart.
constexpr long kLetter = 1, kA4 = 9;

class StartingPaperTest : public PageSetupTest, public ::testing::WithParamInterface<PaperDesktop> {
protected:
    void SetUp() override
    {
        // The base goes first because the desktop is laid over what it prepares. A skip raised in
        // there ends just the base's SetUp, so the flag has to be tested here before anything more
        // is built.
        PageSetupTest::SetUp();
        if (IsSkipped()) return;
        // The scheduler's own answer for the default printer's paper.
        desktop_.emplace(GetParam());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still standing.
        // GoogleTest runs TearDown after a skipped SetUp too; the optional is then empty and reset
        // does nothing.
        desktop_.reset();
        PageSetupTest::TearDown();
    }
    QSqlRecord envelopeRow(long id)
    {
        // The result is dereferenced at once, so the id must belong to a stored envelope.
        return *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(id)});
    }
    bool metric() const { return GetParam().metric; }
    // Spelled with the full stop, as the dialog's unit labels show it.
    QString unit() const { return metric() ? QStringLiteral("mm.") : QStringLiteral("in."); }

private:
    // An optional, because GoogleTest constructs the fixture before SetUp and destroys it after
    // TearDown; a plain member would outlive the base's set-up state at both ends.
    std::optional<OnPaperDesktop> desktop_;
};

// A new label stock's sheet opens on the starting paper, by its name, in its units.
TEST_P(StartingPaperTest, ANewLabelStockStartsOnTheDesktopsPaper)
{
    // Declared before the dialog that is handed its address, so it is destroyed after it.
    CDocument record;
    frmPageSetup dialog(0, 0, PaperLabel, &record);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentData().toLongLong(), metric() ? kA4 : kLetter);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? QStringLiteral("A4") : QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.lblUnits.first()->text(), unit());
    // The width follows from the paper: 12240 / 1440 = 8.5 inches for Letter, and 11906 / 1440 *
    // 25.4 = 210 mm for A4, shown without decimals.
    EXPECT_EQ(dialog.sngWidth->text(), metric() ? QStringLiteral("210") : lengthText(8.5));
}

// A new stationery item, as "Add" makes it, is stored on the starting paper in its unit; Page
// Setup shows it by its name, the margins in that unit.
TEST_P(StartingPaperTest, ANewStationeryItemIsStoredOnTheDesktopsPaper)
{
    CDBConnection cnn;
    const long item = PaperNames(cnn).add(addParty(QStringLiteral("Garden party")), PaperStationery, 0, QStringLiteral("Menu cards"));
    const QSqlRecord r = *db().selectOne(QStringLiteral("SELECT * FROM StationerySetup WHERE StationeryID = ?"), {qlonglong(item)});
    EXPECT_EQ(r.value("PaperSize").toInt(), metric() ? kA4 : kLetter);
    // The unit has no bearing on these numbers: 210 mm is 210 / 25.4 * 1440 = 11905.5, stored as
    // 11906, and 8.5 inches is exactly 12240.
    EXPECT_EQ(r.value("Width").toDouble(), metric() ? 11906 : 12240);
    EXPECT_EQ(r.value("Height").toDouble(), metric() ? 16838 : 15840);
    // 1 stands for millimetres and 0 for inches, here and in the envelope and template tables.
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    // Stationery reaches the dialog as a filled CDocument, so the stored row is carried over field
    // by field. The envelope tests pass the row's id and a null record instead.
    CDocument page;
    page.setPaperSize(r.value("PaperSize").toInt());
    page.setWidth(r.value("Width").toFloat());
    page.setHeight(r.value("Height").toFloat());
    page.setOrientation(r.value("Orientation").toInt());
    page.setUnitsOfMeasure(r.value("UnitsOfMeasure").toInt());
    page.setTopMargin(r.value("TopMargin").toFloat());
    frmPageSetup dialog(0, 0, PaperStationery, &page);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? QStringLiteral("A4") : QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.sngHeight->text(), metric() ? QStringLiteral("297") : lengthText(11));
    // A margin of one inch is 25.4 mm, which the box shows as 25.
    EXPECT_EQ(dialog.sngMargin[0]->text(), metric() ? QStringLiteral("25") : lengthText(1));
    EXPECT_EQ(dialog.lblUnits.first()->text(), unit());
}

// A new envelope, as "Add" makes it: a DL laid wide in millimetres where the paper is metric,
// the #10 in inches elsewhere, stored so; Page Setup shows it by its name (a listed size shows
// two decimals) and OK stores what was shown.
TEST_P(StartingPaperTest, ANewEnvelopeIsStoredOnTheDesktopsEnvelope)
{
    CDBConnection cnn;
    const long envelope = PaperNames(cnn).add(addParty(QStringLiteral("Garden party")), PaperEnvelope, 0, QStringLiteral("Thank-you notes"));
    const QSqlRecord made = envelopeRow(envelope);
    EXPECT_EQ(made.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    // Laid wide, so the long side is the width: 220 mm is 12472 twips and 110 mm is 6236; the #10
    // is 9.5 by 4.125 inches, 13680 by 5940.
    EXPECT_EQ(made.value("Width").toDouble(), metric() ? 12472 : 13680);
    EXPECT_EQ(made.value("Height").toDouble(), metric() ? 6236 : 5940);
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
    // A printer that lists no DL (the Letter one) shows the size as its own.
    const QString dl = dialog.cboEnvelopeSizes->findText(QStringLiteral("Envelope DL")) >= 0 ? QStringLiteral("Envelope DL")
                                                                                           : QStringLiteral("Custom");
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? dl : QStringLiteral("Envelope #10"));
    // The #10 is 4.125 inches high, and two decimals with halves rounded to even give 4.12, not
    // 4.13.
    EXPECT_EQ(dialog.sngHeight->text(), metric() ? QStringLiteral("110") : lengthText(4.12));
    EXPECT_EQ(dialog.sngWidth->text(), metric() ? QStringLiteral("220") : lengthText(9.5));
    EXPECT_TRUE(dialog.optLandscape->isChecked());
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.outcome());
    const QSqlRecord r = envelopeRow(envelope);
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    // Twenty twips, about 0.35 mm, leave room for a size that went through the rounded text: 4.12
    // inches is 5932.8 twips against the 5940 first stored.
    EXPECT_NEAR(r.value("Width").toDouble(), metric() ? 12472 : 13680, 20);
    EXPECT_NEAR(r.value("Height").toDouble(), metric() ? 6236 : 5940, 20);
}

// The first start on the desktop sets the shipped templates on its paper, once: later starts,
// under another default printer, change nothing.
TEST_P(StartingPaperTest, TheFirstStartSetsTheShippedTemplatesOnce)
{
    // Templates with several to a page are left out, as their paper goes with a label stock. The
    // fixed order lets two readings be compared row by row.
    const QString templates = QStringLiteral("SELECT TemplateID, PaperSize, Width, Height, UnitsOfMeasure, Orientation "
                                             "FROM StationeryTemplates WHERE MultiplePerPage = 0 ORDER BY TemplateID");
    // Without a template the loops below would check nothing and still pass.
    ASSERT_FALSE(db().select(templates).isEmpty());
    {
        // The block ends the connection before the templates are read back through db().
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }
    const QList<QSqlRecord> settled = db().select(templates);
    for (const QSqlRecord& r : settled) {
        // The template's id, the first column, is added to the message so that a failure tells
        // which row is wrong.
        EXPECT_EQ(r.value("PaperSize").toInt(), metric() ? kA4 : kLetter) << r.value(0).toInt();
        EXPECT_EQ(r.value("Width").toDouble(), metric() ? 11906 : 12240);
        EXPECT_EQ(r.value("Height").toDouble(), metric() ? 16838 : 15840);
        EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    }
    for (const char* printer : {"", "TavrinPDF", "TavrinTrays"}) {
        // Lives for one pass of the loop, so the guards for the three names do not overlap.
        const DefaultPrinter other{QString::fromLatin1(printer)};
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
        const QList<QSqlRecord> again = db().select(templates);
        // Has to be an ASSERT: the loops below index both lists with the same i, and a missing row
        // would send them past the end.
        ASSERT_EQ(again.size(), settled.size());
        for (int i = 0; i < again.size(); ++i)
            for (int c = 0; c < again[i].count(); ++c) EXPECT_EQ(again[i].value(c), settled[i].value(c)) << printer;
    }
}

// Every setup made on the desktop, then the default printer changed: Page Setup shows each as
// stored and nothing stored changes.
TEST_P(StartingPaperTest, ADefaultPrinterChangedLaterChangesNothingStored)
{
    CDBConnection cnn;
    const long party = addParty(QStringLiteral("Garden party"));
    const long item = PaperNames(cnn).add(party, PaperStationery, 0, QStringLiteral("Menu cards"));
    const long envelope = PaperNames(cnn).add(party, PaperEnvelope, 0, QStringLiteral("Thank-you notes"));
    // Reads both rows afresh at each call, in a fixed order, so that the lists taken before and
    // after a printer change match by index. The two records come from different tables and have
    // their own column counts.
    const auto rows = [&] {
        return QList<QSqlRecord>{
            *db().selectOne(QStringLiteral("SELECT * FROM StationerySetup WHERE StationeryID = ?"), {qlonglong(item)}),
            envelopeRow(envelope)};
    };
    const QList<QSqlRecord> made = rows();
    for (const char* printer : {"", "TavrinPDF", "TavrinTrays"}) {
        const DefaultPrinter other{QString::fromLatin1(printer)};
        {
            // Opened and cancelled under the changed printer: the dialog still has to take its
            // unit from the stored row, and opening it must not write anything back.
            frmPageSetup dialog(envelope, party, PaperEnvelope, nullptr);
            EXPECT_EQ(dialog.optMillimeters->isChecked(), metric()) << printer;
            dialog.cmdCancel->click();
        }
        // Read after the dialog's block, so that a write made while it closes or is destroyed
        // would be caught as well.
        const QList<QSqlRecord> now = rows();
        for (int i = 0; i < now.size(); ++i)
            for (int c = 0; c < now[i].count(); ++c)
                EXPECT_EQ(now[i].value(c), made[i].value(c)) << printer << " " << now[i].fieldName(c).toStdString();
    }
}

// Runs the tests above once for each desktop in kDesktops; the expected values come from the
// parameter's metric flag, so a new desktop needs no new test.
INSTANTIATE_TEST_SUITE_P(Desktops, StartingPaperTest, ::testing::ValuesIn(kDesktops), desktopName);

// What was chosen for an envelope stays on every desktop: its printer, its addresses placed by
// hand, or its paper; and nothing is stored until the user confirms.
struct ChosenCase {
    const char* name;
    // A list of SQL assignments that goes into the UPDATE as it stands.
    const char* change;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.name; }

class ChosenEnvelope : public PageSetupTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenEnvelope, KeepsItsPaperOnAMetricDesktopWithAnA4Printer)
{
    // The locale and the printer together ask for metric paper, so an envelope that still shows
    // inches can owe that to its stored choice alone.
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
    setPrinting(nullptr);
    DefaultPrinter a4{QStringLiteral("TavrinPDF")};
    const long envelope = addEnvelope(addParty(QStringLiteral("Harvest supper")));
    // Column names cannot be bound as parameters, so the assignments are put in with arg; the id
    // is bound as usual.
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE EnvelopeID = ?").arg(QString::fromLatin1(GetParam().change)),
                 {qlonglong(envelope)});
    // Read after the change, so the choice itself is part of what has to be kept.
    const QSqlRecord before = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    {
        frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
        EXPECT_TRUE(dialog.optInches->isChecked());
        EXPECT_NE(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("Envelope DL"));
        dialog.cmdCancel->click();
    }
    const QSqlRecord after = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    // Limited to the columns that describe paper and printer; the placing of the addresses is not
    // compared.
    for (const char* column : {"PaperSize", "Width", "Height", "UnitsOfMeasure", "Orientation", "PrinterName"})
        EXPECT_EQ(after.value(column), before.value(column)) << column;
}

// A case changes one kind of choice and leaves the rest as addEnvelope made it, so that a failure
// points at the choice that was overlooked. The last one stores 7.5 by 3.875 inches: 10800 / 1440
// and 5580 / 1440.
INSTANTIATE_TEST_SUITE_P(Choices, ChosenEnvelope,
                         ::testing::Values(ChosenCase{"PrinterChosen", "PrinterName = 'TavrinTrays'"},
                                           ChosenCase{"AddressPlacedByHand", "ContentPosition = 1, ContentTopMargin = 2000"},
                                           ChosenCase{"ReturnAddressPlacedByHand", "ReturnAddressPosition = 1"},
                                           ChosenCase{"MonarchSize", "Width = 10800, Height = 5580"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An envelope whose printer was chosen keeps its #10 in inches, shown by the printer's name
// for it (not "Custom"); OK stores the same size.
TEST_F(PageSetupTest, AChosenEnvelopeShowsItsListedSizeByName)
{
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
    const long envelope = addEnvelope(addParty(QStringLiteral("Harvest supper")));
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'TavrinPDF' WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    EXPECT_TRUE(dialog.optInches->isChecked());
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("Envelope #10"));
    EXPECT_EQ(dialog.sngHeight->text(), lengthText(4.12));
    EXPECT_EQ(dialog.sngWidth->text(), lengthText(9.5));
    dialog.cmdOK->click();
    const QSqlRecord r = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    EXPECT_EQ(r.value("Width").toDouble(), 13680);
    // Exact, unlike the test of new envelopes: the box reads 4.12, but an OK without any typing
    // must keep 5940 and not store 4.12 * 1440 = 5932.8.
    EXPECT_EQ(r.value("Height").toDouble(), 5940);
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), 0);
}

// A stored custom size that the printer lists, either way up, shows by the printer's name for it
// on every kind of paper, laid as it prints; nothing is stored until the user confirms.
struct ListedCase {
    const char* name;
    long paperType;
    int width, height;   // twips, as stored
    const char* shown;
    // Follows from the two measures, not from the stored Orientation, which is 1 in all the cases:
    // 12472 by 6236 is wider than high and shows as landscape, 5940 by 13680 does not.
    bool landscape;
};

void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.name; }

class StoredListedSize : public PageSetupTest, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(StoredListedSize, ShowsByItsNameAndStaysStoredUntilOk)
{
    const ListedCase& c = GetParam();
    // 256 marks a custom size, so the name shown has to be found by comparing the measures with
    // what the printer lists. Both tables have these columns, so one text serves both updates.
    const QString setSize = QStringLiteral("PaperSize = 256, PrinterName = 'TavrinPDF', Orientation = 1, Width = %1, Height = %2")
                                .arg(c.width).arg(c.height);
    long id = 0;
    QString select;
    if (c.paperType == PaperEnvelope) {
        id = addEnvelope(addParty(QStringLiteral("Harvest supper")));
        db().execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE EnvelopeID = ?").arg(setSize), {qlonglong(id)});
        select = QStringLiteral("SELECT PaperSize, Width, Height, Orientation FROM EnvelopeSetup WHERE EnvelopeID = ?");
    } else {
        // Labels borrow the stock with the lowest id and overwrite its size, where the envelope
        // case makes a row of its own.
        id = long(db().scalar(QStringLiteral("SELECT min(LabelID) FROM LabelDefinitions")).toLongLong());
        db().execute(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = ?").arg(setSize), {qlonglong(id)});
        // The same columns in the same order as for envelopes, because the last loop compares by
        // position.
        select = QStringLiteral("SELECT PaperSize, Width, Height, Orientation FROM LabelDefinitions WHERE LabelID = ?");
    }
    const QSqlRecord before = *db().selectOne(select, {qlonglong(id)});
    {
        frmPageSetup dialog(id, 0, c.paperType, nullptr);
        EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.optLandscape->isChecked(), c.landscape);
        // The unit is still inches: 12472 / 1440 = 8.661 shows as 8.66, and 5940 / 1440 = 4.125
        // rounds half to even, giving 4.12.
        EXPECT_EQ(dialog.sngWidth->text(), PaperUnits::text(PaperUnits::roundHalfEven(c.width / 1440.0, 2), 2));
        dialog.cmdCancel->click();
    }
    const QSqlRecord after = *db().selectOne(select, {qlonglong(id)});
    for (int i = 0; i < before.count(); ++i) EXPECT_EQ(after.value(i), before.value(i)) << before.fieldName(i).toStdString();
}

TEST_F(PageSetupTest, AStoredCustomPageOfAListedSizeShowsByItsName)
{
    // The same rule for a page passed in as a record: 15840 by 12240 with orientation 1 is a
    // Letter sheet on its side. The table-driven cases cover envelopes and labels.
    CDocument page;
    page.setPrinterName(QStringLiteral("TavrinPDF"));
    page.setPaperSize(256);
    page.setOrientation(1);
    page.setWidth(15840);
    page.setHeight(12240);
    // Copied before the dialog gets the page's address, to show afterwards that Cancel left the
    // caller's object untouched.
    const CDocument stored = page;
    long id = 0;
    QString description;
    // The answers are handed over first, because Setup_Paper does not return until its dialog has
    // been closed.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        EXPECT_EQ(dialog->cboEnvelopeSizes->currentText(), QStringLiteral("US Letter"));
        EXPECT_TRUE(dialog->optLandscape->isChecked());
        dialog->cmdCancel->click();
    });
    EXPECT_FALSE(frmPageSetup::Setup_Paper(id, 0, description, PaperStationery, &page));
    EXPECT_EQ(page, stored);
}

INSTANTIATE_TEST_SUITE_P(Papers, StoredListedSize,
                         ::testing::Values(ListedCase{"EnvelopeDlLaidWide", PaperEnvelope, 12472, 6236, "Envelope DL", true},
                                           ListedCase{"EnvelopeNumber10Upright", PaperEnvelope, 5940, 13680, "Envelope #10", false},
                                           ListedCase{"LabelSheetA4", PaperLabel, 11906, 16838, "A4", false},
                                           ListedCase{"LabelSheetLetterLaidWide", PaperLabel, 15840, 12240, "US Letter", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A database made before the mark: its first start here sets the templates the user never set
// on the desktop's paper and unit, once, as earlier builds showed them; a template the user set
// keeps its paper, and later starts under another default printer change nothing.
TEST_F(PageSetupTest, AnOlderDatabaseGetsTheDesktopsPaperOnceForTheTemplatesNeverSet)
{
    // Held in an optional so that this desktop can be ended halfway through the test, before the
    // American one begins.
    std::optional<OnPaperDesktop> swedish{PaperDesktop{"sv_SE", "", true}};
    // Dropping the column makes the database look like one from before the mark; it has to happen
    // before the rows are settled.
    db().execute(QStringLiteral("ALTER TABLE DBInfo DROP COLUMN ShippedPaperSet"));
    const qlonglong chosen = db().scalar(QStringLiteral("SELECT min(TemplateID) FROM StationeryTemplates")).toLongLong();
    // A printer name is enough to count the template as set by the user, although its paper is
    // still Letter in inches.
    db().execute(QStringLiteral("UPDATE StationeryTemplates SET PrinterName = 'TavrinTrays' WHERE TemplateID = ?"), {chosen});
    const QString templates = QStringLiteral("SELECT * FROM StationeryTemplates ORDER BY TemplateID");
    // Taken after the update above, so the printer name does not show up as a difference.
    const QList<QSqlRecord> before = db().select(templates);
    {
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }
    const QList<QSqlRecord> settled = db().select(templates);
    ASSERT_EQ(settled.size(), before.size());
    for (int i = 0; i < settled.size(); ++i) {
        const QSqlRecord& r = settled[i];
        // The user's template must match its old row in every column; the others may differ in the
        // paper columns, and a template with several to a page in its LabelID too.
        const bool mine = r.value("TemplateID").toLongLong() == chosen;
        for (int c = 0; c < r.count(); ++c) {
            const QString column = r.fieldName(c);
            // The place card moves to the stock of the desktop's paper.
            const bool paper = QStringList{"PaperSize", "Width", "Height", "UnitsOfMeasure"}.contains(column) ||
                               (column == QLatin1String("LabelID") && r.value("MultiplePerPage").toInt() != 0);
            if (mine || !paper) EXPECT_EQ(r.value(c), before[i].value(c)) << column.toStdString();
        }
        // The loop above lets the paper columns change but does not say to what; these four lines
        // pin the values, Letter for the user's template and A4 for the others.
        EXPECT_EQ(r.value("PaperSize").toInt(), mine ? kLetter : kA4);
        EXPECT_EQ(r.value("Width").toDouble(), mine ? 12240 : 11906);
        EXPECT_EQ(r.value("Height").toDouble(), mine ? 15840 : 16838);
        EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), mine ? 0 : 1);
    }
    // Reading this also shows that the dropped column is back.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ShippedPaperSet FROM DBInfo")).toInt(), 2);
    // Ended before the next desktop is made, so the two do not overlap and the Swedish one is not
    // undone on top of the American.
    swedish.reset();
    const OnPaperDesktop american{PaperDesktop{"en_US", "TavrinTrays", false}};
    {
        CDBConnection cnn;
        DesktopPaper::settleShippedRows(cnn);
    }
    // Covers the user's template as well, and every column, against the rows as the first start
    // left them.
    const QList<QSqlRecord> again = db().select(templates);
    for (int i = 0; i < again.size(); ++i)
        for (int c = 0; c < again[i].count(); ++c) EXPECT_EQ(again[i].value(c), settled[i].value(c));
}

// Where the paper is Letter and measures are metric (Canada, Mexico, the Philippines, Colombia,
// Chile), a new label stock, a new stationery item and a new envelope start on Letter and the #10
// in millimetres, and Page Setup says millimetres as the paper question does.
class LetterInMillimetres : public PageSetupTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // As in the fixture above, a skip in the base has to be looked for before the guards are
        // made.
        PageSetupTest::SetUp();
        if (IsSkipped()) return;
        setPrinting(nullptr);
        // Printer, session variables and locale are put in place in this order and taken away in
        // the reverse one. The members are declared in the same order, so plain destruction would
        // agree with TearDown.
        printer_.emplace(QString());
        session_.emplace(GetParam());
        locale_.emplace(QLocale(QString::fromLatin1(GetParam())));
    }
    void TearDown() override
    {
        locale_.reset();
        session_.reset();
        printer_.reset();
        PageSetupTest::TearDown();
    }

private:
    std::optional<DefaultPrinter> printer_;
    std::optional<LocaleVariables> session_;
    std::optional<DefaultLocale> locale_;
};

TEST_P(LetterInMillimetres, NewPagesStocksAndEnvelopesStartInMillimetres)
{
    // Makes sure the fixture really gives a metric desktop, so that a failure further down is
    // about Page Setup.
    EXPECT_TRUE(metricDesktop());
    // 16838 by 23811 twips is 297 by 420 mm; just the unit at the end of the text is checked.
    EXPECT_TRUE(OtherPaper::sizeText(QSize(16838, 23811)).endsWith(QStringLiteral(" mm")));
    {
        CDocument stock;
        frmPageSetup dialog(0, 0, PaperLabel, &stock);
        EXPECT_TRUE(dialog.optMillimeters->isChecked());
        EXPECT_EQ(dialog.lblUnits.first()->text(), QStringLiteral("mm."));
        EXPECT_EQ(dialog.cboEnvelopeSizes->currentData().toLongLong(), kLetter);
        // Letter's 8.5 inches are 215.9 mm, shown as 216.
        EXPECT_EQ(dialog.sngWidth->text(), QStringLiteral("216"));
    }
    CDBConnection cnn;
    const long party = addParty(QStringLiteral("Garden party"));
    const long item = PaperNames(cnn).add(party, PaperStationery, 0, QStringLiteral("Menu cards"));
    const QSqlRecord page = *db().selectOne(QStringLiteral("SELECT * FROM StationerySetup WHERE StationeryID = ?"), {qlonglong(item)});
    EXPECT_EQ(page.value("PaperSize").toInt(), kLetter);
    // Paper and unit are separate choices here: the width stays Letter's 12240 twips while the
    // unit column says millimetres.
    EXPECT_EQ(page.value("Width").toDouble(), 12240);
    EXPECT_EQ(page.value("UnitsOfMeasure").toInt(), 1);
    const long envelope = PaperNames(cnn).add(party, PaperEnvelope, 0, QStringLiteral("Thank-you notes"));
    const QSqlRecord made = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    EXPECT_EQ(made.value("Width").toDouble(), 13680);
    EXPECT_EQ(made.value("Height").toDouble(), 5940);
    EXPECT_EQ(made.value("UnitsOfMeasure").toInt(), 1);
    frmPageSetup dialog(envelope, party, PaperEnvelope, nullptr);
    EXPECT_TRUE(dialog.optMillimeters->isChecked());
    // 13680 twips are 9.5 inches or 241.3 mm, shown as 241.
    EXPECT_EQ(dialog.sngWidth->text(), QStringLiteral("241"));
}

// GoogleTest accepts letters, digits and underscores in these names, so a locale can be used as it
// is; one written with a hyphen could not.
INSTANTIATE_TEST_SUITE_P(Locales, LetterInMillimetres, ::testing::Values("en_CA", "fr_CA", "es_MX", "en_PH", "es_CO", "es_CL"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
