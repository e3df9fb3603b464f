#include "CSNFunctions.h"
#include "CheckBoxPlace.h"
#include "DatabaseGenerator.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "StationeryScreenKit.h"
#include "frmPrintPreview.h"

#include <QDir>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A generated database: the party with the most households invited, and its invitation. The
// households are ticked on the Mail Merge tab, all but the second; then the first is renamed in
// Contacts, and the invitation printed from the Stationery screen through the TavrinPDF queue:
// first without that tab opened again (the rows print as the tab left them), then after the tab
// has loaded the names anew and they are ticked again.
class MergeOfTodaysNames : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        generateDatabase(dataFolder(), 40, 2026);
        const auto item = db().selectOne(
            "SELECT s.StationeryID, s.PartyID, s.DocumentName FROM StationerySetup s JOIN Parties p ON p.PartyID = s.PartyID "
            "WHERE s.MultiplePerPage = 0 AND s.DocumentName LIKE '%Invitation' AND p.EventTypeID NOT IN (?, ?, ?) "
            "ORDER BY (SELECT count(DISTINCT d.PartyGroupID) FROM PartyDetails d JOIN GuestNames g ON g.GroupID = d.GroupID "
            "JOIN Invitees i ON i.GuestID = g.GuestID AND i.PartyID = d.PartyID WHERE d.PartyID = p.PartyID) DESC, "
            "s.StationeryID LIMIT 1",
            {qlonglong(context().FamilyAndFriendsEventTypeID()), qlonglong(context().HolidayCardEventTypeID()),
             qlonglong(context().GreetingCardEventTypeID())});
        ASSERT_TRUE(item.has_value());
        stationeryId = item->value(0).toLongLong();
        // Its paragraphs keep room below them, as LibreOffice's and Word's do.
        db().execute("UPDATE StationerySetup SET Document = replace(Document, '\\pard', '\\pard\\sa140') WHERE StationeryID = ?",
                     {stationeryId});
        party = item->value(1).toLongLong();
        itemName = item->value(2).toString();
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        TavrinTest::TearDown();
    }
    // The Stationery screen on the party's invitation.
    std::unique_ptr<frmStationery> openInvitation()
    {
        context().setEventID(long(party));
        auto screen = std::make_unique<frmStationery>();
        screen->setShell(&shell);
        screen->cboEventTypes()->setCurrentIndex(int(StationeryCatalogue::categoryTexts().indexOf("Parties")));
        const auto listed = screen->lstStationery()->findItems(itemName, Qt::MatchExactly);
        if (!listed.isEmpty()) screen->lstStationery()->setCurrentItem(listed.first());
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        return screen;
    }
    // Printed from the screen through the print preview to the queue: the document the queue
    // was given, and the queue's file.
    QPair<QString, QString> print(frmStationery& screen)
    {
        const QString given = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
        setPrinting(nullptr);
        KeepingPrinting keeping(printing(), given);
        setPrinting(&keeping);
        const PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        whenModal([](QWidget* modal) {
            if (auto* letters = qobject_cast<frmPrintPreview*>(modal)) letters->printDocument();
            modal->close();
        });
        screen.PrintStationery();
        setPrinting(nullptr);
        if (keeping.lastOptions().title.isEmpty()) return {};
        return {given, queue.waitForJobTitled(keeping.lastOptions().title).path};
    }

    RecordingShell shell;
    qlonglong stationeryId = 0, party = 0;
    QString itemName;
};

TEST_F(MergeOfTodaysNames, ARenameReachesTheMergeWhenTheTabLoadsTheNamesEveryPageLaidOutAsTheFirst)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";

    // Everyone ticked on the tab but one household: the second listed when none is named.
    const auto tickAllBut = [](frmStationery& screen, const QVariant& partyGroup) {
        screen.tabPreview()->setCurrentIndex(1);
        StationeryMailMerge& tab = *screen.mailMerge();
        QTest::mouseClick(tab.selectAllButton(), Qt::LeftButton);
        int row = 1;
        for (int r = 0; r < tab.names()->recordCount() && partyGroup.isValid(); ++r)
            if (tab.names()->value(r, "PartyGroupID") == partyGroup) row = r;
        QTableView& grid = *tab.vsfNames();
        QTest::qWait(50);   // the grid laid out as shown
        const QModelIndex box = grid.model()->index(row, tab.names()->columnIndex("Print"));
        grid.scrollTo(box);
        QTest::qWait(20);
        clickAt(grid.viewport()->mapToGlobal(checkBoxCentre(grid, box)));
    };
    auto screen = openInvitation();
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), itemName);
    tickAllBut(*screen, QVariant());
    const RecordGridModel* names = screen->mailMerge()->names();
    const int listed = names->recordCount();
    ASSERT_GE(listed, 4);
    ASSERT_EQ(names->value(1, "Print").toInt(), 0);
    const QString unticked = names->value(1, "Label").toString().simplified();
    const QVariant untickedGroup = names->value(1, "PartyGroupID");
    const QString renamed = names->value(0, "Label").toString().simplified();
    const qlonglong renamedGroup =
        db().scalar("SELECT GroupID FROM PartyDetails WHERE PartyGroupID = ?", {names->value(0, "PartyGroupID")}).toLongLong();
    screen.reset();

    // Contacts: the first household takes a new family name.
    db().execute("UPDATE GuestNames SET GLName = 'Ostrander-Zellweger' WHERE GroupID = ?", {renamedGroup});
    CSNFunctions().UpdateFamilyNames(long(renamedGroup), 1);
    CSNFunctions().UpdateFamilyNames(long(renamedGroup), 2);

    // Printed without the tab: the rows as the tab left them, ticks and names.
    screen = openInvitation();
    ASSERT_EQ(screen->tabPreview()->currentIndex(), 0);
    {
        const auto [given, queued] = print(*screen);
        ASSERT_FALSE(queued.isEmpty()) << "nothing printed: " << promptStandIn.messages().join('|').toStdString();
        const QStringList pages = pdfPages(given);
        ASSERT_EQ(pages.size(), listed - 1);
        int greetedByOldName = 0;
        for (int k = 0; k < pages.size(); ++k) {
            EXPECT_FALSE(pages[k].simplified().contains(unticked)) << "page " << k + 1 << " goes to " << unticked.toStdString();
            EXPECT_FALSE(pages[k].contains("Ostrander-Zellweger")) << "page " << k + 1 << " was merged from rows rebuilt at Print";
            greetedByOldName += pages[k].simplified().contains(renamed) ? 1 : 0;
        }
        EXPECT_EQ(greetedByOldName, 1);
        QFile::remove(queued);
    }

    // The tab loads the names anew: the household by its new name, ticked again.
    tickAllBut(*screen, untickedGroup);
    names = screen->mailMerge()->names();
    ASSERT_EQ(names->recordCount(), listed);
    screen->tabPreview()->setCurrentIndex(0);
    const auto [given, queued] = print(*screen);
    ASSERT_FALSE(queued.isEmpty()) << "nothing printed: " << promptStandIn.messages().join('|').toStdString();

    const QStringList pages = pdfPages(given);
    ASSERT_EQ(pages.size(), listed - 1);
    int greetedByNewName = 0;
    for (int k = 0; k < pages.size(); ++k) {
        const QString page = pages[k].simplified();
        EXPECT_FALSE(page.contains(renamed)) << "page " << k + 1 << " greets " << renamed.toStdString();
        EXPECT_FALSE(page.contains(unticked)) << "page " << k + 1 << " goes to " << unticked.toStdString();
        greetedByNewName += page.contains("Ostrander-Zellweger") ? 1 : 0;
    }
    EXPECT_EQ(greetedByNewName, 1);

    // Every copy stands on its page where the first does: on the document the queue was given
    // and on the queue's own pages.
    const auto greeting = [&given](int page) {
        const QList<PdfWord> words = pdfWords(given, page);
        return words.isEmpty() ? QRectF() : words.first().box;
    };
    const QRectF first = greeting(1);
    ASSERT_EQ(PageInk::pageCount(queued), pages.size());
    const QRectF firstInk = PageInk(queued, 1).inkBox();
    for (int page = 2; page <= pages.size(); ++page) {
        EXPECT_NEAR(greeting(page).top(), first.top(), 0.5) << "page " << page << " of the document given";
        EXPECT_NEAR(PageInk(queued, page).inkBox().top(), firstInk.top(), 1) << "page " << page << " of the queue's";
    }
    QFile::remove(queued);
}

} // namespace
