#include "../reportlib/RecordingPrinting.h"
#include "HomeFixtures.h"
#include "ScreenShot.h"
#include "ScreenTestKit.h"
#include "frmMonthlyCalendar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace tavrin;

namespace {

class frmMonthlyCalendarTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        setClock(QDate(2026, 3, 10));
    }
    void TearDown() override
    {
        screen.reset();
        setPrinting(nullptr);
        QLocale::setDefault(QLocale::c());
        HomeTest::TearDown();
    }
    frmMonthlyCalendar& open()
    {
        screen = std::make_unique<frmMonthlyCalendar>();
        screen->resize(900, 700);
        screen->show();
        return *screen;
    }
    QString cell(const QDate& d)
    {
        const CalendarMonth m(d.year(), d.month(), Qt::Sunday);
        QTableWidgetItem* item = screen->vsfCalendar->item(m.weekRowOf(d) - 1, m.columnOf(d));
        return item ? item->text() : QString();
    }
    std::unique_ptr<frmMonthlyCalendar> screen;
};

TEST_F(frmMonthlyCalendarTest, OpensOnThisMonthWithItsEntries)
{
    addTask(QStringLiteral("Call florist"), QStringLiteral("2026-03-31"), QStringLiteral("15:00:00"));
    addTask(QStringLiteral("Done"), QStringLiteral("2026-03-05"), {}, 1);
    open();
    EXPECT_EQ(screen->vsfCalendar->rowCount(), 5);
    EXPECT_EQ(screen->vsfCalendar->horizontalHeaderItem(0)->text(), QStringLiteral("Sunday"));
    EXPECT_EQ(cell(QDate(2026, 3, 31)), QStringLiteral(" 31\nCall florist(3:00 PM)\n"));
    screen->cboShow->setCurrentIndex(1);
    emit screen->cboShow->activated(1);
    EXPECT_EQ(cell(QDate(2026, 3, 5)), QStringLiteral(" 5"));
}

// The weeks share the grid's height, whatever size the screen is given and whenever.
TEST_F(frmMonthlyCalendarTest, TheWeeksFillTheGridAtEverySize)
{
    open();
    for (const QSize size : {QSize(900, 700), QSize(1200, 900), QSize(800, 500)}) {
        screen->resize(size);
        QCoreApplication::processEvents();
        int weeks = 0;
        for (int r = 0; r < screen->vsfCalendar->rowCount(); ++r)
            weeks += screen->vsfCalendar->rowHeight(r);
        EXPECT_NEAR(weeks, screen->vsfCalendar->viewport()->height(), screen->vsfCalendar->rowCount()) << size.height();
    }
}

TEST_F(frmMonthlyCalendarTest, YearRefillsOnlyAtFourDigitsAndADayShowsInThePopUp)
{
    addTask(QStringLiteral("Far off"), QStringLiteral("2031-03-04"));
    open();
    test::typeInto(screen->lngYear, QString());
    screen->lngYear->clear();
    test::typeInto(screen->lngYear, QStringLiteral("20"));
    EXPECT_EQ(cell(QDate(2026, 3, 10)), QStringLiteral(" 10"));
    test::typeInto(screen->lngYear, QStringLiteral("31"));
    EXPECT_EQ(cell(QDate(2031, 3, 4)), QStringLiteral(" 4\nFar off\n"));
    const CalendarMonth m(2031, 3, Qt::Sunday);
    screen->ShowDay(m.weekRowOf(QDate(2031, 3, 4)) - 1, m.columnOf(QDate(2031, 3, 4)));
    EXPECT_TRUE(screen->txtTasks->isVisible());
    EXPECT_TRUE(screen->txtTasks->toPlainText().contains(QStringLiteral("Far off")));
    screen->ShowDay(m.weekRowOf(QDate(2031, 3, 5)) - 1, m.columnOf(QDate(2031, 3, 5)));
    EXPECT_FALSE(screen->txtTasks->isVisible());
}

TEST_F(frmMonthlyCalendarTest, PrintSendsTheMonthLandscapeUnderItsTitle)
{
    reports::test::RecordingPrinting printer;
    setPrinting(&printer);
    addTask(QStringLiteral("Call florist"), QStringLiteral("2026-03-20"), QStringLiteral("15:00:00"));
    open();
    promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, true});
    screen->PrintCalendar();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs[0].printer, QStringLiteral("TavrinPDF"));
    EXPECT_EQ(printer.jobs[0].options.title, QStringLiteral(" Calendar of Events: March 2026"));
    EXPECT_TRUE(printer.jobs[0].options.landscape);
    EXPECT_TRUE(printer.jobs[0].text.contains(QStringLiteral("Call florist(3:00 PM)")));
    EXPECT_TRUE(printer.jobs[0].text.contains(QStringLiteral("31")));
}

// The pop-up shows the day's text right-aligned, as the day cells are, at both widths.
TEST_F(frmMonthlyCalendarTest, ThePopUpShowsTheDayRightAlignedAtBothWidths)
{
    addTask(QStringLiteral("Cake"), QStringLiteral("2026-03-04"));
    open();
    const CalendarMonth m(2026, 3, Qt::Sunday);
    for (const int width : test::kScreenWidths) {
        test::screenShot(screen.get(), width, QStringLiteral("calendar"));
        screen->ShowDay(m.weekRowOf(QDate(2026, 3, 4)) - 1, m.columnOf(QDate(2026, 3, 4)));
        ASSERT_TRUE(screen->txtTasks->isVisible());
        QWidget* page = screen->txtTasks->viewport();
        const QImage shot = page->grab().toImage();
        const QColor paper = shot.pixel(1, 1);
        const QRect ink = test::inkBox(shot, shot.rect(), [&](const QColor& c) { return c != paper; });
        ASSERT_FALSE(ink.isEmpty()) << width;
        // The text hugs the right edge and leaves the left part of the box empty.
        EXPECT_GE(ink.right(), page->width() - 12) << width;
        EXPECT_GT(ink.left(), page->width() / 3) << width;
        screen->txtTasks->hide();
    }
}

} // namespace
