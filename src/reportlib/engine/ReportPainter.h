#pragma once
#include "ReportPage.h"

#include <QRectF>

class QPainter;

namespace tavrin::reports {

// Draws a page's display list scaled into a target rectangle of any paint device.
void drawPage(const ReportPage& page, QPainter& painter, const QRectF& target);

} // namespace tavrin::reports
