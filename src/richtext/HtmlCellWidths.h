#pragma once

class QTextDocument;

namespace tavrin {

// HTML gives a cell's width as the room for its text (`<td width="86">`, as LibreOffice and
// browsers read it), its padding and rules besides; a column of Qt's holds them within its
// width. Only columns of a fixed width are changed: shares and columns fitted to their text
// already hold what they need.
namespace HtmlCellWidths {

// Widens each column of a fixed width of every table in `doc`, at every depth, by what its
// cells hold besides their text. A table stays within its room: the text width (pixels) for
// a table on the page, its cell's text for a table in a cell of a fixed width; a table already
// wider is left as it is, and one that would grow past its room is given only what fits.
void widenToTheirText(QTextDocument& doc, double textWidthPixels);

// The other way round, for HTML written out: each column of a fixed width as wide as its text.
void narrowToTheirText(QTextDocument& doc);

} // namespace HtmlCellWidths
} // namespace tavrin
