#include "WholeName.h"

#include <QList>
#include <QStringList>

namespace tavrin {

namespace {
// Words that lead a last name in the languages address books are kept in.
bool isParticle(const QString& word)
{
    static const QStringList particles{
        QStringLiteral("van"), QStringLiteral("von"), QStringLiteral("de"),   QStringLiteral("del"), QStringLiteral("della"),
        QStringLiteral("den"), QStringLiteral("der"), QStringLiteral("di"),   QStringLiteral("da"),  QStringLiteral("das"),
        QStringLiteral("do"),  QStringLiteral("dos"), QStringLiteral("du"),   QStringLiteral("la"),  QStringLiteral("le"),
        QStringLiteral("y"),   QStringLiteral("bin"), QStringLiteral("ibn"),  QStringLiteral("al"),  QStringLiteral("ap"),
        QStringLiteral("ter"), QStringLiteral("ten"), QStringLiteral("zu")};
    return particles.contains(word, Qt::CaseInsensitive);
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
    if (words.size() < 2 || isParticle(words.last())) return std::nullopt;
    qsizetype last = words.size() - 1;
    for (qsizetype w = 1; w < words.size(); ++w)
        if (isParticle(words[w])) {
            last = w;
            break;
        }
    return WholeName{whole.left(starts[last]).trimmed(), whole.mid(starts[last]).trimmed()};
}

} // namespace tavrin
