#pragma once
#include "PictureBytes.h"
#include <QByteArray>
#include <QTextDocument>
#include <QTextTable>
#include <memory>

namespace tavrin::test {

// A document holding one of each feature the RTF reader and writer must carry: character
// formats, a centred paragraph, indents, tab stops, a 2 x 3 table with borders, a PNG and a
// JPEG picture, a page break, a merge field, header and footer, and page size and margins.
std::unique_ptr<QTextDocument> featureDocument();


// Reading helpers for checks.
QTextCharFormat formatOfText(const QTextDocument& doc, const QString& text);
QTextBlock blockWithText(const QTextDocument& doc, const QString& text);
QTextTable* firstTable(const QTextDocument& doc);
QList<QTextImageFormat> pictures(const QTextDocument& doc);
QImage pictureImage(const QTextDocument& doc, const QTextImageFormat& picture);

// write -> read: the document as the RTF brings it back.
std::unique_ptr<QTextDocument> roundTrip(const QTextDocument& doc);

inline const QString kGuestName = QStringLiteral("<Guest's Name Here>");

} // namespace tavrin::test
