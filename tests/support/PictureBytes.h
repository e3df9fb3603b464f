#pragma once
#include <QByteArray>
#include <QColor>

namespace tavrin::test {

// A picture of one colour, as the bytes of a PNG or JPEG file.
QByteArray pngBytes(const QColor& colour, int width = 8, int height = 6);
QByteArray jpegBytes(const QColor& colour, int width = 8, int height = 6);

// The same PNG as an RTF picture group, shown at the given size in twips.
QByteArray rtfPictureGroup(const QColor& colour, int width, int height, int widthTwips, int heightTwips);

} // namespace tavrin::test
