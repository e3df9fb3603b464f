#include "CheckBoxPlace.h"
#include "PageInk.h"
#include "PaintedText.h"
#include "PdfQueue.h"
#include "StationeryScreenKit.h"
#include "frmPreview.h"
#include "frmPrintPreview.h"

#include <QDir>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A name retyped on the Mail Merge tab, Freeze left unticked, then printed from the Stationery
// screen: the preview and the page greet the household as typed, every time it is printed, and
// the row keeps its text and its identity. Both ways of printing: a letter one to a page, and
// place cards several to a sheet.
struct EditedNameCase {
    const char* name;
    bool severalToASheet;
    bool editorLeftOpen;   // Print clicked while the cell's editor still holds the text
};

void PrintTo(const EditedNameCase& c, std::ostream* os) { *os << c.name; }

class EditedMergeName : public StationeryMailMergeTest, public ::testing::WithParamInterface<EditedNameCase> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        StationeryMailMergeTest::TearDown();
    }

    struct Printed {
        QString shown;      // what the preview window painted
        QString page;       // the text of the document the queue was given
        int queuedPages = 0;
    };

    // Print, as the tool bar's Print does: the preview window printed through the print dialog
    // to the TavrinPDF queue.
    Printed print(frmStationery& screen)
    {
        const QString given = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
        QFile::remove(given);
        setPrinting(nullptr);
        KeepingPrinting keeping(printing(), given);
        setPrinting(&keeping);
        const PdfQueueTurn queue;
        Printed printed;
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        whenModal([&printed](QWidget* modal) {
            QTest::qWait(50);   // laid out and painted as shown
            for (const PaintedText& run : paintedTexts(modal)) printed.shown += run.text + QLatin1Char('\n');
            if (auto* sheets = qobject_cast<frmPreview*>(modal)) sheets->miFPrint_Click();
            if (auto* letters = qobject_cast<frmPrintPreview*>(modal)) letters->printDocument();
            modal->close();
        });
        screen.PrintStationery();
        setPrinting(nullptr);
        if (keeping.lastOptions().title.isEmpty()) return printed;
        printed.page = pdfPages(given).join(QChar(12)).simplified();
        const QString queued = queue.waitForJobTitled(keeping.lastOptions().title).path;
        if (!queued.isEmpty()) {
            printed.queuedPages = PageInk::pageCount(queued);
            QFile::remove(queued);
        }
        return printed;
    }
};

TEST_P(EditedMergeName, PrintsAsTypedEveryTimeAndKeepsItsRow)
{
    const EditedNameCase& c = GetParam();
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";

    household("Edward", "Allen", partyId, true);
    household("Bob", "Baker", partyId, true);
    household("Cy", "Carter", partyId, true);
    // Mr. Edward Allen, as the names engine writes him with titles.
    db().execute("UPDATE GuestNames SET GTitle = 'Mr.' WHERE GLName = 'Allen'");
    db().execute("UPDATE StationerySetup SET LabelConfiguration = ? WHERE StationeryID = ?", {0x1 | 0x10 | 0x20 | 0x80, qlonglong(stationeryId)});
    if (c.severalToASheet) {
        const QVariant stock = db().scalar("SELECT LabelID FROM LabelDefinitions WHERE TentCard <> 0 ORDER BY LabelID LIMIT 1");
        ASSERT_TRUE(stock.isValid());
        db().execute("UPDATE StationerySetup SET MultiplePerPage = 1, LabelID = ? WHERE StationeryID = ?", {stock, qlonglong(stationeryId)});
    }

    auto screen = openParties();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    activateWindowOf(screen.get());
    QTabBar* tabs = screen->tabPreview()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(screen->tabPreview()->currentIndex(), 1);

    StationeryMailMerge& tab = *screen->mailMerge();
    const RecordGridModel& names = *tab.names();
    ASSERT_EQ(names.recordCount(), 3);
    ASSERT_EQ(names.value(0, "Label").toString(), "Mr. Edward Allen");
    const QVariant rowId = names.value(0, "StationeryTextID");
    QTableView& grid = *tab.vsfNames();
    QTest::qWait(50);   // the grid laid out as shown
    clickAt(grid.viewport()->mapToGlobal(checkBoxCentre(grid, grid.model()->index(0, names.columnIndex("Print")))));
    ASSERT_EQ(names.value(0, "Print").toInt(), 1);

    // The Name cell retyped with the keyboard: the first key opens the cell's editor.
    grid.setFocus(Qt::MouseFocusReason);
    grid.setCurrentIndex(grid.model()->index(0, names.columnIndex("Label")));
    typeToFocus("Familie Allen");
    if (!c.editorLeftOpen) keyToFocus(Qt::Key_Return);

    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time == 1 ? "printed once" : "printed again");
        const Printed printed = print(*screen);
        EXPECT_TRUE(printed.shown.contains("Familie Allen")) << printed.shown.toStdString();
        EXPECT_FALSE(printed.shown.contains("Edward")) << printed.shown.toStdString();
        EXPECT_TRUE(printed.page.contains(c.severalToASheet ? "Familie Allen" : "Dear Familie Allen,")) << printed.page.toStdString();
        EXPECT_FALSE(printed.page.contains("Edward")) << printed.page.toStdString();
        EXPECT_FALSE(printed.page.contains("Baker")) << "an unticked household printed";
        EXPECT_EQ(printed.queuedPages, 1);
        EXPECT_EQ(promptStandIn.messages(), QStringList());

        // The same row, as typed, still ticked and not frozen; no row written anew.
        const auto row = db().selectOne("SELECT Label, Print, Freeze FROM StationeryText WHERE StationeryTextID = ?", {rowId});
        ASSERT_TRUE(row.has_value()) << "the edited row was replaced";
        EXPECT_EQ(row->value(0).toString(), "Familie Allen");
        EXPECT_EQ(row->value(1).toInt(), 1);
        EXPECT_EQ(row->value(2).toInt(), 0);
        EXPECT_EQ(countOf(db(), "SELECT count(*) FROM StationeryText WHERE StationeryID = ?", {qlonglong(stationeryId)}), 3);
        // The tab still shows what prints.
        EXPECT_EQ(names.value(0, "Label").toString(), "Familie Allen");
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, EditedMergeName,
                         ::testing::Values(EditedNameCase{"OneToAPage", false, false}, EditedNameCase{"OneToAPageEditorOpen", false, true},
                                           EditedNameCase{"PlaceCards", true, false}, EditedNameCase{"PlaceCardsEditorOpen", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
