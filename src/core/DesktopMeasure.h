#pragma once
#include <QLocale>

namespace tavrin {

// Whether the desktop measures paper in millimetres: a metric locale, Britain's too (Qt names its
// system imperial, yet its paper is A4, measured in millimetres). The C locale is no desktop's
// choice and keeps inches.
bool metricDesktop(const QLocale& locale = QLocale());

} // namespace tavrin
