#include "HtmlNestedTables.h"

#include "LineBreaks.h"
#include "OneLayout.h"
#include "RichDocument.h"
#include "Rules.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tavrin::HtmlNestedTables {

namespace {

// Qt rounds a cell's text to whole pixels of the layout: a word needs one more to stay whole.
constexpr qint64 kPixel = 15;

// What a column, or a table, takes across in twips: at least (its longest word), and at most
// (its longest line).
struct Span {
    qint64 least = 0;
    qint64 most = 0;
};

// Whether a line of the table's text, at any depth, ends inside a word.
bool breaksAWord(const QTextTable& table)
{
    for (QTextBlock block = table.document()->findBlock(table.firstPosition());
         block.isValid() && block.position() <= table.lastPosition(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int line = 0; layout && line + 1 < layout->lineCount(); ++line) {
            const int end = layout->lineAt(line).textStart() + layout->lineAt(line).textLength();
            if (end > 0 && end < text.size() && !mayBreakBetween(text[end - 1], text[end]))
                return true;
        }
    }
    return false;
}

// A paragraph's longest word and its whole line, with its indents, in twips.
Span paragraphSpan(const QTextBlock& block)
{
    qreal word = 0, widest = 0, line = 0;
    QChar before;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QFontMetricsF metrics(it.fragment().charFormat().font(), RichDocument::twipsDevice());
        const QString text = it.fragment().text();
        qsizetype start = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            const bool ends = at == text.size();
            if (!ends && (before.isNull() || !mayBreakBetween(before, text[at]))) {
                before = text[at];
                continue;
            }
            word += metrics.horizontalAdvance(text.mid(start, at - start).trimmed());
            widest = std::max(widest, word);
            if (!ends) {
                word = 0;
                start = at;
                before = text[at];
            }
        }
        line += metrics.horizontalAdvance(text);
    }
    const QTextBlockFormat format = block.blockFormat();
    const qreal indents = format.leftMargin() + format.rightMargin() + std::max<qreal>(format.textIndent(), 0);
    return {qint64(std::ceil(widest + indents)), qint64(std::ceil(line + indents))};
}

// What a cell holds in its column besides its text, in twips: its padding and its own rules.
qint64 besideText(const QTextTable& table, const QTextTableCell& cell)
{
    const QTextFormat own = cell.format();
    const auto padding = [&](QTextFormat::Property side) {
        return own.hasProperty(side) ? own.doubleProperty(side) : table.format().cellPadding();
    };
    return RichDocument::twips(padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding)) +
           qint64(std::ceil(Rules::cellSideInset(table, cell, false) + Rules::cellSideInset(table, cell, true)));
}

// What a table takes across besides its columns, in twips: its margins, padding, rules (a
// frame of cells not collapsed draws its rule round each cell too) and the spacing between.
qint64 besideColumns(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const bool ruled = format.borderStyle() != QTextFrameFormat::BorderStyle_None && !format.borderCollapse();
    const qreal pixels = format.leftMargin() + format.rightMargin() + 2 * format.padding() +
                         (ruled ? 2 * format.border() * (table.columns() + 1) : 0) +
                         (format.borderCollapse() ? 0 : std::max<qreal>(format.cellSpacing(), 0) * (table.columns() + 1));
    return RichDocument::twips(pixels);
}

Span tableSpan(const QTextTable& table);

// Each column's span in twips, as Qt counts a column of a fixed width: its cells' text and what
// they hold beside it, a table in a cell at its own span. A width the file gives is a column's
// most: in twips, or in shares of `room` where that is known (above 0).
QList<Span> columnSpans(const QTextTable& table, qint64 room = 0)
{
    QList<Span> spans(table.columns());
    const auto widen = [&](const QTextTableCell& cell, Span span) {
        if (cell.columnSpan() > 1)
            return;
        const qint64 beside = besideText(table, cell) + kPixel;
        Span& column = spans[cell.column()];
        column.least = std::max(column.least, span.least + beside);
        column.most = std::max(column.most, span.most + beside);
    };
    const QTextDocument& doc = *table.document();
    for (QTextBlock block = doc.findBlock(table.firstPosition()); block.isValid() && block.position() <= table.lastPosition();
         block = block.next())
        if (doc.frameAt(block.position()) == &table)
            widen(table.cellAt(block.position()), paragraphSpan(block));
    for (QTextFrame* frame : table.childFrames())
        if (const auto* inner = qobject_cast<const QTextTable*>(frame))
            widen(table.cellAt(inner->firstPosition()), tableSpan(*inner));
    const QList<QTextLength> given = table.format().columnWidthConstraints();
    for (qsizetype c = 0; c < spans.size() && c < given.size(); ++c) {
        if (given[c].type() == QTextLength::FixedLength)
            spans[c].most = std::max(spans[c].most, qint64(RichDocument::twips(given[c].rawValue())));
        else if (given[c].type() == QTextLength::PercentageLength && room > 0)
            spans[c].most = room * qint64(given[c].rawValue()) / 100;
    }
    for (Span& span : spans)
        span.most = std::max(span.most, span.least);
    return spans;
}

Span tableSpan(const QTextTable& table)
{
    Span whole{besideColumns(table), besideColumns(table)};
    for (const Span& column : columnSpans(table)) {
        whole.least += column.least;
        whole.most += column.most;
    }
    return whole;
}

// `room` twips shared among columns: each its least, and what is left in proportion to what
// each would take more on one line; past their lines, in proportion to those.
QList<qint64> shared(const QList<Span>& spans, qint64 room)
{
    qint64 least = 0, most = 0;
    for (const Span& span : spans) {
        least += span.least;
        most += span.most;
    }
    QList<qint64> widths;
    for (const Span& span : spans) {
        if (room <= least)
            widths.append(span.least * room / std::max<qint64>(least, 1));
        else if (room >= most)
            widths.append(span.most + (room - most) * span.most / std::max<qint64>(most, 1));
        else
            widths.append(span.least + (room - least) * (span.most - span.least) / std::max<qint64>(most - least, 1));
    }
    return widths;
}

// The table's columns at these widths in twips, the table as wide as they come to.
void setWidths(QTextTable& table, const QList<qint64>& widths)
{
    QTextTableFormat format = table.format();
    QList<QTextLength> columns;
    for (qint64 width : widths)
        columns.append(QTextLength(QTextLength::FixedLength, RichDocument::pixels(int(width))));
    format.setColumnWidthConstraints(columns);
    format.setWidth(QTextLength());
    table.setFormat(format);
}

// The table laid out within `room` twips, as wide as its file asks where that fits, and each
// table in its cells within the cell's text.
void place(QTextTable& table, qint64 room)
{
    const Span whole = tableSpan(table);
    const QTextLength asked = table.format().width();
    qint64 wide = std::min(room, whole.most);
    if (asked.type() == QTextLength::PercentageLength)
        wide = room * qint64(asked.rawValue()) / 100;
    else if (asked.type() == QTextLength::FixedLength)
        wide = std::min<qint64>(room, RichDocument::twips(asked.rawValue()));
    const qint64 columnsRoom = std::max(wide, whole.least) - besideColumns(table);
    const QList<qint64> widths = shared(columnSpans(table, columnsRoom), columnsRoom);
    setWidths(table, widths);
    for (QTextFrame* frame : table.childFrames()) {
        auto* inner = qobject_cast<QTextTable*>(frame);
        const QTextTableCell cell = table.cellAt(frame->firstPosition());
        if (!inner || !cell.isValid())
            continue;
        const qint64 cellWidth = std::accumulate(widths.begin() + cell.column(),
                                                 widths.begin() + cell.column() + cell.columnSpan(), qint64(0));
        place(*inner, cellWidth - besideText(table, cell));
    }
}

} // namespace

bool giveWordsRoom(QTextDocument& doc)
{
    const qint64 textWidth = RichDocument::textWidth(RichDocument::pageSetup(doc));
    // Which tables break a word is read off one layout; they are placed by their words'
    // widths, all in one edit, laid out again once.
    std::vector<QTextTable*> squeezed;
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        const bool holdsTables = table && std::ranges::any_of(table->childFrames(), [](QTextFrame* inner) {
            return qobject_cast<QTextTable*>(inner) != nullptr;
        });
        if (holdsTables && breaksAWord(*table) && tableSpan(*table).least <= textWidth)
            squeezed.push_back(table);
    }
    if (squeezed.empty())
        return false;
    const bool modified = doc.isModified(), undoable = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    {
        const OneLayout once(doc);
        for (QTextTable* table : squeezed)
            place(*table, textWidth);
    }
    doc.setUndoRedoEnabled(undoable);
    doc.setModified(modified);
    return true;
}

} // namespace tavrin::HtmlNestedTables
