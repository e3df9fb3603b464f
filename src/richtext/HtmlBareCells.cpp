#include "HtmlBareCells.h"

#include "HtmlCss.h"
#include "Rules.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace tavrin {

namespace {

// Apart from the marks on paragraphs with rules (HtmlImport).
constexpr int kFirstCellMark = 0x52760000;

} // namespace

QString HtmlBareCells::marked(const QString& html, QList<Sides>& sides)
{
    static const QRegularExpression tag(QStringLiteral("<(td|th)(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    return HtmlCss::withBorderMarks(html, tag, [&sides](const QString& declarations) {
        const Sides bare = HtmlCss::bareSidesOf(declarations);
        if (std::none_of(bare.begin(), bare.end(), [](bool b) { return b; }))
            return -1;
        sides.append(bare);
        return kFirstCellMark + int(sides.size()) - 1;
    });
}

// Qt gives a cell's mark to the paragraphs in it, those of a table in it too: a mark is the
// first cell's whose first paragraph has it.
void HtmlBareCells::keep(QTextDocument& doc, const QList<Sides>& sides)
{
    if (sides.isEmpty())
        return;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QList<bool> used(sides.size(), false);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const qsizetype mark = qsizetype(block.userState()) - kFirstCellMark;
        if (mark < 0 || mark >= sides.size())
            continue;
        block.setUserState(-1);
        QTextCursor at(block);
        QTextTable* table = at.currentTable();
        if (used[mark] || !table)
            continue;
        QTextTableCell cell = table->cellAt(at);
        if (cell.firstCursorPosition().block() != block)
            continue;
        used[mark] = true;
        if (!Rules::cellsApart(table->format()))
            continue;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        for (int side = 0; side < 4; ++side)
            if (sides[mark][size_t(side)])
                Rules::setBareCellSide(format, side);
        cell.setFormat(format);
    }
    doc.setUndoRedoEnabled(undo);
}

} // namespace tavrin
