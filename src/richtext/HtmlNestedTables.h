#pragma once

class QTextDocument;

namespace tavrin {

// Qt lays out an HTML table in a table's cell by its words as if it could be as narrow as it
// likes: the columns beside it take their whole lines, and tables nested deep or wider than
// their cell are squeezed until their words break letter by letter.
namespace HtmlNestedTables {

// Each table of `doc` holding tables in its cells, laid out on its page, whose layout breaks a
// word inside: every table of it given columns of a fixed width, each column at least as wide
// as its longest word (or the narrowest the table in its cell can be), the room left shared in
// proportion to what each column's lines would take more, as browsers and LibreOffice share
// it. Left as it is where even that is wider than the text. Its undo steps and modified state
// stay as they were. Whether any table was.
bool giveWordsRoom(QTextDocument& doc);

} // namespace HtmlNestedTables
} // namespace tavrin
