/*
 * Finds a patch of one grey on a drawn page and counts dark dots in an area. The same scan runs
 * once over the rows and once over the columns, each time noting the first and last line with a
 * long enough run. The two answers form the patch's rectangle.
 */
#include "EvenPatch.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tavrin::test {

namespace {

constexpr int kSteps = 10;

bool shadeAt(const QImage& page, int x, int y, int grey) { return std::abs(qGray(page.pixel(x, y)) - grey) <= kSteps; }

// The first and the last row (or column) along which the shade runs `least` dots; -1 none.
std::pair<int, int> linesWithRun(const QImage& page, int grey, int least, bool rows)
{
    const int lines = rows ? page.height() : page.width(), along = rows ? page.width() : page.height();
    int first = -1, last = -1;
    for (int i = 0; i < lines; ++i)
        for (int j = 0, run = 0; j < along; ++j) {
            run = shadeAt(page, rows ? j : i, rows ? i : j, grey) ? run + 1 : 0;
            // Equality notes a run once, when it reaches `least`: a run of five with `least` 3
            // counts at its third dot, and `last` moves on with each later line.
            if (run == least) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
    return {first, last};
}

} // namespace

QRect evenPatch(const QImage& page, int grey, int least)
{
    const auto [top, bottom] = linesWithRun(page, grey, least, true);
    const auto [left, right] = linesWithRun(page, grey, least, false);
    if (top < 0 || left < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int darkDots(const QImage& page, const QRect& area, int dark)
{
    int count = 0;
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += qGray(page.pixel(x, y)) < dark;
    return count;
}

} // namespace tavrin::test
