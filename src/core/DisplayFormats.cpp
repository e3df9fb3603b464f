#include "DisplayFormats.h"
#include <QRegularExpression>

namespace tavrin {

namespace {
// Replaces every maximal run of `letter` by `wide`, so "d" and "dd" both become "dd".
QString widenRuns(const QString& pattern, QChar letter, const QString& wide)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        if (pattern[i] == letter) {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j] == letter) ++j;
            out += (j - i) > wide.size() ? pattern.mid(i, j - i) : wide;
            i = j;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

QString withoutSeconds(QString time)
{
    // Drop the seconds and the time-zone marker; keep the AM/PM marker, which Qt writes as AP.
    time.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    time.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return time.trimmed();
}
} // namespace

DisplayFormats deriveDisplayFormats(const QString& shortDate, const QString& timeFormat)
{
    QString date = shortDate;
    if (!date.contains(QLatin1String("yyyy"))) date = widenRuns(date, QLatin1Char('y'), QStringLiteral("yyyy"));
    if (!date.contains(QLatin1String("MM"))) date = widenRuns(date, QLatin1Char('M'), QStringLiteral("MM"));
    if (!date.contains(QLatin1String("dd"))) date = widenRuns(date, QLatin1Char('d'), QStringLiteral("dd"));
    const QString time = withoutSeconds(timeFormat);
    return {date, time, time};
}

} // namespace tavrin
