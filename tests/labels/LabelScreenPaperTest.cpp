/*
 * Prints a label set from the label screen through the PDF queue and measures the page of the PDF
 * that lands. The setup and stock records are read once before printing and compared field by
 * field after each print. A case runs the screen twice, with the desktop's own printer and then
 * with the one picked for the second pass, while the answer given to the print dialog stays
 * TavrinPDF. Without the two CUPS queues the cases are skipped.
 */
#include "DefaultPrinter.h"
#include "MergeScreenFixture.h"
#include "PageInk.h"
#include "PageSetupKit.h"
#include "PdfQueue.h"
#include "frmPreview.h"

#include <QFile>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A label set on a stock, printed from the label screen through the PDF queue on every desktop:
// the queue's page is the stock's stored sheet, Letter or A4, whatever the locale or the default
// printer, before and after the default printer changed; nothing stored changes.
struct LabelCase {
    PaperDesktop desktop;
    long stock;   // the shipped Letter sheet (1) or an A4 one (120, L7157)
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its
// desktop and stock.
void PrintTo(const LabelCase& c, std::ostream* os)
{
    PrintTo(c.desktop, os);
    *os << " stock " << c.stock;
}

class LabelScreenPaper : public MergeScreenTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelScreenPaper, PrintsTheStocksStoredSheet)
{
    const LabelCase& c = GetParam();
    if (!cupsQueuesReady()) GTEST_SKIP() << "no TavrinPDF and TavrinTrays queues (run scripts/cups-queue)";
    const long setup = addLabelSetup(party, kFamilyLabels);
    db().execute("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?", {qlonglong(c.stock), qlonglong(setup)});
    const QString selectSetup = QStringLiteral("SELECT * FROM LabelSetup WHERE LabelSetupID = ?");
    const QString selectStock = QStringLiteral("SELECT * FROM LabelDefinitions WHERE LabelID = ?");
    const QSqlRecord setupMade = *db().selectOne(selectSetup, {qlonglong(setup)});
    const QSqlRecord stockMade = *db().selectOne(selectStock, {qlonglong(c.stock)});
    // The expected size below takes Width and Height unswapped, so a stock with Orientation 2 must
    // stop the test here.
    ASSERT_NE(stockMade.value("Orientation").toInt(), 2);
    // Twips to points, 20 to one: a Width of 12240 gives 612 points, which is 8.5 inches.
    const QSizeF points(stockMade.value("Width").toDouble() / 20, stockMade.value("Height").toDouble() / 20);

    const char* later = c.desktop.metric ? "TavrinTrays" : "TavrinPDF";
    int prints = 0;
    for (const char* printer : {c.desktop.printer, later}) {
        // Declared before the screen, so it is in place when the screen opens and is undone after
        // the screen is gone.
        const OnPaperDesktop desktop{PaperDesktop{c.desktop.locale, printer, c.desktop.metric}};
        auto screen = open(MergeScreenKind::labels(), "frmLabels");
        screen->SelectAll();
        const PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        // Set up before PrintLabels, which brings up the preview. A modal that is not the preview
        // is closed unprinted, and the count of print dialogs below then fails.
        whenModal([](QWidget* modal) {
            if (auto* preview = qobject_cast<frmPreview*>(modal)) preview->miFPrint_Click();
            modal->close();
        });
        screen->PrintLabels();
        ASSERT_EQ(promptStandIn.printDialogsOpened.size(), ++prints)
            << promptStandIn.messages().join('|').toStdString();
        const auto landed = queue.waitForJob(QStringLiteral("Address_Labels__*Wedding*.pdf"));
        ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
        const PageInk ink(landed.path, 1);
        ASSERT_TRUE(ink.ok());
        EXPECT_NEAR(ink.size().width(), points.width(), 1) << printer;
        EXPECT_NEAR(ink.size().height(), points.height(), 1) << printer;
        // Both passes wait for the same file pattern, so the first PDF must not be there for the
        // second.
        QFile::remove(landed.path);

        const QSqlRecord setupNow = *db().selectOne(selectSetup, {qlonglong(setup)});
        for (int i = 0; i < setupNow.count(); ++i) EXPECT_EQ(setupNow.value(i), setupMade.value(i)) << setupNow.fieldName(i).toStdString();
        const QSqlRecord stockNow = *db().selectOne(selectStock, {qlonglong(c.stock)});
        for (int i = 0; i < stockNow.count(); ++i) EXPECT_EQ(stockNow.value(i), stockMade.value(i)) << stockNow.fieldName(i).toStdString();
    }
    setPrinting(nullptr);
}

std::vector<LabelCase> labelCases()
{
    std::vector<LabelCase> cases;
    for (const PaperDesktop& d : kDesktops)
        for (long stock : {1L, 120L}) cases.push_back({d, stock});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Desktops, LabelScreenPaper, ::testing::ValuesIn(labelCases()), [](const auto& info) {
    return desktopName({info.param.desktop, info.index}) + (info.param.stock == 1 ? "Letter" : "A4");
});

} // namespace
