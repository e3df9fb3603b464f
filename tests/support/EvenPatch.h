#pragma once
#include <QImage>
#include <QRect>

namespace tavrin::test {

// Where a picture of one even shade lies on a drawn page (a grab or a rendered PDF, in colour
// or grey): the rows and columns along which that grey (within a few steps) runs at least
// `least` dots without a break. Text's edges never run that far. Null when there is none.
QRect evenPatch(const QImage& page, int grey, int least);

// The dots inside `area` darker than `dark` in grey: ink.
int darkDots(const QImage& page, const QRect& area, int dark = 120);

} // namespace tavrin::test
