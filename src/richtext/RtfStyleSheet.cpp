/*
 * Collects one style definition at a time between begin() and end(), which files it by number as a
 * paragraph or character style or drops it. Lookups then flatten a style's basedOn chain into one
 * word list.
 */
#include "RtfStyleSheet.h"

namespace tavrin {

namespace {

constexpr int kMaxBases = 16;   // a chain of styles based on styles, deeper ones not followed

} // namespace

void RtfStyleSheet::begin()
{
    reading_ = Style{};
    number_ = 0;
    paragraphStyle_ = true;
    characterStyle_ = false;
}

void RtfStyleSheet::name(int number) { number_ = number; }

void RtfStyleSheet::baseOn(int number) { reading_.basedOn = number; }

void RtfStyleSheet::nameCharacterStyle(int number)
{
    number_ = number;
    characterStyle_ = true;
    paragraphStyle_ = false;
}

void RtfStyleSheet::notAParagraphStyle() { paragraphStyle_ = false; }

void RtfStyleSheet::record(const RtfControlWord& word) { reading_.words.append(word); }

void RtfStyleSheet::end()
{
    // A number defined again replaces the earlier definition; a negative one is dropped.
    if (paragraphStyle_ && number_ >= 0)
        styles_.insert(number_, reading_);
    else if (characterStyle_ && number_ >= 0)
        characterStyles_.insert(number_, reading_);
    begin();
}

QList<RtfControlWord> RtfStyleSheet::wordsOf(int number) const { return wordsIn(styles_, number); }

QList<RtfControlWord> RtfStyleSheet::characterWordsOf(int number) const { return wordsIn(characterStyles_, number); }

QList<RtfControlWord> RtfStyleSheet::wordsIn(const QHash<int, Style>& styles, int number)
{
    QList<int> chain;
    // Style 2 based on 1 based on 0 gives the chain 0, 1, 2, so a derived style's words come last
    // and override. An undefined base, such as the default -1, or a loop ends it.
    for (auto it = styles.constFind(number); it != styles.constEnd() && chain.size() < kMaxBases && !chain.contains(number);
         it = styles.constFind(number = it->basedOn))
        chain.prepend(number);
    QList<RtfControlWord> words;
    for (int style : chain)
        words += styles.value(style).words;
    return words;
}

} // namespace tavrin
