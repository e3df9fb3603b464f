/*
 * Compares the text lines of a test case with a file kept from an earlier run, or rewrites that
 * file when the environment asks for it. The constructor fixes the mode and folder, check()
 * handles one case at a time, and finish() then uses the file names and differing cases check()
 * gathered. A mismatch is explained by lineDifferences(), which turns the edit steps of
 * editSteps() into short hunks. finish() has to come after the last case, because it treats a file
 * with no case so far as left over.
 */
#include "ReferenceRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrin::test {

namespace {

// Different case names can end up as one file name: "a b" and "a,b" both give "a_b.txt". check()
// fails on such a pair.
QString fileNameOf(const QString& caseName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._+-]"));
    return QString(caseName).replace(unsafe, QStringLiteral("_")) + QStringLiteral(".txt");
}

// `found` tells a missing file from an empty one, since both return an empty list. One final
// newline is dropped because check() writes one after the last line.
QStringList readLines(const QString& path, bool* found)
{
    QFile file(path);
    *found = file.open(QIODevice::ReadOnly);
    if (!*found) return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// What each line of the two lists is in the shortest edit between them.
enum class Edit { Same, Removed, Added };
struct Step {
    Edit edit;
    int line;   // in `kept` for Same and Removed, in `now` for Added
};

std::vector<Step> editSteps(const QStringList& a, const QStringList& b)
{
    int head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    // The tail stops where the head ended, so no line is counted twice: for [x] against [x, x] the
    // head is 1 and the tail 0.
    int tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    const int n = int(a.size()) - head - tail, m = int(b.size()) - head - tail;
    std::vector<Step> steps;
    for (int i = 0; i < head; ++i) steps.push_back({Edit::Same, i});
    // Widened before multiplying, so the product can't overflow an int. The table grows with n *
    // m; 4000 by 4000 lines still just fits the limit.
    if (qint64(n) * m > 16'000'000) {
        // Too long to match up: the middle shown as removed and added whole.
        for (int i = 0; i < n; ++i) steps.push_back({Edit::Removed, head + i});
        for (int j = 0; j < m; ++j) steps.push_back({Edit::Added, head + j});
    } else {
        // Longest common subsequence of the middles, from their ends.
        std::vector<int> len(size_t(n + 1) * (m + 1), 0);
        auto at = [&](int i, int j) -> int& { return len[size_t(i) * (m + 1) + j]; };
        // at(i, j) is the length of the longest common subsequence from i and j to the ends. The
        // extra last row and column stay 0 and start the recurrence.
        for (int i = n - 1; i >= 0; --i)
            for (int j = m - 1; j >= 0; --j)
                at(i, j) = a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        int i = 0, j = 0;
        while (i < n || j < m) {
            if (i < n && j < m && a[head + i] == b[head + j]) {
                steps.push_back({Edit::Same, head + i});
                ++i, ++j;
            } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
                steps.push_back({Edit::Removed, head + i++});
            } else {
                steps.push_back({Edit::Added, head + j++});
            }
        }
    }
    for (int i = 0; i < tail; ++i) steps.push_back({Edit::Same, int(a.size()) - tail + i});
    return steps;
}

} // namespace

QString lineDifferences(const QStringList& kept, const QStringList& now, int hunks)
{
    const std::vector<Step> steps = editSteps(kept, now);
    const int context = 1;
    QStringList out;
    int shown = 0;
    size_t k = 0;
    while (k < steps.size()) {
        if (steps[k].edit == Edit::Same) {
            ++k;
            continue;
        }
        // Tested only once another change is found, so the note never follows a complete list.
        if (shown == hunks) {
            out << QStringLiteral("... and more");
            break;
        }
        // One hunk: from a line of context before to one after its last change that is not
        // followed by another within twice the context.
        size_t end = k;
        // `end` moves on as changes are found, and the bound with it. With a context of 1, changes
        // at steps 3 and 5 share a hunk, while 3 and 6 make two that don't overlap.
        for (size_t s = k; s < steps.size() && s <= end + 2 * context; ++s)
            if (steps[s].edit != Edit::Same) end = s;
        // k is unsigned, so subtracting at step 0 would wrap round.
        const size_t from = k >= size_t(context) ? k - context : 0;
        const size_t to = std::min(steps.size(), end + 1 + context);
        int keptLine = 0;
        // Added steps take up no line in `kept`, so they don't move the line number.
        for (size_t s = 0; s < from; ++s)
            if (steps[s].edit != Edit::Added) ++keptLine;
        // The hunk names the stage it is in, as `diff -p` names a function: the last heading
        // ("== ...") of the kept lines at or above its first line.
        QString stage;
        // With nothing kept, i starts at -1 and no line is read.
        for (int i = std::min(keptLine, int(kept.size()) - 1); i >= 0 && stage.isEmpty(); --i)
            if (kept[i].startsWith(QLatin1String("== "))) stage = QLatin1Char(' ') + kept[i];
        out << QStringLiteral("@@ line %1 @@").arg(keptLine + 1) + stage;
        for (size_t s = from; s < to; ++s) {
            switch (steps[s].edit) {
            case Edit::Same: out << QStringLiteral(" ") + kept[steps[s].line]; break;
            case Edit::Removed: out << QStringLiteral("-") + kept[steps[s].line]; break;
            case Edit::Added: out << QStringLiteral("+") + now[steps[s].line]; break;
            }
        }
        ++shown;
        k = to;
    }
    return out.join(QLatin1Char('\n'));
}

QString halfPoints(double points)
{
    // 12.3 becomes 24.6, rounds to 25 and gives "12.5". A small negative such as -0.1 rounds to
    // -0.0, which the comparison with 0 turns into a plain "0".
    const double halves = std::round(points * 2);
    return QString::number(halves / 2 == 0 ? 0.0 : halves / 2, 'f', std::fmod(halves, 2) == 0 ? 0 : 1);
}

ReferenceKind::ReferenceKind(const QString& kind) : kind_(kind)
{
    const QByteArray writeTo = qgetenv("TAVRIN_REFERENCE_WRITE");
    writing_ = !writeTo.isEmpty();
    folder_ = (writing_ ? QString::fromLocal8Bit(writeTo) : QStringLiteral(TAVRIN_REFERENCE_DIR "/expected")) + QLatin1Char('/') + kind;
    // QSaveFile doesn't create missing folders, so this has to come before the first check().
    if (writing_) QDir().mkpath(folder_);
}

void ReferenceKind::check(const QString& caseName, const QStringList& lines)
{
    const QString name = fileNameOf(caseName);
    EXPECT_FALSE(seen_.contains(name)) << kind_.toStdString() << ": two cases write " << name.toStdString();
    seen_.insert(name);
    const QString path = folder_ + QLatin1Char('/') + name;
    if (writing_) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        // The old file is replaced only on commit, so a failed write leaves it as it was.
        ASSERT_TRUE(file.commit()) << path.toStdString();
        return;
    }
    bool found = false;
    const QStringList kept = readLines(path, &found);
    if (!found) {
        differing_ << caseName;
        ADD_FAILURE() << kind_.toStdString() << "/" << caseName.toStdString() << ": no output kept (scripts/bless writes it)";
        return;
    }
    if (kept != lines) {
        differing_ << caseName;
        ADD_FAILURE() << kind_.toStdString() << "/" << caseName.toStdString() << " differs from "
                      << QDir(QStringLiteral(TAVRIN_REFERENCE_DIR)).relativeFilePath(path).toStdString() << " (- kept, + now):\n"
                      << lineDifferences(kept, lines).toStdString();
    }
}

void ReferenceKind::finish()
{
    // Subfolders aren't listed, so the kind "prints" leaves the files of "prints/labels" alone.
    const QStringList files = QDir(folder_).entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString& file : files) {
        if (seen_.contains(file)) continue;
        if (writing_)
            QFile::remove(folder_ + QLatin1Char('/') + file);
        else
            ADD_FAILURE() << kind_.toStdString() << "/" << file.toStdString() << " is kept but its case no longer runs";
    }
    // When writing, check() adds nothing to this list, so the summary comes only from comparing
    // runs.
    if (differing_.isEmpty()) return;
    const int named = 5;
    QString summary = QStringLiteral("%1: %2 of %3 cases differ: %4")
                          .arg(kind_)
                          .arg(differing_.size())
                          .arg(seen_.size())
                          .arg(differing_.mid(0, named).join(QStringLiteral(", ")));
    if (differing_.size() > named) summary += QStringLiteral(", ...");
    ADD_FAILURE() << summary.toStdString();
}

} // namespace tavrin::test
