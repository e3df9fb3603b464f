#include "HtmlCellWidths.h"
#include "Rules.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace tavrin::HtmlCellWidths {

namespace {

// What a cell's column holds besides the cell's text, in pixels: its padding and its rules on
// the left and the right.
qreal besideText(const QTextTable& table, const QTextTableCell& cell)
{
    const QTextFormat own = cell.format();
    auto padding = [&](QTextFormat::Property side) {
        return own.hasProperty(side) ? own.doubleProperty(side) : table.format().cellPadding();
    };
    return padding(QTextFormat::TableCellLeftPadding) + padding(QTextFormat::TableCellRightPadding) +
           (Rules::cellSideInset(table, cell, false) + Rules::cellSideInset(table, cell, true)) / 15;
}

// For each column of a fixed width, the most any of its cells holds besides its text (cells
// across several columns left out); 0 for the other columns. Empty when the table's widths do
// not match its columns.
QList<qreal> besideTextByColumn(const QTextTable& table)
{
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    if (widths.size() != table.columns())
        return {};
    QList<qreal> beside(widths.size(), 0);
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c].type() != QTextLength::FixedLength)
            continue;
        for (int r = 0; r < table.rows(); ++r) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() == r && cell.column() == c && cell.columnSpan() == 1)
                beside[c] = std::max(beside[c], besideText(table, cell));
        }
    }
    return beside;
}

// What a table takes across besides its columns, in pixels: its spacing, rules, padding and
// margins.
qreal besideColumns(const QTextTableFormat& format)
{
    const int columns = format.columns();
    const qreal spacing = format.borderCollapse() ? 0 : std::max<qreal>(0, format.cellSpacing()) * (columns + 1);
    const qreal border = format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : 2 * format.border();
    return spacing + border + 2 * format.padding() + format.leftMargin() + format.rightMargin();
}

void widenIn(QTextFrame* frame, qreal room);

void widen(QTextTable& table, qreal room)
{
    QTextTableFormat format = table.format();
    const QList<QTextLength> original = format.columnWidthConstraints();
    const QList<qreal> beside = besideTextByColumn(table);
    qreal taken = besideColumns(format), wanted = 0;
    for (qsizetype c = 0; c < beside.size(); ++c) {
        taken += original[c].type() == QTextLength::FixedLength ? original[c].rawValue() : 0;
        wanted += beside[c];
    }
    if (wanted > 0) {
        // As much of what is wanted as keeps the table within its room, shared alike.
        const qreal share = std::clamp((room - taken) / wanted, 0.0, 1.0);
        QList<QTextLength> widths = original;
        for (qsizetype c = 0; c < beside.size(); ++c)
            if (beside[c] > 0)
                widths[c] = QTextLength(QTextLength::FixedLength, original[c].rawValue() + beside[c] * share);
        format.setColumnWidthConstraints(widths);
        table.setFormat(format);
    }
    // A table in a cell has that cell's text for its room where the cell's column has a width.
    for (QTextFrame* child : table.childFrames()) {
        const QTextTableCell cell = table.cellAt(child->firstPosition());
        const bool sized = cell.isValid() && cell.columnSpan() == 1 && cell.column() < original.size() &&
                           original[cell.column()].type() == QTextLength::FixedLength;
        widenIn(child, sized ? std::min(room, original[cell.column()].rawValue()) : room);
    }
}

void widenIn(QTextFrame* frame, qreal room)
{
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        widen(*table, room);
        return;
    }
    for (QTextFrame* child : frame->childFrames())
        widenIn(child, room);
}

void narrowIn(QTextFrame* frame)
{
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        const QList<qreal> beside = besideTextByColumn(*table);
        QTextTableFormat format = table->format();
        QList<QTextLength> widths = format.columnWidthConstraints();
        for (qsizetype c = 0; c < beside.size(); ++c)
            if (beside[c] > 0)
                widths[c] = QTextLength(QTextLength::FixedLength, std::max(1.0, widths[c].rawValue() - beside[c]));
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }
    for (QTextFrame* child : frame->childFrames())
        narrowIn(child);
}

} // namespace

void widenToTheirText(QTextDocument& doc, double textWidthPixels)
{
    widenIn(doc.rootFrame(), textWidthPixels);
}

void narrowToTheirText(QTextDocument& doc)
{
    narrowIn(doc.rootFrame());
}

} // namespace tavrin::HtmlCellWidths
