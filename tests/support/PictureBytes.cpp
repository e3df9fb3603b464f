/*
 * Encodes one-colour pictures in memory through Qt's image writers, as plain file bytes or as hex
 * digits in an RTF group.
 */
#include "PictureBytes.h"

#include <QBuffer>
#include <QImage>

namespace tavrin::test {

namespace {
QByteArray imageBytes(const QColor& colour, int width, int height, const char* format)
{
    // This format has no alpha channel, so a colour's transparency is not kept.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

QByteArray pngBytes(const QColor& colour, int width, int height) { return imageBytes(colour, width, height, "PNG"); }
QByteArray jpegBytes(const QColor& colour, int width, int height) { return imageBytes(colour, width, height, "JPEG"); }

QByteArray rtfPictureGroup(const QColor& colour, int width, int height, int widthTwips, int heightTwips)
{
    // The blank before the hex data ends the last control word; without it the PNG's leading
    // digits, 89, would be read as part of the height.
    return QByteArray("{\\pict\\pngblip\\picw") + QByteArray::number(width) + "\\pich" + QByteArray::number(height) +
           "\\picwgoal" + QByteArray::number(widthTwips) + "\\pichgoal" + QByteArray::number(heightTwips) + ' ' +
           pngBytes(colour, width, height).toHex() + '}';
}

} // namespace tavrin::test
