#pragma once
#include "RulerModel.h"

#include <QWidget>

class QToolButton;

namespace tavrin {

class PagedView;
class UndoKinds;

// The ruler above a paged view: the page's margins, and the indents and tab stops of the
// paragraph at the caret, on a metric or inch scale that follows the view's zoom and scroll.
// Dragging an indent marker or a tab stop changes every selected paragraph as one formatting
// step; a click on the scale sets a tab stop of the kind chosen on the button at the ruler's
// left end; a tab stop dragged off the ruler goes. Dragging a page margin edge moves that
// margin as one formatting step: by default the document's, or through the setter given.
class EditorRuler : public QWidget {
    Q_OBJECT
public:
    EditorRuler(PagedView* view, UndoKinds* undoKinds, QWidget* parent = nullptr);

    void setScale(RulerScale::Unit unit);
    RulerScale::Unit scaleUnit() const { return scale_.unit(); }
    const RulerScale& scale() const { return scale_; }

    // The paragraph as shown: while a marker is dragged, with the marker where it is.
    RulerParagraph paragraph() const;
    // Where a position on the page (twips from its left edge) is drawn on the ruler.
    qreal xOf(int twips) const;
    int twipsAt(qreal x) const;

    // The kind of tab stop a click sets; the button at the left end cycles it.
    QTextOption::TabType tabKind() const { return tabKind_; }
    void setTabKind(QTextOption::TabType kind);
    QToolButton* tabKindButton() const { return tabKindButton_; }

    // Whether the page's margin edges can be dragged (they can unless switched off).
    void setPageMarginsMovable(bool movable);
    bool pageMarginsMovable() const { return marginsMovable_; }
    // What a margin drag calls, and undo and redo after it, with the left and right margins
    // in twips; without one the drag sets the document's page margins.
    void setPageMarginSetter(PageStep::MarginSetter setter) { marginSetter_ = std::move(setter); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Grip {
        RulerMarker marker = RulerMarker::None;
        int tab = -1;
    };
    Grip gripAt(const QPoint& point, const RulerParagraph& p) const;
    qreal pixelsPerTwip() const;
    int shownPage() const;
    void drawScale(QPainter& painter, const RulerParagraph& p) const;
    void drawMarkers(QPainter& painter, const RulerParagraph& p) const;
    void dragTo(const QPoint& point);
    void applyDrag();
    void followPointer(const QPoint& point);

    PagedView* view_;
    // Kept apart from the view: its events still come while the view is being destroyed.
    QWidget* viewport_;
    UndoKinds* undoKinds_;
    RulerScale scale_;
    QToolButton* tabKindButton_;
    QTextOption::TabType tabKind_ = QTextOption::LeftTab;
    bool marginsMovable_ = true;
    PageStep::MarginSetter marginSetter_;
    bool dragging_ = false;
    Grip grip_;
    QPoint pressPoint_;
    RulerParagraph start_;      // the paragraph when the drag began (with a tab stop just set)
    RulerParagraph dragged_;    // the paragraph with the dragged marker, while dragging
};

} // namespace tavrin
