/*
 * Inspects PDF pages by running the Poppler command-line tools and reading what they print or
 * draw. A PageInk holds one page as a grey picture together with its size in points; its measuring
 * methods take and return points from the top left corner and convert to pixels inside. The free
 * functions parse words, text runs and font names out of the tools' text output. Where a tool
 * gives nothing, the results come back empty.
 */
#include "PageInk.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace tavrin::test {

namespace {
// Anti-aliased edges and light shading are not ink; text and rules are far darker.
constexpr int kInkBelow = 160;

// Returns standard output alone and does not look at the exit code: a tool that cannot start
// yields an empty string, which the callers' patterns then fail to match.
QString run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Without a page size in pdfinfo's answer the picture stays null, and inkBox and inkRuns then
// return empty results before they divide by the size.
PageInk::PageInk(const QString& pdf, int page, int dpi)
{
    const QString pageArg = QString::number(page);
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), pageArg, QStringLiteral("-l"), pageArg, pdf});
    const auto sized = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page)).match(info);
    const auto turned = QRegularExpression(QStringLiteral("Page\\s+%1 rot:\\s+(\\d+)").arg(page)).match(info);
    if (!sized.hasMatch())
        return;
    size_ = QSizeF(sized.captured(1).toDouble(), sized.captured(2).toDouble());
    // pdfinfo gives the size before rotation while pdftoppm draws the page turned, so a 612 x 792
    // page with rot 90 is kept as 792 x 612.
    if (turned.hasMatch() && turned.captured(1).toInt() % 180 == 90)
        size_.transpose();

    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the picture is named exactly stem.png, without a page number. It must be
    // loaded before `dir` goes out of scope and deletes it.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), pageArg, QStringLiteral("-l"), pageArg, QStringLiteral("-r"),
                                     QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-png"), pdf, stem});
    image_ = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

QRectF PageInk::inkBox(const QRectF& region) const
{
    if (image_.isNull())
        return {};
    // The scale comes from the picture itself, not from the dpi, so it holds for rounded pixel
    // sizes and after turnClockwise.
    const qreal sx = image_.width() / size_.width();
    const qreal sy = image_.height() / size_.height();
    // Rounded outwards and clipped to the page, so pixels the region covers only in part count: at
    // 2 pixels a point, 10.3 to 20.2 points reads pixels 20 to 40.
    const int x0 = std::max(0, int(std::floor(region.left() * sx)));
    const int y0 = std::max(0, int(std::floor(region.top() * sy)));
    const int x1 = std::min(image_.width(), int(std::ceil(region.right() * sx)));
    const int y1 = std::min(image_.height(), int(std::ceil(region.bottom() * sy)));
    // Start values inside out, so the first ink pixel sets all four; right still at -1 afterwards
    // means no ink was found.
    int left = x1, top = y1, right = -1, bottom = -1;
    for (int y = y0; y < y1; ++y) {
        const uchar* row = image_.constScanLine(y);
        for (int x = x0; x < x1; ++x)
            if (row[x] < kInkBelow) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    // The + 1 takes in the last pixel's full width: ink in pixels 40 to 49 at 2 pixels a point
    // spans 20 to 25 points.
    return QRectF(QPointF(left / sx, top / sy), QPointF((right + 1) / sx, (bottom + 1) / sy));
}

// Reads a single row (Horizontal) or column (Vertical) of pixels, `at` points from the top or the
// left, and returns the start and end of each unbroken stretch of ink along it.
QList<QPair<qreal, qreal>> PageInk::inkRuns(Qt::Orientation line, qreal at) const
{
    QList<QPair<qreal, qreal>> runs;
    if (image_.isNull())
        return runs;
    const bool across = line == Qt::Horizontal;
    const qreal along = across ? image_.width() / size_.width() : image_.height() / size_.height();
    const int fixed = int(at * (across ? image_.height() / size_.height() : image_.width() / size_.width()));
    const int length = across ? image_.width() : image_.height();
    if (fixed < 0 || fixed >= (across ? image_.height() : image_.width()))
        return runs;
    int start = -1;
    // Goes one step past the last pixel, which counts as paper, so a run that reaches the page's
    // edge is closed as well. The i < length test must come first to keep that step from reading
    // the picture.
    for (int i = 0; i <= length; ++i) {
        const bool ink = i < length && (across ? image_.constScanLine(fixed)[i] : image_.constScanLine(i)[fixed]) < kInkBelow;
        if (ink && start < 0)
            start = i;
        if (!ink && start >= 0) {
            runs.append({start / along, i / along});
            start = -1;
        }
    }
    return runs;
}

// Takes fractions of the page as it now stands: part(0, 0.5, 1, 1) of a 612 x 792 page is its
// lower half, from y 396 to 792.
QRectF PageInk::part(qreal left, qreal top, qreal right, qreal bottom) const
{
    return QRectF(QPointF(left * size_.width(), top * size_.height()),
                  QPointF(right * size_.width(), bottom * size_.height()));
}

void PageInk::turnClockwise(int degrees)
{
    // Brings any multiple of 90, negative ones too, to 0 to 3 quarter turns: -90 gives -1, then 3,
    // which is 270 clockwise.
    const int quarters = ((degrees / 90) % 4 + 4) % 4;
    if (quarters == 0 || image_.isNull())
        return;
    image_ = image_.transformed(QTransform().rotate(90.0 * quarters));
    // Odd quarter turns swap the sides, and the size must follow or the points-to-pixels scale
    // would be wrong.
    if (quarters % 2 != 0)
        size_.transpose();
}

int PageInk::pageCount(const QString& pdf)
{
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

QImage PageInk::colourImage(const QString& pdf, int page, int dpi)
{
    const QString pageArg = QString::number(page);
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), pageArg, QStringLiteral("-l"), pageArg, QStringLiteral("-r"),
                                     QString::number(dpi), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QList<PdfWord> pdfWords(const QString& pdf, int page)
{
    const QString pageArg = QString::number(page);
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), pageArg,
                                                           QStringLiteral("-l"), pageArg, pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        // &amp; is decoded last: done first, a printed "&lt;", written as "&amp;lt;", would end up
        // as "<".
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

QHash<QString, QRectF> pdfWordBoxes(const QString& pdf, int page)
{
    QHash<QString, QRectF> boxes;
    // A word that occurs more than once keeps only the box of its last occurrence, as insert
    // replaces the earlier one.
    for (const PdfWord& word : pdfWords(pdf, page))
        boxes.insert(word.text, word.box);
    return boxes;
}

QList<PdfRun> pdfRuns(const QString& pdf, int page)
{
    const QString pageArg = QString::number(page);
    const QString xml = run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                                          QStringLiteral("-zoom"), QStringLiteral("1"), QStringLiteral("-f"),
                                                          pageArg, QStringLiteral("-l"), pageArg, pdf});
    static const QRegularExpression fontSpec(QStringLiteral(R"re(<fontspec id="(\d+)" size="([\d.-]+)" family="([^"]*)")re"));
    static const QRegularExpression text(QStringLiteral(R"re(<text [^>]*font="(\d+)"[^>]*>(.*)</text>)re"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // Text elements name their font by id only, so the fontspec entries are gathered first; an id
    // not among them gives an empty family and size 0.
    QHash<QString, std::pair<QString, qreal>> fonts;
    for (auto it = fontSpec.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        fonts.insert(m.captured(1), {m.captured(3), m.captured(2).toDouble()});
    }
    QList<PdfRun> runs;
    for (auto it = text.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const auto [family, size] = fonts.value(m.captured(1));
        // pdftohtml names the family alone, and marks a bold or italic font's text with tags.
        const QString marked = m.captured(2);
        // Tags go before the entities are decoded, or a printed "<b>" would be taken for a tag and
        // lost. Bold and italic are read from `marked`, which still has the tags.
        QString shown = QString(marked).remove(tags);
        shown.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        shown.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        runs.append({shown.trimmed(), family, size, marked.contains(QLatin1String("<b>")), marked.contains(QLatin1String("<i>"))});
    }
    return runs;
}

QStringList pdfFonts(const QString& pdf)
{
    QStringList fonts;
    // A header line, a line of dashes, then a font a line, its name first.
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {
        const QString name = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
        // Drops the prefix of an embedded subset: "ABCDEF+DejaVuSans" becomes "DejaVuSans", so
        // several subsets of one font are listed once. A name without a plus sign stays whole.
        const QString font = name.section(u'+', -1);
        if (!font.isEmpty() && !fonts.contains(font))
            fonts.append(font);
    }
    fonts.sort();
    return fonts;
}

} // namespace tavrin::test
