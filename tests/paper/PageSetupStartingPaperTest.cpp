#include "DefaultLocale.h"
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "StartingPaper.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct DesktopCase {
    const char* locale;
    bool metric;
};

void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.locale; }

class StartingPaperTest : public PageSetupTest, public ::testing::WithParamInterface<DesktopCase> {
protected:
    QSqlRecord envelopeRow(long id)
    {
        return *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(id)});
    }
};

// A new label stock's sheet opens on the desktop's paper, by its name, in its units.
TEST_P(StartingPaperTest, ANewLabelStockStartsOnTheDesktopsPaper)
{
    DefaultLocale desktop{QLocale(QString::fromLatin1(GetParam().locale))};
    CDocument record;
    frmPageSetup dialog(0, 0, PaperLabel, &record);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), GetParam().metric);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), GetParam().metric ? QStringLiteral("A4") : QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.lblUnits.first()->text(), GetParam().metric ? QStringLiteral("mm.") : QStringLiteral("in."));
}

// The shipped envelope: a DL by its name in millimetres on a metric desktop; a #10 in inches on
// a US one. OK stores what was shown.
TEST_P(StartingPaperTest, TheShippedEnvelopeStartsOnTheDesktopsEnvelope)
{
    DefaultLocale desktop{QLocale(QString::fromLatin1(GetParam().locale))};
    const long envelope = addEnvelope(addParty(QStringLiteral("Garden party")));
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    EXPECT_EQ(dialog.optMillimeters->isChecked(), GetParam().metric);
    if (GetParam().metric) {
        EXPECT_NE(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("Custom"));
        EXPECT_TRUE(dialog.cboEnvelopeSizes->currentText().contains(QStringLiteral("DL"))) << dialog.cboEnvelopeSizes->currentText().toStdString();
        EXPECT_EQ(dialog.sngHeight->text(), QStringLiteral("110"));
        EXPECT_EQ(dialog.sngWidth->text(), QStringLiteral("220"));
    } else {
        EXPECT_EQ(dialog.sngHeight->text(), lengthText(4.125));
        EXPECT_EQ(dialog.sngWidth->text(), lengthText(9.5));
    }
    dialog.cmdOK->click();
    ASSERT_TRUE(dialog.outcome());
    const QSqlRecord r = envelopeRow(envelope);
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), GetParam().metric ? 1 : 0);
    EXPECT_NEAR(r.value("Width").toDouble(), GetParam().metric ? 12472 : 13680, 20);
    EXPECT_NEAR(r.value("Height").toDouble(), GetParam().metric ? 6236 : 5940, 20);
}

// An envelope whose paper was chosen keeps it on any desktop.
TEST_P(StartingPaperTest, AChosenEnvelopeKeepsItsPaper)
{
    DefaultLocale desktop{QLocale(QString::fromLatin1(GetParam().locale))};
    const long envelope = addEnvelope(addParty(QStringLiteral("Harvest supper")));
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = 'TavrinPDF' WHERE EnvelopeID = ?"), {qlonglong(envelope)});
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    EXPECT_TRUE(dialog.optInches->isChecked());
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(dialog.sngHeight->text(), lengthText(4.125));
    dialog.cmdOK->click();
    EXPECT_EQ(envelopeRow(envelope).value("Width").toDouble(), 13680);
    EXPECT_EQ(envelopeRow(envelope).value("UnitsOfMeasure").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartingPaperTest,
                         ::testing::Values(DesktopCase{"sv_SE", true}, DesktopCase{"de_DE", true},
                                           DesktopCase{"fr_FR", true}, DesktopCase{"en_US", false}),
                         [](const auto& info) { return std::string(info.param.locale); });

// A stationery page nothing was chosen for (no printer, the shipped Letter in inches) starts on
// A4 in millimetres on a metric desktop; a page with a printer, or another size, stays.
TEST(StartingPaper, OnlyAnUntouchedPageStartsOnTheDesktopsPaper)
{
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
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
