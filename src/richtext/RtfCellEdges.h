#pragma once
#include <QList>

#include <vector>

class QTextDocument;
class QTextTable;

namespace tavrin {

// An RTF row gives its cells by their right edges, in twips from the row's left. Word and
// LibreOffice write them in order and within the page, but LibreOffice writes a table set
// to a share of its room in shares of 65,534 (`\cellx25052\cellx65534`), and damaged files
// have them reversed, negative, far past the paper or missing.
namespace RtfCellEdges {

constexpr int kNarrowestColumn = 144;   // twips: a column is laid out at least this wide
constexpr int kEdgeSnap = 20;           // cell edges of different rows this close are one edge

// The narrowest a column of a row of `columns` is laid out within `room` twips, its rules
// taking `frame` of it: the narrowest column, or each one's share where that is less.
int narrowestColumn(qsizetype columns, int room, int frame);

// The row's edges as a table can take them within `room` twips (the text width): in order,
// each at least `narrowestColumn` past the one before, and a row reaching past its room
// scaled into it, less `frame` (the room its rules take). Where the file had them out of order or far
// past any page, no column is left too narrow for a word.
QList<int> fitted(QList<int> edges, int room, int frame);

// A table in a cell of another.
struct NestedIn {
    QTextTable* table;
    QTextTable* around;
};

// A whole table fitted into `room` twips, then each table in its cells (`nested`, each after
// the one around it) into its cell: columns of a fixed width adding up to more than the room
// (columns made for cells beyond the row's edges, a nested row in shares or wider than its
// cell) are narrowed, each in proportion.
void fitInto(QTextTable& table, int room, const std::vector<NestedIn>& nested);

// Every table of `doc` fitted so (fitInto), the document laid out once for them all.
void fitEachInto(QTextDocument& doc, int room);

// A file just read into `doc`, laid out on its page: each table reaching past the text's width,
// or past the text of the cell it is in, narrowed by what it reaches past (its rules, padding
// and spacing as the layout draws them, a nested table widening its cell), and a column beside
// a nested table widened to its longest word where the others have room to spare. Its undo
// steps and modified state stay as they were.
void fitLaidOut(QTextDocument& doc);

// The tables in `table`'s cells at every depth, each after the one around it. The document's
// frames are known only once its edit block has ended.
std::vector<NestedIn> nestedIn(QTextTable& table);

} // namespace RtfCellEdges
} // namespace tavrin
