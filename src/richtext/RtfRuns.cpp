// Runs of text: their characters, their character formatting and the script they are in.
#include "RtfParser.h"

#include "Cp1252.h"
#include "MergeFields.h"
#include "RichTextProperties.h"

namespace tavrin::Rtf {

namespace {

constexpr int kMaxHalfPoints = 3276;

// Word and LibreOffice write a list's bullets as characters of the Symbol or Wingdings font,
// mapped into the private use area, which other fonts draw as empty boxes.
int fromSymbolFont(int code)
{
    if (code < 0xF020 || code > 0xF0FF)
        return code;
    switch (code & 0xFF) {
    case 0xB7: return 0x2022;   // bullet
    case 0xA7: return 0x25AA;   // small square
    case 0xD8: return 0x27A2;   // arrowhead
    case 0xFC: return 0x2713;   // tick
    default: return cp1252ToUnicode(static_cast<unsigned char>(code & 0xFF)).unicode();
    }
}

// The script a character is in as Word and LibreOffice take it; none for spaces, digits and
// marks, which go with the letters around them.
std::optional<RunScript> scriptOf(char32_t c)
{
    if (c >= 0x3000 && c <= 0x303F)
        return RunScript::EastAsian;   // ideographic spaces and punctuation
    switch (QChar::script(c)) {
    case QChar::Script_Common: case QChar::Script_Inherited: case QChar::Script_Unknown:
        return std::nullopt;
    case QChar::Script_Arabic: case QChar::Script_Hebrew: case QChar::Script_Syriac: case QChar::Script_Thaana:
    case QChar::Script_Nko: case QChar::Script_Thai: case QChar::Script_Lao: case QChar::Script_Khmer:
    case QChar::Script_Devanagari: case QChar::Script_Bengali: case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati: case QChar::Script_Oriya: case QChar::Script_Tamil: case QChar::Script_Telugu:
    case QChar::Script_Kannada: case QChar::Script_Malayalam: case QChar::Script_Sinhala:
    case QChar::Script_Tibetan: case QChar::Script_Myanmar:
        return RunScript::RightToLeft;
    case QChar::Script_Han: case QChar::Script_Hiragana: case QChar::Script_Katakana: case QChar::Script_Hangul:
    case QChar::Script_Bopomofo: case QChar::Script_Yi:
        return RunScript::EastAsian;
    default:
        return RunScript::Latin;
    }
}

struct ScriptPiece {
    qsizetype start = 0, length = 0;
    RunScript script = RunScript::Latin;
    bool letters = true;   // it has letters of its script, not only spaces, digits and marks
};

// The text cut where its script changes. Spaces, digits and marks go with the letters before
// them, those at the start with the first letter; text of no letters keeps `declared`.
std::vector<ScriptPiece> scriptPieces(const QString& text, RunScript declared)
{
    std::vector<ScriptPiece> pieces;
    std::optional<RunScript> current;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        const std::optional<RunScript> script = scriptOf(c);
        if (script && current && *script != *current) {
            pieces.push_back({start, i - start, *current});
            start = i;
        }
        if (script)
            current = script;
        i += width;
    }
    pieces.push_back({start, text.size() - start, current.value_or(declared), current.has_value()});
    return pieces;
}

} // namespace

void addRunWords(WordTable& t)
{
    t.add("plain", Word::Plain);
    t.add("super", Word::Super);
    t.add("sub", Word::Sub);
    t.add("nosupersub", Word::NoSuperSub);
    t.add("up", Word::Up);
    t.add("dn", Word::Down);
    t.add("b", Word::Bold);
    t.add("i", Word::Italic);
    t.add("ab", Word::AssociatedBold);
    t.add("ai", Word::AssociatedItalic);
    t.add("afs", Word::AssociatedFontSize);
    t.add("af", Word::AssociatedFont);
    for (const char* s : {"loch", "hich", "ltrch"})
        t.tagged(s, Word::RunScriptOf, int(RunScript::Latin));
    t.tagged("dbch", Word::RunScriptOf, int(RunScript::EastAsian));
    t.tagged("rtlch", Word::RunScriptOf, int(RunScript::RightToLeft));
    for (const char* s : {"ul", "uld", "uldb", "ulw", "ulth", "uldash", "ulwave"})
        t.add(s, Word::Underline);
    t.add("ulnone", Word::UnderlineNone);
    t.add("strike", Word::Strike);
    t.add("striked", Word::Strike);
    t.add("f", Word::Font);
    t.add("fs", Word::FontSize);
    t.add("cf", Word::Colour);
    t.add("cb", Word::Background);
    t.add("highlight", Word::Background);
    t.add("chcbpat", Word::Background);
    t.add("v", Word::Hidden);
    t.add("u", Word::Unicode);
    t.add("uc", Word::Uc);
    for (const char* s : {"upr", "ud"})
        t.add(s, Word::Transparent);
    t.add("line", Word::Line);
    t.add("tab", Word::Tab);
    t.character("emdash", 0x2014);
    t.character("endash", 0x2013);
    t.character("emspace", 0x2003);
    t.character("enspace", 0x2002);
    t.character("qmspace", 0x2005);
    t.character("bullet", 0x2022);
    t.character("lquote", 0x2018);
    t.character("rquote", 0x2019);
    t.character("ldblquote", 0x201C);
    t.character("rdblquote", 0x201D);
    t.character("zwj", 0x200D);
    t.character("zwnj", 0x200C);
}

// The words of a run that are not its formatting: its characters, \plain and \uc.
bool Parser::runWord(const QByteArray&, const WordInfo& info, bool, int param)
{
    State& s = state();
    switch (info.word) {
    case Word::Plain: s.ch = plainChars(); break;
    case Word::Line: character(QChar(QChar::LineSeparator), false); break;
    case Word::Tab: character(QChar(u'\t'), false); break;
    case Word::Unicode: {
        int code = param < 0 ? param + 65536 : param;
        if (code < 0 || code >= 0xFFFE)
            code = QChar::ReplacementCharacter;
        symbolCharacter(code);
        skip_ = s.uc;
        break;
    }
    case Word::Uc: s.uc = std::clamp(param, 0, 10); break;
    case Word::Char: character(QChar(info.ch), false); break;
    default: return false;
    }
    return true;
}

// A character of a symbol font's own: one mapped to a common character has no glyph in the
// symbol font, so the run takes the font of the text around it.
void Parser::symbolCharacter(int code)
{
    const int shown = fromSymbolFont(code);
    if (shown == code) {
        character(QChar(char16_t(code)), false);
        return;
    }
    flushText();
    character(QChar(char16_t(shown)), false);
    symbolRun_ = !text_.isEmpty();
    flushText();
}

// A word of character formatting, taken into `ch`; false for any other word.
bool Parser::charWord(CharState& ch, const WordInfo& info, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    const int halfPoints = hasParam ? std::clamp(param, 2, kMaxHalfPoints) : 24;
    switch (info.word) {
    case Word::Super: ch.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal; break;
    case Word::Sub: ch.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal; break;
    case Word::NoSuperSub: ch.vertical = QTextCharFormat::AlignNormal; break;
    case Word::Up: ch.vertical = hasParam && param == 0 ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSuperScript; break;
    case Word::Down: ch.vertical = hasParam && param == 0 ? QTextCharFormat::AlignNormal : QTextCharFormat::AlignSubScript; break;
    case Word::Bold: ch.bold = on; break;
    case Word::Italic: ch.italic = on; break;
    case Word::Underline: ch.underline = on; break;
    case Word::UnderlineNone: ch.underline = false; break;
    case Word::Strike: ch.strike = on; break;
    case Word::Font: ch.font = param; break;
    case Word::FontSize: ch.halfPoints = halfPoints; break;
    case Word::RunScriptOf: ch.script = RunScript(info.ch); break;
    // Latin text has none of its own beside \b, \i and \fs (Word writes the right-to-left
    // ones before every run, then \ltrch).
    case Word::AssociatedBold: if (ScriptChars* own = ch.scriptChars()) own->bold = on; break;
    case Word::AssociatedItalic: if (ScriptChars* own = ch.scriptChars()) own->italic = on; break;
    case Word::AssociatedFontSize: if (ScriptChars* own = ch.scriptChars()) own->halfPoints = halfPoints; break;
    case Word::AssociatedFont: if (ScriptChars* own = ch.scriptChars()) own->font = param; break;
    case Word::Colour: ch.colour = std::max(0, param); break;
    case Word::Background: ch.background = std::max(0, param); break;
    case Word::Hidden: ch.hidden = on; break;
    default: return false;
    }
    return true;
}

// \plain: the file's default font (\deff) at 12 points, nothing else.
CharState Parser::plainChars() const
{
    CharState plain;
    plain.font = defaultFont_;
    return plain;
}

QTextCharFormat Parser::charFormat() const { return charFormatOf(stack_.back()); }

// A paragraph mark, and text without letters, keep the run's font: only letters of a script
// take its own (\af).
QTextCharFormat Parser::charFormatOf(const State& s) const { return charFormatOf(s, s.ch.script, false); }

// The format of the run's text of `script`: its own bold, italic, size and font for that
// script where the run gives them, else the Latin ones.
QTextCharFormat Parser::charFormatOf(const State& s, RunScript script, bool ownFont) const
{
    QTextCharFormat f;
    CharState ch = s.ch;
    ch.script = script;
    ScriptChars own = ch.scriptChars() ? *ch.scriptChars() : ScriptChars{};
    // Right-to-left text that has any of its own (Word gives them with every paragraph) has
    // all of them: \b and \fs are the Latin text's alone.
    if (script == RunScript::RightToLeft && (own.bold || own.italic || own.halfPoints || own.font)) {
        own.bold = own.bold.value_or(false);
        own.italic = own.italic.value_or(false);
        own.halfPoints = own.halfPoints.value_or(24);
    }
    const auto font = fonts_.constFind(ownFont && own.font && fonts_.contains(*own.font) ? *own.font : s.ch.font);
    if (font != fonts_.constEnd() && !font->isEmpty())
        f.setFontFamilies({*font});
    f.setFontPointSize(own.halfPoints.value_or(s.ch.halfPoints) / 2.0);
    if (own.bold.value_or(s.ch.bold))
        f.setFontWeight(QFont::Bold);
    if (own.italic.value_or(s.ch.italic))
        f.setFontItalic(true);
    if (s.ch.underline)
        f.setFontUnderline(true);
    if (s.ch.strike)
        f.setFontStrikeOut(true);
    if (s.ch.vertical != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(s.ch.vertical);
    if (s.ch.colour > 0 && s.ch.colour < colours_.size() && colours_[s.ch.colour].isValid())
        f.setForeground(colours_[s.ch.colour]);
    if (s.ch.background > 0 && s.ch.background < colours_.size() && colours_[s.ch.background].isValid())
        f.setBackground(colours_[s.ch.background]);
    if (s.field >= 0 && s.fieldResult) {
        const Field& field = fields_[s.field];
        f.setProperty(RichTextProperty::FieldId, field.id);
        f.setProperty(RichTextProperty::FieldInstruction, field.instruction.trimmed());
        f.setProperty(RichTextProperty::FieldData, MergeFields::dataOfInstruction(field.instruction));
    }
    return f;
}

// The text read since the last word goes in, a run for each script its characters are in:
// Word and LibreOffice give Arabic and Hebrew letters the right-to-left formatting (\ab, \afs
// after \rtlch), Chinese and Japanese ones the East Asian (after \dbch), others the Latin,
// whichever of \rtlch, \dbch and \ltrch came last.
void Parser::flushText()
{
    decoder_.reset();   // a lead byte never pairs across a word or a group
    if (text_.isEmpty() || state().listText)
        return;
    const QString text = text_;
    text_.clear();
    const bool symbolRun = std::exchange(symbolRun_, false);
    Sink& out = sink();
    prepareContent(out);
    for (const ScriptPiece& piece : scriptPieces(text, state().ch.script)) {
        QTextCharFormat format = charFormatOf(state(), piece.script, piece.letters);
        if (symbolRun)
            format.clearProperty(QTextFormat::FontFamilies);
        out.cursor.insertText(text.mid(piece.start, piece.length), format);
    }
    noteContent(out);
}

} // namespace tavrin::Rtf
