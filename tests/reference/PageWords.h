#pragma once
#include <QStringList>

class QTextDocument;

namespace tavrin::test {

// Every page of a kit document as the page renderer draws it, in lines of text: each word with
// its box (left, top, width, height in points from the page's top-left corner, to the half
// point), a line naming the font and colour where they change, and each rule, fill or picture
// with its box and colour; then the page's ink by colour in each region of a coarse grid. Drawn
// in the process, not through a PDF: the run stays fast.
QStringList pageWords(const QTextDocument& doc);

// Every page of a PDF as a printer is given it: its size, then each word of its text layer with
// its box (as `pdftotext -bbox` reads it), in points to the half point, then the page's ink by
// colour in each region of the same grid, as `pdftoppm` draws it.
QStringList pdfPageWords(const QString& pdf);

} // namespace tavrin::test
