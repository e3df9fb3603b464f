/*
 * Draws a "..." button at the right edge of cells and turns left presses on it into the pressed()
 * signal. Painting, size hints and tips come through the delegate's overrides, while pointer shape
 * and presses come through an event filter on the view's viewport. Both sides use hasButton() to
 * decide which cells count, and buttonAt() maps a position to such a cell. down_ holds the pressed
 * cell while pressed() is being emitted, and paint() reads it to draw the button sunken.
 */
#include "CellButtonDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace tavrin {

CellButtonDelegate::CellButtonDelegate(QAbstractItemView* view, HasButton hasButton, Tip tipFor)
    : QStyledItemDelegate(view), view_(view), viewport_(view->viewport()), hasButton_(std::move(hasButton)), tipFor_(std::move(tipFor))
{
    // Without tracking, move events arrive only while a mouse button is held, and the pointer
    // would not change on plain hovering.
    view_->setMouseTracking(true);
    viewport_->installEventFilter(this);
}

int CellButtonDelegate::buttonWidth() { return 16; }

bool CellButtonDelegate::hasButton(const QModelIndex& index) const
{
    // The event filter sees the whole viewport, so cells served by another delegate must be ruled
    // out here.
    if (!index.isValid() || view_->itemDelegateForIndex(index) != this) return false;
    return !hasButton_ || hasButton_(index);
}

QRect CellButtonDelegate::buttonRect(const QRect& cell)
{
    const int height = qMin(cell.height() - 2, buttonWidth());
    // With the right edge at 99 and a width of 16 the button covers x 84 to 99. In a cell 14 high
    // it is 12 high, leaving a pixel or so above and below.
    return QRect(cell.right() - buttonWidth() + 1, cell.center().y() - height / 2, buttonWidth(), height);
}

QModelIndex CellButtonDelegate::buttonAt(const QPoint& viewportPos) const
{
    const QModelIndex index = view_->indexAt(viewportPos);
    if (!hasButton(index)) return {};
    const QRect cell = view_->visualRect(index);
    // Anywhere within a button's width of the right edge is on the button.
    if (cell.right() - viewportPos.x() > buttonWidth() - 1) return {};
    // With the right edge at 99, x 84 is 15 away and counts, while x 83 is 16 away and does not.
    // The height is not checked, so the strip above and below the drawn button counts too.
    return index;
}

QString CellButtonDelegate::tipAt(const QPoint& viewportPos) const
{
    const QModelIndex onButton = buttonAt(viewportPos);
    return onButton.isValid() && tipFor_ ? tipFor_(onButton) : QString();
}

QSize CellButtonDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The text stands beside the button: a column sized to its texts leaves room for both.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (hasButton(index)) size.rwidth() += buttonWidth();
    return size;
}

void CellButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!hasButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem textOption(option);
    // With a right edge of 99 the text ends at 83, just left of the button's first pixel at 84.
    textOption.rect.setRight(option.rect.right() - buttonWidth());
    // The whole cell gets the background, the text stays clear of the button.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) painter->fillRect(option.rect, background.value<QBrush>());
    QStyledItemDelegate::paint(painter, textOption, index);

    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    // down_ is invalid except during a press, and a cell being painted has a valid index, so other
    // buttons are drawn raised.
    button.state = QStyle::State_Enabled | (index == down_ ? QStyle::State_Sunken : QStyle::State_Raised);
    button.text = QStringLiteral("...");
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CellButtonDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !hasButton(index))
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = tipAt(event->pos());
    if (!tip.isEmpty()) {
        QToolTip::showText(event->globalPos(), tip, view->viewport());
    } else {
        // A tip left from another cell's button must go when the pointer is on a part of the cell
        // without one.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

bool CellButtonDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_) return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (buttonAt(mouse->position().toPoint()).isValid())
            view_->viewport()->setCursor(Qt::PointingHandCursor);
        else
            view_->viewport()->unsetCursor();
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QModelIndex index = buttonAt(mouse->position().toPoint());
        if (!index.isValid()) return false;
        // down_ is set before the repaint request and the signal, so a slot that runs its own
        // event loop, such as a modal dialog, leaves the button drawn sunken meanwhile. Being
        // persistent, the index follows rows that move in the model during the slot.
        down_ = index;
        view_->setCurrentIndex(index);
        view_->viewport()->update();
        emit pressed(index);
        down_ = QPersistentModelIndex();
        view_->viewport()->update();
        // The press is consumed, so the view does not also start a selection or an edit with it;
        // that is why the current cell was set by hand above.
        return true;
    }
    return false;
}

} // namespace tavrin
