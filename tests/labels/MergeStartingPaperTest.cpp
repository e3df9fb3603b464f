/*
 * Checks that an envelope keeps the paper it was made with or given, whatever the default printer
 * is later. Each of the three suites stores an EnvelopeSetup row under a chosen locale and
 * printer, opens the envelope screen and follows the size onward: to the description and the print
 * request, in one suite also to Page Setup and the preview, and in the last to the page that
 * leaves the PDF queue. Stored lengths are 1440ths of an inch, and descriptions put height before
 * width. All three skip when the print queues are not there.
 */
#include "CDBConnection.h"
#include "DefaultLocale.h"
#include "DefaultPrinter.h"
#include "LabelConfiguration.h"
#include "MergePrintRequest.h"
#include "MergeScreenFixture.h"
#include "PageInk.h"
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "PdfQueue.h"
#include "ScreenTestKit.h"
#include "frmMergeList.h"
#include "frmPageSetup.h"
#include "frmPreview.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Gives the first member with this name, or an invalid QVariant when there is none. That reads as
// 0 through toInt(), so a missing member fails the size checks instead of passing unseen.
QVariant sheetValue(const DocumentMembers& members, const QString& name)
{
    for (const DocumentMember& m : members)
        if (m.name == name) return m.value;
    return {};
}

class EnvelopeScreenPaper : public MergeScreenTest, public ::testing::WithParamInterface<PaperDesktop> {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        // A skip here keeps the test body from running, but TearDown still runs, with desktop_
        // empty; resetting an empty optional does nothing.
        if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
        desktop_.emplace(GetParam());
    }
    void TearDown() override
    {
        // The desktop is given up before the base class takes down the database and the rest of
        // the fixture.
        desktop_.reset();
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }
    bool metric() const { return GetParam().metric; }
    // The envelope's dimensions line as the screen describes it.
    QString dimensions() const
    {
        // The default locale supplies the decimal sign. The figures follow from the stored
        // lengths: 5940 / 1440 = 4.125 in. and 13680 / 1440 = 9.5 in., or for the DL 6236 / 1440 x
        // 25.4 = 110 mm and 12472 / 1440 x 25.4 = 220 mm.
        const QLocale locale;
        return metric() ? QStringLiteral("110 mm x 220 mm")
                        : QStringLiteral("%1 in. x %2 in.").arg(locale.toString(4.125, 'f', 3), locale.toString(9.5, 'f', 1));
    }

private:
    std::optional<OnPaperDesktop> desktop_;
};

// An envelope made on the desktop (a DL laid wide where the paper is metric, else the #10): the
// envelope screen describes it as Page Setup shows it and hands the sheet and the preview the
// stored paper, the default printer changed since or not; nothing stored changes.
TEST_P(EnvelopeScreenPaper, DescribesAndPrintsTheEnvelopePageSetupShows)
{
    CDBConnection made;
    const long envelope = PaperNames(made).add(party, PaperEnvelope, 0, QStringLiteral("Invitations"));
    db().execute("UPDATE EnvelopeSetup SET LabelConfiguration = ? WHERE EnvelopeID = ?", {qlonglong(kFamilyLabels), qlonglong(envelope)});
    // The envelope is made once, before the loop, and each pass reopens the same row under another
    // default printer: the desktop's own, none, then each queue. A pass that rewrote the row would
    // show in the checks at its end or in the next pass.
    for (const char* printer : {GetParam().printer, "", "TavrinPDF", "TavrinTrays"}) {
        const DefaultPrinter later{QString::fromLatin1(printer)};
        auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
        ASSERT_EQ(screen->setupId(), envelope);
        const QStringList described = screen->findChild<QPlainTextEdit*>("txtEnvelopeDescription")->toPlainText().split('\n');
        ASSERT_GE(described.size(), 2);
        EXPECT_EQ(described.at(1).trimmed(), dimensions());
        {
            frmPageSetup dialog(envelope, party, PaperEnvelope, nullptr, screen.get());
            EXPECT_EQ(dialog.optMillimeters->isChecked(), metric());
            // A printer that lists no DL shows the size as its own.
            const QString dl = dialog.cboEnvelopeSizes->findText(QStringLiteral("Envelope DL")) >= 0 ? QStringLiteral("Envelope DL")
                                                                                                   : QStringLiteral("Custom");
            EXPECT_EQ(dialog.cboEnvelopeSizes->currentText(), metric() ? dl : QStringLiteral("Envelope #10"));
            // Ties the two windows together: the height and width boxes of Page Setup must hold
            // the same numbers, in the same order, as the line on the screen.
            if (metric()) EXPECT_TRUE(described.at(1).startsWith(dialog.sngHeight->text() + " mm x " + dialog.sngWidth->text()));
            // Leaves through Cancel so that the dialog stores nothing; the row is compared with
            // its first values below.
            dialog.cmdCancel->click();
        }

        CDBConnection cnn;
        const DocumentMembers sheet = MergePrintRequest::envelopes(cnn, {party, 1, envelope, {}});
        EXPECT_EQ(sheetValue(sheet, "PaperWidth").toInt(), metric() ? 12472 : 13680);
        EXPECT_EQ(sheetValue(sheet, "PaperHeight").toInt(), metric() ? 6236 : 5940);
        EXPECT_EQ(sheetValue(sheet, "Width").toInt(), metric() ? 12472 : 13680);
        frmPreview preview(screen.get());
        preview.RunReport(nullptr, envelope);
        // Landscape goes with a paper width that is already the long side, 12472 against 6236 for
        // the DL, so the two sides must not be swapped again for the orientation.
        EXPECT_EQ(preview.arvPreview->printer().orientation, reports::Orientation::Landscape);
        EXPECT_EQ(preview.arvPreview->printer().paperWidth, metric() ? 12472 : 13680);
        EXPECT_EQ(preview.arvPreview->printer().paperHeight, metric() ? 6236 : 5940);

        // The row holds what it was made with.
        const auto row = db().selectOne("SELECT Width, Height, UnitsOfMeasure, PaperSize FROM EnvelopeSetup WHERE EnvelopeID = ?",
                                        {qlonglong(envelope)});
        EXPECT_EQ(row->value(0).toInt(), metric() ? 12472 : 13680);
        EXPECT_EQ(row->value(1).toInt(), metric() ? 6236 : 5940);
        EXPECT_EQ(row->value(2).toInt(), metric() ? 1 : 0);
        // The same value for both envelopes, so Width and Height alone tell a DL from a #10.
        EXPECT_EQ(row->value(3).toInt(), 256);
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, EnvelopeScreenPaper, ::testing::ValuesIn(kDesktops), desktopName);

// What was chosen for an envelope is described and printed as stored on a metric desktop with
// an A4 printer: its printer, its addresses placed by hand, its own size.
struct ChosenCase {
    const char* name;
    // The SET part of an UPDATE, put into the statement as SQL text because column names cannot be
    // bound as values.
    const char* change;
    const char* dimensions;   // under sv_SE
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const ChosenCase& c, std::ostream* os) { *os << c.name; }

class ChosenEnvelopePaper : public MergeScreenTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenEnvelopePaper, StaysAsStored)
{
    if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
    setPrinting(nullptr);
    DefaultPrinter a4{QStringLiteral("TavrinPDF")};
    DefaultLocale swedish{QLocale(QLocale::Swedish, QLocale::Sweden)};
    const long envelope = addEnvelopeSetup(party, kFamilyLabels);
    db().execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 WHERE EnvelopeID = ?").arg(QString::fromLatin1(GetParam().change)),
                 {qlonglong(envelope)});
    // Read before the screen opens, so a screen that changed the row to the desktop's paper would
    // make the sheet differ from these values.
    const auto stored = db().selectOne("SELECT Width, Height FROM EnvelopeSetup WHERE EnvelopeID = ?", {qlonglong(envelope)});
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    const QStringList described = screen->findChild<QPlainTextEdit*>("txtEnvelopeDescription")->toPlainText().split('\n');
    ASSERT_GE(described.size(), 2);
    EXPECT_EQ(described.at(1).trimmed(), QString::fromUtf8(GetParam().dimensions));
    CDBConnection cnn;
    const DocumentMembers sheet = MergePrintRequest::envelopes(cnn, {party, 1, envelope, {}});
    EXPECT_EQ(sheetValue(sheet, "PaperWidth").toInt(), stored->value(0).toInt());
    EXPECT_EQ(sheetValue(sheet, "PaperHeight").toInt(), stored->value(1).toInt());
    setPrinting(nullptr);
}

// The first three cases keep 13680 by 5940, and the inches stay although the desktop is metric;
// only the decimal comma follows the locale. The Monarch gives 5580 / 1440 = 3.875 and 10800 /
// 1440 = 7.5. In millimetres the unchanged size rounds from 104.8 and 241.3 to 105 and 241.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChosenEnvelopePaper,
    ::testing::Values(ChosenCase{"PrinterChosen", "PrinterName = 'TavrinPDF'", "4,125 in. x 9,5 in."},
                      ChosenCase{"AddressPlacedByHand", "ContentPosition = 1, ContentTopMargin = 2000", "4,125 in. x 9,5 in."},
                      ChosenCase{"ReturnAddressPlacedByHand", "ReturnAddressPosition = 1", "4,125 in. x 9,5 in."},
                      ChosenCase{"MonarchSize", "Width = 10800, Height = 5580", "3,875 in. x 7,5 in."},
                      ChosenCase{"InMillimetres", "UnitsOfMeasure = 1", "105 mm x 241 mm"}),
    [](const auto& info) { return std::string(info.param.name); });

// An envelope made on a desktop, printed from the screen through the PDF queue after the default
// printer changed: the queue's page is the envelope it was made with, laid wide, with the
// address inside it.
struct PrintedCase {
    const char* name;
    const char* locale;
    const char* printer;   // when the envelope was made
    const char* later;     // when it prints
    // A point is 20 of the stored units, so the DL's 12472 by 6236 becomes 623.6 by 311.8 and the
    // #10's 13680 by 5940 becomes 684 by 297.
    double width, height;   // points
};

void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.name; }

class EnvelopePrintedPaper : public MergeScreenTest, public ::testing::WithParamInterface<PrintedCase> {};

TEST_P(EnvelopePrintedPaper, ThroughThePdfQueue)
{
    const PrintedCase& c = GetParam();
    if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
    std::optional<OnPaperDesktop> desktop{PaperDesktop{c.locale, c.printer, false}};
    CDBConnection made;
    const long envelope = PaperNames(made).add(party, PaperEnvelope, 0, QStringLiteral("Invitations"));
    db().execute("UPDATE EnvelopeSetup SET LabelConfiguration = ? WHERE EnvelopeID = ?", {qlonglong(kFamilyLabels), qlonglong(envelope)});
    // The first desktop ends before the next begins: the envelope is made under one default
    // printer and printed under another, with the locale unchanged.
    desktop.reset();
    const OnPaperDesktop later{PaperDesktop{c.locale, c.later, false}};
    auto screen = open(MergeScreenKind::envelopes(), "frmEnvelopes");
    screen->SelectAll();

    const PdfQueueTurn queue;
    // The print choice and the modal handler must be in place before PrintEnvelope, which opens
    // the preview as a modal window and waits for it. The handler prints from the preview and
    // closes whatever modal it is given, so an unexpected window does not hold up the test.
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, true});
    whenModal([](QWidget* modal) {
        if (auto* preview = qobject_cast<frmPreview*>(modal)) preview->miFPrint_Click();
        modal->close();
    });
    screen->PrintEnvelope();
    // Exactly one print dialog shows that the job was sent once; otherwise the messages the screen
    // raised are printed to explain why.
    ASSERT_EQ(promptStandIn.printDialogsOpened.size(), 1) << promptStandIn.messages().join('|').toStdString();

    const auto landed = queue.waitForJob(QStringLiteral("Envelopes_for_*Wedding*.pdf"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path, 1);
    ASSERT_TRUE(ink.ok());
    EXPECT_NEAR(ink.size().width(), c.width, 1);
    EXPECT_NEAR(ink.size().height(), c.height, 1);
    const QRectF address = ink.inkBox(ink.part(0.25, 0.4, 1, 1));
    // A null box means no ink in that part of the page, so the address is missing or misplaced
    // even if something else was printed.
    ASSERT_FALSE(address.isNull()) << "no address below the middle";
    // The page is shrunk by 2 on every side, so ink that touches or crosses the edge, as on an
    // envelope turned the wrong way, falls outside.
    EXPECT_TRUE(ink.page().adjusted(2, 2, -2, -2).contains(ink.inkBox())) << "ink at the page's edge";
    // Every case prints the same party and waits for the same file pattern, so a PDF left behind
    // could be taken for the next case's.
    QFile::remove(landed.path);
}

// In each case the printer at printing time differs from the one at making. With a country's
// locale the locale decides: en_US gives a #10 even with an A4 printer. Under the C locale the
// printer decides: TavrinPDF gives a DL and TavrinTrays a #10.
INSTANTIATE_TEST_SUITE_P(Desktops, EnvelopePrintedPaper,
                         ::testing::Values(PrintedCase{"SwedishDesktopOnADl", "sv_SE", "", "TavrinTrays", 623.6, 311.8},
                                           PrintedCase{"BritishDesktopOnADl", "en_GB", "", "TavrinTrays", 623.6, 311.8},
                                           PrintedCase{"UsDesktopOnANumber10", "en_US", "", "TavrinPDF", 684, 297},
                                           PrintedCase{"UsDesktopWithAnA4PrinterOnANumber10", "en_US", "TavrinPDF", "",
                                                       684, 297},
                                           PrintedCase{"SwedishDesktopWithALetterPrinterOnADl", "sv_SE", "TavrinTrays",
                                                       "TavrinPDF", 623.6, 311.8},
                                           PrintedCase{"CDesktopWithAnA4PrinterOnADl", "C", "TavrinPDF", "TavrinTrays",
                                                       623.6, 311.8},
                                           PrintedCase{"CDesktopWithALetterPrinterOnANumber10", "C", "TavrinTrays",
                                                       "TavrinPDF", 684, 297}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
