#include "ReadingOrder.h"

#include <QAbstractSpinBox>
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
#include <optional>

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

void collect(QWidget* w, QList<QWidget*>& stops);

void collectLayout(QLayout* layout, QList<QWidget*>& stops)
{
    struct Placed {
        int row, column;
        QLayoutItem* item;
    };
    QList<Placed> items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    const auto* form = qobject_cast<QFormLayout*>(layout);
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    const bool reversed = box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < layout->count(); ++i) {
        int row = reversed ? layout->count() - i : i, column = 0;
        if (grid) {
            int rows = 1, columns = 1;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            // A column beside the rows (totals at the right) is read after the rows it stands beside.
            if (column > 0 && rows > 1) row += rows - 1;
        } else if (form) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            column = int(role);
        }
        items.append({row, column, layout->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b) { return std::pair(a.row, a.column) < std::pair(b.row, b.column); });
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
    for (QWidget* stop : std::as_const(stops))
        if (readOnly(stop)) passOver->watch(stop);
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace tavrin
