/*
 * Finds the dates, times, amounts and rates of an en_US text with one regular expression and
 * rewrites them in another locale's forms. localised() works line by line and builds two things
 * side by side, the text to show and an anchored pattern. readings() gives it the forms a token
 * may take, the first being the one shown, and alternatives() turns them into pattern text.
 * mismatches() then holds an actual page against those patterns, line number by line number.
 */
#include "UsFormsInLocale.h"

#include <QDate>
#include <QTime>

namespace tavrin::test {

namespace {

// The en_US forms the reports print, each token whole (never the middle of a longer number).
const QRegularExpression& usTokens()
{
    // The lookarounds stop a match inside a longer number. In 06/15/2026 the short form would end
    // after 06/15/20, but the digit that follows rules it out and the four-digit form takes the
    // token. readings() tells the kinds apart by these group names.
    static const QRegularExpression tokens(QStringLiteral(
        R"((?<money>\(\$[\d,]+\.\d\d\)|\$[\d,]+\.\d\d))"
        R"(|(?<rate>(?<![\d.,])\d+\.\d+%))"
        R"(|(?<short>(?<![\d/])\d{1,2}/\d{1,2}/\d\d(?![\d/])))"
        R"(|(?<date>(?<![\d/])\d\d/\d\d/\d{4}(?![\d/])))"
        R"(|(?<time>(?<![\d:])\d{1,2}:\d\d [AP]M(?![A-Za-z])))"));
    return tokens;
}

// Two readings need the group around them, or the bar would split the pattern of the whole line.
QString alternatives(const QStringList& readings)
{
    QStringList escaped;
    for (const QString& r : readings) escaped << QRegularExpression::escape(r);
    return escaped.size() == 1 ? escaped.first() : QStringLiteral("(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
}

constexpr int kMostMismatchesShown = 20;

} // namespace

QString LocalisedText::text() const
{
    QStringList shown;
    for (const Line& l : lines_) shown << l.shown;
    return shown.join(QLatin1Char('\n'));
}

QString LocalisedText::mismatches(const QString& actual) const
{
    const QStringList got = actual.split(QLatin1Char('\n'));
    QString out;
    int count = 0;
    // Going to the longer of the two makes a missing or surplus line a mismatch as well.
    const qsizetype lines = qMax(got.size(), qsizetype(lines_.size()));
    for (qsizetype i = 0; i < lines; ++i) {
        const bool both = i < got.size() && i < qsizetype(lines_.size());
        if (both && lines_[size_t(i)].pattern.match(got[i]).hasMatch()) continue;
        // Counting goes on past the limit for the closing line: 25 mismatches print 20 and then
        // "... and 5 more lines". Both texts go into one arg() call, so a "%1" inside the first is
        // not filled in by the second.
        if (++count <= kMostMismatchesShown)
            out += QStringLiteral("line %1\n  expected: %2\n  actual:   %3\n")
                       .arg(i + 1)
                       .arg(i < qsizetype(lines_.size()) ? lines_[size_t(i)].shown : QStringLiteral("(no line)"),
                            i < got.size() ? got[i] : QStringLiteral("(no line)"));
    }
    if (count > kMostMismatchesShown) out += QStringLiteral("... and %1 more lines\n").arg(count - kMostMismatchesShown);
    return out;
}

UsFormsInLocale::UsFormsInLocale(const QLocale& locale, const QString& userDateFormat, const QString& userTimeFormat)
    : locale_(locale), userDate_(userDateFormat), userTime_(userTimeFormat)
{
}

QStringList UsFormsInLocale::readings(const QRegularExpressionMatch& token) const
{
    const QString text = token.captured(0);
    if (token.hasCaptured(u"money")) {
        const bool negative = text.startsWith(QLatin1Char('('));
        // Stripping leaves the bare number, so ($1,234.56) gives 1234.56 and the bracket noted
        // above makes it -1234.56.
        const double amount = QString(text).remove(QRegularExpression(QStringLiteral(R"([($,)])"))).toDouble();
        return {locale_.toCurrencyString(negative ? -amount : amount)};
    }
    if (token.hasCaptured(u"rate")) {
        const QString number = text.chopped(1);
        // Keeps the decimals as printed: "8.25" has 4 characters and its point at 1, so 4 - 1 - 1
        // = 2.
        const int decimals = int(number.size() - number.indexOf(QLatin1Char('.')) - 1);
        return {locale_.toString(number.toDouble(), 'f', decimals) + locale_.percent()};
    }
    if (token.hasCaptured(u"short")) {
        // Two-digit years are this century's, as every date of the tests is.
        const QDate date = QDate::fromString(text, QStringLiteral("M/d/yy")).addYears(100);
        return {date.isValid() ? locale_.toString(date, QLocale::ShortFormat) : text};
    }
    if (token.hasCaptured(u"date")) {
        const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
        return {date.isValid() ? locale_.toString(date, userDate_) : text};
    }
    const QTime time = QTime::fromString(text, QStringLiteral("h:mm AP"));
    if (!time.isValid() || text.startsWith(QLatin1Char('0'))) return {text};
    const QString own = locale_.toString(time, userTime_);
    // In "11:30 AM" the colon stands at 2, so both readings count; in "4:00 PM" it stands at 1 and
    // the locale's form alone is right.
    if (text.indexOf(QLatin1Char(':')) == 2 && own != text) return {own, text};
    return {own};
}

LocalisedText UsFormsInLocale::localised(const QString& usText) const
{
    std::vector<LocalisedText::Line> lines;
    for (const QString& line : usText.split(QLatin1Char('\n'))) {
        QString shown, pattern;
        qsizetype at = 0;
        for (auto it = usTokens().globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch token = it.next();
            const QString before = line.mid(at, token.capturedStart() - at);
            const QStringList r = readings(token);
            shown += before + r.first();
            pattern += QRegularExpression::escape(before) + alternatives(r);
            at = token.capturedEnd();
        }
        shown += line.mid(at);
        pattern += QRegularExpression::escape(line.mid(at));
        lines.push_back({shown, QRegularExpression(QRegularExpression::anchoredPattern(pattern))});
    }
    return LocalisedText(std::move(lines));
}

} // namespace tavrin::test
