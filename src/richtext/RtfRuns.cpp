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
        const int shown = fromSymbolFont(code);
        if (shown != code) {
            // The symbol font has no glyph for the character it is mapped to: the run
            // takes the font of the text around it.
            flushText();
            character(QChar(char16_t(shown)), false);
            symbolRun_ = !text_.isEmpty();
            flushText();
        } else {
            character(QChar(char16_t(code)), false);
        }
        skip_ = s.uc;
        break;
    }
    case Word::Uc: s.uc = std::clamp(param, 0, 10); break;
    case Word::Char: character(QChar(info.ch), false); break;
    default: return false;
    }
    return true;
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

QTextCharFormat Parser::charFormatOf(const State& s) const
{
    QTextCharFormat f;
    const auto font = fonts_.constFind(s.ch.font);
    if (font != fonts_.constEnd() && !font->isEmpty())
        f.setFontFamilies({*font});
    const ScriptChars own = s.ch.scriptChars() ? *s.ch.scriptChars() : ScriptChars{};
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

// The text read since the last word goes in as one run.
void Parser::flushText()
{
    if (text_.isEmpty() || state().listText)
        return;
    const QString text = text_;
    text_.clear();
    QTextCharFormat format = charFormat();
    if (std::exchange(symbolRun_, false))
        format.clearProperty(QTextFormat::FontFamilies);
    Sink& out = sink();
    prepareContent(out);
    out.cursor.insertText(text, format);
    noteContent(out);
}

} // namespace tavrin::Rtf
