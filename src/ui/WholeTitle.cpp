#include "WholeTitle.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tavrin {

namespace {

// Room for the window icon at the left and three buttons at the right of a title bar; a centred
// title needs the larger of the two on both sides.
constexpr int kTitleBarButtons = 3 * 28;
constexpr int kFrameSides = 2 * 8;

void widenForTitle(QWidget* window)
{
    QFont font = window->font();
    font.setBold(true);
    // A title holding a long name (a party's, a category's) is shortened by the window manager
    // rather than widening the window past the screen.
    // The window's frame, or before the window manager has framed it, room for a wide one.
    const int framed = window->frameGeometry().width() - window->width();
    const int frame = framed > 0 ? framed : kFrameSides;
    const int needed = std::min(QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 2 * kTitleBarButtons,
                                window->screen()->availableGeometry().width() - frame);
    // A layout of fixed size sets the window's size itself; a strut across a column widens it.
    auto* column = qobject_cast<QBoxLayout*>(window->layout());
    if (column && column->sizeConstraint() == QLayout::SetFixedSize &&
        (column->direction() == QBoxLayout::TopToBottom || column->direction() == QBoxLayout::BottomToTop)) {
        const QMargins margins = column->contentsMargins();
        column->addStrut(needed - margins.left() - margins.right());
    } else if (window->minimumWidth() < needed) {
        window->setMinimumWidth(needed);
    }
}

class TitleWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On show as well: a layout may have fixed the window's size since.
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show)
            widenForTitle(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void keepTitleWhole(QWidget* window)
{
    window->installEventFilter(new TitleWatch(window));
    widenForTitle(window);
}

} // namespace tavrin
