#pragma once
#include <QList>
#include <QRectF>
#include <QString>

namespace tavrin::test {

// A word of a PDF's text layer with its box in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of one page (from 1) of a PDF, as pdftotext -bbox finds them.
QList<PdfWord> pdfWords(const QString& pdf, int page = 1);

} // namespace tavrin::test
