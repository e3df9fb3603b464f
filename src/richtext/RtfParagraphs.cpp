// Paragraphs: alignment, indents, spacing, tab stops, page breaks, list items and the
// paragraph's end.
#include "RtfParser.h"

#include "MergeFields.h"

#include <QTextTable>

namespace tavrin::Rtf {

namespace {

int clampTwips(int v) { return std::clamp(v, -RichDocument::kMaxLength, RichDocument::kMaxLength); }

// A list item's hanging indent is a tab stop of its own, as in Word: its text starts there
// after its number or bullet, unless a stop of the paragraph's comes first.
QList<QTextOption::Tab> withHangingStop(const ParaState& p)
{
    QList<QTextOption::Tab> tabs = p.tabs;
    const int firstLine = std::max(0, p.left + p.first);
    if (p.listItem && p.first < 0 && p.left > 0 &&
        std::none_of(tabs.begin(), tabs.end(), [&](const QTextOption::Tab& tab) {
            return tab.position > firstLine && tab.position <= p.left;
        }))
        tabs.append(QTextOption::Tab(p.left, QTextOption::LeftTab));
    return tabs;
}

} // namespace

void addParagraphWords(WordTable& t)
{
    t.add("par", Word::Par);
    t.add("sect", Word::Par);
    t.add("pard", Word::Pard);
    t.add("listtext", Word::ListText);
    t.add("pntext", Word::ListText);   // older Word's, with its \pn definition beside it
    // Older Word's lists: an item's number or bullet is read from its \pntext.
    for (const char* s : {"pn", "pnseclvl"})
        t.add(s, Word::Skip);
    t.add("ql", Word::Ql);
    t.add("qc", Word::Qc);
    t.add("qr", Word::Qr);
    t.add("qj", Word::Qj);
    t.add("li", Word::Li);
    t.add("ri", Word::Ri);
    t.add("fi", Word::Fi);
    t.add("sb", Word::Sb);
    t.add("sa", Word::Sa);
    t.add("sl", Word::Sl);
    t.add("slmult", Word::SlMult);
    t.add("tx", Word::Tx);
    t.add("tb", Word::Tx);
    t.add("tqr", Word::Tqr);
    t.add("tqc", Word::Tqc);
    t.add("tqdec", Word::Tqdec);
    t.add("pagebb", Word::PageBB);
    t.add("page", Word::Page);
    t.add("cbpat", Word::ParagraphShading);
}

bool Parser::paragraphWord(const QByteArray&, const WordInfo& info, bool hasParam, int param)
{
    State& s = state();
    const bool on = !hasParam || param != 0;
    switch (info.word) {
    case Word::Par: if (s.dest == Dest::Text) endParagraph(); break;
    case Word::Pard:
        // Word opens a list item's number with \pard; it belongs to the item's paragraph,
        // which may be in a table cell.
        if (!s.listText) {
            // Older Word writes an item's number (\pntext) before the paragraph's \pard.
            const bool item = s.para.listItem && sink().hasContent;
            s.para = ParaState{};
            s.para.listItem = item;
            sink().paragraphEnded = false;
        }
        paragraphSide_ = -1;
        break;
    case Word::ListText:
        if (s.dest == Dest::Text) {
            s.listText = true;
            s.ownsListText = true;
            if (stack_.size() > 1)
                stack_[stack_.size() - 2].para.listItem = true;
        }
        break;
    case Word::Ql: s.para.align = Qt::AlignLeft; break;
    case Word::Qc: s.para.align = Qt::AlignHCenter; break;
    case Word::Qr: s.para.align = Qt::AlignRight; break;
    case Word::Qj: s.para.align = Qt::AlignJustify; break;
    case Word::Li: s.para.left = clampTwips(param); break;
    case Word::Ri: s.para.right = clampTwips(param); break;
    case Word::Fi: s.para.first = clampTwips(param); break;
    case Word::Sb: s.para.before = std::max(0, clampTwips(param)); break;
    case Word::Sa: s.para.after = std::max(0, clampTwips(param)); break;
    case Word::Sl: s.para.line = clampTwips(param); break;
    case Word::SlMult: s.para.lineMultiple = on; break;
    case Word::Tx:
        if (s.para.tabs.size() < 64)
            s.para.tabs.append(QTextOption::Tab(std::clamp(param, 0, RichDocument::kMaxLength), s.para.nextTab,
                                                s.para.nextTab == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        s.para.nextTab = QTextOption::LeftTab;
        break;
    case Word::Tqr: s.para.nextTab = QTextOption::RightTab; break;
    case Word::Tqc: s.para.nextTab = QTextOption::CenterTab; break;
    case Word::Tqdec: s.para.nextTab = QTextOption::DelimiterTab; break;
    case Word::PageBB: s.para.pageBreakBefore = on; break;
    case Word::Page:
        if (s.dest == Dest::Text) {
            if (sink().hasContent)
                endParagraph();
            sink().pendingPageBreak = true;
        }
        break;
    case Word::ParagraphShading: s.para.shading = std::max(0, param); break;
    default: return false;
    }
    return true;
}

QTextBlockFormat Parser::blockFormat(const ParaState& p, bool pageBreak) const
{
    QTextBlockFormat f;
    f.setAlignment(p.align);
    ParagraphRules rules;
    for (size_t side = 0; side < 4; ++side)
        rules[side] = ruleOf(p.rules[side]);
    // Other programs' rules and padding stand inside the paragraph's indents, its text
    // moved in by them; ours stand outside the text, in documents stored as such.
    const qreal inLeft = fromAnotherProgram_ ? Rules::room(rules[1]) : 0;
    const qreal inRight = fromAnotherProgram_ ? Rules::room(rules[3]) : 0;
    f.setLeftMargin(std::max(0, p.left) + inLeft);
    f.setRightMargin(std::max(0, p.right) + inRight);
    f.setTextIndent(p.first);
    f.setTopMargin(RichDocument::pixels(p.before));
    f.setBottomMargin(RichDocument::pixels(p.after));
    if (p.line > 0 && p.lineMultiple)
        f.setLineHeight(p.line * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.line > 0)
        f.setLineHeight(RichDocument::pixels(p.line), QTextBlockFormat::MinimumHeight);
    else if (p.line < 0)
        f.setLineHeight(RichDocument::pixels(-p.line), QTextBlockFormat::FixedHeight);
    // RTF measures tab stops from the page margin, Qt from the start of the line.
    QList<QTextOption::Tab> tabs;
    for (QTextOption::Tab tab : withHangingStop(p)) {
        const int fromLineStart = int(tab.position) - RichDocument::tabOrigin(f);
        if (fromLineStart <= 0)
            continue;
        tab.position = RichDocument::pixels(fromLineStart);
        tabs.append(tab);
    }
    // A file may list its stops in any order; Qt takes the first one listed past the text.
    std::sort(tabs.begin(), tabs.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    if (!tabs.isEmpty())
        f.setTabPositions(tabs);
    if (pageBreak || p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    Rules::setParagraph(f, rules);
    if (p.shading > 0 && p.shading < colours_.size() && colours_[p.shading].isValid())
        f.setBackground(colours_[p.shading]);
    return f;
}

// A list item's number or bullet goes in whole when its group closes; one that is only
// the tab after an empty number (headings with outline numbering) shows nothing.
void Parser::endListText()
{
    state().listText = false;
    // One of our lists draws its own numbers.
    if (text_.trimmed().isEmpty() || ownList(state().para)) {
        text_.clear();
        symbolRun_ = false;
    }
}

// The paragraph at the cursor takes its format, and its list where it is an item of one.
void Parser::setParagraphFormat(Sink& out, const ParaState& p, bool pageBreak)
{
    out.cursor.setBlockFormat(blockFormat(joinList(p), pageBreak));
    addToList(out, p);
}

void Parser::noteContent(Sink& out)
{
    out.hasContent = true;
    out.contentPara = state().para;
}

void Parser::endParagraphOf(Sink& out, const State& s)
{
    ++paragraphs_;
    lastCharacter_ = u' ';
    countParagraph();
    setParagraphFormat(out, out.hasContent ? out.contentPara : s.para, out.pendingPageBreak);
    out.pendingPageBreak = false;
    out.cursor.insertBlock();
    out.hasContent = false;
    out.paragraphEnded = true;
}

void Parser::endParagraph()
{
    Sink& out = sink();
    prepareContent(out);
    setMark(out);
    endParagraphOf(out, state());
}

// The paragraph mark's format. A cell's first paragraph shares it with the cell, whose
// own properties (its shading) stay.
void Parser::setMark(Sink& out, std::optional<QTextCharFormat> mark)
{
    QTextCharFormat f = MergeFields::withoutField(mark.value_or(charFormat()));
    if (out.table) {
        const QTextTableCell cell = out.table->cellAt(out.cursor);
        if (cell.isValid() && cell.firstCursorPosition().block() == out.cursor.block()) {
            const QTextCharFormat own = cell.format();
            QTextCharFormat merged = own;
            merged.merge(f);
            if (own.hasProperty(QTextFormat::BackgroundBrush))
                merged.setBackground(own.background());
            f = merged;
        }
    }
    out.cursor.setBlockCharFormat(f);
}

// The document's last paragraph, once the file is read.
void Parser::finish(Sink& out)
{
    if (out.table && !stack_.back().para.inTable)
        closeTable(out);
    else if (out.table)
        removeRowsMadeAhead(out);
    ParaState p = out.hasContent ? out.contentPara : out.closingPara.value_or(stack_.back().para);
    // The empty paragraph a file's last \par leaves is none of the file's: it draws no box.
    if (!out.hasContent && out.paragraphEnded) {
        p.rules = {};
        p.shading = 0;
    }
    // The empty paragraph after a file's last \par is no list's item.
    if (out.hasContent || !out.paragraphEnded)
        setParagraphFormat(out, p, out.pendingPageBreak);
    else
        out.cursor.setBlockFormat(blockFormat(p, out.pendingPageBreak));
    if (out.closingMark)
        setMark(out, out.closingMark);
}

} // namespace tavrin::Rtf
