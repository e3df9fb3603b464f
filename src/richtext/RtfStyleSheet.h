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

// The paragraph and character styles of a file's \stylesheet, each one's character formatting kept as the
// words that set it, so that \sN and \csN in the text can apply them, as Word and LibreOffice do.
class RtfStyleSheet {
public:
    // A style's definition begins: Normal (style 0) unless \sN names another.
    void begin();
    void name(int number);
    void baseOn(int number);
    // \csN: a character style, kept apart from the paragraph styles.
    void nameCharacterStyle(int number);
    // \ds, \ts: a section or table style, whose words are not kept.
    void notAParagraphStyle();
    void record(const RtfControlWord& word);
    // The definition is whole.
    void end();

    // The style's words, those of the styles it is based on first; none for a style not defined.
    QList<RtfControlWord> wordsOf(int number) const;
    QList<RtfControlWord> characterWordsOf(int number) const;

private:
    struct Style {
        int basedOn = -1;
        QList<RtfControlWord> words;
    };

    static QList<RtfControlWord> wordsIn(const QHash<int, Style>& styles, int number);

    QHash<int, Style> styles_;
    QHash<int, Style> characterStyles_;
    Style reading_;
    int number_ = 0;
    bool paragraphStyle_ = true;
    bool characterStyle_ = false;
};

} // namespace tavrin
