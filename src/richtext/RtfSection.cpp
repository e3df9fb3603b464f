// The section: the page's size and margins, and the header and footer.
#include "RtfParser.h"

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
}

bool Parser::sectionWord(const QByteArray&, const WordInfo& info, bool, int param)
{
    const Word word = info.word;
    switch (word) {
    case Word::Header: case Word::Footer: openPart(word == Word::Header); break;
    case Word::PaperW: carried_.width = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::PaperH: carried_.height = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::MargL: carried_.left = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::MargR: carried_.right = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::MargT: carried_.top = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::MargB: carried_.bottom = std::clamp(param, 0, RichDocument::kMaxLength); break;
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

// The room a table on the page has: the text's width, in twips.
int Parser::textRoom() const { return RichDocument::textWidth(RichDocument::pageSetup(doc_).overlaid(carried_)); }

} // namespace tavrin::Rtf
