/*
 * Drives the overview form against the fixture's database and reads back what it lists, what it
 * stores and what it asks of the shell. The tests put their rows in first, then open() builds and
 * shows the form so that its load picks them up, and the grids, captions or stored columns are
 * checked afterwards. Expected day counts rest on a clock held at 13 December 2026. Dialogs are
 * answered by a callback set before the call that opens them, and reports are caught by
 * registering another document maker under the report's name.
 */
#include "HomeFixtures.h"
#include "ScreenShot.h"
#include "RecordGridModel.h"
#include "ReminderStatements.h"
#include "ScreenTestKit.h"
#include "frmOverview.h"
#include "frmOverviewOptions.h"
#include "frmPreview.h"
#include "RecordingDocument.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace tavrin;

namespace {

class frmOverviewTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        // The listed dates are measured from this day, so moving it changes the expected
        // DaysUntil, captions and report period.
        setClock(QDate(2026, 12, 13));
    }
    void TearDown() override
    {
        // The form goes before the base fixture is taken down, because it works on that fixture's
        // database and holds the shell it was given.
        screen.reset();
        HomeTest::TearDown();
    }
    // The shell is set before show(), since showing runs the load and the load already uses the
    // shell. A test that opens twice resets screen first; the assignment alone would build the new
    // form while the old one still exists.
    frmOverview& open()
    {
        screen = std::make_unique<frmOverview>();
        screen->setShell(&shell);
        screen->show();
        return *screen;
    }
    // Gives one new person a Birthdays row and returns the GuestID. The born argument is the date
    // of birth, while occurrence is the day in a given year on which it falls. OR IGNORE skips a
    // row that would repeat a unique key instead of failing.
    long addBirthdayRow(const QString& first, const QString& born, const QString& occurrence)
    {
        const long g = addHousehold(first);
        const long p = addPerson(g, first, QStringLiteral("Smith"), born);
        db().execute(QStringLiteral("INSERT OR IGNORE INTO Birthdays (GuestID, Birthday) VALUES (?, ?)"),
                     {qlonglong(p), occurrence});
        return p;
    }
    std::unique_ptr<frmOverview> screen;
    // Members are destroyed in reverse order, so the shell would go before the form without the
    // reset in TearDown.
    test::RecordingShell shell;
};

TEST_F(frmOverviewTest, LoadAttachesThePrintMenuHidesTheSideBarAndHideDetaches)
{
    open();
    EXPECT_TRUE(shell.printOverviewPopup);
    EXPECT_FALSE(shell.sideBarVisible);
    screen->FollowLink(3);
    EXPECT_TRUE(shell.sideBarVisible);
    EXPECT_EQ(shell.bands, QList<long>{3});
    screen->hide();
    EXPECT_FALSE(shell.printOverviewPopup);
}

TEST_F(frmOverviewTest, BirthdaysInThePastWeekAndTheirEdits)
{
    // The window opens on 12/06, seven days before the clock. Ann's 12/10 is three days past and
    // listed, while 12/05 misses it by one day.
    const long recent = addBirthdayRow(QStringLiteral("Ann"), QStringLiteral("1980-12-10"), QStringLiteral("2026-12-10"));
    addBirthdayRow(QStringLiteral("Old"), QStringLiteral("1980-12-05"), QStringLiteral("2026-12-05"));
    open();
    RecordGridModel* m = screen->birthdays();
    // The load added each person's next occurrence; only Ann's falls in the window.
    ASSERT_EQ(m->recordCount(), 1);
    EXPECT_EQ(m->value(0, QStringLiteral("DaysUntil")).toInt(), -3);
    EXPECT_EQ(screen->szrUpBDays->title(), QStringLiteral("Upcoming Birthdays (1)"));
    // Reads the table instead of the model, so an edit that reached only the grid is caught. The
    // date is in the condition because Ann also has a row for her next occurrence. The column name
    // is put into the text since a bound value cannot stand for one.
    auto stored = [&](const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM Birthdays WHERE GuestID = ? AND Birthday = '2026-12-10'")
                               .arg(QLatin1String(column)),
                           {qlonglong(recent)});
    };
    EXPECT_TRUE(m->setValue(0, QStringLiteral("Called"), true));
    EXPECT_EQ(stored("Called").toInt(), 1);
    EXPECT_TRUE(m->setValue(0, QStringLiteral("Called"), false));
    EXPECT_EQ(stored("Called").toInt(), 0);
    EXPECT_TRUE(m->setValue(0, QStringLiteral("GiftDescription"), QStringLiteral("  roses  ")));
    EXPECT_EQ(stored("GiftDescription").toString(), QStringLiteral("roses"));
    // A date is stored first so that clearing has something to remove; the column must then hold
    // Null, not empty text.
    EXPECT_TRUE(m->setValue(0, QStringLiteral("DateGiftSent"), QStringLiteral("2026-12-11")));
    EXPECT_TRUE(m->setValue(0, QStringLiteral("DateGiftSent"), QVariant()));
    EXPECT_TRUE(stored("DateGiftSent").isNull());
}

TEST_F(frmOverviewTest, CaptionsCountTheListedRows)
{
    for (const char* name : {"Ames", "Bays", "Cole"}) {
        // The wedding date gives the 26th anniversary on 2026-12-20, a week after the clock. The
        // people get no birth date, which keeps the birthday caption at 0.
        const long g = addHousehold(QString::fromLatin1(name), QStringLiteral("2000-12-20"));
        addPerson(g, QString::fromLatin1(name), QStringLiteral("X"));
    }
    open();
    EXPECT_EQ(screen->szrUpBDays->title(), QStringLiteral("Upcoming Birthdays (0)"));
    EXPECT_EQ(screen->szrUpAnniversaries->title(), QStringLiteral("Upcoming Anniversaries (3)"));
    EXPECT_EQ(screen->anniversaries()->value(0, QStringLiteral("AnniNum")).toInt(), 26);
}

TEST_F(frmOverviewTest, SecondLoadAddsNoRowAndShowsNoMessage)
{
    addBirthdayRow(QStringLiteral("Ann"), QStringLiteral("1980-12-20"), QStringLiteral("2026-12-20"));
    open();
    // Counted after the first load has added its occurrences, so a larger number later can only
    // come from the second load.
    const long rows = count(QStringLiteral("SELECT COUNT(1) FROM Birthdays"));
    screen.reset();
    open();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(1) FROM Birthdays")), rows);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmOverviewTest, TaskFilterIsStoredOnlyWhenTheBoxIsLeft)
{
    addTask(QStringLiteral("Open"), QStringLiteral("2026-12-14"));
    addTask(QStringLiteral("Closed"), QStringLiteral("2026-12-14"), {}, 1);
    addTask(QStringLiteral("Undated"));
    open();
    EXPECT_EQ(screen->cboTaskFilter->currentText(), QStringLiteral("Tasks Not Completed"));
    screen->cboTaskFilter->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // itself.
    emit screen->cboTaskFilter->activated(1);
    ASSERT_EQ(screen->tasks()->recordCount(), 1);
    EXPECT_EQ(screen->tasks()->value(0, QStringLiteral("Task")).toString(), QStringLiteral("Closed"));
    EXPECT_EQ(TasksFilter::read(db()), TasksFilter::NotCompleted);
    // The choice filters the grid at once but is stored on leaving the box. Sending the event
    // directly needs no real window focus, and sendEvent returns after it is handled, so the
    // stored value can be read straight away.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(screen->cboTaskFilter, &leave);
    EXPECT_EQ(TasksFilter::read(db()), TasksFilter::Completed);
    screen.reset();
    open();
    EXPECT_EQ(screen->cboTaskFilter->currentText(), QStringLiteral("Completed Tasks"));
}

TEST_F(frmOverviewTest, OptionsCancelLeavesDbInfoOkStoresAndReloads)
{
    // This is 38 days after the clock: outside the initial 14 days, but inside the two months
    // chosen below, which reach 2027-02-13.
    addTask(QStringLiteral("Far"), QStringLiteral("2027-01-20"));
    open();
    EXPECT_EQ(screen->tasks()->recordCount(), 0);
    test::whenModal([](QWidget* w) {
        auto* d = qobject_cast<frmOverviewOptions*>(w);
        // The 9 differs from the stored 14, so a Cancel that saved would show.
        d->lngNumber[0]->setValue(9);
        d->cmdCancel->click();
    });
    screen->EditOptions(ReminderType::Tasks);
    EXPECT_EQ(count(QStringLiteral("SELECT TasksUpcomingNumber FROM DBInfo")), 14);
    test::whenModal([](QWidget* w) {
        auto* d = qobject_cast<frmOverviewOptions*>(w);
        EXPECT_EQ(d->lblOptions[0]->text(), QStringLiteral("Show Tasks that are upcoming in:"));
        d->lngNumber[0]->setValue(2);
        // Index 1 selects months, which DBInfo holds as 2.
        d->cboInterval[0]->setCurrentIndex(1);
        d->cmdOK->click();
    });
    screen->EditOptions(ReminderType::Tasks);
    EXPECT_EQ(count(QStringLiteral("SELECT TasksUpcomingInterval FROM DBInfo")), 2);
    EXPECT_EQ(screen->tasks()->recordCount(), 1);
    EXPECT_TRUE(screen->lblCount[2]->text().startsWith(QStringLiteral("1 Tasks in the next 2 months")));
}

TEST_F(frmOverviewTest, PrintWithoutDocumentNamesItAndShowsNoPreview)
{
    // The library's own documents stand aside: these makers give nothing.
    for (const QString& name : {QStringLiteral("rptBDaysAnniv"), QStringLiteral("rptUpcomingHolidays")})
        reports::addDocumentMaker(name, [] { return std::unique_ptr<reports::ReportDocument>(); });
    open();
    screen->PrintUpcomingBirthdays(false);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("There is no report document named rptBDaysAnniv."));
    screen->PrintUpcomingHolidays(false);
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("There is no report document named rptUpcomingHolidays."));
}

TEST_F(frmOverviewTest, UpcomingBirthdaysPutsItsListAndWindowInOrder)
{
    QList<QPair<QString, QVariant>> puts;
    reports::addDocumentMaker(QStringLiteral("rptBDaysAnniv"), [&puts] { return std::make_unique<test::RecordingDocument>(&puts); });
    open();
    // Set before printing, so that the preview is closed as soon as it opens.
    test::whenModal([](QWidget* modal) { modal->close(); });
    screen->PrintUpcomingBirthdays(false);
    // The recording maker refers to the local puts, so it is replaced before that list goes out of
    // scope.
    reports::addDocumentMaker(QStringLiteral("rptBDaysAnniv"), [] { return std::unique_ptr<reports::ReportDocument>(); });
    // The order is checked as well as the values. The Criteria dates run from 7 days before the
    // clock to 30 days after it.
    const QList<QPair<QString, QVariant>> expected{
        {"TimeFormat", QStringLiteral("h:mm AP")},
        {"DateFormat", QStringLiteral("MM/dd/yyyy")},
        {"Birthdays", true},
        {"ConnectionString", databaseFile()},
        {"SQL", screen->statementOf(ReminderType::Birthdays)},
        {"Criteria", QStringLiteral("Birthdays from 12/06/2026 to 01/12/2027")},
        {"ReportName", QStringLiteral("Upcoming Birthdays")}};
    ASSERT_EQ(puts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(puts[i].first, expected[i].first);
        // Compared as text, so a value of another type passes if it reads the same.
        EXPECT_EQ(puts[i].second.toString(), expected[i].second.toString()) << qPrintable(expected[i].first);
    }
}

// The count captions are shown whole at both widths: a narrow screen wraps them.
TEST_F(frmOverviewTest, CountCaptionsAreShownWholeAtBothWidths)
{
    open();
    for (const int width : test::kScreenWidths) {
        test::screenShot(screen.get(), width, QStringLiteral("home"));
        for (QLabel* caption : screen->lblCount) {
            EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << width << caption->text().toStdString();
            // Wrapping breaks a line between words, so a single word wider than the label would
            // still be cut off even when the height is enough.
            for (const QString& line : caption->text().split(QStringLiteral("\r\n")))
                for (const QString& word : line.split(QLatin1Char(' ')))
                    EXPECT_LE(caption->fontMetrics().horizontalAdvance(word), caption->contentsRect().width()) << width;
            EXPECT_LE(test::placeIn(screen.get(), caption).right(), width) << width;
        }
        EXPECT_TRUE(screen->lblCount[2]->text().contains(QStringLiteral("Tasks in the next "))) << width;
    }
}

} // namespace
