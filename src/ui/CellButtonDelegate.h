#pragma once
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;

namespace tavrin {

// A small button drawn at the right edge of a cell, for cells that open something (a money
// cell's worksheet). Only a left press on the button itself counts: the button shows pressed,
// the cell becomes current and pressed() is emitted; a press elsewhere in the cell is the
// view's as usual. Over the button the pointer is a pointing hand and the tip is tipFor's;
// elsewhere in the cell there is no tip. Set it on the columns that have buttons.
class CellButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using HasButton = std::function<bool(const QModelIndex&)>;
    using Tip = std::function<QString(const QModelIndex&)>;

    // `hasButton` empty: every cell of the delegate's columns has one.
    CellButtonDelegate(QAbstractItemView* view, HasButton hasButton = {}, Tip tipFor = {});

    static int buttonWidth();
    bool hasButton(const QModelIndex& index) const;
    // The button's place in a cell's rectangle.
    static QRect buttonRect(const QRect& cell);
    // The cell whose button is under a viewport position; invalid when none.
    QModelIndex buttonAt(const QPoint& viewportPos) const;
    // The tip at a viewport position: tipFor's text on a button, else none.
    QString tipAt(const QPoint& viewportPos) const;
    // The cell whose button is held down now (during pressed()).
    QModelIndex pressedCell() const { return down_; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void pressed(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* view_;
    // Kept apart from the view: the filter still sees the viewport's events while the view
    // is being destroyed, when asking the view for it is no longer safe.
    QWidget* viewport_;
    HasButton hasButton_;
    Tip tipFor_;
    QPersistentModelIndex down_;
};

} // namespace tavrin
