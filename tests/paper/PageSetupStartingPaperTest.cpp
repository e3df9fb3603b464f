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

// A desktop's locale and default printer: none, TavrinPDF (A4 by default) or TavrinTrays
// (Letter by default), as the scheduler says.
struct DesktopCase {
    const char* locale;
    const char* printer;
    bool metric;   // the paper nothing was chosen for starts on: A4, DL and millimetres
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.locale << " " << (*c.printer ? c.printer : "none"); }

const DesktopCase kDesktops[] = {
    {"sv_SE", "", true},           {"de_DE", "", true},           {"fr_FR", "", true},
    {"en_US", "", false},          {"C", "", false},
    {"sv_SE", "TavrinPDF", true},  {"de_DE", "TavrinPDF", true},  {"fr_FR", "TavrinPDF", true},
    {"en_US", "TavrinPDF", true},  {"C", "TavrinPDF", true},
    {"sv_SE", "TavrinTrays", false}, {"de_DE", "TavrinTrays", false}, {"fr_FR", "TavrinTrays", false},
    {"en_US", "TavrinTrays", false}, {"C", "TavrinTrays", false},
};

constexpr long kLetter = 1, kA4 = 9;

class StartingPaperTest : public PageSetupTest, public ::testing::WithParamInterface<DesktopCase> {
protected:
    void SetUp() override
    {
        PageSetupTest::SetUp();
        if (IsSkipped()) return;
        // The scheduler's own answer for the default printer's paper.
        setPrinting(nullptr);
        printer_.emplace(QString::fromLatin1(GetParam().printer));
        locale_.emplace(QLocale(QString::fromLatin1(GetParam().locale)));
    }
    void TearDown() override
    {
        locale_.reset();
        printer_.reset();
        PageSetupTest::TearDown();
    }
    QSqlRecord envelopeRow(long id)
    {
        return *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(id)});
    }
    bool metric() const { return GetParam().metric; }
    QString unit() const { return metric() ? QStringLiteral("mm.") : QStringLiteral("in."); }

private:
    std::optional<DefaultPrinter> printer_;
    std::optional<DefaultLocale> locale_;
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

INSTANTIATE_TEST_SUITE_P(Desktops, StartingPaperTest, ::testing::ValuesIn(kDesktops), [](const auto& info) {
    return std::string(info.param.locale) + (*info.param.printer ? info.param.printer : "NoPrinter");
});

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
