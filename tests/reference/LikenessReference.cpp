#include "LikenessReference.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace tavrin::test {

namespace likeness_reference {

// A word of a page, with its top also counted down through the pages before it.
struct Word {
    int page = 0;
    double left = 0, top = 0, width = 0, height = 0;
    QString text;
    double down = 0;
    double right() const { return left + width; }
    double bottom() const { return down + height; }
    // On one line with the other: their boxes share at least half the shorter one's height.
    // Fonts of other scripts and sizes draw taller or shorter boxes around the same baseline.
    bool levelWith(const Word& other) const
    {
        return std::min(bottom(), other.bottom()) - std::max(down, other.down) >= std::min(height, other.height) / 2;
    }
};

struct Page {
    int pages = 0;
    QList<Word> words;
};

// The words of pages written as pageWords() and corpus/make-libreoffice-words write them: a
// "page <n> of <pages>, <width> x <height> pt" line, then "<left> <top> <width> <height> <word>"
// lines among others (fonts, pictures, ink) that name what they are first.
Page pageOf(const QStringList& lines)
{
    static const QRegularExpression pageLine(QStringLiteral("^page (\\d+) of (\\d+), \\S+ x (\\S+) pt$"));
    static const QRegularExpression wordLine(QStringLiteral("^(-?[\\d.]+) (-?[\\d.]+) ([\\d.]+) ([\\d.]+) (.+)$"));
    Page page;
    double pageTop = 0, height = 0;
    int number = 0;
    for (const QString& line : lines) {
        if (const auto m = pageLine.match(line); m.hasMatch()) {
            pageTop += height;
            height = m.captured(3).toDouble();
            number = m.captured(1).toInt();
            page.pages = m.captured(2).toInt();
        } else if (const auto w = wordLine.match(line); w.hasMatch() && page.pages > 0) {
            const double top = w.captured(2).toDouble();
            const Word word{number, w.captured(1).toDouble(), top, w.captured(3).toDouble(), w.captured(4).toDouble(),
                            w.captured(5), pageTop + top};
            // Pieces drawn apart with no space between (a change of font or script within a
            // word) are one word, read on in the direction they are written.
            Word* before = page.words.isEmpty() ? nullptr : &page.words.last();
            const bool level = before && before->page == word.page && word.levelWith(*before);
            if (level && std::abs(word.left - before->right()) < 0.75) {
                before->width = word.right() - before->left;
                before->text += word.text;
            } else if (level && std::abs(word.right() - before->left) < 0.75) {
                before->width = before->right() - word.left;
                before->left = word.left;
                before->text += word.text;
            } else {
                page.words.append(word);
            }
        }
    }
    return page;
}

// The page's lines of text, in the order the words come: a word goes on with the one before it
// when each stands level with the other and close beside it (a cell's neighbour is further).
QStringList linesOf(const QList<Word>& words)
{
    QStringList lines;
    const Word* before = nullptr;
    for (const Word& word : words) {
        const bool level = before && word.levelWith(*before);
        const double gap = before ? std::max(word.left, before->left) - std::min(word.right(), before->right()) : 0;
        if (level && gap < 1.5 * std::max(word.height, before->height))
            lines.last() += QLatin1Char(' ') + word.text;
        else
            lines << word.text;
        before = &word;
    }
    return lines;
}

// The pairs of a longest common subsequence of two lists (by index into each).
template <typename T>
std::vector<std::pair<int, int>> inOrder(const QList<T>& a, const QList<T>& b)
{
    const int n = int(a.size()), m = int(b.size());
    std::vector<int> length(std::size_t(n + 1) * (m + 1), 0);
    const auto at = [m, &length](int i, int j) -> int& { return length[std::size_t(i) * (m + 1) + j]; };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0, j = 0; i < n && j < m;) {
        if (a[i] == b[j]) pairs.emplace_back(i++, j++);
        else if (at(i + 1, j) >= at(i, j + 1)) ++i;
        else ++j;
    }
    return pairs;
}

// How near one document's page in the designer is to LibreOffice's.
struct Measure {
    bool read = false;
    double sameLines = 0;       // share of LibreOffice's lines, 0 to 1
    double largestOffset = -1;  // pt; -1 when no word matched
    bool samePages = false;
};

QString percent(double share) { return QString::number(qRound(share * 100)) + QStringLiteral(" %"); }

QStringList compared(const Page& designer, const Page& libreOffice, Measure& likeness)
{
    QStringList lines{QStringLiteral("pages: the designer %1, LibreOffice %2").arg(designer.pages).arg(libreOffice.pages)};
    likeness.samePages = designer.pages == libreOffice.pages;
    const QStringList theirs = linesOf(libreOffice.words), ours = linesOf(designer.words);
    const int same = int(inOrder(theirs, ours).size());
    likeness.sameLines = theirs.isEmpty() ? (ours.isEmpty() ? 1.0 : 0.0) : double(same) / theirs.size();
    lines << QStringLiteral("lines: %1 of LibreOffice's %2 break at the same words in the designer's %3 (%4)")
                 .arg(same).arg(theirs.size()).arg(ours.size()).arg(percent(likeness.sameLines));
    QStringList theirWords, ourWords;
    for (const Word& word : libreOffice.words) theirWords << word.text;
    for (const Word& word : designer.words) ourWords << word.text;
    const auto matched = inOrder(theirWords, ourWords);
    QString words = QStringLiteral("words: %1 of LibreOffice's %2 matched in order in the designer's %3")
                        .arg(matched.size()).arg(theirWords.size()).arg(ourWords.size());
    const std::pair<int, int>* farthest = nullptr;
    for (const auto& pair : matched) {
        const Word &a = libreOffice.words[pair.first], &b = designer.words[pair.second];
        const double offset = std::hypot(a.left - b.left, a.down - b.down);
        if (offset > likeness.largestOffset) {
            likeness.largestOffset = offset;
            farthest = &pair;
        }
    }
    if (farthest) {
        const Word &a = libreOffice.words[farthest->first], &b = designer.words[farthest->second];
        const auto place = [](const Word& w) {
            return QStringLiteral("%1 %2 on page %3").arg(halfPoints(w.left), halfPoints(w.top)).arg(w.page);
        };
        words += QStringLiteral(", the largest offset %1 pt: \"%2\" at %3 in the designer, %4 in LibreOffice's")
                     .arg(halfPoints(likeness.largestOffset), b.text, place(b), place(a));
    }
    lines << words;
    likeness.read = true;
    return lines;
}

// The files by kind, each kind summed up in a file of its own.
QString kindOf(const QString& file)
{
    if (file.endsWith(QLatin1String(".docx"))) return QStringLiteral("docx");
    if (file.endsWith(QLatin1String(".html"))) return QStringLiteral("html");
    return file.startsWith(QLatin1String("word-")) ? QStringLiteral("word-rtf") : QStringLiteral("libreoffice-rtf");
}

QStringList summary(const QList<Measure>& documents)
{
    QList<double> offsets;
    double shares = 0;
    int whole = 0, samePages = 0, refused = 0;
    for (const Measure& likeness : documents) {
        if (!likeness.read) {
            ++refused;
            continue;
        }
        shares += likeness.sameLines;
        whole += likeness.sameLines == 1.0;
        samePages += likeness.samePages;
        if (likeness.largestOffset >= 0) offsets << likeness.largestOffset;
    }
    std::sort(offsets.begin(), offsets.end());
    const int read = int(documents.size()) - refused;
    const double median = offsets.isEmpty() ? 0
                          : offsets.size() % 2 ? offsets[offsets.size() / 2]
                                               : (offsets[offsets.size() / 2 - 1] + offsets[offsets.size() / 2]) / 2;
    return {QStringLiteral("documents: %1, refused by the designer: %2").arg(documents.size()).arg(refused),
            QStringLiteral("mean share of lines that break at the same words as LibreOffice's: %1")
                .arg(percent(read ? shares / read : 0)),
            QStringLiteral("documents whose every line breaks as LibreOffice's: %1").arg(whole),
            QStringLiteral("documents with as many pages as LibreOffice's: %1").arg(samePages),
            QStringLiteral("median of the largest offset of a word: %1 pt").arg(halfPoints(median))};
}

} // namespace likeness_reference


Likeness::Likeness(const QString& folder) : folder_(folder) {}

void Likeness::imported(const QString& file, const QStringList& lines)
{
    // The page as imported: up to the first save.
    const qsizetype from = lines.indexOf(QStringLiteral("== imported"));
    QStringList page;
    for (qsizetype i = from + 1; from >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1String("== ")); ++i) page << lines[i];
    pages_.insert(file, from >= 0 ? page : QStringList{});
}

void Likeness::finish()
{
    const QDir documents(folder_);
    const QString suffix = QStringLiteral(".libreoffice.txt");
    QMap<QString, QList<likeness_reference::Measure>> kinds;
    for (const QString& kept : documents.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name)) {
        const QString file = kept.chopped(suffix.size());
        QFile libreOffice(documents.filePath(kept));
        ASSERT_TRUE(libreOffice.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(kept);
        // A Word file comes into the designer through LibreOffice's conversion, whose version
        // would decide the page: its RTF sibling, which that same LibreOffice wrote, stands in.
        const bool word = file.endsWith(QLatin1String(".docx"));
        const QString imported = word ? file.chopped(5) + QStringLiteral(".rtf") : file;
        QStringList lines;
        if (word) lines << QStringLiteral("the designer's page: %1 imported").arg(imported);
        likeness_reference::Measure measured;
        const QStringList page = pages_.value(imported);
        const QStringList theirs = QString::fromUtf8(libreOffice.readAll()).split(QLatin1Char('\n'));
        if (!page.isEmpty())
            lines << likeness_reference::compared(likeness_reference::pageOf(page), likeness_reference::pageOf(theirs), measured);
        else
            lines << QStringLiteral("refused by the designer");
        kinds[likeness_reference::kindOf(file)] << measured;
        kind_.check(file, lines);
    }
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
        kind_.check(QStringLiteral("summary-") + kind.key(), likeness_reference::summary(kind.value()));
    kind_.finish();
}

} // namespace tavrin::test
