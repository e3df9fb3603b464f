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
    // The seat count is read as every count is and refused, with its range, beyond 99: a length
    // limit would take "100" as 10 without a word.
    if (index.column() == TablesGridModel::NumSeats) editor->setProperty("seatCount", true);
    else editor->setMaxLength(50);
    Q_UNUSED(option);
    return editor;
}

bool TablesGridDelegate::eventFilter(QObject* editor, QEvent* event)
{
    // The seat count drops letters; digits and the marks a count is written with reach it, so
    // that "3,0" is read as 3, not 30.
    if (event->type() == QEvent::KeyPress && editor->property("seatCount").toBool()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isLetter()) return true;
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
