/*
 * Measures the row heights and column widths GridLook gives a table view, comparing them with font
 * metrics instead of fixed pixel counts. The GridLookTest cases call sizeToText on a shown view
 * whose label column holds a one-line and a three-line text, then read the sizes back from the
 * headers. AmountColumnTest runs once for each locale: it fits a column of small amounts, puts in
 * the widest one afterwards and looks at what is painted.
 */
#include "GridLook.h"
#include "Currency.h"
#include "DefaultLocale.h"
#include "FieldWidth.h"
#include "PaintedText.h"

#include <QApplication>
#include <QLocale>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class GridLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setColumnCount(3);
        addRow(QStringLiteral("Smith"), QStringLiteral("Ann Smith"));
        addRow(QStringLiteral("Lee"), QStringLiteral("Mr. and Mrs. Lee\n12 Oak Street\nSpringfield, IL 62701"));
        view.setModel(&model);
        view.resize(600, 400);
        view.show();
    }
    void addRow(const QString& lookUp, const QString& name)
    {
        // Column 0 gets an empty item; the look-up text is column 1 and the label column 2. The
        // model owns the items once the row is appended.
        QList<QStandardItem*> row{new QStandardItem(), new QStandardItem(lookUp), new QStandardItem(name)};
        model.appendRow(row);
    }
    int lineHeight() const { return QFontMetrics(view.font()).height(); }
    int rowHeight(int row) const { return view.verticalHeader()->sectionSize(row); }

    QStandardItemModel model;
    QTableView view;
};

TEST_F(GridLookTest, WrappedRowsShowTheWholeLabel)
{
    GridLook::sizeToText(view, 2, false);
    // A twip is a twentieth of a point, so 40 twips are 2 points of padding, turned into pixels
    // for this view.
    const int extra = GridLook::twipsToPixels(view, 40);
    EXPECT_EQ(rowHeight(0), lineHeight() + extra);
    EXPECT_GE(rowHeight(1), 3 * lineHeight() + extra) << "three address lines";
    EXPECT_TRUE(view.wordWrap());
}

TEST_F(GridLookTest, FirstLineOnlyGivesEveryRowOneLine)
{
    // The same data as in the wrapping test: row 1 still holds three lines, but its height must
    // now equal that of row 0.
    GridLook::sizeToText(view, 2, true);
    const int oneLine = lineHeight() + GridLook::twipsToPixels(view, 40);
    EXPECT_EQ(rowHeight(0), oneLine);
    EXPECT_EQ(rowHeight(1), oneLine);
    EXPECT_FALSE(view.wordWrap());
}

TEST_F(GridLookTest, ColumnsTakeTheirContentsPlusThirtyTwips)
{
    // Set before the call, so that a resize of this column by sizeToText would show.
    view.setColumnWidth(0, 47);
    GridLook::sizeToText(view, 2, false);
    const int lookUpText = QFontMetrics(view.font()).horizontalAdvance(QStringLiteral("Smith"));
    EXPECT_GE(view.columnWidth(1), lookUpText + GridLook::twipsToPixels(view, 30));
    EXPECT_EQ(view.columnWidth(0), 47) << "the first column is left as the screen set it";
    EXPECT_EQ(view.verticalHeader()->width(), view.horizontalHeader()->height());
}

TEST_F(GridLookTest, ABiggerCellFontMakesTallerRows)
{
    QFont big = view.font();
    big.setPointSize(big.pointSize() * 3);
    // A single cell carries the bigger font. The row must follow that cell's font, not the view's,
    // even when limited to one line.
    model.item(0, 2)->setFont(big);
    GridLook::sizeToText(view, 2, true);
    EXPECT_EQ(rowHeight(0), QFontMetrics(big).height() + GridLook::twipsToPixels(view, 40));
}

TEST_F(GridLookTest, TheWidestLabelOfALongListIsMeasuredWhereverItIs)
{
    // Far beyond the first thousand rows, one label is wider than all the others.
    for (int i = 2; i < 1500; ++i)
        addRow(QStringLiteral("Row%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Mr. Lee\n12 Oak Street"));
    // The two rows from SetUp and the 1498 added here make 1500, so row numbers match i and row
    // 1400 is the one labelled "Row1400".
    const QModelIndex widest = model.index(1400, 2);
    model.setData(widest, QStringLiteral("Mr. and Mrs. Bartholomew Featherstonehaugh-Smythe\n12 Oak Street\nSpringfield"));
    GridLook::sizeToText(view, 2, false);
    const int extra = GridLook::twipsToPixels(view, 30);
    EXPECT_GE(view.columnWidth(2), view.sizeHintForIndex(widest).width() + extra);
    view.scrollTo(widest);
    // The height is exact on purpose: a column even slightly too narrow would wrap the long first
    // line and make the row four lines high.
    EXPECT_EQ(rowHeight(1400), 3 * lineHeight() + GridLook::twipsToPixels(view, 40)) << "three lines, none wrapped";
}

}

namespace {

// A column of amounts in a grid squeezed beside a long description keeps room for the largest
// amount: one typed into it afterwards is painted whole, not cut with "…".
class AmountColumnTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AmountColumnTest, TheLargestAmountIsPaintedWholeInAColumnOfSmallOnes)
{
    // Has to come before the amounts are made, because QLocale() below formats them with the
    // default locale.
    test::DefaultLocale locale{QLocale(QString::fromLatin1(GetParam()))};
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Description"), QStringLiteral("Price")});
    for (const double price : {12.5, 7.0, 150.0}) {
        auto* amount = new QStandardItem(Currency::fromDouble(price).toString(QLocale()));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Two hundred letters want far more than the 320 pixels of the view, so the amounts
        // compete for room.
        model.appendRow({new QStandardItem(QString(200, u'x')), amount});
    }
    QTableView view;
    view.setModel(&model);
    view.resize(320, 200);
    view.show();
    QApplication::processEvents();
    GridLook::fitToWidth(view);
    // Worked out after the fit, when the largest amount in the model was 150, so the column must
    // already have kept the room.
    const QString largest = widestAmountText(QFontMetrics(view.font()));
    model.item(0, 1)->setText(largest);
    QApplication::processEvents();
    // Right-to-left amounts are painted in runs; none of the column's is cut.
    const int column = view.columnViewportPosition(1);
    // Runs that start left of column 1 belong to the description, which may well be cut, so they
    // are skipped.
    for (const test::PaintedText& run : test::paintedTexts(view.viewport()))
        if (run.at.x() >= column) EXPECT_FALSE(run.text.contains(u'\u2026')) << run.text.toStdString() << " of " << largest.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, AmountColumnTest, ::testing::Values("sv_SE", "de_DE", "fr_FR", "ja_JP", "ar_KW", "en_US"));

} // namespace
