#include "InkMatch.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>

namespace tavrin::test {

namespace {

// Anti-aliased edges are lighter than the ink they border; only what is clearly drawn counts.
constexpr int kPaperFrom = 200;
constexpr int kAlike = 72;   // largest step of one channel between two dots of one colour

bool isInk(QRgb dot) { return qGray(dot) < kPaperFrom || QColor(dot).saturation() > 80; }

bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kAlike && std::abs(qGreen(a) - qGreen(b)) <= kAlike &&
           std::abs(qBlue(a) - qBlue(b)) <= kAlike;
}

} // namespace

QList<QPoint> inkMissing(const QImage& expected, const QImage& actual, int reach)
{
    const QImage want = expected.convertToFormat(QImage::Format_RGB32);
    const QImage have = actual.convertToFormat(QImage::Format_RGB32);
    QList<QPoint> missing;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const QRgb dot = want.pixel(x, y);
            if (!isInk(dot))
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint at(x + dx, y + dy);
                    found = have.rect().contains(at) && alike(dot, have.pixel(at));
                }
            if (!found)
                missing.append(QPoint(x, y));
        }
    return missing;
}

} // namespace tavrin::test
