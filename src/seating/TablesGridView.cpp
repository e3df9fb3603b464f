#include "TablesGridView.h"

#include "SeatingBoard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

namespace tavrin {

QWidget* TablesGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setMaxLength(index.column() == TablesGridModel::NumSeats ? 2 : 50);
    if (index.column() == TablesGridModel::NumSeats) editor->setProperty("digitsOnly", true);
    Q_UNUSED(option);
    return editor;
}

bool TablesGridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The seat count takes digits, Enter, Backspace and Escape; every other character goes.
    if (event->type() == QEvent::KeyPress && editor->property("digitsOnly").toBool()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')))
            return true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

TablesGridView::TablesGridView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new TablesGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setWordWrap(false);   // a long name ends in "…" within its one-line row
}

int TablesGridView::widthFor(int longestName) const
{
    int width = verticalHeader()->width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; model() && column < model()->columnCount(); ++column) {
        if (isColumnHidden(column)) continue;
        int texts = sizeHintForColumn(column);
        if (horizontalHeader()->sectionResizeMode(column) == QHeaderView::Stretch) texts = std::min(texts, longestName);
        width += std::max(texts, horizontalHeader()->sectionSizeHint(column));
    }
    return width;
}

QSize TablesGridView::sizeHint() const
{
    // A table's name longer than an ordinary one ends in "…" rather than taking the trees' room.
    return {widthFor(fontMetrics().averageCharWidth() * kOrdinaryNameChars), QTableView::sizeHint().height()};
}

QSize TablesGridView::minimumSizeHint() const
{
    return {widthFor(fontMetrics().averageCharWidth() * kLeastNameChars), QTableView::minimumSizeHint().height()};
}

bool TablesGridView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState) return true;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !isAncestorOf(editor)) return true;
    const QModelIndex index = currentIndex();
    commitData(editor);
    const bool accepted = index.data(Qt::EditRole).toString() == editor->text();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return accepted;
}

} // namespace tavrin
