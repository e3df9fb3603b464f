/*
 * Draws the page scale with its margins, indents and tab stops, and turns mouse drags on them into
 * document changes. Positions are held in twips from the page's left edge; xOf() and twipsAt()
 * convert to and from ruler pixels through pixelsPerTwip(), which is 0 when there is no usable
 * page. A left press stores a grip and a starting paragraph, moves build a preview from that
 * start, and the release writes the preview through applyDrag(). Until then the document is
 * unchanged and paragraph() returns the preview, so painting shows it.
 */
#include "EditorRuler.h"

#include "PagedView.h"
#include "UndoKinds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kHeight = 26;
constexpr int kGripReach = 5;       // pixels either side of a marker that take it
constexpr int kTabDropDistance = 20; // pixels above or below the ruler that remove a dragged tab stop
constexpr int kMarkerRows = 8;      // rows at the top and bottom that belong to the indent triangles

QPolygonF triangle(qreal x, qreal tipY, qreal baseY)
{
    return QPolygonF({QPointF(x, tipY), QPointF(x - 5, baseY), QPointF(x + 5, baseY)});
}

// A tab stop's glyph: its stem at `x` standing on `base`, the foot showing its kind.
void drawTabGlyph(QPainter& painter, qreal x, qreal base, QTextOption::TabType type)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(x, base - 6), QPointF(x, base));
    switch (type) {
    case QTextOption::LeftTab: painter.drawLine(QPointF(x, base), QPointF(x + 5, base)); break;
    case QTextOption::RightTab: painter.drawLine(QPointF(x - 5, base), QPointF(x, base)); break;
    case QTextOption::CenterTab: painter.drawLine(QPointF(x - 4, base), QPointF(x + 4, base)); break;
    case QTextOption::DelimiterTab:
        painter.drawLine(QPointF(x - 4, base), QPointF(x + 4, base));
        painter.drawPoint(QPointF(x + 3, base - 4));
        break;
    }
}

// The tab-kind button: the glyph of the kind a click on the scale sets.
class TabKindButton : public QToolButton {
public:
    TabKindButton(const QTextOption::TabType& kind, QWidget* parent) : QToolButton(parent), kind_(kind) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        QPainter painter(this);
        // The foot of a left tab reaches only to the right of its stem, so the stem moves 2 pixels
        // left to look centred.
        drawTabGlyph(painter, width() / 2.0 - (kind_ == QTextOption::LeftTab ? 2 : 0), height() / 2.0 + 3, kind_);
    }

private:
    // Refers to the ruler's own tabKind_, so setTabKind() only has to ask for a repaint. That
    // field is declared after the button and has no value yet when this is bound, so the button's
    // constructor must not read it.
    const QTextOption::TabType& kind_;
};

} // namespace

EditorRuler::EditorRuler(PagedView* view, UndoKinds* undoKinds, QWidget* parent)
    : QWidget(parent), view_(view), viewport_(view->viewport()), undoKinds_(undoKinds), tabKindButton_(new TabKindButton(tabKind_, this))
{
    setFixedHeight(kHeight);
    setMouseTracking(true);   // the pointer shows where a margin edge can be taken
    tabKindButton_->setObjectName(QStringLiteral("tabKindButton"));
    tabKindButton_->setGeometry(1, 2, kHeight - 4, kHeight - 4);
    tabKindButton_->setFocusPolicy(Qt::NoFocus);
    tabKindButton_->setToolTip(RulerTabKind::name(tabKind_));
    connect(tabKindButton_, &QToolButton::clicked, this, [this] { setTabKind(RulerTabKind::next(tabKind_)); });
    // The view repaints after every edit, caret move, zoom and scroll: the ruler follows.
    viewport_->installEventFilter(this);
    connect(view_, &PagedView::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void EditorRuler::setScale(RulerScale::Unit unit)
{
    scale_ = RulerScale(unit);
    update();
}

void EditorRuler::setTabKind(QTextOption::TabType kind)
{
    tabKind_ = kind;
    tabKindButton_->setToolTip(RulerTabKind::name(kind));
    tabKindButton_->update();
}

void EditorRuler::setPageMarginsMovable(bool movable)
{
    marginsMovable_ = movable;
    if (!movable)
        unsetCursor();
}

QSize EditorRuler::sizeHint() const
{
    return {400, kHeight};
}

RulerParagraph EditorRuler::paragraph() const
{
    if (dragging_)
        return dragged_;
    if (!view_->document())
        return {};
    return ParagraphRuler::read(*view_->document(), view_->textCursor());
}

int EditorRuler::shownPage() const
{
    return std::max(0, view_->cursorPage() - 1);
}

qreal EditorRuler::pixelsPerTwip() const
{
    const QTextDocument* doc = view_->document();
    // A result of 0 means there is no scale; callers test for it before they divide or draw.
    // Otherwise a page 12000 twips wide shown 600 pixels wide gives 0.05.
    if (!doc || doc->pageSize().width() <= 0)
        return 0;
    return view_->pageRect(shownPage()).width() / doc->pageSize().width();
}

qreal EditorRuler::xOf(int twips) const
{
    const QPoint pageLeft(view_->pageRect(shownPage()).left(), 0);
    // The page's edge is in viewport coordinates; going through global ones gives the ruler's x
    // wherever the two widgets lie.
    const qreal origin = mapFromGlobal(view_->viewport()->mapToGlobal(pageLeft)).x();
    return origin + twips * pixelsPerTwip();
}

int EditorRuler::twipsAt(qreal x) const
{
    const qreal scale = pixelsPerTwip();
    if (scale <= 0)
        return 0;
    // The inverse of xOf(): at 0.05 pixels per twip, 30 pixels right of the page's edge is 600
    // twips.
    return qRound((x - xOf(0)) / scale);
}

void EditorRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!view_->document() || pixelsPerTwip() <= 0)
        return;
    const RulerParagraph p = paragraph();
    drawScale(painter, p);
    drawMarkers(painter, p);
}

// The page's width on a white band, its margins grey, ticks and numbers counted from the left
// margin both ways.
void EditorRuler::drawScale(QPainter& painter, const RulerParagraph& p) const
{
    const QRectF band(xOf(0), 6, p.pageWidth * pixelsPerTwip(), height() - 12);
    painter.fillRect(band, QColor(0xC8, 0xC8, 0xC8));
    painter.fillRect(QRectF(QPointF(xOf(p.marginLeft), band.top()), QPointF(xOf(p.marginRight), band.bottom())),
                     Qt::white);
    if (p.areaLeft != p.marginLeft || p.areaRight != p.marginRight) {
        painter.setPen(QColor(0x60, 0x60, 0x60));
        for (int edge : {p.areaLeft, p.areaRight})
            painter.drawLine(QPointF(xOf(edge), band.top()), QPointF(xOf(edge), band.bottom()));
    }

    const qreal minor = scale_.minorTwips();
    const qreal minorPixels = minor * pixelsPerTwip();
    const int divisions = scale_.minorDivisions();
    const qreal majorPixels = minorPixels * divisions;
    // Numbers need about 18 pixels each. With 7 pixels between major ticks, 18 / 7 rounds up to 3
    // and every third number is drawn; the inner limit of 1 keeps the divisor off zero.
    const int labelEvery = std::max(1, int(std::ceil(18 / std::max<qreal>(majorPixels, 1))));
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    painter.setPen(Qt::black);
    // Ticks are indexed from the left margin, negative to its left. With a margin of 1440, a page
    // width of 12240 and 180 twips per tick, k runs from -8 to 60.
    const int first = int(std::ceil(-p.marginLeft / minor));
    const int last = int(std::floor((p.pageWidth - p.marginLeft) / minor));
    const qreal middle = band.center().y();
    for (int k = first; k <= last; ++k) {
        const qreal x = xOf(qRound(p.marginLeft + k * minor));
        // With 4 divisions, k = 4 gets a number, k = 2 a long tick, k = 1 and 3 short ones. Ticks
        // closer than their least spacing are left out: at 3 pixels only the long ones remain. The
        // margin itself, number 0, stays blank.
        if (k % divisions == 0) {
            const int number = std::abs(k / divisions);
            if (number != 0 && number % labelEvery == 0)
                painter.drawText(QRectF(x - 12, band.top(), 24, band.height()), Qt::AlignCenter, QString::number(number));
        } else if (k % (divisions / 2) == 0 && minorPixels >= 2) {
            painter.drawLine(QPointF(x, middle - 3), QPointF(x, middle + 3));
        } else if (minorPixels >= 4) {
            painter.drawLine(QPointF(x, middle - 1), QPointF(x, middle + 1));
        }
    }
}

// First-line indent at the top, left and right indents at the bottom, tab stops on the band.
void EditorRuler::drawMarkers(QPainter& painter, const RulerParagraph& p) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
    painter.drawPolygon(triangle(xOf(p.firstLine), 7, 0));
    painter.drawPolygon(triangle(xOf(p.leftIndent), height() - 7, height() - 1));
    painter.drawPolygon(triangle(xOf(p.rightIndent), height() - 7, height() - 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QTextOption::Tab& tab : p.tabs)
        drawTabGlyph(painter, xOf(qRound(tab.position)), height() - 8, tab.type);
}

// A margin edge is taken between the indent triangles, where it shows as the band's edge.
EditorRuler::Grip EditorRuler::gripAt(const QPoint& point, const RulerParagraph& p) const
{
    auto near = [&](int twips) { return std::abs(point.x() - xOf(twips)) <= kGripReach; };
    // An indent often stands exactly on a margin, so the rows decide which is taken. At a height
    // of 26, rows 8 to 17 try the margins first; above and below them the triangles win.
    if (marginsMovable_ && point.y() >= kMarkerRows && point.y() < height() - kMarkerRows) {
        if (near(p.marginLeft))
            return {RulerMarker::LeftMargin};
        if (near(p.marginRight))
            return {RulerMarker::RightMargin};
    }
    if (point.y() < height() / 2 && near(p.firstLine))
        return {RulerMarker::FirstLine};
    if (point.y() >= height() / 2) {
        if (near(p.leftIndent))
            return {RulerMarker::LeftIndent};
        if (near(p.rightIndent))
            return {RulerMarker::RightIndent};
    }
    // Tab stops come last: where one lies within reach of a marker tested above, that marker is
    // taken instead.
    for (int i = 0; i < p.tabs.size(); ++i)
        if (near(qRound(p.tabs[i].position)))
            return {RulerMarker::Tab, i};
    return {};
}

void EditorRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !view_->document() || pixelsPerTwip() <= 0)
        return;
    const RulerParagraph p = paragraph();
    pressPoint_ = event->position().toPoint();
    grip_ = gripAt(pressPoint_, p);
    start_ = p;
    if (grip_.marker == RulerMarker::None) {
        // A click on the text area sets a tab stop there, which the drag then moves.
        const int at = scale_.snap(twipsAt(event->position().x()), p.marginLeft);
        start_ = ParagraphRuler::withTab(p, at, tabKind_);
        // No stop was added, so there is nothing to drag. dragging_ stays false and the release
        // will change nothing.
        if (start_.tabs.size() == p.tabs.size())
            return;
        // The new stop's index is looked up by position, since dragTo() needs it to move or remove
        // that stop.
        for (int i = 0; i < start_.tabs.size(); ++i)
            if (qRound(start_.tabs[i].position) == at)
                grip_ = {RulerMarker::Tab, i};
    }
    dragged_ = start_;
    dragging_ = true;
    update();
}

void EditorRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        dragTo(event->position().toPoint());
    else
        followPointer(event->position().toPoint());
}

// Over a margin edge that can be dragged the pointer shows it.
void EditorRuler::followPointer(const QPoint& point)
{
    if (!view_->document() || pixelsPerTwip() <= 0)
        return;
    const RulerMarker marker = gripAt(point, paragraph()).marker;
    if (marker == RulerMarker::LeftMargin || marker == RulerMarker::RightMargin)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

// A marker follows the pointer from the tick nearest to it; one that has not been moved
// keeps its place off the ticks.
void EditorRuler::dragTo(const QPoint& point)
{
    // Small movements count as a click: with a start distance of 10, anything under 6 pixels keeps
    // the starting paragraph. Dragging back to the press point therefore also cancels a move.
    if ((point - pressPoint_).manhattanLength() < QApplication::startDragDistance() / 2 + 1) {
        dragged_ = start_;
    } else {
        // Each move is worked out from start_, not from the last preview. Steps do not add up,
        // grip_.tab stays a valid index, and a tab stop pulled off the ruler returns when the
        // pointer does.
        const int at = scale_.snap(twipsAt(point.x()), ParagraphRuler::snapOrigin(start_, grip_.marker));
        const bool off = point.y() < -kTabDropDistance || point.y() > height() + kTabDropDistance;
        if (grip_.marker == RulerMarker::Tab && off)
            dragged_ = ParagraphRuler::withoutTab(start_, grip_.tab);
        else
            dragged_ = ParagraphRuler::moved(start_, grip_.marker, at, grip_.tab);
    }
    update();
}

void EditorRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragTo(event->position().toPoint());
    // Cleared before applying, so that paragraph() reads the document again during any repaint or
    // signal the change sets off.
    dragging_ = false;
    applyDrag();
    update();
}

void EditorRuler::applyDrag()
{
    QTextDocument& doc = *view_->document();
    if (grip_.marker == RulerMarker::LeftMargin || grip_.marker == RulerMarker::RightMargin) {
        const int left = dragged_.marginLeft;
        // marginRight is a position from the left edge, while the setter takes a width: 12240 -
        // 10800 gives a right margin of 1440.
        const int right = dragged_.pageWidth - dragged_.marginRight;
        // The kind is set before the change and put back to Input straight after, so that later
        // typing is not noted as formatting.
        undoKinds_->note(UndoKinds::Formatting);
        PageStep::moveMargins(doc, left, right, marginSetter_ ? marginSetter_ : PageStep::documentMargins(doc));
        undoKinds_->note(UndoKinds::Input);
        view_->viewport()->update();
        return;
    }
    // A click on a marker that moves nothing leaves the paragraph equal to the document's, and no
    // undo step is made. A tab stop just set does differ and is written here.
    if (!(dragged_ == ParagraphRuler::read(doc, view_->textCursor()))) {
        undoKinds_->note(UndoKinds::Formatting);
        ParagraphRuler::apply(doc, view_->textCursor(), dragged_);
        undoKinds_->note(UndoKinds::Input);
        view_->setTextCursor(view_->textCursor());
    }
}

bool EditorRuler::eventFilter(QObject* watched, QEvent* event)
{
    // Only asks for a repaint; the event itself still goes on to the viewport.
    if (watched == viewport_ && (event->type() == QEvent::Paint || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
