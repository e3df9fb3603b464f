#include "WholeName.h"

#include <QList>
#include <QStringList>

namespace tavrin {

namespace {
// Words that lead a last name in the languages address books are kept in, in any letter case
// ("Van Dijk", "de La Fontaine", "VAN DIJK").
bool isParticle(const QString& word)
{
    static const QStringList particles{
        QStringLiteral("van"), QStringLiteral("von"), QStringLiteral("de"),  QStringLiteral("del"), QStringLiteral("della"),
        QStringLiteral("den"), QStringLiteral("der"), QStringLiteral("di"),  QStringLiteral("da"),  QStringLiteral("das"),
        QStringLiteral("do"),  QStringLiteral("dos"), QStringLiteral("du"),  QStringLiteral("la"),  QStringLiteral("le"),
        QStringLiteral("bin"), QStringLiteral("ibn"), QStringLiteral("al"),  QStringLiteral("ap"),  QStringLiteral("ter"),
        QStringLiteral("ten"), QStringLiteral("zu")};
    return particles.contains(word, Qt::CaseInsensitive);
}

// "y" and "e" join two surnames ("Cruz y Santos", "Silva e Costa"). A capital "Y" or "E" beside
// small letters is an initial ("Robert Y Chen"); in a name written in capitals it joins.
bool isJoiner(const QString& word, bool allCapitals)
{
    return word == QLatin1String("y") || word == QLatin1String("e")
           || (allCapitals && (word == QLatin1String("Y") || word == QLatin1String("E")));
}
} // namespace

std::optional<WholeName> splitWholeName(const QString& text)
{
    const QString whole = text.trimmed();
    QStringList words;
    QList<qsizetype> starts;   // where each word begins
    for (qsizetype i = 0; i < whole.size(); ++i)
        if (whole[i] != QLatin1Char(' ') && (i == 0 || whole[i - 1] == QLatin1Char(' '))) {
            const qsizetype end = whole.indexOf(QLatin1Char(' '), i);
            words << whole.mid(i, end < 0 ? -1 : end - i);
            starts << i;
        }
    if (words.size() < 2) return std::nullopt;
    const bool allCapitals = whole == whole.toUpper() && whole != whole.toLower();
    // The word the last name begins with, walked back from the last word; word 0 is never taken.
    qsizetype last = words.size() - 1;
    for (;;) {
        if (last > 1 && isParticle(words[last - 1]))
            --last;
        else if (last > 2 && isJoiner(words[last - 1], allCapitals))
            last -= 2;   // the joiner and the surname before it
        else
            break;
    }
    return WholeName{whole.left(starts[last]).trimmed(), whole.mid(starts[last]).trimmed()};
}

} // namespace tavrin
