#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "StartingPaper.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr long kLetter = 1, kA4 = 9;

class StartingPaperTest : public PageSetupTest, public ::testing::WithParamInterface<PaperDesktop> {
protected:
    void SetUp() override
    {
        PageSetupTest::SetUp();
        if (IsSkipped()) return;
        // The scheduler's own answer for the default printer's paper.
        desktop_.emplace(GetParam());
    }
    void TearDown() override
    {
        desktop_.reset();
        PageSetupTest::TearDown();
    }
    QSqlRecord envelopeRow(long id)
    {
        return *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(id)});
    }
    bool metric() const { return GetParam().metric; }
    QString unit() const { return metric() ? QStringLiteral("mm.") : QStringLiteral("in."); }

private:
    std::optional<OnPaperDesktop> desktop_;
};

// A new label stock's sheet opens on the starting paper, by its name, in its units.
TEST_P(StartingPaperTest, ANewLabelStockStartsOnTheDesktopsPaper)
{
    CDocument record;
    frmPageSetup dialog(0, 0, PaperLabel, &record);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentData().toLongLong(), metric() ? kA4 : kLetter);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? QStringLiteral("A4") : QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.lblUnits.first()->text(), unit());
    EXPECT_EQ(dialog.sngWidth->text(), metric() ? QStringLiteral("210") : lengthText(8.5));
}

// A new stationery page (the shipped Letter in inches, no printer), as the designer hands it to
// Page Setup: the starting paper by its name, in its units, its margins in them.
TEST_P(StartingPaperTest, ANewStationeryPageStartsOnTheDesktopsPaper)
{
    CDocument page;
    page.setPaperSize(kLetter);
    page.setWidth(12240);
    page.setHeight(15840);
    page.setOrientation(1);
    page.setTopMargin(1440);
    StartingPaper::startPage(page);
    frmPageSetup dialog(0, 0, PaperStationery, &page);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? QStringLiteral("A4") : QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.sngHeight->text(), metric() ? QStringLiteral("297") : lengthText(11));
    EXPECT_EQ(dialog.sngMargin[0]->text(), metric() ? QStringLiteral("25") : lengthText(1));
    EXPECT_EQ(dialog.lblUnits.first()->text(), unit());
}

// The shipped envelope: a DL by its name in millimetres where the paper is metric; the #10 by
// its name in inches elsewhere (a listed size shows two decimals). OK stores what was shown.
TEST_P(StartingPaperTest, TheShippedEnvelopeStartsOnTheDesktopsEnvelope)
{
    const long envelope = addEnvelope(addParty(QStringLiteral("Garden party")));
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? QStringLiteral("Envelope DL") : QStringLiteral("Envelope #10"));
    EXPECT_EQ(dialog.sngHeight->text(), metric() ? QStringLiteral("110") : lengthText(4.12));
    EXPECT_EQ(dialog.sngWidth->text(), metric() ? QStringLiteral("220") : lengthText(9.5));
    EXPECT_TRUE(dialog.optLandscape->isChecked());
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.outcome());
    const QSqlRecord r = envelopeRow(envelope);
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), metric() ? 1 : 0);
    EXPECT_NEAR(r.value("Width").toDouble(), metric() ? 12472 : 13680, 20);
    EXPECT_NEAR(r.value("Height").toDouble(), metric() ? 6236 : 5940, 20);
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartingPaperTest, ::testing::ValuesIn(kDesktops), desktopName);

// What was chosen for an envelope stays on every desktop: its printer, its addresses placed by
// hand, or its paper; and nothing is stored until the user confirms.
struct ChosenCase {
    const char* name;
    const char* change;
};

void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.name; }

class ChosenEnvelope : public PageSetupTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenEnvelope, KeepsItsPaperOnAMetricDesktopWithAnA4Printer)
{
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
    setPrinting(nullptr);
    DefaultPrinter a4{QStringLiteral("TavrinPDF")};
    const long envelope = addEnvelope(addParty(QStringLiteral("Harvest supper")));
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE EnvelopeID = ?").arg(QString::fromLatin1(GetParam().change)),
                 {qlonglong(envelope)});
    const QSqlRecord before = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    {
        frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
        EXPECT_TRUE(dialog.optInches->isChecked());
        EXPECT_NE(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("Envelope DL"));
        dialog.cmdCancel->click();
    }
    const QSqlRecord after = *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    for (const char* column : {"PaperSize", "Width", "Height", "UnitsOfMeasure", "Orientation", "PrinterName"})
        EXPECT_EQ(after.value(column), before.value(column)) << column;
}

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
    bool landscape;
};

void PrintTo(const ListedCase& c, std::ostream* os) { *os << c.name; }

class StoredListedSize : public PageSetupTest, public ::testing::WithParamInterface<ListedCase> {};

TEST_P(StoredListedSize, ShowsByItsNameAndStaysStoredUntilOk)
{
    const ListedCase& c = GetParam();
    const QString setSize = QStringLiteral("PaperSize = 256, PrinterName = 'TavrinPDF', Orientation = 1, Width = %1, Height = %2")
                                .arg(c.width).arg(c.height);
    long id = 0;
    QString select;
    if (c.paperType == PaperEnvelope) {
        id = addEnvelope(addParty(QStringLiteral("Harvest supper")));
        db().execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE EnvelopeID = ?").arg(setSize), {qlonglong(id)});
        select = QStringLiteral("SELECT PaperSize, Width, Height, Orientation FROM EnvelopeSetup WHERE EnvelopeID = ?");
    } else {
        id = long(db().scalar(QStringLiteral("SELECT min(LabelID) FROM LabelDefinitions")).toLongLong());
        db().execute(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = ?").arg(setSize), {qlonglong(id)});
        select = QStringLiteral("SELECT PaperSize, Width, Height, Orientation FROM LabelDefinitions WHERE LabelID = ?");
    }
    const QSqlRecord before = *db().selectOne(select, {qlonglong(id)});
    {
        frmPageSetup dialog(id, 0, c.paperType, nullptr);
        EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(dialog.optLandscape->isChecked(), c.landscape);
        EXPECT_EQ(dialog.sngWidth->text(), PaperUnits::text(PaperUnits::roundHalfEven(c.width / 1440.0, 2), 2));
        dialog.cmdCancel->click();
    }
    const QSqlRecord after = *db().selectOne(select, {qlonglong(id)});
    for (int i = 0; i < before.count(); ++i) EXPECT_EQ(after.value(i), before.value(i)) << before.fieldName(i).toStdString();
}

TEST_F(PageSetupTest, AStoredCustomPageOfAListedSizeShowsByItsName)
{
    CDocument page;
    page.setPrinterName(QStringLiteral("TavrinPDF"));
    page.setPaperSize(256);
    page.setOrientation(1);
    page.setWidth(15840);
    page.setHeight(12240);
    const CDocument stored = page;
    long id = 0;
    QString description;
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

// A stationery page nothing was chosen for (no printer, the shipped Letter in inches) starts on
// A4 in millimetres on a metric desktop; a page with a printer, or another size, stays.
TEST(StartingPaper, OnlyAnUntouchedPageStartsOnTheDesktopsPaper)
{
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
    DefaultPrinter none{QString()};
    CDocument shipped;
    shipped.setPaperSize(1);
    shipped.setWidth(12240);
    shipped.setHeight(15840);
    shipped.setOrientation(1);
    CDocument page = shipped;
    StartingPaper::startPage(page);
    EXPECT_EQ(page.PaperSize(), 9);
    EXPECT_EQ(page.UnitsOfMeasure(), 1);
    EXPECT_EQ(page.Width(), 11906.0f);
    EXPECT_EQ(page.Height(), 16838.0f);
    CDocument chosen = shipped;
    chosen.setPrinterName(QStringLiteral("TavrinPDF"));
    StartingPaper::startPage(chosen);
    EXPECT_EQ(chosen, [&] { CDocument c = shipped; c.setPrinterName(QStringLiteral("TavrinPDF")); return c; }());
    CDocument legal = shipped;
    legal.setPaperSize(5);
    legal.setHeight(20160);
    StartingPaper::startPage(legal);
    EXPECT_EQ(legal.PaperSize(), 5);
    EXPECT_EQ(legal.UnitsOfMeasure(), 0);
}

} // namespace
