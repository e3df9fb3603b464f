/*
 * Runs a screen's set-up once, at its first showing, and has SaveOnLeave commit the pending edit
 * when it is left.
 */
#include "Screen.h"
#include "ReadingOrder.h"
#include "SaveOnLeave.h"

namespace tavrin {

Screen::Screen(const QString& formName, QWidget* parent) : QWidget(parent), formName_(formName)
{
    setObjectName(formName);
}

void Screen::setScreenProperty(const QString&, const QString&) {}

bool Screen::commitPending() { return SaveOnLeave::commitFocused(this); }

bool Screen::commitBeforeClosing()
{
    SaveOnLeave::Closing closing;
    // Ending without done() clears the field given up, so it commits again.
    if (!commitClosing()) return false;
    closing.done();
    return true;
}

void Screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    tabInReadingOrder(this);
    firstShown();
}

} // namespace tavrin
