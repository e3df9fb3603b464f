#include "EvenPatch.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>

namespace tavrin::test {

namespace {

constexpr int kSteps = 10;

bool shadeAt(const QImage& page, int x, int y, int grey) { return std::abs(qGray(page.pixel(x, y)) - grey) <= kSteps; }

} // namespace

QRect evenPatch(const QImage& page, int grey, int least)
{
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0, run = 0; x < page.width(); ++x) {
            run = shadeAt(page, x, y, grey) ? run + 1 : 0;
            if (run == least) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < page.height(); ++y) {
            run = shadeAt(page, x, y, grey) ? run + 1 : 0;
            if (run == least) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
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
