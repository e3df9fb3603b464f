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
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto element = it.next();
        const auto declared = style.match(html, element.capturedStart(2));
        if (!declared.hasMatch() || declared.capturedEnd(0) > element.capturedEnd(2))
            continue;
        const int value = declared.capturedLength(1) > 0 ? 1 : 2;
        const QString declarations = declared.captured(value);
        if (!declarations.contains(QLatin1String("border"), Qt::CaseInsensitive))
            continue;
        const Sides bare = HtmlCss::bareSidesOf(declarations);
        if (std::none_of(bare.begin(), bare.end(), [](bool b) { return b; }))
            continue;
        out += QStringView(html).sliced(from, declared.capturedEnd(value) - from);
        out += QStringLiteral("; -qt-user-state: %1").arg(kFirstCellMark + sides.size());
        from = declared.capturedEnd(value);
        sides.append(bare);
    }
    return out.append(QStringView(html).sliced(from));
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
