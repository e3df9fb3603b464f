// The file's tables of fonts and colours, its default font, the code pages of its fonts and its
// style sheet.
#include "RtfParser.h"

namespace tavrin::Rtf {

void addFontAndStyleWords(WordTable& t)
{
    t.add("fonttbl", Word::FontTable);
    t.add("colortbl", Word::ColourTable);
    t.add("stylesheet", Word::StyleSheet);
    t.add("s", Word::Style);
    t.add("sbasedon", Word::BasedOn);
    t.add("cs", Word::CharStyle);
    for (const char* s : {"ds", "ts"})
        t.add(s, Word::OtherStyle);
    t.add("fcharset", Word::FontCharset);
    t.add("cpg", Word::FontCodePage);
    t.add("ansicpg", Word::AnsiCodePage);
    t.tagged("ansi", Word::AnsiCodePage, 1252);
    t.tagged("mac", Word::AnsiCodePage, 10000);
    t.tagged("pc", Word::AnsiCodePage, 437);
    t.tagged("pca", Word::AnsiCodePage, 850);
    t.add("latentstyles", Word::Skip);
    t.add("deff", Word::DefaultFont);
    t.add("red", Word::Red);
    t.add("green", Word::Green);
    t.add("blue", Word::Blue);
}

bool Parser::fontAndStyleWord(const QByteArray&, const WordInfo& info, bool hasParam, int param)
{
    State& s = state();
    switch (info.word) {
    case Word::FontTable: openDest(Dest::FontTable); break;
    case Word::StyleSheet: openDest(Dest::StyleSheet); break;
    case Word::Style: applyStyle(s.ch, param); break;
    case Word::CharStyle: applyCharacterStyle(s.ch, param); break;
    case Word::BasedOn: case Word::OtherStyle: break;
    case Word::FontCharset:
        if (s.dest == Dest::FontTable)
            entryCodePage_ = codePageOfCharset(param);
        break;
    case Word::FontCodePage:
        if (s.dest == Dest::FontTable && param > 0)
            entryCodePage_ = param;
        break;
    case Word::AnsiCodePage:
        if (info.ch)
            ansiCodePage_ = info.ch;
        else if (hasParam && param > 0)
            ansiCodePage_ = param;
        break;
    case Word::DefaultFont:
        defaultFont_ = param;
        s.ch.font = param;
        break;
    case Word::ColourTable: openDest(Dest::ColourTable); break;
    case Word::Font:   // in the font table: elsewhere the run's
        fontNumber_ = param;
        fontName_.clear();
        entryCodePage_.reset();
        break;
    case Word::Red: red_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
    case Word::Green: green_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
    case Word::Blue: blue_ = std::clamp(param, 0, 255); colourGiven_ = true; break;
    default: return false;
    }
    return true;
}

// A font's name ends at its semicolon.
void Parser::fontTableText(QChar ch)
{
    if (ch == u';') {
        if (fontNumber_ >= 0) {
            fonts_.insert(fontNumber_, fontName_.trimmed());
            if (entryCodePage_)
                fontCodePages_.insert(fontNumber_, *entryCodePage_);
        }
        fontName_.clear();
    } else {
        fontName_.append(ch);
    }
}

// A colour ends at its semicolon; one without red, green or blue is the default colour.
void Parser::colourTableText(QChar ch)
{
    if (ch == u';') {
        colours_.append(colourGiven_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colourGiven_ = false;
    }
}

// A word of a style's definition: its number, its base, its character formatting.
void Parser::styleWord(Word word, const RtfControlWord& control)
{
    if (!state().styleEntry)
        return;
    switch (word) {
    case Word::Style: styleSheet_.name(control.param); break;
    case Word::BasedOn: styleSheet_.baseOn(control.param); break;
    case Word::CharStyle: styleSheet_.nameCharacterStyle(control.param); break;
    case Word::OtherStyle:
        styleSheet_.notAParagraphStyle();
        openDest(Dest::Skip);
        break;
    default: {
        CharState scratch;
        if (charWord(scratch, words().value(control.name), control.hasParam, control.param))
            styleSheet_.record(control);
    }
    }
}

// The paragraph style's character formatting over `ch`, as Word and LibreOffice apply it;
// the run's script stays.
void Parser::applyStyle(CharState& ch, int number) const
{
    const RunScript script = ch.script;
    for (const RtfControlWord& word : styleSheet_.wordsOf(number))
        charWord(ch, words().value(word.name), word.hasParam, word.param);
    ch.script = script;
}

// A character style (\csN) over the run's formatting, as Word applies it: the words the run
// writes after it come over it.
void Parser::applyCharacterStyle(CharState& ch, int number) const
{
    const RunScript script = ch.script;
    for (const RtfControlWord& word : styleSheet_.characterWordsOf(number))
        charWord(ch, words().value(word.name), word.hasParam, word.param);
    ch.script = script;
}

// The code page of the run's bytes: its font's; right-to-left text's the font it takes for its
// script (\af), East Asian text's where that font's code page is a double-byte one, as Word
// writes its bullets \loch\f3 \dbch\af0; a font table entry's own while it is read.
int Parser::codePage() const
{
    const State& s = stack_.back();
    if (s.dest == Dest::FontTable)   // a symbol font's name is plain text
        return entryCodePage_ && *entryCodePage_ != kSymbolCodePage ? *entryCodePage_ : ansiCodePage_;
    const int page = fontCodePages_.value(s.ch.font, ansiCodePage_);
    const ScriptChars* own = s.ch.scriptChars();
    if (!own || !own->font)
        return page;
    const int ownPage = fontCodePages_.value(*own->font, ansiCodePage_);
    if (s.ch.script == RunScript::RightToLeft || CodePageDecoder::doubleByte(ownPage))
        return ownPage;
    return page;
}

} // namespace tavrin::Rtf
