#pragma once
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace tavrin::test {

// The two screen widths a layout is checked at.
inline constexpr int kScreenWidths[] = {1024, 1600};

// Lays a screen out at a width (and 768 - chrome high, as in the main window) and takes its
// picture as drawn offscreen. With TAVRIN_SHOT_DIR set the picture is also saved there as
// "<name>-<width>.png", for a person to look at.
inline QImage screenShot(QWidget* screen, int width, const QString& name, int height = 700)
{
    screen->resize(width, height);
    screen->show();
    QApplication::processEvents();
    const QImage shot = screen->grab().toImage();
    const QString folder = qEnvironmentVariable("TAVRIN_SHOT_DIR");
    if (!folder.isEmpty()) shot.save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name).arg(width)));
    return shot;
}

// Where a widget lies in a screen's picture.
inline QRect placeIn(const QWidget* screen, const QWidget* part)
{
    return QRect(part->mapTo(screen, QPoint(0, 0)), part->size());
}

// The smallest rectangle holding every pixel of the area that `is` accepts; empty when none.
template <typename Test> QRect inkBox(const QImage& image, const QRect& area, Test is)
{
    QRect box;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (is(QColor(image.pixel(x, y)))) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace tavrin::test
