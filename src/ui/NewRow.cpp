#include "NewRow.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTreeView>

namespace tavrin {

namespace {

// Watches a row just added until the user writes into it or leaves it; Esc before then takes it back.
class NewRowWatch : public QObject {
public:
    NewRowWatch(QAbstractItemView* view, const QModelIndex& cell, std::function<void()> takeBack)
        : QObject(view), view_(view), row_(cell), takeBack_(std::move(takeBack))
    {
        setObjectName(QStringLiteral("NewRowWatch"));
        const QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
            if (!row_.isValid() || (from.row() <= row_.row() && row_.row() <= to.row())) keep();
        });
        connect(model, &QAbstractItemModel::modelReset, this, &NewRowWatch::keep);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
            if (!row_.isValid() || now.row() != row_.row()) keep();
        });
        // Esc typed in the grid or in its cell's editor, wherever it goes next.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!row_.isValid() || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!view_ || !widget || (widget != view_ && !view_->isAncestorOf(widget)) || view_->currentIndex().row() != row_.row())
            return false;
        // An open editor closes as Esc closes it; then the row goes with it. Without one, Esc is
        // the row's alone (not the dialog's Cancel).
        const bool editing = view_->indexWidget(view_->currentIndex()) != nullptr;
        QMetaObject::invokeMethod(view_, [takeBack = takeBack_] { takeBack(); }, Qt::QueuedConnection);
        keep();
        return !editing;
    }

private:
    // Written into or left: the row stays, whatever Esc does later.
    void keep()
    {
        row_ = QPersistentModelIndex();
        deleteLater();
    }

    QPointer<QAbstractItemView> view_;
    QPersistentModelIndex row_;
    std::function<void()> takeBack_;
};

const QHeaderView* columnsOf(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->header();
    return nullptr;
}

} // namespace

QModelIndex firstEditableCell(const QAbstractItemView* view, int row)
{
    const QAbstractItemModel* model = view->model();
    const QHeaderView* columns = columnsOf(view);
    QModelIndex shown;
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = columns ? columns->logicalIndex(visual) : visual;
        if (columns && columns->isSectionHidden(column)) continue;
        const QModelIndex cell = model->index(row, column);
        if (!shown.isValid()) shown = cell;
        if (cell.flags() & Qt::ItemIsEditable) return cell;
    }
    return shown;
}

void enterNewRow(QAbstractItemView* view, const QModelIndex& cell, std::function<void()> takeBack)
{
    // One new row is watched at a time (the watch is no Q_OBJECT: it is found by its name).
    delete view->findChild<QObject*>(QStringLiteral("NewRowWatch"), Qt::FindDirectChildrenOnly);
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
    if ((cell.flags() & Qt::ItemIsEditable) && !view->indexWidget(cell)) view->edit(cell);
    // What the new row holds already (a placeholder, a first choice) is chosen whole: typing replaces it.
    if (QWidget* editor = view->indexWidget(cell)) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) line = editor->findChild<QLineEdit*>();
        if (line) line->selectAll();
    }
    if (takeBack) new NewRowWatch(view, cell, std::move(takeBack));
}

} // namespace tavrin
