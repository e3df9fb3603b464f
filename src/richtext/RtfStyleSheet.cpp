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
}

void RtfStyleSheet::name(int number) { number_ = number; }

void RtfStyleSheet::baseOn(int number) { reading_.basedOn = number; }

void RtfStyleSheet::notAParagraphStyle() { paragraphStyle_ = false; }

void RtfStyleSheet::record(const RtfControlWord& word) { reading_.words.append(word); }

void RtfStyleSheet::end()
{
    if (paragraphStyle_ && number_ >= 0)
        styles_.insert(number_, reading_);
    begin();
}

QList<RtfControlWord> RtfStyleSheet::wordsOf(int number) const
{
    QList<int> chain;
    for (auto it = styles_.constFind(number); it != styles_.constEnd() && chain.size() < kMaxBases && !chain.contains(number);
         it = styles_.constFind(number = it->basedOn))
        chain.prepend(number);
    QList<RtfControlWord> words;
    for (int style : chain)
        words += styles_.value(style).words;
    return words;
}

} // namespace tavrin
