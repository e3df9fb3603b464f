/*
 * Drives the report screen through its list, prompts, sort lists and buttons, and checks what it
 * shows, what it puts on documents and what comes out of a PDF queue. The base fixture's preview
 * notes just the document's name, which needs the recording documents; RealDocuments keeps the
 * library's own and installs a preview window instead. Tests that need parties or households add
 * them before open(). Where a modal window is expected, its answer is arranged before the call
 * that opens it, since that call returns only after the window has closed. Print tests are skipped
 * without the TavrinPDF queue.
 */
#include "DateField.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "Printing.h"
#include "ListHelpers.h"
#include "ReportCatalogueView.h"
#include "ReportsFixture.h"
#include "ScreenTestKit.h"
#include "SheetFixtures.h"
#include "Settings.h"
#include "frmConfigureNames2.h"
#include "frmPreview.h"
#include "frmReports.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class frmReportsTest : public ReportsTest {
protected:
    void TearDown() override
    {
        // The screen goes while the database and the document makers are still in place; left to
        // the fixture's destructor it would outlive both.
        screen.reset();
        ReportsTest::TearDown();
    }
    // Replaces a screen opened earlier. The shell and the preview are set before the screen is
    // shown, and it has to be shown because isVisible() is false for the children of a hidden
    // window.
    frmReports& open()
    {
        screen = std::make_unique<frmReports>();
        screen->setShell(&shell);
        // The cast throws for a document that is not a RecordingDocument, so a class that turns
        // the recording documents off must set another preview before it calls PreviewReport.
        screen->setPreview([this](reports::IReportDocument& d) { previewed.append(dynamic_cast<RecordingDocument&>(d).documentName()); });
        screen->show();
        return *screen;
    }
    ReportCatalogueView* grid() { return screen->vsfReports; }
    QString currentReport() { return grid()->item(grid()->currentRow(), 0)->text(); }
    // Looks through category rows as well as reports and returns the first match, or -1 when the
    // list lacks the name.
    int rowOf(const QString& report)
    {
        for (int r = 0; r < grid()->rowCount(); ++r)
            if (grid()->item(r, 0)->text() == report) return r;
        return -1;
    }
    // Sets the current cell directly, without mouse or keyboard. The name must be in the list, as
    // -1 is not caught here.
    void choose(const QString& report) { grid()->setCurrentCell(rowOf(report), 0); }
    void clickRow(const QString& text)
    {
        // An item view takes mouse events on its viewport, and visualItemRect is in the viewport's
        // coordinates, so the click lands in the middle of the row.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(grid()->item(rowOf(text), 0)).center());
    }
    QStringList entries(int n)
    {
        QStringList t;
        for (int i = 0; i < screen->cboParam[n]->count(); ++i) t << screen->cboParam[n]->itemText(i);
        return t;
    }
    // A user's choice in a prompt list.
    void pick(int n, const QString& text)
    {
        const int i = screen->cboParam[n]->findText(text);
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with the earlier choice.
        ASSERT_GE(i, 0) << qPrintable(text);
        selectAsUser(screen->cboParam[n], i);
    }

    // Declared before the screen, which holds a pointer to it, so that it is destroyed after the
    // screen.
    RecordingShell shell;
    std::unique_ptr<frmReports> screen;
    // Names of the documents previewed, in order, filled by the preview that open() installs.
    QStringList previewed;
};

// Row 0 is a category heading with row data 0, so the first report stands on row 1 and is the one
// chosen at the start.
TEST_F(frmReportsTest, LoadShowsTheFirstReportOfTheFirstCategory)
{
    open();
    EXPECT_EQ(grid()->item(0, 0)->text(), "Guests");
    EXPECT_EQ(grid()->rowData(0), 0);
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(currentReport(), "Family And Friends");
    // Compared with the database, so a reworded description does not break the test.
    EXPECT_EQ(screen->lblReportDescription->text(),
              db().scalar(QStringLiteral("SELECT Description FROM ReportForms WHERE FormName = 'Family And Friends'")).toString());
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(screen->lblReport[n]->text(), (QStringList{"Category:", "City:", "State:"}[n]));
        EXPECT_TRUE(screen->cboParam[n]->isVisible());
        EXPECT_EQ(screen->cboParam[n]->currentText(), "*");
    }
    // This report has three criteria, so neither the list nor the date field of the fourth place
    // is shown.
    EXPECT_FALSE(screen->cboParam[3]->isVisible());
    EXPECT_FALSE(screen->dtmParam[3]->isVisible());
    for (QComboBox* sort : screen->cboSort) {
        EXPECT_EQ(sort->count(), 0);
        EXPECT_FALSE(sort->isEnabled());
    }
    // In a Qt button text a doubled ampersand shows as one; a single one would mark a shortcut
    // letter.
    EXPECT_EQ(screen->cmdConfig[0]->text(), "Name && Address");
    EXPECT_TRUE(screen->cmdConfig[0]->isEnabled());
    EXPECT_FALSE(screen->cmdConfig[1]->isEnabled());
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnPrint")));
    EXPECT_NE(grid()->item(0, 0)->background(), grid()->item(1, 0)->background());
}

TEST_F(frmReportsTest, CategoryRowsNeverBecomeCurrent)
{
    open();
    // The row above the first report is the heading on row 0, so the key has nowhere to go and the
    // criteria stay.
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(screen->lblReport[0]->text(), "Category:");

    choose(QStringLiteral("Table Assignments By Table"));
    // A heading lies between these two reports, and the arrow steps over it in both directions.
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(currentReport(), "Party Statistics");
    EXPECT_EQ(screen->lblReport[0]->text(), "Party Name:");
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(currentReport(), "Table Assignments By Table");

    clickRow(QStringLiteral("Parties and Tasks"));   // below: like the down arrow
    EXPECT_EQ(currentReport(), "Party Statistics");
    // The same heading is clicked twice. From Tasks - Tabular, the last report before it, the
    // click moves down to the first report after it; from there the heading lies above, and the
    // click moves back up to Tasks - Tabular.
    choose(QStringLiteral("Tasks - Tabular"));
    clickRow(QStringLiteral("Finances and Vendors"));
    EXPECT_EQ(currentReport(), "Party Finances - Actual Worksheets");
    clickRow(QStringLiteral("Finances and Vendors"));   // above: like the up arrow
    EXPECT_EQ(currentReport(), "Tasks - Tabular");
    // A criterion's place holds a list and a date field under the same index, and this report's
    // first criterion is a date.
    EXPECT_TRUE(screen->dtmParam[0]->isVisible());
    EXPECT_FALSE(screen->cboParam[0]->isVisible());
}

class ReportsTab : public frmReportsTest, public ::testing::WithParamInterface<const char*> {};

// Tab leaves the list for the report's first criterion and Shift+Tab comes back, the chosen
// report and its criteria unchanged; the arrows still move within the list.
TEST_P(ReportsTab, TabLeavesTheListWithoutChoosingAnotherReport)
{
    open();
    const QString report = QString::fromUtf8(GetParam());
    choose(report);
    // Kept to show later that the criteria were not rebuilt for another report on the way out of
    // the list.
    const QString firstCriterion = screen->lblReport[0]->text();
    // Keyboard focus goes to widgets of the active window, so the window is activated before the
    // list gets the focus.
    activateWindowOf(grid());
    grid()->setFocus(Qt::OtherFocusReason);
    keyToFocus(Qt::Key_Tab);
    // The first criterion is a list for some of the reports and a date field for others, so the
    // visible one is taken.
    QWidget* criterion = screen->cboParam[0]->isVisible() ? static_cast<QWidget*>(screen->cboParam[0]) : screen->dtmParam[0];
    // The focus may rest on a widget inside the criterion, which counts as well. With no focus
    // widget the check fails and prints "nothing".
    EXPECT_TRUE(QApplication::focusWidget() == criterion || criterion->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    EXPECT_EQ(currentReport(), report);
    EXPECT_EQ(screen->lblReport[0]->text(), firstCriterion);
    keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(currentReport(), report);
    // Shows that the arrow still works after the round trip. It needs another report further down,
    // so the last report of the list would not do as a parameter.
    keyToFocus(Qt::Key_Down);
    EXPECT_NE(currentReport(), report);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportsTab,
                         ::testing::Values("Family And Friends", "Party Statistics", "Tasks - Tabular", "Table Assignments By Table"),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so the
                             // rest is dropped: "Tasks - Tabular" becomes TasksTabular. The cast
                             // matters because isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The parameter is the SortEvents option. Both values must give the same list, which shows that
// the option does not touch this one.
class GuestListParties : public frmReportsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuestListParties, ArePartiesOnlyInAlphabeticalOrder)
{
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("SortEvents"), QLatin1String(GetParam()));
    // Chosen so that the order by name differs from the order by date and from the order of
    // adding. The lower-case picnic has to sort between Old party and Today's party, which a
    // comparison by letter case would not do.
    addParty("Wedding", QStringLiteral("2026-09-12"));
    addParty("picnic", QVariant());
    addParty("Old party", QStringLiteral("2020-01-01"));
    addParty("Today's party", fixedNow().date().toString(Qt::ISODate));
    // A holiday-card party, which the list has to leave out.
    addParty("Christmas", QStringLiteral("2026-12-25"), eventType("IsHolidayCard"));
    open();
    choose(QStringLiteral("Guest List - with notes"));
    EXPECT_EQ(entries(0), (QStringList{"Old party - 01/01/2020", "picnic - (No Date)", "Today's party - 06/15/2026", "Wedding - 09/12/2026"}));
    EXPECT_EQ(screen->cboParam[0]->currentIndex(), 0);
    EXPECT_EQ(screen->cboParam[1]->currentText(), "*");
    EXPECT_EQ(screen->cboParam[2]->currentText(), "*");
    EXPECT_EQ(entries(2), (QStringList{"*", "No", "Yes"}));
    EXPECT_TRUE(screen->cmdConfig[0]->isEnabled());
    EXPECT_TRUE(screen->cmdConfig[1]->isEnabled());
    EXPECT_EQ(screen->cboSort[0]->currentText(), "Last Name");
    EXPECT_EQ(screen->cboSort[1]->currentText(), "First Name");
    EXPECT_EQ(screen->cboSort[2]->currentText(), "");
    // The third sort list starts on its blank entry, and the blank is one of the four.
    EXPECT_EQ(screen->cboSort[2]->count(), 4);

    // Set while the screen is open, so it is the next chosen report that must take it up. Old
    // party and the undated picnic drop out, while the party dated on the fixed today stays.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    choose(QStringLiteral("Guest List - without notes"));
    EXPECT_EQ(entries(0), (QStringList{"Today's party - 06/15/2026", "Wedding - 09/12/2026"}));
}

// The suffix makes the names SortEvents0 and SortEvents1.
INSTANTIATE_TEST_SUITE_P(SortEvents, GuestListParties, ::testing::Values("0", "1"),
                         [](const auto& info) { return std::string("SortEvents") + info.param; });

TEST_F(frmReportsTest, ACategoryRefillsTheCitiesAndStatesAfterIt)
{
    addHousehold("Ann", "Ames", "Friends", "Springfield", "IL");
    addHousehold("Bob", "Bell", "Friends", "Peoria", "IL");
    addHousehold("Cy", "Cole", "Work", "Madison", "WI");
    // A category with both kinds of quote, to go through the queries that refill the lists.
    addHousehold("Di", "Dunn", "Bob's \"Club\"", "Shelbyville", "KY");
    open();
    EXPECT_EQ(entries(1), (QStringList{"*", "Madison", "Peoria", "Shelbyville", "Springfield"}));
    // Madison belongs to Work, so choosing Friends next makes this city impossible, and the refill
    // has to fall back to "*" rather than keep it.
    pick(1, QStringLiteral("Madison"));
    pick(0, QStringLiteral("Friends"));
    EXPECT_EQ(entries(1), (QStringList{"*", "Peoria", "Springfield"}));
    EXPECT_EQ(screen->cboParam[1]->currentText(), "*");
    // Two households of Friends live in IL, and the state is still listed once.
    EXPECT_EQ(entries(2), (QStringList{"*", "IL"}));
    EXPECT_EQ(screen->cboParam[2]->currentText(), "*");

    pick(0, QStringLiteral("Bob's \"Club\""));
    EXPECT_EQ(entries(1), (QStringList{"*", "Shelbyville"}));
    EXPECT_EQ(entries(2), (QStringList{"*", "KY"}));
    pick(0, QStringLiteral("*"));
    EXPECT_EQ(entries(2), (QStringList{"*", "IL", "KY", "WI"}));
    // A message, for instance about a failed query, would have been recorded here.
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmReportsTest, APartyRefillsItsMenuItems)
{
    const long a = addParty("Anniversary", QVariant());
    const long b = addParty("Birthday", QVariant());
    // Fish goes in before Beef, so the expected lists also show that the items are sorted. Cake
    // belongs to the second party and must not appear under the first.
    db().execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish'), (?, 'Beef'), (?, 'Cake')"),
                 {qlonglong(a), qlonglong(a), qlonglong(b)});
    open();
    choose(QStringLiteral("Guest Menu Selections"));
    EXPECT_EQ(entries(1), (QStringList{"*", "Beef", "Fish"}));   // the first party's, chosen at once
    pick(0, QStringLiteral("Birthday - (No Date)"));
    EXPECT_EQ(entries(1), (QStringList{"*", "Cake"}));
}

TEST_F(frmReportsTest, PrintPreviewsTheChosenReportWithItsTexts)
{
    const long party = addParty("Ann's party", QStringLiteral("2026-06-20"));
    const long group = addHousehold("Bob", "Ames", "Bob's \"Club\"");
    invite(party, group);
    open();
    choose(QStringLiteral("Guest List - with notes"));
    // The third criterion stays at "*", so it must add nothing to the condition or to the criteria
    // text.
    pick(1, QStringLiteral("Bob's \"Club\""));
    screen->PreviewReport();
    EXPECT_EQ(previewed, QStringList{"rptGuestList"});
    // The apostrophe in the category is doubled in the SQL and the double quotes stay as they are;
    // the criteria text below has the category just as it was entered.
    EXPECT_EQ(lastPut("rptGuestList", "SQLWhere").toString(),
              QStringLiteral(" Where Parties.PartyID = %1 and Category = 'Bob''s \"Club\"' ").arg(party));
    EXPECT_EQ(lastPut("rptGuestList", "Criteria").toString(), "Ann's party - 06/20/2026 Category Bob's \"Club\"");
    // Comes from the sort lists' starting choices, Last Name and First Name; the blank third list
    // adds no column.
    EXPECT_EQ(lastPut("rptGuestList", "SQLOrderBy").toString(), "ORDER BY GuestNames.GLName, GuestNames.GFName");

    choose(QStringLiteral("Tasks - Tabular"));
    // The same dates come out in two forms: 2009-01-05 in the condition, where both ends are
    // included, and 01/05/2009 in the criteria text.
    screen->dtmParam[0]->setDate(QDate(2009, 1, 5));
    screen->dtmParam[1]->setDate(QDate(2009, 2, 1));
    screen->PreviewReport();
    EXPECT_EQ(lastPut("rptChecklist", "SQLWhere").toString(), " Where DueDate >= '2009-01-05' and DueDate <= '2009-02-01' ");
    EXPECT_EQ(lastPut("rptChecklist", "Criteria").toString(), "From 01/05/2009 To 02/01/2009");
}

TEST_F(frmReportsTest, TheDefaultPreviewIsModalAndLeavesTheScreenAsItWas)
{
    open();
    // Replaces the recording preview with a real window. The document is lent to a window on the
    // stack, and exec() holds it open until it is closed.
    screen->setPreview([this](reports::IReportDocument& d) {
        frmPreview window(screen.get());
        window.RunReport(&d, 0);
        window.exec();
    });
    // Stays false if no modal window appears or if it is of another class, so either fails the
    // test.
    bool modalPreview = false;
    // Arranged before PreviewReport, which does not return until this callback has closed the
    // window.
    whenModal([&modalPreview](QWidget* modal) {
        modalPreview = qobject_cast<frmPreview*>(modal) != nullptr;
        modal->close();
    });
    pick(0, QStringLiteral("*"));
    screen->PreviewReport();
    EXPECT_TRUE(modalPreview);
    EXPECT_EQ(currentReport(), "Family And Friends");
    EXPECT_EQ(screen->cboParam[0]->currentText(), "*");
}

TEST_F(frmReportsTest, ACatalogueNameTheLibraryLacksPreviewsNothing)
{
    // Renamed before the screen loads its list, so the report can be chosen like the others and
    // the failure comes at the preview.
    db().execute(QStringLiteral("UPDATE ReportForms SET FormName = 'Checklist - Calendar' WHERE FormName = 'Tasks - Tabular'"));
    open();
    choose(QStringLiteral("Checklist - Calendar"));
    screen->PreviewReport();
    EXPECT_TRUE(previewed.isEmpty());
    // Stops here if the count is wrong, because the next lines index the first call.
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, "There is no report document named Checklist - Calendar.");
    EXPECT_TRUE(promptStandIn.calls[0].title.isEmpty() || promptStandIn.calls[0].title == "Tavrin");
}

TEST_F(frmReportsTest, OptionsCancelKeepsTheChoicesAndOkResetsThem)
{
    addParty("Old party", QStringLiteral("2020-01-01"));
    addParty("Wedding", QStringLiteral("2026-09-12"));
    open();
    choose(QStringLiteral("Guest List - with notes"));
    pick(0, QStringLiteral("Wedding - 09/12/2026"));
    // Entry 3 of the third sort list is City; it is set to something other than the starting blank
    // so that a reset can be seen.
    screen->cboSort[2]->setCurrentIndex(3);
    whenModal([](QWidget* modal) { qobject_cast<frmViewOptions*>(modal)->cmdCancel_Click(); });
    screen->lblViewOptions_Click();
    EXPECT_EQ(screen->cboParam[0]->currentText(), "Wedding - 09/12/2026");
    EXPECT_EQ(screen->cboSort[2]->currentText(), "City");

    // The second opening of the options gets its own answer: hide past parties, then OK.
    whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        options->chkHide->setChecked(true);
        options->cmdOK_Click();
    });
    screen->lblViewOptions_Click();
    // Old party, dated 2020, is gone from the refilled list, and the third sort is back to its
    // blank.
    EXPECT_EQ(entries(0), QStringList{"Wedding - 09/12/2026"});
    EXPECT_EQ(screen->cboSort[2]->currentText(), "");
}

// Two parties with one household each, and a third household invited nowhere. The labels start as
// "old", so a test sees which ones a button rebuilt and which it left alone.
class NameButtons : public frmReportsTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the inserts below need its database.
        frmReportsTest::SetUp();
        first = addParty("First", QVariant());
        second = addParty("Second", QVariant());
        ann = addHousehold("Ann", "Ames", "Friends");
        bob = addHousehold("Bob", "Bell", "Friends");
        loner = addHousehold("Cy", "Cole", "Work");
        invite(first, ann);
        invite(second, bob);
    }
    // The label stored for one household at one party. The column name is pasted into the SQL
    // because it cannot be bound, so pass a literal.
    QString label(const char* column, long party, long group)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM PartyDetails WHERE PartyID = ? AND GroupID = ?").arg(QLatin1String(column)),
                           {qlonglong(party), qlonglong(group)}).toString();
    }
    // The household's own label, kept apart from the labels it has at parties.
    QString householdLabel(long group)
    {
        return db().scalar(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = ?"), {qlonglong(group)}).toString();
    }
    // Call this before the click that opens the names dialog; once the dialog is up, the test's
    // next line does not run until it closes.
    static void answerNames(bool ok)
    {
        whenModal([ok](QWidget* modal) {
            auto* dialog = qobject_cast<frmConfigureNames2*>(modal);
            ok ? dialog->cmdOK_Click() : dialog->cmdCancel_Click();
        });
    }
    long first = 0, second = 0, ann = 0, bob = 0, loner = 0;
};

TEST_F(NameButtons, NameAndAddressRebuildsThatPartysFormalNamesOnly)
{
    open();
    choose(QStringLiteral("Guest List - with notes"));
    pick(0, QStringLiteral("First - (No Date)"));
    answerNames(true);
    screen->cmdConfig[0]->click();
    EXPECT_NE(label("FormalLabel", first, ann), "old");
    EXPECT_EQ(label("CasualLabel", first, ann), "old");
    // Another party's label, which shows that the rebuild kept to the party picked in the list.
    EXPECT_EQ(label("FormalLabel", second, bob), "old");
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

TEST_F(NameButtons, CasualNamesRebuildTheCasualLabelOnly)
{
    open();
    choose(QStringLiteral("Guest List - without notes"));
    pick(0, QStringLiteral("First - (No Date)"));
    answerNames(true);
    // The second button is the counterpart of the first: here the casual label changes and the
    // formal one stays.
    screen->cmdConfig[1]->click();
    EXPECT_EQ(label("FormalLabel", first, ann), "old");
    EXPECT_NE(label("CasualLabel", first, ann), "old");
}

TEST_F(NameButtons, FamilyAndFriendsRebuildsEveryHouseholdsLabel)
{
    open();
    // No report is chosen, so this is Family And Friends, which has no party. The button then
    // works on the households' own labels, including that of the household no party invited.
    answerNames(true);
    screen->cmdConfig[0]->click();
    for (long group : {ann, bob, loner}) EXPECT_NE(householdLabel(group), "old") << group;
}

TEST_F(NameButtons, CancelRebuildsNothing)
{
    open();
    // Both uses of the button are cancelled in turn, first for the households' labels and then for
    // a party's, each with its own answer.
    answerNames(false);
    screen->cmdConfig[0]->click();
    EXPECT_EQ(householdLabel(loner), "old");
    choose(QStringLiteral("Guest List - with notes"));
    answerNames(false);
    screen->cmdConfig[0]->click();
    EXPECT_EQ(label("FormalLabel", first, ann), "old");
}

TEST_F(frmReportsTest, WithoutPartiesBothNameButtonsOnlyExplain)
{
    open();
    choose(QStringLiteral("Guest List - with notes"));
    // No answer is arranged for a dialog, since none may open. The message is expected twice, once
    // for each button.
    screen->cmdConfig[0]->click();
    screen->cmdConfig[1]->click();
    const QString text = QStringLiteral("You must have added a party in order to be able to configure the names and addresses or "
                                        "the casual names for the report.");
    EXPECT_EQ(promptStandIn.messages(), (QStringList{text, text}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The library's own documents in the modal preview.
class RealDocuments : public frmReportsTest {
protected:
    // Keeps the library's makers, so that a preview lays out real pages from the database.
    bool withStandIns() const override { return false; }
    // Opens the screen with the real preview window and closes each preview once it shows,
    // keeping the text of its first page.
    void openWithRealPreview()
    {
        open();
        // Takes the place of open()'s preview, whose cast would throw for a real document.
        screen->setPreview([this](reports::IReportDocument& d) {
            frmPreview window(screen.get());
            window.RunReport(&d, 0);
            // Queued before exec() and run by its event loop, once the window is up. The reference
            // to the window holds because exec() does not return before the close, and the window
            // as context drops the call if it is gone.
            QTimer::singleShot(0, &window, [this, &window] {
                // A report without pages adds an empty string, so the size of the list is still
                // the number of previews.
                firstPages << (window.arvPreview->pageCount() > 0 ? window.arvPreview->report()->pageText(0) : QString());
                window.close();
            });
            window.exec();
        });
    }
    QStringList firstPages;
};

TEST_F(RealDocuments, GuestListPreviewBeginsWithItsNameAndCriteria)
{
    const long party = addParty("Ann's party", QStringLiteral("2026-06-20"));
    invite(party, addHousehold("Bob", "Ames", "Friends"));
    openWithRealPreview();
    choose(QStringLiteral("Guest List - with notes"));
    screen->PreviewReport();
    // Stops before the first page is indexed if nothing was previewed.
    ASSERT_EQ(firstPages.size(), 1);
    EXPECT_TRUE(firstPages[0].trimmed().startsWith(QLatin1String("Guest List - with notes"))) << firstPages[0].toStdString();
    EXPECT_TRUE(firstPages[0].contains(QLatin1String("Ann's party - 06/20/2026"))) << firstPages[0].toStdString();
    EXPECT_EQ(currentReport(), "Guest List - with notes");
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

TEST_F(RealDocuments, ActualWorksheetsOfBothKindsPreviewTwoDocuments)
{
    const long party = addParty("Wedding", QStringLiteral("2026-09-12"));
    // The two kinds of category belong to different parties and none is picked, so the test runs
    // on the entry the screen chooses by itself.
    addCategory(party, QStringLiteral("Food"), false);
    addCategory(addParty("Other", QVariant()), QStringLiteral("Music"), true);
    openWithRealPreview();
    choose(QStringLiteral("Party Finances - Actual Worksheets"));
    screen->PreviewReport();
    ASSERT_EQ(firstPages.size(), 2);
    for (const QString& page : firstPages) EXPECT_TRUE(page.contains(QLatin1String("Party Finances - Actual Worksheets"))) << page.toStdString();
    // One message for the two documents.
    EXPECT_EQ(promptStandIn.calls.size(), 1);
}

TEST_F(RealDocuments, BudgetSummaryPrintsTheChosenPartysCategories)
{
    // Sorts before Wedding, so the test has to pick its party and cannot pass on the list's first
    // entry.
    addParty("Other", QVariant());
    const long party = addParty("Wedding", QStringLiteral("2026-09-12"));
    // The rows form a chain: the category's ID goes into the assignment, and the assignment's ID
    // into the expense item.
    const qint64 food = db().insert(QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, 'Food', 0)"),
                                    {qlonglong(party)});
    // Takes the business from the database's own rows. Without one flagged IsBudget the SELECT is
    // empty and no assignment is added.
    const qint64 sheet = db().insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType) "
                                                    "SELECT ?, BusinessID, 0 FROM Businesses WHERE IsBudget <> 0"),
                                     {food});
    db().execute(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty) VALUES (?, 'Dinner', 25, 4)"), {sheet});
    openWithRealPreview();
    choose(QStringLiteral("Party Finances - Budget Summary"));
    pick(0, QStringLiteral("Wedding - 09/12/2026"));
    screen->PreviewReport();
    ASSERT_EQ(firstPages.size(), 1);
    EXPECT_TRUE(firstPages[0].contains(QLatin1String("Food"))) << firstPages[0].toStdString();
    EXPECT_TRUE(firstPages[0].contains(QLatin1String("Totals:"))) << firstPages[0].toStdString();
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

// Printed from its preview to the PDF queue, the guest list comes out on the paper it was laid
// out on, whatever the queue takes by default.
TEST_F(RealDocuments, GuestListPrintsOnThePaperItWasLaidOutOn)
{
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const long party = addParty("Ann's party", QStringLiteral("2026-06-20"));
    invite(party, addHousehold("Bob", "Ames", "Friends"));
    open();
    QSizeF laidOut;
    screen->setPreview([this, &laidOut](reports::IReportDocument& d) {
        frmPreview window(screen.get());
        window.RunReport(&d, 0);
        // Prints from inside the modal loop, and before the close, while the report is still in
        // the preview.
        QTimer::singleShot(0, &window, [&window, &laidOut] {
            const reports::ReportPage& page = window.arvPreview->report()->page(0);
            // A twip is a twentieth of a point, so a page 12240 twips wide comes to 612 points,
            // the unit the PDF page is compared in.
            laidOut = QSizeF(page.widthTwips / 20.0, page.heightTwips / 20.0);
            window.miFPrint_Click();
            window.close();
        });
        window.exec();
    });
    choose(QStringLiteral("Guest List - with notes"));
    const PdfQueueTurn queue;
    // The answer to the print dialog that miFPrint_Click opens, so it has to be queued before the
    // preview.
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    screen->PreviewReport();
    // An empty size means the callback did not run; there is no point then in waiting for a job.
    ASSERT_FALSE(laidOut.isEmpty());

    // The job's title is the report's name, a colon, the party's date in ISO form and the party's
    // name.
    const auto landed = queue.waitForJobTitled(QStringLiteral("Guest List - with notes: 2026-06-20 Ann's party"));
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    const PageInk ink(landed.path, 1);
    // One point of tolerance takes up the rounding of the page size.
    EXPECT_NEAR(ink.size().width(), laidOut.width(), 1) << landed.info.toStdString();
    EXPECT_NEAR(ink.size().height(), laidOut.height(), 1) << landed.info.toStdString();
    // Removed by the test, so that the file does not stay in the queue's folder.
    QFile::remove(landed.path);
}

// Print jobs of one kind, each titled by what it prints and for which party, so that the PDF
// queue, which names a file by a title's first 64 characters, keeps a file of each: a report
// for two parties, a report for every party and for one, two sheets of a party, the two
// documents of a party's actual worksheets, and those beside the budget worksheets report of
// their own name; and for a yearly party whose name comes back each year, a party whose name
// alone is longer than what the queue keeps, and two parties of one day whose long names differ
// only at their end.
enum class TwoJobs {
    // The values serve as indexes into the names in twoJobsName, so a value added here needs its
    // name at the same position there. It also needs an entry in the INSTANTIATE list to be run at
    // all.
    ReportForTwoParties,
    ReportForAllPartiesAndOne,
    SheetsOfAParty,
    ActualWorksheetsOfAParty,
    StatisticsOfSameNameParties,
    ActualWorksheetsOfSameNameParties,
    TwoReportsOfALongNamedParty,
    ActualWorksheetsOfALongNamedParty,
    ActualWorksheetsThenBudgetWorksheets,
    ReportsOfSameDayPartiesNamedAlikeButTheEnd,
    ActualWorksheetsOfSameDayPartiesNamedAlikeButTheEnd,
    ReportsOfSameDayPartiesNamedInUmlautsAlikeButTheEnd,
};

// This name has 71 characters, and the next one agrees with it through the first 66, so cutting a
// title at 64 characters would make the two parties' files one.
const QString kLongPartyName = QStringLiteral("Grandma Rosa and Grandpa Luis Rivera: Golden Wedding Anniversary Dinner");
const QString kLongPartyNameAlike = QStringLiteral("Grandma Rosa and Grandpa Luis Rivera: Golden Wedding Anniversary Dances");
// The queue writes each byte beyond ASCII as four characters.
const QString kUmlautPartyName = QStringLiteral("Gro\u00DFeltern K\u00F6hler und M\u00FCller: Goldene Hochzeit im Gasthof zur M\u00FChle %1");

class PrintJobTitles : public RealDocuments, public ::testing::WithParamInterface<TwoJobs> {
protected:
    // The report printed from its preview to the PDF queue, for the party entry.
    void print(const QString& report, const QString& partyEntry)
    {
        // The report comes first because choosing it fills the party list that the next line picks
        // from.
        choose(report);
        pick(0, partyEntry);
        // One print choice for the one document; a report that prints more needs the others queued
        // beforehand, as printWorksheets does.
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        screen->PreviewReport();
    }
    // A party's actual worksheets printed: two documents, the second printed as the first.
    void printWorksheets(const QString& partyEntry)
    {
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});   // the second document's
        print(QStringLiteral("Party Finances - Actual Worksheets"), partyEntry);
    }
    // A party with expense categories of both kinds, so that its worksheets are two documents.
    long addPartyWithBothCategories(const QString& name, const QString& isoDate)
    {
        const long party = addParty(name, isoDate);
        addCategory(party, QStringLiteral("Food"), false);
        addCategory(party, QStringLiteral("Music"), true);
        return party;
    }
    // A sheet of labels as the label screen hands it to the preview, printed from there.
    void printLabels(reports::test::SheetFixtures& sheets, qint64 setup)
    {
        sheets.labelRow(setup, "a", "The Ames Family\r\n5 Oak Ave\r\nSalem, OR 97301");
        auto doc = sheets.labelDocument(databaseFile(), setup, 1);
        // The labels are run before the preview gets them. The window is declared after the
        // document it borrows, so it is destroyed first.
        doc->Run();
        frmPreview window;
        window.RunReport(doc.get(), 0);
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        // Called without exec(), so the window prints without being opened as a modal one.
        window.miFPrint_Click();
    }
};

TEST_P(PrintJobTitles, EachJobLeavesItsOwnFileInTheQueue)
{
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const PdfQueueTurn queue;
    QStringList titles;
    // Runs of the actual worksheets; each shows one message, which is checked against this count
    // at the end.
    int worksheetRequests = 0;
    // Labels do not go through the report screen, so this kind takes its data from the sheet
    // fixtures and skips both switches.
    if (GetParam() == TwoJobs::SheetsOfAParty) {
        reports::test::SheetFixtures sheets(db());
        printLabels(sheets, sheets.labelSetup());
        printLabels(sheets, sheets.labelSetup());   // the party's second label type
        titles = {"Address Labels: 2026-07-04 Harvest Dinner", "Return Address Labels: 2026-07-04 Harvest Dinner"};
    } else {
        // These two parties are there for the remaining kinds too, including those that print
        // neither of them.
        for (const auto& [name, date] : {std::pair{"King Wedding", "2026-06-20"}, std::pair{"Harvest Dinner", "2026-10-03"}})
            invite(addParty(QString::fromLatin1(name), QString::fromLatin1(date)), addHousehold("Bob", "Ames", "Friends"));
        // Adds the parties a kind needs beyond those two. It is a switch of its own because the
        // parties must exist before the screen opens, and the printing comes after.
        switch (GetParam()) {
        case TwoJobs::ActualWorksheetsOfAParty:
        case TwoJobs::ActualWorksheetsThenBudgetWorksheets:
            addPartyWithBothCategories(QStringLiteral("Rivera Party"), QStringLiteral("2026-05-09"));
            break;
        case TwoJobs::ReportsOfSameDayPartiesNamedAlikeButTheEnd:
        case TwoJobs::ActualWorksheetsOfSameDayPartiesNamedAlikeButTheEnd:
            // Same day and nearly the same name, so neither the date nor the start of the name can
            // tell the files apart.
            for (const QString& name : {kLongPartyName, kLongPartyNameAlike})
                invite(addPartyWithBothCategories(name, QStringLiteral("2027-03-14")), addHousehold("Luis", "Rivera", "Family"));
            break;
        case TwoJobs::ReportsOfSameDayPartiesNamedInUmlautsAlikeButTheEnd:
            for (const int n : {1, 2})
                invite(addParty(kUmlautPartyName.arg(n), QStringLiteral("2027-03-14")), addHousehold("Luis", "Rivera", "Family"));
            break;
        case TwoJobs::StatisticsOfSameNameParties:
        case TwoJobs::ActualWorksheetsOfSameNameParties:
            for (const char* date : {"2026-07-18", "2027-07-17"})   // a yearly party keeps its name
                invite(addPartyWithBothCategories(QStringLiteral("Davis Party"), QString::fromLatin1(date)),
                       addHousehold("Ann", "Davis", "Family"));
            break;
        case TwoJobs::TwoReportsOfALongNamedParty:
        case TwoJobs::ActualWorksheetsOfALongNamedParty:
            invite(addPartyWithBothCategories(kLongPartyName, QStringLiteral("2027-03-14")), addHousehold("Luis", "Rivera", "Family"));
            break;
        default: break;
        }
        open();
        // Prints at once and lets the window go, with no modal loop, so several jobs can follow
        // one another in a test.
        screen->setPreview([this](reports::IReportDocument& d) {
            frmPreview window(screen.get());
            window.RunReport(&d, 0);
            window.miFPrint_Click();
        });
        // The titles of the two documents differ in one word, Budget or Vendors. It stands before
        // the party, so it survives when a long party name is shortened.
        const QString worksheets = QStringLiteral("Party Finances - Actual Worksheets, Budget: %1"),
                      estimates = QStringLiteral("Party Finances - Actual Worksheets, Vendors: %1");
        switch (GetParam()) {
        case TwoJobs::ActualWorksheetsOfAParty:
            printWorksheets(QStringLiteral("Rivera Party - 05/09/2026"));
            worksheetRequests = 1;
            titles = {worksheets.arg("2026-05-09 Rivera Party"), estimates.arg("2026-05-09 Rivera Party")};
            break;
        case TwoJobs::ReportForTwoParties:
            print(QStringLiteral("Guest List - with notes"), QStringLiteral("King Wedding - 06/20/2026"));
            print(QStringLiteral("Guest List - with notes"), QStringLiteral("Harvest Dinner - 10/03/2026"));
            titles = {"Guest List - with notes: 2026-06-20 King Wedding", "Guest List - with notes: 2026-10-03 Harvest Dinner"};
            break;
        case TwoJobs::ReportForAllPartiesAndOne:
            print(QStringLiteral("Party Statistics"), QStringLiteral("*"));
            print(QStringLiteral("Party Statistics"), QStringLiteral("King Wedding - 06/20/2026"));
            // With "*" there is no party to name, so the title is the report's name alone and a
            // prefix of the second title.
            titles = {"Party Statistics", "Party Statistics: 2026-06-20 King Wedding"};
            break;
        case TwoJobs::StatisticsOfSameNameParties:
            print(QStringLiteral("Party Statistics"), QStringLiteral("Davis Party - 07/18/2026"));
            print(QStringLiteral("Party Statistics"), QStringLiteral("Davis Party - 07/17/2027"));
            titles = {"Party Statistics: 2026-07-18 Davis Party", "Party Statistics: 2027-07-17 Davis Party"};
            break;
        case TwoJobs::ActualWorksheetsOfSameNameParties:
            printWorksheets(QStringLiteral("Davis Party - 07/18/2026"));
            printWorksheets(QStringLiteral("Davis Party - 07/17/2027"));
            worksheetRequests = 2;
            for (const char* party : {"2026-07-18 Davis Party", "2027-07-17 Davis Party"})
                titles << worksheets.arg(party) << estimates.arg(party);
            break;
        case TwoJobs::TwoReportsOfALongNamedParty:
            print(QStringLiteral("Party Statistics"), kLongPartyName + QStringLiteral(" - 03/14/2027"));
            print(QStringLiteral("Guest List - with notes"), kLongPartyName + QStringLiteral(" - 03/14/2027"));
            // The long name is cut in the middle so that the title has just 64 characters. "Party
            // Statistics: 2027-03-14 " takes 29 and the dots 3, which leaves 16 for the start of
            // the name and 16 for its end. The longer report name below leaves 25, split into 12
            // and 13.
            titles = {"Party Statistics: 2027-03-14 Grandma Rosa and...niversary Dinner",
                      "Guest List - with notes: 2027-03-14 Grandma Rosa...ersary Dinner"};
            break;
        case TwoJobs::ActualWorksheetsOfALongNamedParty:
            printWorksheets(kLongPartyName + QStringLiteral(" - 03/14/2027"));
            worksheetRequests = 1;
            // Budget leaves 6 characters for the name, 3 at each end. Vendors is one letter longer
            // and leaves 5: two at the start and three at the end.
            titles = {worksheets.arg("2027-03-14 Gra...ner"), estimates.arg("2027-03-14 Gr...ner")};
            break;
        case TwoJobs::ActualWorksheetsThenBudgetWorksheets:
            printWorksheets(QStringLiteral("Rivera Party - 05/09/2026"));
            print(QStringLiteral("Party Finances - Budget Worksheets"), QStringLiteral("Rivera Party - 05/09/2026"));
            // Counts just the actual worksheets; the budget worksheets are one document and show
            // no message.
            worksheetRequests = 1;
            titles = {worksheets.arg("2026-05-09 Rivera Party"), estimates.arg("2026-05-09 Rivera Party"),
                      "Party Finances - Budget Worksheets: 2026-05-09 Rivera Party"};
            break;
        case TwoJobs::ReportsOfSameDayPartiesNamedAlikeButTheEnd:
            print(QStringLiteral("Party Statistics"), kLongPartyName + QStringLiteral(" - 03/14/2027"));
            print(QStringLiteral("Party Statistics"), kLongPartyNameAlike + QStringLiteral(" - 03/14/2027"));
            // The date and the start of the name are equal, so it is the kept end, Dinner or
            // Dances, that separates the two files.
            titles = {"Party Statistics: 2027-03-14 Grandma Rosa and...niversary Dinner",
                      "Party Statistics: 2027-03-14 Grandma Rosa and...niversary Dances"};
            break;
        case TwoJobs::ActualWorksheetsOfSameDayPartiesNamedAlikeButTheEnd:
            printWorksheets(kLongPartyName + QStringLiteral(" - 03/14/2027"));
            printWorksheets(kLongPartyNameAlike + QStringLiteral(" - 03/14/2027"));
            worksheetRequests = 2;
            // Even three characters from the end are enough here: "ner" against "ces".
            titles = {worksheets.arg("2027-03-14 Gra...ner"), estimates.arg("2027-03-14 Gr...ner"),
                      worksheets.arg("2027-03-14 Gra...ces"), estimates.arg("2027-03-14 Gr...ces")};
            break;
        case TwoJobs::ReportsOfSameDayPartiesNamedInUmlautsAlikeButTheEnd:
            print(QStringLiteral("Party Statistics"), kUmlautPartyName.arg(1) + QStringLiteral(" - 03/14/2027"));
            print(QStringLiteral("Party Statistics"), kUmlautPartyName.arg(2) + QStringLiteral(" - 03/14/2027"));
            // The title has 50 characters, but its two letters beyond ASCII take seven more each
            // in the queue, which makes 64. The end is kept, and with it the number that separates
            // the parties.
            titles = {QStringLiteral("Party Statistics: 2027-03-14 Gro\u00DFelter...r M\u00FChle 1"),
                      QStringLiteral("Party Statistics: 2027-03-14 Gro\u00DFelter...r M\u00FChle 2")};
            break;
        default: break;
        }
    }
    // One print dialog for each expected title, so a document printed twice or left out shows here
    // before the files are looked at.
    EXPECT_EQ(promptStandIn.printDialogsOpened.size(), titles.size());
    // Only the worksheets say first that they print two documents.
    EXPECT_EQ(promptStandIn.messages().size(), worksheetRequests) << promptStandIn.messages().join('|').toStdString();
    // One whole file for each job, each named after its own job's title.
    const QStringList files = queue.waitForFiles(int(titles.size()));
    EXPECT_EQ(files.size(), titles.size()) << files.join('\n').toStdString();
    // A file is struck off once a title has claimed it, so two titles cannot be satisfied by the
    // same file.
    QStringList unclaimed = files;
    QStringList longestFirst = titles;   // "Party Statistics" names a prefix of the one for a party
    std::sort(longestFirst.begin(), longestFirst.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& title : longestFirst) {
        const auto named = std::find_if(unclaimed.begin(), unclaimed.end(), [&title](const QString& file) {
            return QDir::match(PdfQueueTurn::filePattern(title), QFileInfo(file).fileName());
        });
        // An EXPECT rather than an ASSERT, so that the loop names each title without a file and
        // the files are still removed below.
        EXPECT_NE(named, unclaimed.end()) << "no file for \"" << title.toStdString() << "\" in " << files.join(' ').toStdString();
        // Erasing the end iterator is undefined, so a title without a file must skip this.
        if (named != unclaimed.end()) unclaimed.erase(named);
    }
    for (const QString& file : files) QFile::remove(file);
}

std::string twoJobsName(const ::testing::TestParamInfo<TwoJobs>& info)
{
    // In the order of TwoJobs, whose value is the index; a missing name would shift those after it
    // and let the last value read past the end.
    static const char* const names[] = {"ReportForTwoParties",         "ReportForAllPartiesAndOne",
                                        "SheetsOfAParty",              "ActualWorksheetsOfAParty",
                                        "StatisticsOfSameNameParties", "ActualWorksheetsOfSameNameParties",
                                        "TwoReportsOfALongNamedParty", "ActualWorksheetsOfALongNamedParty",
                                        "ActualWorksheetsThenBudgetWorksheets", "ReportsOfSameDayPartiesNamedAlikeButTheEnd",
                                        "ActualWorksheetsOfSameDayPartiesNamedAlikeButTheEnd",
                                        "ReportsOfSameDayPartiesNamedInUmlautsAlikeButTheEnd"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintJobTitles,
                         ::testing::Values(TwoJobs::ReportForTwoParties, TwoJobs::ReportForAllPartiesAndOne,
                                           TwoJobs::SheetsOfAParty, TwoJobs::ActualWorksheetsOfAParty,
                                           TwoJobs::StatisticsOfSameNameParties, TwoJobs::ActualWorksheetsOfSameNameParties,
                                           TwoJobs::TwoReportsOfALongNamedParty, TwoJobs::ActualWorksheetsOfALongNamedParty,
                                           TwoJobs::ActualWorksheetsThenBudgetWorksheets,
                                           TwoJobs::ReportsOfSameDayPartiesNamedAlikeButTheEnd,
                                           TwoJobs::ActualWorksheetsOfSameDayPartiesNamedAlikeButTheEnd,
                                           TwoJobs::ReportsOfSameDayPartiesNamedInUmlautsAlikeButTheEnd),
                         twoJobsName);

// "*" in the party list stands for the parties the list offers: no block for the family and
// friends, greeting-card or holiday-card pseudo-parties.
TEST_F(RealDocuments, PartyStatisticsForEveryPartyPrintsTheListedPartiesOnly)
{
    // Two card parties beside one ordinary party, so a report that took in the card parties would
    // print more than one block.
    addParty("Holiday Cards", QStringLiteral("2026-12-01"), eventType("IsHolidayCard"));
    addParty("Greeting Cards", QStringLiteral("2026-02-14"), eventType("IsGreetingCard"));
    const long gala = addParty("Gala", QStringLiteral("2026-06-20"));
    // Gives the expected block a text of its own, since addParty has no argument for the host.
    db().execute(QStringLiteral("UPDATE Parties SET GivenBy = 'The Hosts' WHERE PartyID = ?"), {qlonglong(gala)});
    openWithRealPreview();
    choose(QStringLiteral("Party Statistics"));
    // Not picked here: "*" has to be what the list starts on, and the rest of the test depends on
    // it.
    ASSERT_EQ(screen->cboParam[0]->currentText(), QStringLiteral("*"));
    screen->PreviewReport();
    ASSERT_EQ(firstPages.size(), 1);
    // "Given By:" is used as the sign of a party's block, so one occurrence means one party on the
    // page; the next line shows that it is Gala's.
    EXPECT_EQ(firstPages[0].count(QLatin1String("Given By:")), 1) << firstPages[0].toStdString();
    EXPECT_TRUE(firstPages[0].contains(QLatin1String("The Hosts"))) << firstPages[0].toStdString();
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

} // namespace
