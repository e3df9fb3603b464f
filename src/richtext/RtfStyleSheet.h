#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>

namespace tavrin {

// A control word as a file wrote it.
struct RtfControlWord {
    QByteArray name;
    bool hasParam = false;
    int param = 0;
};

// The paragraph styles of a file's \stylesheet, each one's character formatting kept as the
// words that set it, so that \sN in the text can apply them, as Word and LibreOffice do.
class RtfStyleSheet {
public:
    // A style's definition begins: Normal (style 0) unless \sN names another.
    void begin();
    void name(int number);
    void baseOn(int number);
    // \cs, \ds, \ts: a character, section or table style, whose words are not kept.
    void notAParagraphStyle();
    void record(const RtfControlWord& word);
    // The definition is whole.
    void end();

    // The style's words, those of the styles it is based on first; none for a style not defined.
    QList<RtfControlWord> wordsOf(int number) const;

private:
    struct Style {
        int basedOn = -1;
        QList<RtfControlWord> words;
    };

    QHash<int, Style> styles_;
    Style reading_;
    int number_ = 0;
    bool paragraphStyle_ = true;
};

} // namespace tavrin
