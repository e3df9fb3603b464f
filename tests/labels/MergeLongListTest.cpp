/*
 * Checks that a long label grid with rows of unequal height gives the rows on show the height of
 * their whole wrapped label. SetUp stores the households and a label setup first, then opens the
 * label screen and puts the focus in its grid; the tests move through it by keys, scroll bar or
 * typed name. After a move, the rows between the top and bottom of the viewport are compared with
 * a height worked out here from font metrics, so rows out of view are not judged.
 */
#include "CSNFunctions.h"
#include "MergeScreenFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

constexpr int kHouseholds = 260;

// A party of 260 households whose labels, with the address, run to one, three or four lines;
// the label screen's grid is a long list of rows of many heights.
class MergeLongList : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        // One transaction around the inserts spares a separate commit for each statement of the
        // 260 households.
        db().execute("BEGIN");
        for (int i = 0; i < kHouseholds; ++i) {
            PostalAddress address;
            // Household 3 leaves remainder 0 and keeps the empty address, 4 gets one street line,
            // and 5 a street broken in two.
            if (i % 3 == 1) address = {"10 Long Road", "Salem", "OR", "97301", QString()};
            if (i % 3 == 2) address = {"Flat 2\r\n10 Long Road", "Salem", "OR", "97301", QString()};
            const long household = addHousehold(address);
            const QString last = QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0'));
            invite(party, household, {addMember(household, {0, 0, false, "Mr.", "Bob", "", last, ""})});
        }
        db().execute("COMMIT");
        addLabelSetup(party, kFamilyLabels | lcIncludeAddress);
        screen = open(MergeScreenKind::labels(), "frmLabels");
        screen->resize(900, 640);
        QApplication::processEvents();
        grid = screen->findChild<QTableView*>("vsfContents");
        grid->setFocus();
    }

    // The height every row had when the whole list was measured at once: its label wrapped
    // at the text column's width, plus 40 twips.
    int wholeHeight(int row) const
    {
        const int text = 4;
        const QModelIndex index = grid->model()->index(row, text);
        const QVariant cellFont = index.data(Qt::FontRole);
        const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : grid->font());
        // The item delegate leaves this margin on either side of the text, hence twice the margin
        // off the column width below.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const QRect bounds = metrics.boundingRect(QRect(0, 0, grid->columnWidth(text) - 2 * margin, 1 << 20),
                                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                                  index.data().toString());
        // An empty label still takes one line of the font. At 96 dpi the 40 twips are 40 * 96 /
        // 1440 = 2.67, rounded to 3 pixels.
        return std::max(metrics.height(), bounds.height()) + qRound(40 * grid->logicalDpiY() / 1440.0);
    }
    bool wholyShown(int row) const
    {
        const QHeaderView* rows = grid->verticalHeader();
        const int y = rows->sectionViewportPosition(row);
        return y >= 0 && y + rows->sectionSize(row) <= grid->viewport()->height();
    }
    // Every row on show is as tall as its whole label, and the current row shows whole.
    void expectWholeRowsOnShow(const char* after)
    {
        const int top = grid->rowAt(0);
        int bottom = grid->rowAt(grid->viewport()->height() - 1);
        // rowAt() gives -1 when the list ends above the viewport's bottom edge; the last row is
        // then the last on show.
        if (bottom < 0) bottom = grid->model()->rowCount() - 1;
        ASSERT_GE(top, 0) << after;
        for (int row = top; row <= bottom; ++row)
            EXPECT_EQ(grid->rowHeight(row), wholeHeight(row)) << after << ", row " << row;
        EXPECT_TRUE(wholyShown(grid->currentIndex().row())) << after;
    }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    std::unique_ptr<frmMergeList> screen;
    QTableView* grid = nullptr;
};

TEST_F(MergeLongList, EveryRowShowsItsWholeLabelWhenPagedIntoView)
{
    ASSERT_EQ(grid->model()->rowCount(), kHouseholds + 1);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    press(Qt::Key_Home);
    expectWholeRowsOnShow("Home");
    // The page count bounds the loop, so a grid that stops moving fails the check below instead of
    // hanging.
    for (int page = 0; grid->currentIndex().row() < kHouseholds && page < kHouseholds; ++page) {
        press(Qt::Key_PageDown);
        expectWholeRowsOnShow("Page Down");
    }
    EXPECT_EQ(grid->currentIndex().row(), kHouseholds);
    for (int page = 0; grid->currentIndex().row() > 0 && page < kHouseholds; ++page) {
        press(Qt::Key_PageUp);
        expectWholeRowsOnShow("Page Up");
    }
    EXPECT_EQ(grid->currentIndex().row(), 0);
    press(Qt::Key_End);
    expectWholeRowsOnShow("End");
}

TEST_F(MergeLongList, ScrollingShowsWholeRowsAndTheLastPageFitsTheScrollRange)
{
    QScrollBar* bar = grid->verticalScrollBar();
    for (int value = bar->minimum(); value <= bar->maximum(); value += 7) {
        bar->setValue(value);
        const int bottom = grid->rowAt(grid->viewport()->height() - 1);
        for (int row = grid->rowAt(0); row <= (bottom < 0 ? kHouseholds : bottom); ++row)
            EXPECT_EQ(grid->rowHeight(row), wholeHeight(row)) << "scrolled to " << value << ", row " << row;
    }
    // Steps of 7 can pass over the maximum (with 100 the last is 98), so the end is set outright.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(wholyShown(kHouseholds)) << "the last row ends the list";
}

TEST_F(MergeLongList, TypingANameFarDownShowsItsRowWholeAtTheBottom)
{
    const QModelIndex lookUp = grid->model()->index(grid->rowAt(0), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(lookUp).center());
    QTest::keyClicks(QApplication::focusWidget(), "Name200");
    const int row = grid->currentIndex().row();
    ASSERT_TRUE(grid->model()->index(row, 2).data().toString().startsWith("Name200")) << row;
    expectWholeRowsOnShow("typed");
    // Scrolled down to it, the row is the last one on show, with as many rows above it as fit.
    const int top = grid->rowAt(0);
    int above = 0;
    // The sum starts one row above the top one. With a 500 pixel viewport, rows on show of 480 and
    // a row of 45 above give 525, which proves no further row would fit.
    for (int r = top - 1; r <= row; ++r) above += grid->rowHeight(r);
    EXPECT_GT(above, grid->viewport()->height()) << "one more row above would not fit";
}

} // namespace
