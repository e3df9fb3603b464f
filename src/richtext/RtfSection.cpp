// The section: the page's size and margins, and the header and footer.
#include "RtfParser.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

namespace tavrin::Rtf {

void addSectionWords(WordTable& t)
{
    t.add("header", Word::Header);
    t.add("footer", Word::Footer);
    // First-page and left or right page headers and footers are not kept.
    for (const char* s : {"headerl", "headerr", "headerf", "footerl", "footerr", "footerf"})
        t.add(s, Word::Skip);
    t.add("paperw", Word::PaperW);
    t.add("paperh", Word::PaperH);
    t.add("margl", Word::MargL);
    t.add("margr", Word::MargR);
    t.add("margt", Word::MargT);
    t.add("margb", Word::MargB);
    // The section's own margins: LibreOffice writes the header's distance as \margt and the
    // text's top margin as \margtsxn.
    t.tagged("marglsxn", Word::MargL, 1);
    t.tagged("margrsxn", Word::MargR, 1);
    t.tagged("margtsxn", Word::MargT, 1);
    t.tagged("margbsxn", Word::MargB, 1);
    t.add("headery", Word::HeaderY);
    t.add("footery", Word::FooterY);
}

void Parser::setMargin(int& page, int& section, bool ofSection, int param)
{
    const int twips = std::clamp(param, 0, RichDocument::kMaxLength);
    if (ofSection)
        section = page = twips;
    else if (section <= 0)
        page = twips;
}

bool Parser::sectionWord(const QByteArray&, const WordInfo& info, bool, int param)
{
    const Word word = info.word;
    switch (word) {
    case Word::Header: case Word::Footer: openPart(word == Word::Header); break;
    case Word::PaperW: carried_.width = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::PaperH: carried_.height = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::MargL: setMargin(carried_.left, sectionMargins_.left, info.ch != 0, param); break;
    case Word::MargR: setMargin(carried_.right, sectionMargins_.right, info.ch != 0, param); break;
    case Word::MargT: setMargin(carried_.top, sectionMargins_.top, info.ch != 0, param); break;
    case Word::MargB: setMargin(carried_.bottom, sectionMargins_.bottom, info.ch != 0, param); break;
    case Word::HeaderY: headerDistance_ = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::FooterY: footerDistance_ = std::clamp(param, 0, RichDocument::kMaxLength); break;
    default: return false;
    }
    return true;
}

void Parser::openPart(bool header)
{
    State& s = state();
    if (s.dest == Dest::Skip || s.sink != 0) {
        openDest(Dest::Skip);
        return;
    }
    int& index = header ? headerSink_ : footerSink_;
    if (index < 0) {
        QTextDocument& part = header ? RichDocument::ensureHeader(doc_) : RichDocument::ensureFooter(doc_);
        part.clear();
        // As for the body: laid out once, when read() gives the page back.
        part.setPageSize(QSizeF(0, 0));
        part.setUndoRedoEnabled(false);
        partBatches_.emplace_back(&part);
        partBatches_.back().beginEditBlock();
        Sink sink;
        sink.doc = &part;
        sink.cursor = QTextCursor(&part);
        sinks_.push_back(sink);
        index = int(sinks_.size()) - 1;
    } else if (sinks_[index].hasContent) {
        endParagraphOf(sinks_[index], s);
    }
    s.sink = index;
    s.dest = Dest::Text;
    s.ownsDest = true;
    s.para = ParaState{};
}

PageSetup Parser::withRoomForParts(const PageSetup& page) const
{
    PageSetup out = page;
    const int width = RichDocument::textWidth(page);
    auto heightOf = [&](QTextDocument* part) {
        if (!part || part->isEmpty())
            return 0;
        part->setTextWidth(width);
        // Down to its last paragraph with text: the mark closing the part takes no line.
        QTextBlock last = part->lastBlock();
        while (last.length() == 1 && last.previous().isValid())
            last = last.previous();
        return qRound(part->documentLayout()->blockBoundingRect(last).bottom());   // laid out in twips
    };
    if (headerDistance_ > 0)
        out.top = std::max(out.top, headerDistance_ + heightOf(RichDocument::header(doc_)));
    if (footerDistance_ > 0)
        out.bottom = std::max(out.bottom, footerDistance_ + heightOf(RichDocument::footer(doc_)));
    return out;
}

// The header and footer stand where the file placed them, else where the designer puts them.
void Parser::placeParts() const
{
    RichDocument::setPartDistance(doc_, true, headerDistance_);
    RichDocument::setPartDistance(doc_, false, footerDistance_);
}

// The room a table on the page has: the text's width, in twips.
int Parser::textRoom() const { return RichDocument::textWidth(RichDocument::pageSetup(doc_).overlaid(carried_)); }

} // namespace tavrin::Rtf
