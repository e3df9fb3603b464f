#include "GridLook.h"
#include "HeaderDrag.h"
#include "PaintedText.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

enum RoomColumn { RoomName, RoomDue, RoomAmount, RoomDone, RoomNotes, RoomColumns };

// A grid of a name, a date, an amount, a tick and a note, `width` pixels wide.
class GridRoomTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Due Date"), QStringLiteral("Amount"),
                                         QStringLiteral("Done"), QStringLiteral("Notes")});
        addRow(QStringLiteral("Ann Smith"), QStringLiteral("2026-05-01"), QStringLiteral("1,250.00"), QStringLiteral("Flowers for the hall"));
        addRow(QStringLiteral("Bartholomew Lee"), QStringLiteral("2026-06-13"), QStringLiteral("80.00"), QStringLiteral("Ask about the cake"));
        view.setModel(&model);
        view.resize(GetParam(), 300);
        view.show();
        QApplication::processEvents();
    }
    void addRow(const QString& name, const QString& due, const QString& amount, const QString& notes)
    {
        auto* money = new QStandardItem(amount);
        money->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* done = new QStandardItem;
        done->setCheckable(true);
        model.appendRow({new QStandardItem(name), new QStandardItem(due), money, done, new QStandardItem(notes)});
    }
    int columnsWidth() const
    {
        int total = 0;
        for (int c = 0; c < RoomColumns; ++c) total += view.columnWidth(c);
        return total;
    }
    // Where the grid paints `text`, from the left edge of its viewport.
    qreal paintedAt(const QString& text)
    {
        const QList<PaintedText> painted = paintedTexts(view.viewport());
        const auto found = std::find_if(painted.cbegin(), painted.cend(), [&](const PaintedText& p) { return p.text == text; });
        return found == painted.cend() ? -1 : found->at.x();
    }

    QStandardItemModel model;
    QTableView view;
};

// However wide the grid, its columns reach its edge, the room beyond what they want going to the
// notes; the name, date, amount and tick keep their widths in a grid wider still.
TEST_P(GridRoomTest, TheRoomToSpareGoesToTheFreeText)
{
    GridLook::fitToWidth(view);
    QApplication::processEvents();
    EXPECT_EQ(columnsWidth(), view.viewport()->width()) << "no empty band beside the columns";

    QTableView wider;
    wider.setModel(&model);
    wider.resize(GetParam() + 300, 300);
    wider.show();
    GridLook::fitToWidth(wider);
    QApplication::processEvents();
    for (int c : {RoomName, RoomDue, RoomAmount, RoomDone}) EXPECT_EQ(view.columnWidth(c), wider.columnWidth(c)) << "column " << c;
    EXPECT_EQ(wider.columnWidth(RoomNotes) - view.columnWidth(RoomNotes), 300);

    // The amount stands in its own column, beside the date, rather than far to the right.
    const qreal amount = paintedAt(QStringLiteral("80.00"));
    EXPECT_GT(amount, view.columnViewportPosition(RoomAmount));
    EXPECT_LT(amount, view.columnViewportPosition(RoomAmount) + view.columnWidth(RoomAmount));
    EXPECT_LT(view.columnViewportPosition(RoomNotes), GetParam() / 2) << "the notes begin where the other columns end";
}

// A column the user sized keeps its width however the room changes; the notes take what is left.
TEST_P(GridRoomTest, AColumnSizedByHandKeepsItsWidth)
{
    GridLook::fitToWidth(view);
    QApplication::processEvents();
    dragColumnEdge(&view, RoomName, 40);
    const int byHand = view.columnWidth(RoomName);
    view.resize(GetParam() + 200, 300);
    QApplication::processEvents();
    EXPECT_EQ(view.columnWidth(RoomName), byHand);
    EXPECT_EQ(columnsWidth(), view.viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(Widths, GridRoomTest, ::testing::Values(900, 1366, 1920));

// A grid of figures and dates alone gives its spare room to none of them.
TEST(GridRoomFiguresTest, FiguresAndDatesKeepTheirOwnWidth)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("# Sent"), QStringLiteral("# Rcvd.")});
    for (int r = 0; r < 2; ++r) {
        model.setItem(r, 0, new QStandardItem(QStringLiteral("2025-12-0%1").arg(r + 1)));
        for (int c = 1; c < 3; ++c) {
            auto* count = new QStandardItem(QString::number(40 + r));
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model.setItem(r, c, count);
        }
    }
    QTableView view;
    view.horizontalHeader()->setStretchLastSection(true);
    view.setModel(&model);
    view.resize(1200, 300);
    view.show();
    GridLook::fitToWidth(view);
    QApplication::processEvents();
    const int received = view.columnWidth(2);
    EXPECT_LT(received, 120) << "\"# Rcvd.\" as wide as its heading";
    const QList<PaintedText> painted = paintedTexts(view.viewport());
    const int left = view.columnViewportPosition(2);
    const auto count = std::find_if(painted.cbegin(), painted.cend(), [&](const PaintedText& p) {
        return p.text == QLatin1String("41") && p.at.x() >= left;
    });
    ASSERT_NE(count, painted.cend());
    EXPECT_GT(count->at.x(), left + received / 2) << "the count stands to the right of its column";
    EXPECT_LT(count->at.x(), left + received);
}

// A grid whose notes wrap fits them again at a new width as they are then: a note edited after
// the grid was fitted takes the lines it now needs, and a heading renamed the room it now needs.
TEST(GridWrapTest, EditedTextsTakeTheirLinesAtTheNextFit)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Notes")});
    model.appendRow({new QStandardItem(QStringLiteral("Bob Lee")), new QStandardItem(QStringLiteral("Cake"))});
    model.appendRow({new QStandardItem(QStringLiteral("Ann Smith")), new QStandardItem(QStringLiteral("Ask about the cake and the band"))});
    QTableView view;
    view.setModel(&model);
    view.resize(200, 300);
    view.show();
    GridLook::fitToWidth(view, GridLook::Least::Headings, GridLook::FreeText::Wraps);
    QApplication::processEvents();
    ASSERT_GT(view.rowHeight(1), view.rowHeight(0)) << "the long note wraps, the short one does not";

    model.item(0, 1)->setText(model.item(1, 1)->text());
    model.setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Notes for the caterer and the band")));
    const int headings = view.horizontalHeader()->height();
    view.resize(201, 300);
    QApplication::processEvents();
    EXPECT_EQ(view.rowHeight(0), view.rowHeight(1)) << "the edited note takes the lines of its twin";
    EXPECT_GT(view.horizontalHeader()->height(), headings) << "the longer heading wraps onto more lines";
}

} // namespace
