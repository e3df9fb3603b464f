/*
 * Operates the page setup dialog through its widgets and checks where the changes end up.
 * Envelopes are read from and written to their EnvelopeSetup row, while the stationery tests hand
 * in a CDocument that the dialog edits in the caller's memory. Lengths are stored in twips, 1440
 * to the inch, whatever unit is on display. Tests of the static Setup_Paper must register their
 * whenModal hook first, since the call blocks until OK or Cancel; the others construct the dialog
 * and press its controls directly.
 */
#include "DefaultLocale.h"
#include "PageSetupKit.h"
#include "PaperNames.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include "frmLabelDimensions.h"
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class EnvelopeSetupTest : public PageSetupTest {
protected:
    // Dereferences the result unchecked, so the envelope must exist. Each call queries again,
    // which lets a test look at the row while the dialog is still open.
    QSqlRecord row(long envelopeId)
    {
        return *db().selectOne(QStringLiteral("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelopeId)});
    }
};

// The shipped #10 envelope as a US desktop starts on it: the printer's #10 by its name, laid wide
// as it prints; the user takes Custom to type another height.
TEST_F(EnvelopeSetupTest, OkStoresThePaperAndDescribesIt)
{
    // Set before the dialog is built and kept until the test ends, so the dialog and lengthText
    // format numbers by the same locale.
    DefaultLocale us{QLocale(QLocale::English, QLocale::UnitedStates)};
    const long envelope = addEnvelope(addParty(QStringLiteral("Garden party")));
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        EXPECT_EQ(dialog->cboPrinters->currentText(), QStringLiteral("TavrinPDF"));
        EXPECT_EQ(dialog->cboEnvelopeSizes->currentText(), QStringLiteral("Envelope #10"));
        EXPECT_EQ(dialog->sngHeight->text(), lengthText(4.12));
        EXPECT_EQ(dialog->sngWidth->text(), lengthText(9.5));
        EXPECT_TRUE(dialog->optLandscape->isChecked());
        dialog->cboTextAngle->setCurrentIndex(1);
        // Custom has to be chosen before the height is typed, as the named size brings its own
        // measures. The width of 9.5 in. carries over from the #10 envelope.
        choose(dialog->cboEnvelopeSizes, QStringLiteral("Custom"));
        retype(dialog->sngHeight, lengthText(4.5));
        dialog->optLandscape->click();
        dialog->cmdOK->click();
    });
    long paperId = envelope;
    QString description;
    ASSERT_TRUE(frmPageSetup::Setup_Paper(paperId, 1, description, PaperEnvelope, nullptr));
    EXPECT_EQ(paperId, envelope);
    // Compared as a whole, so the spelling, the blanks and the CR LF line ends are part of what is
    // expected.
    EXPECT_EQ(description, QStringLiteral("Envelope Dimensions:\r\n   %1 in.  x %2 in.\r\nLabel Postion:\r\n"
                                          "   Auto Position (Centered)\r\nReturn Address Position:\r\n"
                                          "   Auto Position (Top Left)\r\nOrientation: Landscape")
                               .arg(lengthText(4.5), lengthText(9.5)));
    const QSqlRecord r = row(envelope);
    EXPECT_EQ(r.value("PrinterName").toString(), QStringLiteral("TavrinPDF"));
    // The code stored for Custom. The measures follow in twips: 4.5 in. x 1440 = 6480 and 9.5 in.
    // x 1440 = 13680.
    EXPECT_EQ(r.value("PaperSize").toInt(), 256);
    EXPECT_EQ(r.value("Height").toDouble(), 6480.0);
    EXPECT_EQ(r.value("Width").toDouble(), 13680.0);
    EXPECT_EQ(r.value("Orientation").toInt(), 2);
    EXPECT_EQ(r.value("TextAngle").toInt(), 90);
    EXPECT_EQ(r.value("PaperBin").toInt(), 0);
    EXPECT_EQ(r.value("UnitsOfMeasure").toInt(), 0);
}

// Address positions bypass OK and Cancel. Each change is written to the row as soon as it is made,
// so the values are still there after Cancel and show up in the next dialog's description.
TEST_F(EnvelopeSetupTest, CustomPositionsAreStoredAtOnceAndSurviveCancel)
{
    const long envelope = addEnvelope(addParty(QStringLiteral("Harvest supper")));
    {
        frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
        // Fixes the unit, so that a typed 2 means inches and is stored as 2880.
        dialog.optInches->click();
        EXPECT_FALSE(dialog.sngReturnTopMargin->isEnabled());
        // Selects the option from the keyboard, which must enable the margin fields and store the
        // position just as a mouse click does.
        pressKey(dialog.optReturnCustom, Qt::Key_Space);
        EXPECT_TRUE(dialog.sngReturnTopMargin->isEnabled());
        EXPECT_EQ(row(envelope).value("ReturnAddressPosition").toInt(), 1);
        dialog.optContentCustom->click();
        retype(dialog.sngContentTopMargin, QStringLiteral("2"));
        retype(dialog.sngContentLeftMargin, QStringLiteral("4"));
        EXPECT_EQ(row(envelope).value("ContentTopMargin").toInt(), 2880);
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.outcome());
    }
    const QSqlRecord r = row(envelope);
    EXPECT_EQ(r.value("ContentPosition").toInt(), 1);
    EXPECT_EQ(r.value("ContentTopMargin").toInt(), 2880);
    EXPECT_EQ(r.value("ContentLeftMargin").toInt(), 5760);

    // A fresh dialog can know these margins only from the row: 2880 / 1440 gives 2 in. and 5760 /
    // 1440 gives 4 in.
    frmPageSetup again(envelope, 1, PaperEnvelope, nullptr);
    again.cmdOK->click();
    EXPECT_TRUE(again.description().contains(QStringLiteral("\r\n   Top Margin: 2in.\r\n   Left Margin: 4in.\r\n")))
        << again.description().toStdString();
}

// 2160 twips are 1.5 in. or 38.1 mm, shown rounded as 38. Storing the shown text on leaving the
// field would turn it into about 2154, so a length may be written only after an edit. A typed 100
// is then stored as 5670, at 56.7 twips per millimetre.
TEST_F(EnvelopeSetupTest, AnUneditedLengthStoresNothingAfterAUnitChange)
{
    const long envelope = addEnvelope(addParty(QStringLiteral("Tea")));
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentTopMargin = 2160 WHERE EnvelopeID = ?"),
                 {qlonglong(envelope)});
    frmPageSetup dialog(envelope, 1, PaperEnvelope, nullptr);
    dialog.optMillimeters->click();
    EXPECT_EQ(dialog.sngContentTopMargin->text(), QStringLiteral("38"));
    enter(dialog.sngContentTopMargin);
    leave(dialog.sngContentTopMargin);
    EXPECT_EQ(row(envelope).value("ContentTopMargin").toInt(), 2160);
    retype(dialog.sngContentTopMargin, QStringLiteral("100"));
    EXPECT_EQ(row(envelope).value("ContentTopMargin").toInt(), 5670);
}

// Changes on every page: printer, bin, size, orientation, units, margins and a tent-card stock.
TEST_F(PageSetupTest, CancelRestoresTheRecordPropertyByProperty)
{
    // The dialog works on this very object through the pointer, so Cancel has to put back every
    // property it changed.
    CDocument record;
    record.setDocID(9);
    record.setDocTypeID(4);
    record.setPaperSize(1);
    record.setOrientation(1);
    record.setTopMargin(1440);
    record.setBottomMargin(1440);
    // A copy taken before the dialog opens; the final comparison uses the record's operator==.
    const CDocument before = record;
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        // The printer comes first because the list of bins depends on it.
        choose(dialog->cboPrinters, QStringLiteral("TavrinTrays"));
        dialog->cboPaperBins->setCurrentIndex(2);
        choose(dialog->cboEnvelopeSizes, QStringLiteral("A4"));
        dialog->optLandscape->click();
        dialog->optMillimeters->click();
        retype(dialog->sngMargin[0], QStringLiteral("10"));
        dialog->chkMultiple->click();
        // The combo box is entered before the choice and left after it, as a user would do, so its
        // focus handling runs as well.
        enter(dialog->cboManufacturer);
        choose(dialog->cboManufacturer, QStringLiteral("Avery"));
        leave(dialog->cboManufacturer);
        retype(dialog->sngLabelDim[0], QStringLiteral("30"));
        dialog->cmdCancel->click();
    });
    long paperId = 9;
    QString description;
    EXPECT_FALSE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperStationery, &record));
    EXPECT_EQ(record, before);
    EXPECT_EQ(paperId, 9);
}

// The counterpart of the cancel test: after OK the caller's record holds the new values, and
// properties that were not touched keep theirs.
TEST_F(PageSetupTest, OkKeepsTheChangesInTheCallersRecord)
{
    CDocument record;
    record.setDocID(9);
    record.setPaperSize(1);
    record.setOrientation(1);
    record.setTopMargin(1440);
    record.setBottomMargin(1440);
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        choose(dialog->cboPrinters, QStringLiteral("TavrinTrays"));
        dialog->cboPaperBins->setCurrentIndex(2);
        dialog->optLandscape->click();
        dialog->optMillimeters->click();
        retype(dialog->sngMargin[0], QStringLiteral("10"));
        dialog->cmdOK->click();
    });
    long paperId = 9;
    QString description;
    EXPECT_TRUE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperStationery, &record));
    EXPECT_EQ(record.PrinterName(), QStringLiteral("TavrinTrays"));
    // The stored value is the printer's code for the bin, not the index 2 chosen in the list.
    EXPECT_EQ(record.PaperBin(), 4);
    EXPECT_EQ(record.Orientation(), 2);
    EXPECT_EQ(record.UnitsOfMeasure(), 1);
    // 10 mm x 56.7 = 567 twips. The bottom margin was not retyped and keeps its 1440, even though
    // the unit changed.
    EXPECT_EQ(record.TopMargin(), 567.0f);
    EXPECT_EQ(record.BottomMargin(), 1440.0f);
    // Landscape makes the longer side the width: 11 in. x 1440 = 15840.
    EXPECT_EQ(record.Width(), 15840.0f);
    EXPECT_EQ(paperId, 9);
    EXPECT_TRUE(description.isEmpty());
}

TEST_F(PageSetupTest, LabelDimensionsExplainsTheMeasures)
{
    frmPageSetup dialog(13, 0, PaperLabel, nullptr);
    // Declared outside the hook and captured by reference, because the window is gone by the time
    // they are checked.
    QString caption;
    QImage picture;
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<frmLabelDimensions*>(modal);
        ASSERT_TRUE(window);
        caption = window->windowTitle();
        // Takes the pixels while the window is still open; OK closes it right after.
        picture = window->picture->grab().toImage();
        window->cmdOK->click();
    });
    dialog.cmdLabelDimensions->click();
    EXPECT_EQ(caption, QStringLiteral("Label Dimensions"));
    // A null image means that the hook did not get as far as taking the picture, so there would be
    // nothing to sample.
    ASSERT_FALSE(picture.isNull());
    // The drawing has ink on it: more than one colour.
    QSet<QRgb> colours;
    // Every fourth pixel in both directions is enough to find the drawing and keeps the loop
    // short.
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) colours.insert(picture.pixel(x, y));
    // At least three sampled colours are required; a background with a single ink colour would not
    // pass.
    EXPECT_GT(colours.size(), 2);
}

} // namespace
