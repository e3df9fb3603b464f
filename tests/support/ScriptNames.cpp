#include "ScriptNames.h"

namespace tavrin::test {

namespace {

// Written with escapes so the marks stay decomposed whatever the editor does with them.
const char16_t* const kFirst[] = {
    u"Zoe\u0308",                    // Zoë, the diaeresis a mark of its own
    u"A\u030Angstro\u0308m",         // Ångström
    u"Nguye\u0302\u0303n",           // Nguyễn, two marks on one letter
    u"\u05D3\u05D5\u05D3",           // David in Hebrew
    u"\u0645\u062D\u0645\u062F",     // Muhammad in Arabic
    u"Anna \U0001F469\u200D\U0001F469\u200D\U0001F467",   // a family emoji joined of three
    u"Jo\u0301zsef",                 // József
    u"\U0001F1E9\U0001F1EA Dieter",  // a flag
    u"Chloe\u0301",
    u"\u05E9\u05E8\u05D4 Sarah",     // both directions in one name
};

const char16_t* const kLast[] = {
    u"Mu\u0308ller",
    u"\u05DB\u05D4\u05DF",           // Cohen in Hebrew
    u"\u0627\u0644\u0639\u0644\u064A",   // al-Ali in Arabic
    u"Wolstenholme \U0001F382",
    u"Dvor\u030Ca\u0301k",           // Dvořák
    u"Featherstonehaugh-Montgomery",
    u"S\u0327ahin",                  // Şahin
    u"Pe\u0301rez-Rodri\u0301guez",
};

} // namespace

QStringList namesOfEveryScript(int count, int longEvery)
{
    QStringList names;
    names.reserve(count);
    constexpr int firsts = int(std::size(kFirst)), lasts = int(std::size(kLast));
    for (int i = 0; i < count; ++i) {
        const QString first = QString::fromUtf16(kFirst[i % firsts]);
        const QString last = QString::fromUtf16(kLast[(i / firsts) % lasts]);
        // Look-alikes: the same household but for one letter, far in from either end.
        const QChar initial(u'A' + i % 26);
        QString name = last + QStringLiteral(", ") + first + QStringLiteral(" ") + initial + QStringLiteral(". and ") +
                       QString::fromUtf16(kFirst[(i / 7) % firsts]);
        if (longEvery > 0 && i % longEvery == longEvery - 1) {
            QString run = name;
            while (run.size() < 10000) run += QStringLiteral(" ") + QString::fromUtf16(kFirst[run.size() % firsts]) + QStringLiteral(" ") +
                                               QString::fromUtf16(kLast[run.size() % lasts]);
            name = run.left(10000);
            if (name.back().isHighSurrogate()) name.chop(1);
        }
        names.append(name);
    }
    return names;
}

} // namespace tavrin::test
