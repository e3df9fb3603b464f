#pragma once
#include <QString>
#include <QStringList>

namespace tavrin::test {

// An RTF file read through its own structure, as a word processor takes it in: the paper and
// margins, then each paragraph a line: its paragraph settings in brackets as written (space,
// indents, alignment, tab stops, borders), then its text with a tab as " -> ", a line break as
// " / ", and the font, size, looks and colour in «» where they change; a table row a line of its
// cells (right edges in brackets) joined by " | "; a picture as its size; a page break as a
// "== page" line.
QStringList rtfStructure(const QString& file);

// An HTML file read through its own structure: the page rule, then each page of the file a
// "== page" line, each table's columns and each of its rows a line of its cells, each cell's
// width, spans, alignment, fill and border in brackets, then its text (a line break as " / ")
// with the font in «» where it changes; a picture as its size.
QStringList htmlStructure(const QString& file);

} // namespace tavrin::test
