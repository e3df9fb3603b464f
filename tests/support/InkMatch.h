#pragma once
#include <QImage>
#include <QList>
#include <QPoint>

namespace tavrin::test {

// The ink of one drawn page that another lacks: the dots of `expected` that are not paper and
// have no dot of about their colour within `reach` dots in `actual`. A rule moved, doubled
// (the doubled page's own ink is missing from the single one), dropped or drawn in another
// colour shows as such dots; the same page drawn again has none. The pages are alike in size.
QList<QPoint> inkMissing(const QImage& expected, const QImage& actual, int reach = 1);

} // namespace tavrin::test
