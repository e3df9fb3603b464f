#include "ReadingOrder.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

namespace tavrin {

namespace {

bool isTabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); }

std::optional<bool> readOnly(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    return std::nullopt;
}

// Takes Tab away from a field while it is read-only and gives its own focus policy back after.
class ReadOnlyPassedOver : public QObject {
public:
    using QObject::QObject;

    void watch(QWidget* field)
    {
        if (field->property(kPolicy).isValid()) return;   // watched already
        field->setProperty(kPolicy, int(field->focusPolicy()));
        field->installEventFilter(this);
        follow(field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ReadOnlyChange) follow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static constexpr const char* kPolicy = "tabInReadingOrderPolicy";

    static void follow(QWidget* field)
    {
        const auto own = Qt::FocusPolicy(field->property(kPolicy).toInt());
        field->setFocusPolicy(readOnly(field).value_or(false) ? Qt::FocusPolicy(own & ~Qt::TabFocus) : own);
    }
};

// A view's own cursor move, its overrides included, asked from outside the view.
class CursorMoves : public QAbstractItemView {
public:
    using QAbstractItemView::moveCursor;
    static constexpr CursorAction kNext = MoveNext, kPrevious = MovePrevious;
};
constexpr auto kMoveCursor = &CursorMoves::moveCursor;

// Tab steps from cell to cell of a grid and, past its last cell (Shift+Tab before its first),
// hands the focus on to the next field rather than coming round to the grid's start again.
class TabLeavesGrid : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        auto* view = static_cast<QAbstractItemView*>(watched);
        if (!view->tabKeyNavigation() || !atEnd(view, key->key() == Qt::Key_Tab)) return false;
        // Without its own Tab steps the view passes the key on to the focus chain.
        view->setTabKeyNavigation(false);
        QCoreApplication::sendEvent(view, event);
        view->setTabKeyNavigation(true);
        return true;
    }

private:
    static bool atEnd(QAbstractItemView* view, bool forward)
    {
        const QAbstractItemModel* model = view->model();
        if (!model || model->rowCount(view->rootIndex()) == 0) return true;
        const QModelIndex current = view->currentIndex();
        if (!current.isValid()) return false;
        const QModelIndex to = (view->*kMoveCursor)(forward ? CursorMoves::kNext : CursorMoves::kPrevious,
                                                    Qt::NoModifier);
        if (!to.isValid() || to == current) return true;
        // A step that comes round to the other end.
        const auto place = [](const QModelIndex& i) { return std::pair(i.row(), i.column()); };
        return forward ? place(to) < place(current) : place(current) < place(to);
    }
};

void collect(QWidget* w, QList<QWidget*>& stops);

void collectLayout(QLayout* layout, QList<QWidget*>& stops)
{
    struct Placed {
        int row, column;
        QLayoutItem* item;
        int within = 0;   // the row inside a column read whole before the rows beside it
    };
    QList<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    const auto* form = qobject_cast<QFormLayout*>(layout);
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    const bool reversed = box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    // A column at the left holding a field that spans rows (a list beside the fields it leads to)
    // is read whole, from its top, before the rows beside it.
    int leftColumnTop = -1;
    if (grid) {
        bool spanning = false;
        int top = INT_MAX;
        for (int i = 0; i < grid->count(); ++i) {
            int row, column, rows, columns;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (column != 0 || columns != 1) continue;
            // A caption spanning rows beside its fields is not such a column.
            const QWidget* w = grid->itemAt(i)->widget();
            spanning = spanning || (rows > 1 && !(w && !isTabStop(w) && !w->layout()));
            top = std::min(top, row);
        }
        if (spanning) leftColumnTop = top;
    }
    for (int i = 0; i < layout->count(); ++i) {
        int row = reversed ? layout->count() - i : i, column = 0, within = 0;
        if (grid) {
            int rows = 1, columns = 1;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            if (leftColumnTop >= 0 && column == 0 && columns == 1) {
                within = row;
                row = leftColumnTop;
                column = -1;
            } else if (column > 0 && rows > 1) {
                // A column beside the rows (totals at the right) is read after the rows it stands beside.
                row += rows - 1;
            }
        } else if (form) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            column = int(role);
        }
        items.append({row, column, layout->itemAt(i), within});
    }
    std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        return std::tuple(a.row, a.column, a.within) < std::tuple(b.row, b.column, b.within);
    });
    for (const Placed& p : items) {
        if (QWidget* w = p.item->widget())
            collect(w, stops);
        else if (QLayout* inner = p.item->layout())
            collectLayout(inner, stops);
    }
}

void collect(QWidget* w, QList<QWidget*>& stops)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // Tab reaches the tab widget (which hands focus to its tab bar) here and not after its last page.
        if (tabs->focusPolicy() & Qt::TabFocus) stops.append(tabs);
        collect(tabs->tabBar(), stops);
        for (int i = 0; i < tabs->count(); ++i) collect(tabs->widget(i), stops);
        return;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < splitter->count(); ++i) collect(splitter->widget(i), stops);
        return;
    }
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
        collect(scroll->widget(), stops);
        return;
    }
    if (isTabStop(w)) {
        stops.append(w);
        // Tab leaves a plain-text field as it leaves any other; a tab character is never wanted there.
        if (auto* text = qobject_cast<QPlainTextEdit*>(w)) text->setTabChangesFocus(true);
        if (!qobject_cast<QGroupBox*>(w)) return;   // a field's own parts are not fields
    }
    if (QLayout* layout = w->layout()) {
        collectLayout(layout, stops);
        return;
    }
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) collect(child, stops);
}

} // namespace

void tabInReadingOrder(QWidget* area)
{
    QList<QWidget*> stops;
    collect(area, stops);
    auto* passOver = new ReadOnlyPassedOver(area);
    auto* leaveGrids = new TabLeavesGrid(area);
    for (QWidget* stop : std::as_const(stops)) {
        if (readOnly(stop)) passOver->watch(stop);
        if (auto* view = qobject_cast<QAbstractItemView*>(stop)) view->installEventFilter(leaveGrids);
    }
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace tavrin
