/*
 * Turns the formatting of the paragraph at a cursor into positions on the page, works out what a
 * dragged marker does to them, and writes the result back to the text. The path is read, then
 * moved, withTab or withoutTab, which return a changed copy and touch no document, then apply,
 * which reads again and writes only what differs. Page margins are not written by apply: they go
 * through PageStep, which puts the change on the document's undo stack beside the text edits.
 */
#include "RulerModel.h"

#include "PageRenderer.h"
#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QAbstractUndoItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Where a table cell's text runs on the page, from the layout of one of its paragraphs.
void readCellArea(const QTextDocument& doc, const QTextBlock& block, int offset, RulerParagraph& r)
{
    const qreal originX = PageRenderer::blockOrigin(doc, block).x();
    const QTextLayout* layout = block.layout();
    // Without a laid-out line the area stays as the caller set it, at the page's margins.
    if (!layout || layout->lineCount() == 0)
        return;
    const QTextLine line = layout->lineAt(0);
    r.areaLeft = offset + qRound(originX);
    // The first line's right end plus the right margin gives the cell's edge: origin 2000, line at
    // 300, width 2400 and margin 100 make 4800, before the offset.
    r.areaRight = offset + qRound(originX + line.x() + line.width() + block.blockFormat().rightMargin());
}

void sortTabs(QList<QTextOption::Tab>& tabs)
{
    std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
}

// A change of the page: undo and redo run it again, backwards or forwards.
class PageUndoItem : public QAbstractUndoItem {
public:
    PageUndoItem(PageStep::Action change, PageStep::Action restore)
        : change_(std::move(change)), restore_(std::move(restore))
    {
    }
    void undo() override { restore_(); }
    void redo() override { change_(); }

private:
    // Both run long after the call that made them, so whatever they capture must live as long as
    // the undo stack.
    PageStep::Action change_, restore_;
};

} // namespace

QTextOption::TabType RulerTabKind::next(QTextOption::TabType kind)
{
    switch (kind) {
    case QTextOption::LeftTab: return QTextOption::CenterTab;
    case QTextOption::CenterTab: return QTextOption::RightTab;
    case QTextOption::RightTab: return QTextOption::DelimiterTab;
    case QTextOption::DelimiterTab: return QTextOption::LeftTab;
    }
    return QTextOption::LeftTab;
}

QString RulerTabKind::name(QTextOption::TabType kind)
{
    switch (kind) {
    case QTextOption::LeftTab: return QStringLiteral("Left Tab");
    case QTextOption::CenterTab: return QStringLiteral("Centre Tab");
    case QTextOption::RightTab: return QStringLiteral("Right Tab");
    case QTextOption::DelimiterTab: return QStringLiteral("Decimal Tab");
    }
    return QString();
}

QTextOption::Tab RulerTabKind::stop(qreal position, QTextOption::TabType kind)
{
    // Only a decimal stop carries a delimiter; the others keep a null character.
    return QTextOption::Tab(position, kind, kind == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
}

int RulerScale::snap(int twips, int origin) const
{
    // The grid starts at the origin, not at the page's edge: with origin 1440 and step 180, 1700
    // is 1.44 steps away and snaps to 1620. A step of zero would divide by zero.
    const qreal step = minorTwips();
    return origin + qRound(std::round((twips - origin) / step) * step);
}

RulerParagraph ParagraphRuler::read(const QTextDocument& pageDocument, const QTextCursor& cursor)
{
    const PageSetup page = RichDocument::pageSetup(pageDocument);
    RulerParagraph r;
    r.pageWidth = page.width;
    r.marginLeft = page.left;
    // A position from the page's left edge, not a width: page 12240 with a right margin of 1440
    // gives 10800.
    r.marginRight = page.width - page.right;
    r.areaLeft = r.marginLeft;
    r.areaRight = r.marginRight;
    r.leftIndent = r.firstLine = r.areaLeft;
    r.rightIndent = r.areaRight;
    const QTextDocument* doc = cursor.document();
    if (!doc)
        return r;
    // A selection shows its first paragraph.
    QTextCursor first = cursor;
    first.setPosition(cursor.selectionStart());
    const QTextBlock block = first.block();
    // Header and footer run across the page's text area; their own coordinates start at it.
    if (first.currentTable())
        readCellArea(*doc, block, doc == &pageDocument ? 0 : page.left, r);
    const QTextBlockFormat f = block.blockFormat();
    r.leftIndent = r.areaLeft + qRound(f.leftMargin());
    // Relative to the left indent, so a hanging indent has a negative value and puts the first
    // line further left.
    r.firstLine = r.leftIndent + qRound(f.textIndent());
    r.rightIndent = r.areaRight - qRound(f.rightMargin());
    for (QTextOption::Tab tab : f.tabPositions()) {
        // Stored stops count from the tab origin: area 1440, origin 360 and a stop at 720 twips
        // stand at 2520 on the page. The apply method does the reverse.
        tab.position = r.areaLeft + RichDocument::tabOrigin(f) + RichDocument::twips(tab.position);
        r.tabs.append(tab);
    }
    sortTabs(r.tabs);
    return r;
}

RulerParagraph ParagraphRuler::moved(const RulerParagraph& p, RulerMarker marker, int position, int tab)
{
    RulerParagraph r = p;
    switch (marker) {
    case RulerMarker::LeftIndent: {
        // The first line moves with the paragraph; neither leaves the area.
        const int indent = p.firstLine - p.leftIndent;
        // With a hanging indent of -360 the left indent stops 360 right of the area's edge, where
        // the first line touches it.
        const int lowest = p.areaLeft + std::max(0, -indent);
        const int highest = p.rightIndent - kMinTextWidth - std::max(0, indent);
        // The inner max keeps the bounds in order when the area is too narrow, as std::clamp is
        // undefined for a lower bound above the upper one.
        r.leftIndent = std::clamp(position, lowest, std::max(lowest, highest));
        r.firstLine = r.leftIndent + indent;
        break;
    }
    case RulerMarker::FirstLine:
        r.firstLine = std::clamp(position, p.areaLeft, std::max(p.areaLeft, p.rightIndent - kMinTextWidth));
        break;
    case RulerMarker::RightIndent: {
        const int lowest = std::max(p.leftIndent, p.firstLine) + kMinTextWidth;
        // Where the minimum text width does not fit, the indent is held at the area's right edge.
        r.rightIndent = std::clamp(position, std::min(lowest, p.areaRight), p.areaRight);
        break;
    }
    case RulerMarker::Tab:
        if (tab >= 0 && tab < r.tabs.size()) {
            // A stop must lie right of the first line's start, since apply drops those at or
            // before it.
            r.tabs[tab].position = std::clamp(position, p.firstLine + 1, std::max(p.firstLine + 1, p.areaRight));
            // The index belongs to p: after sorting, the moved stop may have another one, so a
            // further step from the result needs a new index.
            sortTabs(r.tabs);
        }
        break;
    case RulerMarker::LeftMargin: {
        r.marginLeft = std::clamp(position, 0, std::max(0, p.marginRight - kMinPageTextWidth));
        const int shift = r.marginLeft - p.marginLeft;
        // True when the text runs between the page's margins. Indents and stops then move along,
        // so a margin going from 1440 to 1800 takes an indent at 1800 to 2160; a cell with its own
        // area stays put.
        if (p.areaLeft == p.marginLeft && p.areaRight == p.marginRight) {
            r.areaLeft += shift;
            r.leftIndent += shift;
            r.firstLine += shift;
            for (QTextOption::Tab& t : r.tabs)
                t.position += shift;
        }
        break;
    }
    case RulerMarker::RightMargin: {
        const int lowest = std::min(p.marginLeft + kMinPageTextWidth, p.pageWidth);
        r.marginRight = std::clamp(position, lowest, std::max(lowest, p.pageWidth));
        const int shift = r.marginRight - p.marginRight;
        if (p.areaLeft == p.marginLeft && p.areaRight == p.marginRight) {
            r.areaRight += shift;
            r.rightIndent += shift;
        }
        break;
    }
    case RulerMarker::None:
        break;
    }
    return r;
}

int ParagraphRuler::snapOrigin(const RulerParagraph& p, RulerMarker marker)
{
    switch (marker) {
    case RulerMarker::LeftMargin: return 0;
    // Measured back from the right edge, so the margin's width, not its position, falls on whole
    // steps.
    case RulerMarker::RightMargin: return p.pageWidth;
    default: return p.marginLeft;
    }
}

RulerParagraph ParagraphRuler::withTab(const RulerParagraph& p, int position, QTextOption::TabType kind)
{
    RulerParagraph r = p;
    // A position outside the range, or one already taken, returns the paragraph unchanged, and
    // apply then does nothing.
    if (position <= p.firstLine || position > p.areaRight)
        return r;
    for (const QTextOption::Tab& tab : p.tabs)
        if (qRound(tab.position) == position)
            return r;
    r.tabs.append(RulerTabKind::stop(position, kind));
    sortTabs(r.tabs);
    return r;
}

RulerParagraph ParagraphRuler::withoutTab(const RulerParagraph& p, int tab)
{
    RulerParagraph r = p;
    if (tab >= 0 && tab < r.tabs.size())
        r.tabs.removeAt(tab);
    return r;
}

void ParagraphRuler::apply(const QTextDocument& pageDocument, QTextCursor cursor, const RulerParagraph& changed)
{
    QTextDocument* doc = cursor.document();
    if (!doc)
        return;
    const RulerParagraph before = read(pageDocument, cursor);
    if (changed == before)
        return;
    const bool leftChanged = changed.leftIndent != before.leftIndent;
    // Compared relative to the left indent, so moving both together leaves each selected paragraph
    // its own first-line indent.
    const bool firstChanged = changed.firstLine - changed.leftIndent != before.firstLine - before.leftIndent;
    const bool rightChanged = changed.rightIndent != before.rightIndent;
    const bool tabsChanged = changed.tabs != before.tabs;
    const int left = std::max(0, changed.leftIndent - changed.areaLeft);
    // Never further left than the area: a left indent of 360 limits a first line of -500 to -360.
    const int indent = std::max(-left, changed.firstLine - changed.leftIndent);
    const int right = std::max(0, changed.areaRight - changed.rightIndent);

    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        QTextBlockFormat f = block.blockFormat();
        // Must be taken before the margin and indent change, as the stops are still stored from
        // the old origin.
        const int oldOrigin = RichDocument::tabOrigin(f);
        const int newLeft = leftChanged ? left : qRound(f.leftMargin());
        f.setLeftMargin(newLeft);
        if (firstChanged || leftChanged)
            f.setTextIndent(std::max<qreal>(-newLeft, firstChanged ? indent : f.textIndent()));
        const int newOrigin = RichDocument::tabOrigin(f);
        // Tab stops are stored from the start of the first line: kept where they stand on
        // the page when the indents move.
        QList<QTextOption::Tab> tabs;
        if (tabsChanged) {
            for (QTextOption::Tab tab : changed.tabs) {
                tab.position = tab.position - changed.areaLeft - newOrigin;
                tabs.append(tab);
            }
        } else {
            for (QTextOption::Tab tab : f.tabPositions()) {
                // A stop at 720 whose origin goes from 360 to 600 is stored as 480, the same place
                // on the page.
                tab.position = RichDocument::twips(tab.position) + oldOrigin - newOrigin;
                tabs.append(tab);
            }
        }
        QList<QTextOption::Tab> kept;
        // Stops that the first line's start has reached or passed are dropped here.
        for (QTextOption::Tab tab : tabs)
            if (tab.position > 0) {
                tab.position = RichDocument::pixels(qRound(tab.position));
                kept.append(tab);
            }
        if (rightChanged)
            f.setRightMargin(right);
        if (kept.isEmpty())
            f.clearProperty(QTextFormat::TabPositions);
        else
            f.setTabPositions(kept);
        edit.setPosition(block.position());
        // Replaces the block's whole format, which is why f starts as a copy of it.
        edit.setBlockFormat(f);
        if (block == last)
            break;
    }
    edit.endEditBlock();
}

// Undo and redo call these again, so they should set fixed values rather than add a difference.
void PageStep::run(QTextDocument& doc, const Action& change, const Action& restore)
{
    QTextCursor step(&doc);
    step.beginEditBlock();
    // Undone last, so the page it restores is what the block leaves, whatever the text
    // document's own record of the page's layout says.
    doc.appendUndoItem(new PageUndoItem(change, restore));
    change();
    step.endEditBlock();
}

PageStep::MarginSetter PageStep::documentMargins(QTextDocument& doc)
{
    // Holds the document by reference, so it must not outlive it. The setup is read afresh on each
    // call to keep its other fields.
    return [&doc](int left, int right) {
        PageSetup page = RichDocument::pageSetup(doc);
        page.left = left;
        page.right = right;
        RichDocument::setPageSetup(doc, page);
    };
}

void PageStep::moveMargins(QTextDocument& doc, int left, int right, const MarginSetter& set)
{
    const PageSetup before = RichDocument::pageSetup(doc);
    // Equal margins add no undo step. Here `right` is the margin's width, unlike RulerParagraph's
    // marginRight, which is a position.
    if (before.left == left && before.right == right)
        return;
    run(doc, [set, left, right] { set(left, right); }, [set, before] { set(before.left, before.right); });
}

} // namespace tavrin
