/*
 * Drives the dialog's printer, paper-size, bin and orientation controls and checks that the record
 * follows what they show. The tests use either the real TavrinPDF and TavrinTrays queues or, for a
 * machine with no printer, a vanished one or a failing one, a ScriptedPrinting put in place before
 * the dialog is built. Building the dialog already fills the lists and the record; later changes
 * arrive through the widgets' signals. A printer that cannot be used raises a prompt and leaves
 * the record's printer as it was.
 */
#include "DesktopMeasure.h"
#include "PageSetupKit.h"
#include "PageLimits.h"
#include "PaperNames.h"
#include "TypedNumber.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The record names no printer, width or height, and opening the dialog is enough to fill in all
// three. Size 1 gives 8.5 by 11 inches, which is 12240 by 15840 twips.
TEST_F(PageSetupTest, RecordWithoutPrinterOpensOnTheDefaultWithItsSizesAndCustom)
{
    CDocument record;
    record.setPaperSize(1);
    record.setOrientation(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_EQ(dialog.cboPrinters->currentText(), QStringLiteral("TavrinPDF"));
    EXPECT_EQ(record.PrinterName(), QStringLiteral("TavrinPDF"));
    QStringList expected;
    // The expected list is worked out from the queue itself, in the queue's order. A size counts
    // only if both its sides are within the limit, and Custom comes last.
    for (const PaperSize& s : printing().paperSizes(QStringLiteral("TavrinPDF")))
        if (s.widthTwips <= kLargestPageLength && s.heightTwips <= kLargestPageLength) expected.append(s.name);
    expected.append(QStringLiteral("Custom"));
    EXPECT_EQ(itemsOf(dialog.cboEnvelopeSizes), expected);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.sngWidth->text(), lengthText(8.5));
    EXPECT_EQ(dialog.sngHeight->text(), QStringLiteral("11"));
    EXPECT_EQ(record.Width(), 12240.0f);
    EXPECT_EQ(record.Height(), 15840.0f);
    EXPECT_FALSE(dialog.sngHeight->isEnabled());

    dialog.optMillimeters->click();
    // US Letter is already current, so setCurrentIndex changes nothing and only the activated
    // signal sent by choose tells the dialog of the choice. Millimetres are shown whole: 8.5 x
    // 25.4 = 215.9 reads 216, and 11 x 25.4 = 279.4 reads 279.
    choose(dialog.cboEnvelopeSizes, QStringLiteral("US Letter"));
    EXPECT_EQ(dialog.sngWidth->text(), QStringLiteral("216"));
    EXPECT_EQ(dialog.sngHeight->text(), QStringLiteral("279"));
    EXPECT_EQ(dialog.lblUnits.first()->text(), QStringLiteral("mm."));
}

// The queue offers A0 and Arch E, which no page may be: the list offers only what may be chosen.
TEST_F(PageSetupTest, TheSizeListOffersOnlySizesWithinTheLargestPage)
{
    QStringList tooLarge;
    for (const PaperSize& s : printing().paperSizes(QStringLiteral("TavrinPDF")))
        if (s.widthTwips > kLargestPageLength || s.heightTwips > kLargestPageLength) tooLarge.append(s.name);
    // Without sizes past the limit in the queue, the checks for their absence would prove nothing.
    ASSERT_GE(tooLarge.size(), 2) << "the queue offers no size past 22 inches";
    CDocument record;
    record.setPaperSize(1);
    record.setOrientation(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    const QStringList offered = itemsOf(dialog.cboEnvelopeSizes);
    EXPECT_TRUE(offered.contains(QStringLiteral("US Letter")));
    for (const QString& name : tooLarge) EXPECT_FALSE(offered.contains(name)) << name.toStdString();
    // Custom is among the names too, so the page it starts from must also be within the limit.
    for (const QString& name : offered) {
        choose(dialog.cboEnvelopeSizes, name);
        EXPECT_LE(record.Width(), float(kLargestPageLength)) << name.toStdString();
        EXPECT_LE(record.Height(), float(kLargestPageLength)) << name.toStdString();
    }
}

// A standard size swaps its sides with the orientation: 12240 by 15840 becomes 15840 by 12240, and
// portrait swaps them back. The record holds 1 for portrait and 2 for landscape.
TEST_F(PageSetupTest, LandscapeByMouseOrKeyboardTurnsAStandardSize)
{
    CDocument record;
    record.setPaperSize(1);
    record.setOrientation(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    dialog.show();
    QTest::mouseClick(dialog.optLandscape, Qt::LeftButton);
    EXPECT_EQ(record.Orientation(), 2);
    EXPECT_EQ(record.Width(), 15840.0f);
    EXPECT_EQ(record.Height(), 12240.0f);
    EXPECT_EQ(dialog.sngWidth->text(), QStringLiteral("11"));
    pressKey(dialog.optPortrait, Qt::Key_Space);
    EXPECT_EQ(record.Orientation(), 1);
    EXPECT_EQ(record.Width(), 12240.0f);
    EXPECT_EQ(record.Height(), 15840.0f);
}

// A custom height and width stay where they were typed when the page turns landscape, where a
// listed size would swap them. 4.125 x 1440 = 5940 and 9.5 x 1440 = 13680.
TEST_F(PageSetupTest, CustomSizeKeepsTypedValuesThroughOrientation)
{
    CDocument record;
    record.setPaperSize(1);
    record.setOrientation(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    choose(dialog.cboEnvelopeSizes, QStringLiteral("Custom"));
    EXPECT_EQ(record.PaperSize(), 256);
    ASSERT_TRUE(dialog.sngHeight->isEnabled());
    retype(dialog.sngHeight, lengthText(4.125));
    retype(dialog.sngWidth, lengthText(9.5));
    EXPECT_EQ(record.Height(), 5940.0f);
    EXPECT_EQ(record.Width(), 13680.0f);
    dialog.optLandscape->click();
    EXPECT_EQ(record.Height(), 5940.0f);
    EXPECT_EQ(record.Width(), 13680.0f);
    // Refused input leaves the record alone: letters and signs never reach the field.
    retype(dialog.sngWidth, QStringLiteral("-x"));
    // retype deletes the old text first, so the field is left with nothing in it; the record must
    // keep its width rather than take a zero.
    EXPECT_EQ(record.Width(), 13680.0f);
}

// The dialog still opens after its warning, and Cancel has to leave the caller's id and record
// untouched. The description is the exception: it comes back empty instead of keeping the old
// text.
TEST_F(PageSetupTest, NoPrinterWarnsDisablesSizesAndCancelReturnsFalse)
{
    ScriptedPrinting none;
    setPrinting(&none);
    CDocument record;
    record.setDocID(7);
    record.setTopMargin(720);
    const CDocument before = record;
    // Registered before the call, because Setup_Paper does not return until the modal dialog has
    // closed.
    whenModal([](QWidget* modal) { qobject_cast<frmPageSetup*>(modal)->cmdCancel->click(); });
    long paperId = 7;
    QString description = QStringLiteral("stale");
    EXPECT_FALSE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperStationery, &record));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{"You do not have any printers installed.  Please install a printer before proceeding."});
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_TRUE(description.isEmpty());
    EXPECT_EQ(paperId, 7);
    EXPECT_EQ(record, before);

    // Built directly, since the dialog inside Setup_Paper has closed by the time its widgets could
    // be looked at here.
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_FALSE(dialog.cboEnvelopeSizes->isEnabled());
}

// The record stores a bin's code, kept as item data, and not its row: row 2 is Manual Feed, code
// 4. A record with no bin set takes the code of the bin shown, 7, as soon as the dialog opens.
TEST_F(PageSetupTest, BinsHaveStableCodesAndTheRecordFollowsTheBinShown)
{
    CDocument record;
    record.setPrinterName(QStringLiteral("TavrinTrays"));
    record.setPaperSize(1);
    record.setOrientation(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    ASSERT_EQ(itemsOf(dialog.cboPaperBins), (QStringList{"Automatic Select", "Tray 1", "Manual Feed"}));
    QList<int> codes;
    for (int i = 0; i < dialog.cboPaperBins->count(); ++i) codes.append(dialog.cboPaperBins->itemData(i).toInt());
    EXPECT_EQ(codes, (QList<int>{7, 258, 4}));
    EXPECT_EQ(record.PaperBin(), 7) << "the record's bin is the bin shown";

    // No activated signal is sent here, unlike in choose: a change of the current bin must be
    // enough to update the record.
    dialog.cboPaperBins->setCurrentIndex(2);
    EXPECT_EQ(record.PaperBin(), 4);
    // TavrinPDF lists no bins. Emptying the list must not reset the record's 4, because that code
    // is what selects Manual Feed again on the way back to TavrinTrays.
    choose(dialog.cboPrinters, QStringLiteral("TavrinPDF"));
    EXPECT_EQ(dialog.cboPaperBins->count(), 0);
    EXPECT_EQ(record.PaperBin(), 4);
    choose(dialog.cboPrinters, QStringLiteral("TavrinTrays"));
    EXPECT_EQ(dialog.cboPaperBins->currentText(), QStringLiteral("Manual Feed"));
    EXPECT_EQ(record.PrinterName(), QStringLiteral("TavrinTrays"));
}

// Garage is listed, but isAvailable turns it down. Choosing it takes it off the list and leaves
// nothing selected, index -1, while the record keeps Office.
TEST_F(PageSetupTest, AnUnavailablePrinterIsReportedAndLeavesTheList)
{
    ScriptedPrinting machine;
    machine.names = {QStringLiteral("Office"), QStringLiteral("Garage")};
    machine.gone = {QStringLiteral("Garage")};
    setPrinting(&machine);
    CDocument record;
    record.setPrinterName(QStringLiteral("Office"));
    record.setPaperSize(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    choose(dialog.cboPrinters, QStringLiteral("Garage"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"The printer that was previously selected is no longer available."});
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Information);
    EXPECT_EQ(itemsOf(dialog.cboPrinters), QStringList{"Office"});
    EXPECT_EQ(dialog.cboPrinters->currentIndex(), -1);
    EXPECT_EQ(record.PrinterName(), QStringLiteral("Office"));
}

// A failure the dialog has no words of its own for is shown with its number; the lists and the
// record keep the printer shown before.
TEST_F(PageSetupTest, APrinterFailingToAnswerIsReportedWithItsNumber)
{
    ScriptedPrinting machine;
    machine.names = {QStringLiteral("Office"), QStringLiteral("Shed")};
    // Shed still counts as available, so the failure comes later, when paperSizes throws
    // PrinterError 1282.
    machine.failing = {QStringLiteral("Shed")};
    setPrinting(&machine);
    CDocument record;
    record.setPrinterName(QStringLiteral("Office"));
    record.setPaperSize(1);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    choose(dialog.cboPrinters, QStringLiteral("Shed"));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("An unexpected error occurred.\r\n1282 : The printer is not responding.")});
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    EXPECT_EQ(itemsOf(dialog.cboEnvelopeSizes), (QStringList{"US Letter", "Custom"}));
    EXPECT_EQ(record.PrinterName(), QStringLiteral("Office"));
    // Unlike a printer that has gone, one that fails stays in the list and can be chosen again.
    EXPECT_EQ(itemsOf(dialog.cboPrinters), (QStringList{"Office", "Shed"}));
}

// A3 chosen for TavrinTrays, which has Letter and A4 and no size of its own: the page stays A3,
// shown by its name, turns with the page, and the user hears which paper it prints on; back on
// a printer with A3 it is A3 there too.
TEST_F(PageSetupTest, APrinterWithoutThePagesSizeKeepsItAndSaysWhichPaperItPrintsOn)
{
    CDocument record;
    record.setPrinterName(QStringLiteral("TavrinPDF"));
    // Size 8 is A3: 16838 by 23811 twips, about 11.69 by 16.54 inches or 297 by 420 mm.
    record.setPaperSize(8);
    record.setOrientation(1);
    record.setWidth(16838);
    record.setHeight(23811);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    ASSERT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("A3"));
    choose(dialog.cboPrinters, QStringLiteral("TavrinTrays"));
    EXPECT_EQ(record.PrinterName(), QStringLiteral("TavrinTrays"));
    EXPECT_EQ(record.PaperSize(), 8);
    EXPECT_EQ(record.Width(), 16838.0f);
    EXPECT_EQ(record.Height(), 23811.0f);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("A3"));
    // The message gives the size in the desktop's own units, so the expected text is picked the
    // same way, with decimalsInLocale seeing to the decimal mark in 11.7 x 16.5.
    const bool metric = metricDesktop();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{decimalsInLocale(QStringLiteral("The printer TavrinTrays has no paper of this page's size (%1). It "
                                                          "will print on A4.")
                                               .arg(metric ? QStringLiteral("297 x 420 mm") : QStringLiteral("11.7 x 16.5 in")))});
    // TavrinTrays has no A3, yet the page turns as a standard size with its sides swapped, and is
    // not held still like a custom one.
    dialog.optLandscape->click();
    EXPECT_EQ(record.Width(), 23811.0f);
    EXPECT_EQ(record.Height(), 16838.0f);
    dialog.optPortrait->click();
    choose(dialog.cboPrinters, QStringLiteral("TavrinPDF"));
    EXPECT_EQ(record.PaperSize(), 8);
    EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), QStringLiteral("A3"));
    // Neither turning the page nor going back to a printer that has A3 adds a second message.
    EXPECT_EQ(promptStandIn.messages().size(), 1);
}

} // namespace
