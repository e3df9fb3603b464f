#pragma once
#include <QChar>

namespace tavrin {

// Whether a line may break between `before` and `after`, as far as what a word is goes: after a
// blank (a no-break space joins its neighbours), after a slash (a link breaks at its parts), and
// on either side of a Chinese, Japanese or Korean character, which breaks between any two.
// What lies between two such places is one word, which a layout can only cut letter by letter.
inline bool mayBreakBetween(QChar before, QChar after)
{
    const auto blank = [](QChar c) { return c.isSpace() && c != QChar::Nbsp && c != u'\u2007' && c != u'\u202F'; };
    const auto wide = [](QChar c) {
        const char16_t u = c.unicode();
        switch (c.script()) {
        case QChar::Script_Han: case QChar::Script_Hiragana: case QChar::Script_Katakana: case QChar::Script_Hangul:
        case QChar::Script_Bopomofo: case QChar::Script_Yi: return true;
        default: return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);   // their punctuation, full-width forms
        }
    };
    return blank(before) || blank(after) || before == u'/' || before == u'\u200B' || wide(before) || wide(after);
}

} // namespace tavrin
