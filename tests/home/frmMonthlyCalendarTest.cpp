/*
 * Checks the monthly calendar at three levels: the text held in the table's cells, the text and
 * ink painted on the grid, and the page sent to a recorder or to a PDF queue. Records and the
 * clock are set before open() builds the screen, and days are found in the grid through
 * CalendarMonth with weeks starting on Sunday. The table's items carry the day number and the full
 * list of entries under user roles, and the painted tests compare what is drawn with that list.
 * The crowded fixtures run the base SetUp first, then change the locale, the data and the clock.
 */
#include "../reportlib/RecordingPrinting.h"
#include "DatabaseGenerator.h"
#include "HomeFixtures.h"
#include "PageInk.h"
#include "PaintedText.h"
#include "PdfQueue.h"
#include "ScreenShot.h"
#include "ScreenTestKit.h"
#include "frmMonthlyCalendar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <climits>

using namespace tavrin;

namespace {

class frmMonthlyCalendarTest : public test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The expected texts hold English names and AM/PM times, so the locale is fixed here and
        // put back in TearDown.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        setClock(QDate(2026, 3, 10));
    }
    void TearDown() override
    {
        screen.reset();
        // The printing object a test sets is a local of that test or its helper and is gone by
        // now, so the pointer must not be left in place.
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
        // Week rows count from 1 and table rows from 0, hence the subtraction; columns count from
        // 0 at Sunday. 1 March 2026 is a Sunday, so the 31st falls on the Tuesday of the fifth
        // week: table row 4, column 2. A cell without an item reads as empty text.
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
    // 31 days starting on a Sunday take five weeks, the last one holding the 29th to the 31st.
    EXPECT_EQ(screen->vsfCalendar->rowCount(), 5);
    EXPECT_EQ(screen->vsfCalendar->horizontalHeaderItem(0)->text(), QStringLiteral("Sunday"));
    EXPECT_EQ(cell(QDate(2026, 3, 31)), QStringLiteral(" 31\nCall florist(3:00 PM)\n"));
    screen->cboShow->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which stands for a choice made by the user, so it
    // is sent by hand.
    emit screen->cboShow->activated(1);
    // The completed task is left out under this choice, so the cell holds the number with no line
    // after it.
    EXPECT_EQ(cell(QDate(2026, 3, 5)), QStringLiteral(" 5"));
}

// The weeks share the grid's height, whatever size the screen is given and whenever.
TEST_F(frmMonthlyCalendarTest, TheWeeksFillTheGridAtEverySize)
{
    open();
    for (const QSize size : {QSize(900, 700), QSize(1200, 900), QSize(800, 500)}) {
        screen->resize(size);
        // The new size has to be handled before the row heights mean anything.
        QCoreApplication::processEvents();
        int weeks = 0;
        for (int r = 0; r < screen->vsfCalendar->rowCount(); ++r)
            weeks += screen->vsfCalendar->rowHeight(r);
        // Heights are whole pixels, so up to one pixel a row may be lost: a height of 603 over
        // five rows of 120 leaves 3 over, within the 5 allowed.
        EXPECT_NEAR(weeks, screen->vsfCalendar->viewport()->height(), screen->vsfCalendar->rowCount()) << size.height();
    }
}

// Parties of every kind the calendar takes show on their day, the birthday and anniversary kinds too.
TEST_F(frmMonthlyCalendarTest, ShowsPartiesOfTheBirthdayAndAnniversaryKinds)
{
    for (const auto& [kind, name, date] : {std::tuple{4, "White Birthday", "2026-03-03"}, std::tuple{5, "Ruby Anniversary", "2026-03-14"},
                                           std::tuple{6, "Green Wedding", "2026-03-21"}})
        db().execute(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                     {kind, QString::fromLatin1(name), QString::fromLatin1(date)});
    open();
    // These parties have no time, so no brackets follow the name.
    EXPECT_EQ(cell(QDate(2026, 3, 3)), QStringLiteral(" 3\nWhite Birthday\n"));
    EXPECT_EQ(cell(QDate(2026, 3, 14)), QStringLiteral(" 14\nRuby Anniversary\n"));
    EXPECT_EQ(cell(QDate(2026, 3, 21)), QStringLiteral(" 21\nGreen Wedding\n"));
}

TEST_F(frmMonthlyCalendarTest, YearRefillsOnlyAtFourDigitsAndADayShowsInThePopUp)
{
    addTask(QStringLiteral("Far off"), QStringLiteral("2031-03-04"));
    open();
    test::typeInto(screen->lngYear, QString());
    // Empties the year, so that the "20" and "31" typed next make up 2031.
    screen->lngYear->clear();
    test::typeInto(screen->lngYear, QStringLiteral("20"));
    // Two digits are not yet a year, so March 2026 stays. The 10th of that month and 4 March 2031
    // are both the Tuesday of their second week, so this same cell changes from " 10" to " 4" and
    // its task once the year is whole.
    EXPECT_EQ(cell(QDate(2026, 3, 10)), QStringLiteral(" 10"));
    test::typeInto(screen->lngYear, QStringLiteral("31"));
    EXPECT_EQ(cell(QDate(2031, 3, 4)), QStringLiteral(" 4\nFar off\n"));
    const CalendarMonth m(2031, 3, Qt::Sunday);
    // ShowDay takes the table's row and column, counted from 0.
    screen->ShowDay(m.weekRowOf(QDate(2031, 3, 4)) - 1, m.columnOf(QDate(2031, 3, 4)));
    EXPECT_TRUE(screen->txtTasks->isVisible());
    EXPECT_TRUE(screen->txtTasks->toPlainText().contains(QStringLiteral("Far off")));
    // A day with no entries closes the pop-up left open by the day before.
    screen->ShowDay(m.weekRowOf(QDate(2031, 3, 5)) - 1, m.columnOf(QDate(2031, 3, 5)));
    EXPECT_FALSE(screen->txtTasks->isVisible());
}

TEST_F(frmMonthlyCalendarTest, PrintSendsTheMonthLandscapeUnderItsTitle)
{
    reports::test::RecordingPrinting printer;
    setPrinting(&printer);
    addTask(QStringLiteral("Call florist"), QStringLiteral("2026-03-20"), QStringLiteral("15:00:00"));
    open();
    // PrintCalendar asks for the printer before it returns, so the choice has to be waiting.
    promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, true});
    screen->PrintCalendar();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printer.jobs[0].printer, QStringLiteral("TavrinPDF"));
    EXPECT_EQ(printer.jobs[0].options.title, QStringLiteral(" Calendar of Events: March 2026"));
    EXPECT_EQ(printer.jobs[0].options.paperMedia, QStringLiteral("na_letter_8.5x11in"));
    EXPECT_TRUE(printer.jobs[0].text.contains(QStringLiteral("Call florist(3:00 PM)")));
    // The last day of March, which shows that the text runs to the end of the month.
    EXPECT_TRUE(printer.jobs[0].text.contains(QStringLiteral("31")));
}

// A crowded first of December printed to the PDF queue. The queue's page is turned back to
// the landscape it was laid out as and compared with the words of the document it was given.
class CrowdedDayPrint : public frmMonthlyCalendarTest {
protected:
    struct Printed {
        QList<test::PdfWord> words;
        // Stays empty when no PDF arrived, so a test must check it before reading the page.
        std::optional<test::PageInk> ink;
    };
    // Prints one crowded day through the real printing and returns two views of it: the words and
    // their places from a kept copy of the document, and the ink from the PDF the queue wrote.
    // Checking the ink at a word's place shows whether that word really reached the page.
    Printed printDecemberWith(int entries)
    {
        setClock(QDate(2026, 12, 1));
        // The hyphen and the zero fill keep a name in one piece, such as Errand-01, so that it can
        // be looked up as a single word.
        for (int i = 1; i <= entries; ++i)
            addTask(QStringLiteral("Errand-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("2026-12-01"));
        Printed printed;
        // Taken before setPrinting below, because the wrapper needs the real printing to pass the
        // job on to.
        Printing& cups = printing();
        const QString kept = QDir(dataFolder()).filePath("calendar.pdf");
        test::KeepingPrinting keeping(cups, kept);
        setPrinting(&keeping);
        open();
        const test::PdfQueueTurn queue;
        promptStandIn.printChoices.enqueue(PrintChoice{QStringLiteral("TavrinPDF"), 1, 0, 0, true});
        screen->PrintCalendar();
        // The file is found by a pattern on the title, with underscores where the title has
        // spaces.
        const auto landed = queue.waitForJob(QStringLiteral("*Calendar_of_Events*.pdf"));
        EXPECT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << test::PdfQueueTurn::folder().toStdString();
        // The check above does not end the function, and GoogleTest's ASSERT macros cannot be used
        // in one that returns a value, so it returns by hand with the ink left empty.
        if (landed.path.isEmpty()) return printed;
        printed.ink.emplace(landed.path, 1);
        // Words and ink are compared by position, so both must lie the same way round.
        if (!printed.ink->landscape()) printed.ink->turnClockwise(90);
        printed.words = test::pdfWords(kept);
        // Removed so that a later wait with the same pattern does not pick up this page.
        QFile::remove(landed.path);
        return printed;
    }
    // Gives the first word equal to the text, not one that merely contains it, so looking for "8"
    // does not stop at Errand-08.
    static std::optional<QRectF> boxOf(const QList<test::PdfWord>& words, const QString& text)
    {
        for (const test::PdfWord& w : words)
            if (w.text == text) return w.box;
        return std::nullopt;
    }
};

TEST_F(CrowdedDayPrint, TwelveEntriesAllPrintUnderTheMonthAndYear)
{
    // The test needs a queue installed on the machine; without one it is skipped instead of
    // failing.
    if (!printing().printers().contains(QStringLiteral("TavrinPDF"))) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const Printed printed = printDecemberWith(12);
    ASSERT_TRUE(printed.ink && printed.ink->ok());
    // 792 points at 72 to the inch are 11 inches, the long side of a letter page, so the page lies
    // landscape.
    EXPECT_NEAR(printed.ink->size().width(), 792, 1);

    // Each entry is inked, and all of them stand above the next week's row.
    const auto nextWeek = boxOf(printed.words, QStringLiteral("8"));
    // 1 December 2026 is a Tuesday, so the 8 stands in the cell straight below it, and its top
    // marks the limit for the first week's entries.
    ASSERT_TRUE(nextWeek);
    for (int i = 1; i <= 12; ++i) {
        const QString errand = QStringLiteral("Errand-%1").arg(i, 2, 10, QLatin1Char('0'));
        const auto entry = boxOf(printed.words, errand);
        ASSERT_TRUE(entry) << errand.toStdString();
        EXPECT_FALSE(printed.ink->blank(*entry)) << errand.toStdString() << " is not on the page";
        // Positions grow downwards, so a smaller value is higher on the page.
        EXPECT_LT(entry->bottom(), nextWeek->top()) << errand.toStdString();
    }

    const auto month = boxOf(printed.words, QStringLiteral("December"));
    const auto year = boxOf(printed.words, QStringLiteral("2026"));
    const auto sunday = boxOf(printed.words, QStringLiteral("Sunday"));
    ASSERT_TRUE(month && year && sunday) << "no month and year on the page";
    // The month must stand above the row of day names.
    EXPECT_LT(month->bottom(), sunday->top());
    EXPECT_FALSE(printed.ink->blank(*month));
    EXPECT_FALSE(printed.ink->blank(*year));
}

// More entries than even the smallest text holds: those that fit, then "+N more" for the rest.
TEST_F(CrowdedDayPrint, ADayTooFullEndsWithHowManyMore)
{
    if (!printing().printers().contains(QStringLiteral("TavrinPDF"))) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const Printed printed = printDecemberWith(40);
    ASSERT_TRUE(printed.ink && printed.ink->ok());
    // Counted from the document's words, because how many fit depends on the text size and is not
    // fixed in advance.
    int shown = 0;
    for (const test::PdfWord& w : printed.words)
        if (w.text.startsWith(QStringLiteral("Errand-"))) {
            ++shown;
            EXPECT_FALSE(printed.ink->blank(w.box));
        }
    ASSERT_GT(shown, 0);
    // Some entries have to be left out, or there would be no "+N more" to look for.
    ASSERT_LT(shown, 40);
    // Words are split at blanks, so the number is looked up without "more": with 30 entries shown
    // the word is "+10".
    const auto more = boxOf(printed.words, QStringLiteral("+%1").arg(40 - shown));
    ASSERT_TRUE(more) << "no \"+" << 40 - shown << " more\"";
    EXPECT_FALSE(printed.ink->blank(*more));
    const auto nextWeek = boxOf(printed.words, QStringLiteral("8"));
    ASSERT_TRUE(nextWeek);
    EXPECT_LT(more->bottom(), nextWeek->top());
}

// Whether `entry` is among the runs painted in a day: whole (its wrapped lines joined again), or
// cut at the end of its line with "…".
bool shownWholeOrCut(const QStringList& runs, const QString& entry)
{
    // A wrapped entry is painted as several runs. Joining them with a space restores it, so
    // "Errand" and "1" match "Errand 1".
    if (runs.join(QLatin1Char(' ')).contains(entry)) return true;
    return std::any_of(runs.cbegin(), runs.cend(), [&](const QString& run) {
        // A run that is nothing but "…" would leave an empty beginning, which matches any entry,
        // so it has to be longer than one character.
        return run.endsWith(QChar(0x2026)) && run.size() > 1 && entry.startsWith(run.chopped(1));
    });
}

// A day of seven tasks whose first is far longer than a line: that one is cut to its line with
// "…" (whole on hover), and the short ones that fit show under it, the rest counted.
TEST_F(frmMonthlyCalendarTest, ALongEntryIsCutToItsLineAndTheEntriesThatFitShow)
{
    const QString longTask = QStringLiteral("Collect the hired chairs, tables, linen and the two marquees from the depot on "
                                            "Miller Road before noon, and pay the deposit");
    addTask(longTask, QStringLiteral("2026-03-18"), QStringLiteral("08:00:00"));
    // The times run from 11:00 to 16:00, so the long task at 08:00 comes first in the day.
    for (int i = 1; i <= 6; ++i) addTask(QStringLiteral("Errand %1").arg(i), QStringLiteral("2026-03-18"), QStringLiteral("1%1:00:00").arg(i));
    open();
    screen->resize(880, 600);   // the calendar of a 1024-wide window
    QCoreApplication::processEvents();
    QTableWidget* grid = screen->vsfCalendar;
    const CalendarMonth m(2026, 3, Qt::Sunday);
    const QTableWidgetItem* day = grid->item(m.weekRowOf(QDate(2026, 3, 18)) - 1, m.columnOf(QDate(2026, 3, 18)));
    ASSERT_NE(day, nullptr);
    // This role holds the entries in full, whatever the cell has room to paint.
    const QStringList entries = day->data(Qt::UserRole + 1).toStringList();
    ASSERT_EQ(entries.size(), 7);
    // visualItemRect counts from the viewport, while the painted texts are placed on the whole
    // grid with its headers, so the corner is mapped across before the two are compared.
    const QRect cell(grid->viewport()->mapTo(grid, grid->visualItemRect(day).topLeft()), grid->visualItemRect(day).size());
    QStringList runs;
    // A run belongs to the day in whose cell it starts.
    for (const test::PaintedText& p : test::paintedTexts(grid))
        if (cell.contains(p.at.toPoint())) runs << p.text;
    // The day number, the long task and at least one more run; this also guards the index used
    // below.
    ASSERT_GE(runs.size(), 3) << runs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(runs.first().trimmed(), QStringLiteral("18"));
    const bool cutLong = runs.size() > 1 && runs[1].endsWith(QChar(0x2026)) && entries.first().startsWith(runs[1].chopped(1));
    EXPECT_TRUE(cutLong) << "the long task is cut to its line: " << runs.join(QLatin1Char('|')).toStdString();
    int hidden = 0;
    const QRegularExpressionMatch more = QRegularExpression(QStringLiteral("^\\+(\\d+) more$")).match(runs.last());
    // Stays 0 when the last run is an ordinary entry, which means that nothing was left out.
    if (more.hasMatch()) hidden = more.captured(1).toInt();
    const auto shown = std::count_if(entries.cbegin(), entries.cend(), [&](const QString& e) { return shownWholeOrCut(runs, e); });
    // The long task, cut, and at least two of the short ones.
    EXPECT_GE(shown, 3) << "the short tasks that fit show: " << runs.join(QLatin1Char('|')).toStdString();
    // No entry may be lost or counted twice: five shown need a "+2 more" to make seven.
    EXPECT_EQ(shown + hidden, 7) << runs.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(day->toolTip().contains(longTask)) << "the whole task on hover";
}

// December over 1,000 generated households, whose birthdays and anniversaries crowd its days,
// on a screen of the size the main window gives it at 1024 × 768 with the desktop's panel.
class CrowdedMonthTest : public frmMonthlyCalendarTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        frmMonthlyCalendarTest::SetUp();
        // The base SetUp has just set an American locale, so the parameter's locale has to be set
        // after it and before the screen is built.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        test::generateDatabase(dataFolder(), 1000, 2026);
        setClock(QDate(2026, 12, 1));
    }
};

// Read on the painted grid: each day's number stands alone on its line, at least two entries
// show under it, and a day whose entries do not all fit says "+N more" on a line of its own.
TEST_P(CrowdedMonthTest, EachDayShowsItsNumberAloneThenItsEntriesThenHowManyMore)
{
    open();
    // A selected cell has its own background, which would be taken for ink.
    screen->vsfCalendar->clearSelection();
    test::screenShot(screen.get(), 880, QStringLiteral("crowded-december-") + QLatin1String(GetParam()), 600);
    QTableWidget* grid = screen->vsfCalendar;
    const QImage shot = grid->grab().toImage();
    const QList<test::PaintedText> painted = test::paintedTexts(grid);
    const QFontMetrics metrics(grid->font());
    const QColor paper = grid->palette().color(QPalette::Base);
    // A pixel is ink when its grey differs from the paper's by more than 60 out of 255, so faint
    // shades are passed over.
    const auto inkIn = [&](const QRect& area) {
        return test::inkBox(shot, area, [&](const QColor& c) { return std::abs(qGray(c.rgb()) - qGray(paper.rgb())) > 60; });
    };
    // The run's line across the whole cell holds ink only where the run itself is drawn.
    const auto aloneOnItsLine = [&](const QRect& cell, const test::PaintedText& run) {
        // A run's position is its baseline, so the line begins one ascent higher.
        const int baseline = qRound(run.at.y());
        const QRect line(cell.left(), baseline - metrics.ascent(), cell.width(), metrics.height());
        const QRect ink = inkIn(line);
        // One pixel of slack on each side, for positions that fall between pixels.
        const int left = qFloor(run.at.x()) - 1, right = qCeil(run.at.x() + metrics.horizontalAdvance(run.text)) + 1;
        return !ink.isEmpty() && ink.left() >= left && ink.right() <= right;
    };

    int crowded = 0, cut = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < 7; ++column) {
            const QTableWidgetItem* day = grid->item(row, column);
            // December 2026 starts on a Tuesday, so the Sunday and Monday before it have no item.
            if (!day) continue;
            const QStringList entries = day->data(Qt::UserRole + 1).toStringList();
            const QString name = QStringLiteral("December %1").arg(day->data(Qt::UserRole).toInt());
            const QRect cell(grid->viewport()->mapTo(grid, grid->visualItemRect(day).topLeft()), grid->visualItemRect(day).size());
            QList<test::PaintedText> runs;
            for (const test::PaintedText& p : painted)
                if (cell.contains(p.at.toPoint())) runs.append(p);
            ASSERT_FALSE(runs.isEmpty()) << name.toStdString();
            EXPECT_EQ(runs.first().text.trimmed().toStdString(), QString::number(day->data(Qt::UserRole).toInt()).toStdString()) << name.toStdString();
            EXPECT_TRUE(aloneOnItsLine(cell, runs.first())) << name.toStdString() << ": the day number shares its line";
            // A day with fewer than two entries cannot meet the rule that at least two show, so
            // just its number is checked.
            if (entries.size() < 2) continue;
            ++crowded;
            int hidden = 0;
            const QRegularExpressionMatch more = QRegularExpression(QStringLiteral("^\\+(\\d+) more$")).match(runs.last().text);
            if (more.hasMatch()) {
                ++cut;
                hidden = more.captured(1).toInt();
                EXPECT_TRUE(aloneOnItsLine(cell, runs.last())) << name.toStdString() << ": \"" << runs.last().text.toStdString()
                                                                << "\" shares its line";
                // Taken out so that the count line is not joined to the entries' text below.
                runs.removeLast();
            }
            QStringList shownRuns;
            // The first run is the day number, checked above.
            for (const test::PaintedText& run : runs.mid(1)) shownRuns << run.text;
            const QString shown = shownRuns.join(QLatin1Char(' '));
            const auto whole = std::count_if(entries.cbegin(), entries.cend(), [&](const QString& e) { return shownWholeOrCut(shownRuns, e); });
            EXPECT_GE(whole, 2) << name.toStdString() << " shows " << shown.toStdString();
            // Whole or cut entries and the number announced as hidden must add up to the day's
            // full list.
            EXPECT_EQ(whole + hidden, entries.size()) << name.toStdString() << " shows " << shown.toStdString();
        }
    // Shows that the loop really met crowded days; otherwise its checks could pass without testing
    // anything.
    EXPECT_GT(crowded, 20) << "December's days are crowded";
    EXPECT_GT(cut, 0) << "some day holds more entries than its cell shows";
}

INSTANTIATE_TEST_SUITE_P(Locales, CrowdedMonthTest, ::testing::Values("C", "de_DE"));

// December over 1,000 generated households at the calendar's size on a 1024 and a 1920 desktop:
// an entry is cut to its line only where the day has no lines left for the rest of it, so a day
// whose entries leave empty lines under them shows them whole, read on the painted grid.
class CrowdedDayLinesTest : public frmMonthlyCalendarTest,
                            public ::testing::WithParamInterface<std::tuple<int, const char*>> {
protected:
    void SetUp() override
    {
        frmMonthlyCalendarTest::SetUp();
        // The second half of the parameter is the locale; the first is the desktop's width, used
        // in the test itself.
        QLocale::setDefault(QLocale(QString::fromLatin1(std::get<1>(GetParam()))));
        test::generateDatabase(dataFolder(), 1000, 2026);
        setClock(QDate(2026, 12, 1));
    }
};

TEST_P(CrowdedDayLinesTest, AnEntryIsCutOnlyWhereTheDayHasNoLineLeft)
{
    // The picture is taken 144 narrower than the desktop, so at 880 for 1024 and at 1776 for 1920.
    const auto [desktop, locale] = GetParam();
    open();
    screen->vsfCalendar->clearSelection();
    // The room the main window gives the calendar beside its side bar.
    test::screenShot(screen.get(), desktop - 144, QStringLiteral("day-lines-%1-").arg(locale) + QString::number(desktop),
                     desktop == 1024 ? 600 : 930);
    QTableWidget* grid = screen->vsfCalendar;
    const QImage shot = grid->grab().toImage();
    const QList<test::PaintedText> painted = test::paintedTexts(grid);
    const QFontMetrics metrics(grid->font());
    const int lineSpacing = metrics.lineSpacing();
    // Qt's styles keep this much space between a cell's edge and its text, and the room for
    // wrapping has to be worked out the same way.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // One pixel goes to the grid line and a margin to each side.
    const auto textWidth = [&](const QRect& cell) { return cell.width() - 1 - 2 * margin; };
    const QColor paper = grid->palette().color(QPalette::Base);
    int cutDays = 0, wrappedWhole = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < 7; ++column) {
            const QTableWidgetItem* day = grid->item(row, column);
            if (!day) continue;
            const QStringList entries = day->data(Qt::UserRole + 1).toStringList();
            const QRect cell(grid->viewport()->mapTo(grid, grid->visualItemRect(day).topLeft()), grid->visualItemRect(day).size());
            QStringList runs;
            for (const test::PaintedText& p : painted)
                if (cell.contains(p.at.toPoint())) runs << p.text;
            // Counts entries that were wrapped but are complete: no single run equals them, yet
            // the joined runs contain them.
            for (const QString& entry : entries)
                if (!runs.contains(entry) && runs.join(QLatin1Char(' ')).contains(entry)) ++wrappedWhole;
            // The fewest lines a cut entry lacks to be whole.
            int lacking = INT_MAX;
            // Lays out the whole of a cut entry at the cell's text width, in a box too tall to
            // limit it, and takes off the one line it already has. An entry 45 pixels high with
            // lines of 15 lacks 45 / 15 - 1 = 2. The smallest figure is kept, since that entry
            // would be the first to fit.
            for (const QString& run : runs)
                for (const QString& entry : entries)
                    if (run.endsWith(QChar(0x2026)) && entry.startsWith(run.chopped(1)))
                        lacking = std::min(lacking, metrics.boundingRect(QRect(0, 0, textWidth(cell), 1 << 20), Qt::TextWordWrap, entry)
                                                                .height() / lineSpacing - 1);
            // No entry of this day was cut, so there is nothing to hold against its empty space.
            if (lacking == INT_MAX) continue;
            ++cutDays;
            // The grid's lines are no ink of the day's.
            const QRect ink = test::inkBox(shot, cell.adjusted(2, 2, -2, -2), [&](const QColor& c) {
                return std::abs(qGray(c.rgb()) - qGray(paper.rgb())) > 60;
            });
            // The space under the lowest ink must be too small for the missing lines. With one
            // line of 15 pixels lacking, 16 free pixels still pass and 17 fail.
            EXPECT_LT(cell.bottom() - ink.bottom(), lacking * lineSpacing + 2)
                << "December " << day->data(Qt::UserRole).toInt() << " cuts an entry above an empty line: "
                << runs.join(QLatin1Char('|')).toStdString();
        }
    // At least one day must have had a cut or wrapped entry, or the test has proved nothing.
    EXPECT_GT(cutDays + wrappedWhole, 0) << "December's days are crowded";
}

INSTANTIATE_TEST_SUITE_P(Desktops, CrowdedDayLinesTest,
                         ::testing::Combine(::testing::Values(1024, 1920), ::testing::Values("C", "de_DE")),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // the parts are joined as in 1024_de_DE.
                             return std::to_string(std::get<0>(info.param)) + "_" + std::string(std::get<1>(info.param));
                         });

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
        // The viewport is grabbed instead of the whole box, so that the frame is not counted as
        // ink.
        QWidget* page = screen->txtTasks->viewport();
        const QImage shot = page->grab().toImage();
        // The paper's colour is read near the top left corner, which right-aligned text leaves
        // free.
        const QColor paper = shot.pixel(1, 1);
        const QRect ink = test::inkBox(shot, shot.rect(), [&](const QColor& c) { return c != paper; });
        ASSERT_FALSE(ink.isEmpty()) << width;
        // The text hugs the right edge and leaves the left part of the box empty.
        EXPECT_GE(ink.right(), page->width() - 12) << width;
        EXPECT_GT(ink.left(), page->width() / 3) << width;
        // Hidden again so that the visibility check at the next width depends on its own ShowDay.
        screen->txtTasks->hide();
    }
}

} // namespace
