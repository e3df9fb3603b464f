#include "CutText.h"
#include "DateField.h"
#include "GridLook.h"
#include "NameViews.h"
#include "PaintedText.h"
#include "ScriptNames.h"
#include "TestEnvironment.h"
#include "UserTextLabel.h"
#include "WholeTitle.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tavrin;
using namespace tavrin::test;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::string cutsOf(const QWidget* window) { return describe(cutTexts(window)).toStdString(); }

// A date field squeezed by its neighbours in a window far narrower than they would like still
// shows its whole date, in every display format.
class SqueezedDateTest : public TavrinTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SqueezedDateTest, ShowsTheWholeDate)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* date = new DateField(&window);
    date->setObjectName(QStringLiteral("dtmBirthday"));
    date->setDisplayFormat(QString::fromLatin1(GetParam()));
    grid->addWidget(new QLabel(QStringLiteral("Birthday:"), &window), 0, 0);
    grid->addWidget(date, 0, 1);
    for (int column = 2; column < 8; ++column) grid->addWidget(new QLineEdit(&window), 0, column);
    date->setValue(QStringLiteral("1942-09-28"));
    window.resize(200, 60);
    window.show();
    settle();
    EXPECT_FALSE(date->text().isEmpty());
    EXPECT_TRUE(cutTexts(&window).isEmpty()) << cutsOf(&window);
}

INSTANTIATE_TEST_SUITE_P(Formats, SqueezedDateTest,
                         ::testing::Values("MM/dd/yyyy", "d MMM yyyy", "MMMM d, yyyy", "dddd, MMMM d, yyyy"));

// A dialog shows its whole title, given before or after the helper, in a window that sizes
// itself or in one whose layout fixes its size.
struct TitleCase {
    bool fixedSize;
    bool titledLater;
};

class WholeTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WholeTitleTest, DialogIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("Edit Menu for William's Birthday - 27 Feb 2025");
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLineEdit(&dialog));
    if (GetParam().fixedSize) column->setSizeConstraint(QLayout::SetFixedSize);
    if (!GetParam().titledLater) dialog.setWindowTitle(title);
    keepTitleWhole(&dialog);
    if (GetParam().titledLater) dialog.setWindowTitle(title);
    dialog.show();
    settle();
    EXPECT_GE(dialog.width(), titleBarWidth(&dialog, title));
    EXPECT_TRUE(cutTexts(&dialog).isEmpty()) << cutsOf(&dialog);
}

INSTANTIATE_TEST_SUITE_P(Layouts, WholeTitleTest,
                         ::testing::Values(TitleCase{false, false}, TitleCase{false, true}, TitleCase{true, false},
                                           TitleCase{true, true}));

// A title holding a name of 120 characters keeps the dialog within the screen; the window
// manager shortens the title.
TEST(WholeTitleTest, ALongNameInTheTitleKeepsTheDialogWithinTheScreen)
{
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLineEdit(&dialog));
    dialog.setWindowTitle(QStringLiteral("Edit Menu for ") + QString(120, QLatin1Char('W')));
    keepTitleWhole(&dialog);
    dialog.show();
    settle();
    EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
}

const QString kLongHousehold = QStringLiteral(
    "Featherstonehaugh-Montgomery, Bartholomew-Alexander and Wilhelmina-Josephine and their children Maximilian, Charlotte");

// The lines a label paints, top to bottom.
QStringList paintedLines(QWidget* label)
{
    QList<PaintedText> runs = paintedTexts(label);
    std::sort(runs.begin(), runs.end(), [](const PaintedText& a, const PaintedText& b) {
        return a.at.y() < b.at.y() || (a.at.y() == b.at.y() && a.at.x() < b.at.x());
    });
    QStringList lines;
    qreal y = -1;
    for (const PaintedText& run : runs) {
        if (lines.isEmpty() || run.at.y() != y) lines.append(QString());
        lines.last() += run.text;
        y = run.at.y();
    }
    return lines;
}

QString tipOver(QWidget* widget)
{
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &hover);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

// A label of a user's text beside a grid: the text asks for no room the window lacks; it wraps
// at its blanks onto its lines, each painted within the label, the last ending in "…" where the
// text does not fit, with the whole text on hover; a short text shows whole with no tip.
struct UserTextCase {
    QString text;
    int width;
    int lines;
};

class UserTextLabelTest : public ::testing::TestWithParam<UserTextCase> {};

TEST_P(UserTextLabelTest, WrapsOrEndsInAnEllipsisWithinItsWindow)
{
    const UserTextCase& c = GetParam();
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* column = new QVBoxLayout;
    auto* label = new UserTextLabel(c.lines, &window);
    label->setFrameShape(QFrame::Box);
    label->setText(c.text);
    column->addWidget(label);
    column->addWidget(new QTableView(&window), 1);
    row->addLayout(column, 1);
    auto* beside = new QTableView(&window);
    beside->setMinimumWidth(200);
    row->addWidget(beside);
    window.resize(c.width, 300);
    window.show();
    settle();
    EXPECT_EQ(window.width(), c.width) << "the window keeps its width";
    EXPECT_LE(window.minimumSizeHint().width(), c.width);
    EXPECT_EQ(label->text(), c.text);

    const QStringList lines = paintedLines(label);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), c.lines);
    const QRect inside = label->contentsRect();
    for (const QString& line : lines) EXPECT_LE(label->fontMetrics().horizontalAdvance(line), inside.width()) << line.toStdString();
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every line shows";
    const QString read = lines.join(QLatin1Char(' '));
    if (label->fontMetrics().horizontalAdvance(c.text) <= inside.width()) EXPECT_EQ(lines, QStringList{c.text});
    if (read == c.text) {
        EXPECT_EQ(tipOver(label), QString());
    } else {
        EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << read.toStdString();
        EXPECT_EQ(tipOver(label).toStdString(), c.text.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UserTextLabelTest,
    ::testing::Values(UserTextCase{QStringLiteral("Ann and Bob Smith"), 500, 2}, UserTextCase{kLongHousehold, 1024, 2},
                      UserTextCase{kLongHousehold, 500, 2}, UserTextCase{kLongHousehold, 500, 1},
                      UserTextCase{QString(120, QLatin1Char('W')), 500, 2}, UserTextCase{kLongHousehold, 2400, 2}));

// A grid kept high enough for four rows shows four rows of the height they have on show, when
// its rows are made taller after it was built (as a style, a font or the row sizing do).
TEST(RowsInSightTest, FourTallerRowsShowWithoutScrolling)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    QStandardItemModel model(4, 2);
    for (int row = 0; row < 4; ++row) model.setData(model.index(row, 0), QStringLiteral("King"));
    auto* grid = new QTableView(&window);
    grid->setModel(&model);
    GridLook::keepRowsInSight(*grid, 4);
    column->addWidget(grid);
    column->addWidget(new QTableView(&window), 1);
    grid->verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize() + 12);
    window.resize(400, 120);
    window.show();
    settle();
    const int rowHeight = grid->verticalHeader()->sectionSize(0);
    EXPECT_GE(grid->viewport()->height(), 4 * rowHeight);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
}

// A list or a tree of names, laid out at the width it asks for, shows every name whole; squeezed,
// it ends the long name in "…" within its edge rather than behind a horizontal scroll bar.
class NameViewTest : public ::testing::TestWithParam<bool> {
protected:
    // The names in a tree (under one table) or a list, with a grid beside it taking the rest.
    QAbstractItemView* namesBesideAGrid(QWidget& window, const QStringList& names)
    {
        auto* row = new QHBoxLayout(&window);
        QAbstractItemView* view = nullptr;
        if (GetParam()) {
            auto* tree = new NameTree(&window);
            tree->setHeaderHidden(true);
            auto* table = new QTreeWidgetItem(tree, {QStringLiteral("Table 1")});
            for (const QString& name : names) new QTreeWidgetItem(table, {name});
            tree->expandAll();
            view = tree;
        } else {
            auto* list = new NameList(&window);
            list->addItems(names);
            view = list;
        }
        row->addWidget(view);
        row->addWidget(new QTableView(&window), 1);
        return view;
    }
};

TEST_P(NameViewTest, AsksForItsWidestNameAndElidesWithinItsEdge)
{
    const QString longName = QStringLiteral("Sanchez Anniversary and Vow Renewal - (NoDate)");
    QWidget window;
    QAbstractItemView* view =
        namesBesideAGrid(window, GetParam() ? QStringList{longName} : QStringList{QStringLiteral("Ann"), longName});
    window.resize(view->sizeHint().width() + 300, 200);
    window.show();
    settle();
    EXPECT_TRUE(cutTexts(&window).isEmpty()) << cutsOf(&window);

    window.resize(view->sizeHint().width() / 2 + 100, 200);
    settle();
    EXPECT_LT(view->width(), view->sizeHint().width());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    const QModelIndex name = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, longName, 1,
                                                  Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(name.isValid());
    EXPECT_LE(view->visualRect(name).right(), view->viewport()->rect().right());
}

// Names that share their first part, squeezed: what is left of each still tells it from the
// others, and hovering over a shortened name shows it whole.
TEST_P(NameViewTest, SqueezedNamesStayApartAndShowWholeOnHover)
{
    const QStringList names = {QStringLiteral("Holiday Cards - 01 Dec 2026"), QStringLiteral("Holiday Cards - 01 Dec 2027"),
                               QStringLiteral("Allen-Montgomery, Brian and Mary"), QStringLiteral("Allen-Montgomery, Brian and Susan"),
                               QStringLiteral("Ann")};
    QWidget window;
    QAbstractItemView* view = namesBesideAGrid(window, names);
    window.show();
    view->setFixedWidth(view->fontMetrics().horizontalAdvance(names.at(0)) * 2 / 3);
    settle();
    const QStringList alike = lookAlikeNames(&window);
    EXPECT_TRUE(alike.isEmpty()) << alike.join(QLatin1Char('\n')).toStdString();

    const auto tipOver = [view](const QString& name) {
        const QModelIndex index = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchExactly | Qt::MatchRecursive).value(0);
        const QPoint at = view->visualRect(index).center();
        QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &hover);
        settle();
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipOver(QStringLiteral("Ann")), QString());
    EXPECT_EQ(tipOver(names.at(3)), names.at(3));
}

INSTANTIATE_TEST_SUITE_P(ListAndTree, NameViewTest, ::testing::Values(false, true));

// Guests seated at a table, their seat numbers before their names: two named alike but for a
// letter in the middle still read apart when squeezed, seat numbers aside, and show whole on hover.
class SeatedNamesTest : public ::testing::TestWithParam<int> {};

TEST_P(SeatedNamesTest, LookAlikesReadApartTheirSeatNumbersAside)
{
    const QStringList seats = {QStringLiteral("01:Ms. Maximiliane-Christopha Featherstonehaugh-Wolstenholme"),
                               QStringLiteral("02:Ms. Maximiliane-Christophe Featherstonehaugh-Wolstenholme"),
                               QStringLiteral("03:Mr. Bob Lee"), QStringLiteral("04:")};
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* tree = new NameTree(&window);
    tree->setHeaderHidden(true);
    tree->setNameLabel(QRegularExpression(QStringLiteral("\\d+:")));
    auto* table = new QTreeWidgetItem(tree, {QStringLiteral("Table 1")});
    for (const QString& seat : seats) new QTreeWidgetItem(table, {seat});
    tree->expandAll();
    row->addWidget(tree);
    window.show();
    tree->setFixedWidth(GetParam());
    settle();
    const QStringList alike = lookAlikeNames(&window);
    EXPECT_TRUE(alike.isEmpty()) << alike.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 2; ++i) {
        const QRect at = tree->visualItemRect(table->child(i));
        QHelpEvent hover(QEvent::ToolTip, at.center(), tree->viewport()->mapToGlobal(at.center()));
        QApplication::sendEvent(tree->viewport(), &hover);
        EXPECT_EQ(QToolTip::text(), seats.at(i)) << "hovering over seat " << i + 1;
        QToolTip::hideText();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SeatedNamesTest, ::testing::Values(200, 260, 320));

// A list of 5,000 names of every script (combining marks, right-to-left, emoji, some 10,000
// characters long) opened narrow paints at once; widened, names that differ in their middle read
// apart and a long one shows whole on hover.
TEST(CrowdedNameListTest, NamesOfEveryScriptPaintAndReadApart)
{
    const QStringList names = namesOfEveryScript(5000);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* list = new NameList(&window);
    list->addItems(names);
    row->addWidget(list);
    window.show();
    list->setFixedWidth(60);
    settle();
    EXPECT_FALSE(list->grab().isNull());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());

    // Page by page, as the user scrolls: what each row paints tells its name from every other.
    list->setFixedWidth(260);
    settle();
    QWidget* viewport = list->viewport();
    QHash<QString, QString> readers;   // a row as painted: the name it shows
    for (int top = 0; top < list->count();) {
        list->scrollToItem(list->item(top), QAbstractItemView::PositionAtTop);
        settle();
        const QList<PaintedText> painted = paintedTexts(viewport);
        int next = top;
        for (int r = top; r < list->count(); ++r) {
            const QRect row = list->visualItemRect(list->item(r));
            if (row.bottom() > viewport->height()) break;
            QList<PaintedText> runs;
            for (const PaintedText& p : painted)
                if (p.at.y() > row.top() && p.at.y() <= row.bottom() + 1) runs.append(p);
            std::sort(runs.begin(), runs.end(), [](const PaintedText& a, const PaintedText& b) { return a.at.x() < b.at.x(); });
            QString read;
            for (const PaintedText& p : runs) read += p.text;
            const QString& whole = names.at(r);
            const auto other = readers.constFind(read);
            EXPECT_TRUE(other == readers.cend() || *other == whole)
                << "row " << r << " reads " << read.toStdString() << " as " << other->left(80).toStdString() << " does";
            readers.insert(read, whole);
            next = r + 1;
        }
        ASSERT_GT(next, top) << "a row shows whole in the list";
        top = next;
    }
    const int longOne = int(names.indexOf(*std::max_element(names.cbegin(), names.cend(), [](const QString& a, const QString& b) {
        return a.size() < b.size();
    })));
    list->scrollToItem(list->item(longOne));
    settle();
    const QRect at = list->visualItemRect(list->item(longOne));
    QHelpEvent hover(QEvent::ToolTip, at.center(), list->viewport()->mapToGlobal(at.center()));
    QApplication::sendEvent(list->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), names.at(longOne));
    QToolTip::hideText();
}

// Names beside a pane get the width they ask for before that pane gets more than its least; the
// user widens them by dragging the handle, and the share stays as the user left it.
TEST(NamesBesideTest, NamesGetTheirWidthFirstAndTheUserCanWidenThem)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* names = new NameList;
    auto* rest = new QWidget;
    rest->setMinimumWidth(300);
    QSplitter* splitter = namesBeside(names, rest, &window);
    row->addWidget(splitter);
    window.resize(800, 200);
    window.show();
    settle();
    // The screen fills its list once shown.
    names->addItems({QStringLiteral("Allen-Montgomery, Brian and Anne Montgomery"), QStringLiteral("Adams, David and Mary")});
    settle();
    const int asked = names->sizeHint().width();
    window.resize(asked + 500, 200);
    settle();
    EXPECT_EQ(names->width(), asked);
    EXPECT_TRUE(cutTexts(&window).isEmpty()) << cutsOf(&window);

    window.resize(asked + 200, 200);
    settle();
    EXPECT_EQ(rest->width(), 300) << "the rest gives way first";
    EXPECT_EQ(names->width(), asked + 200 - 300 - splitter->handleWidth());

    window.resize(asked + 500, 200);
    settle();
    QWidget* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip + QPoint(60, 0)), handle->mapToGlobal(QPointF(grip + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(60, 0));
    settle();
    EXPECT_EQ(names->width(), asked + 60);
    names->addItem(QStringLiteral("Ann"));
    settle();
    EXPECT_EQ(names->width(), asked + 60) << "a name added leaves the user's share";
}

} // namespace
