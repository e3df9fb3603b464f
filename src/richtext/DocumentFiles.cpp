#include "DocumentFiles.h"
#include "HtmlCss.h"
#include "HtmlCellWidths.h"
#include "HtmlImport.h"
#include "HtmlNestedTables.h"
#include "LineBreaks.h"
#include "MergeFields.h"
#include "OrdinaryFile.h"
#include "RichDocument.h"
#include "RtfCellEdges.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "TextFile.h"
#include "WordConverter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace tavrin {

namespace {

FileResult failure(const QString& text)
{
    FileResult result;
    result.error = text;
    return result;
}

FileResult missingConverter()
{
    FileResult result = failure(WordConverter::missingMessage());
    result.missingProgram = true;
    return result;
}

FileResult success(const PageSetup& carried = {})
{
    FileResult result;
    result.ok = true;
    result.carried = carried;
    return result;
}

// A file that was not read: why, where the user can be told more than the path.
FileResult unread(const QString& error, const QString& reason)
{
    FileResult result = failure(error);
    result.reason = reason;
    return result;
}

QString notText(const QString& path) { return QStringLiteral("The file is not text: ") + path; }

bool readInto(const QString& path, QByteArray& bytes, QString& error,
              qint64 maxBytes = DocumentFiles::kMaxFileBytes, QString* reason = nullptr)
{
    std::optional<QByteArray> read = DocumentFiles::readFile(path, error, maxBytes, reason);
    if (read)
        bytes = std::move(*read);
    return read.has_value();
}

// The longest word of `text`: characters between two places a line may break.
qsizetype longestRun(const QString& text)
{
    qsizetype run = 0;
    qsizetype longest = 0;
    QChar before = u' ';
    for (const QChar c : text) {
        run = mayBreakBetween(before, c) ? (c.isSpace() ? 0 : 1) : run + 1;
        longest = std::max(longest, run);
        before = c;
    }
    return longest;
}

// Whether the designer can lay `text` out in a few seconds; `refused` says why not, naming `what`.
bool textInTime(const QString& text, const QString& what, FileResult& refused)
{
    if (longestRun(text) > DocumentFiles::kMaxTextRun) {
        refused.error = QStringLiteral("The file has a run of characters without a blank too long to lay out: ") + what;
        refused.reason = DocumentFiles::tooLongReason();
        return false;
    }
    return true;
}

// The text of a text file the designer can lay out in a few seconds; `refused` says why not.
std::optional<QString> boundedText(const QString& path, FileResult& refused)
{
    QByteArray bytes;
    if (!readInto(path, bytes, refused.error, DocumentFiles::kMaxTextBytes, &refused.reason))
        return std::nullopt;
    std::optional<QString> text = textOfFile(bytes);
    if (!text) {
        refused.error = notText(path);
        return std::nullopt;
    }
    if (!textInTime(*text, path, refused))
        return std::nullopt;
    return text;
}

// The cells of the tables in `frame`, each weighed by its depth (DocumentFiles::cellWeight()).
qint64 weighedCells(const QTextFrame& frame, int depth = 0)
{
    qint64 weight = 0;
    for (const QTextFrame* child : frame.childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(child);
        const int inner = table ? depth + 1 : depth;
        if (table)
            weight += qint64(table->rows()) * table->columns() * DocumentFiles::cellWeight(inner);
        weight += weighedCells(*child, inner);
    }
    return weight;
}

// The heaviest word of `doc`, its characters and its changes of format weighed together
// (DocumentFiles::wordWeight()); words end where longestRun() ends them, and at a paragraph's end.
qint64 heaviestWord(const QTextDocument& doc)
{
    qint64 heaviest = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        qint64 characters = 0;
        qint64 runs = 0;
        int format = -1;
        QChar before = u' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const QChar c : fragment.text()) {
                if (mayBreakBetween(before, c)) {
                    characters = c.isSpace() ? 0 : 1;
                    runs = characters;
                    format = fragment.charFormatIndex();
                } else {
                    ++characters;
                    if (fragment.charFormatIndex() != format) {
                        ++runs;
                        format = fragment.charFormatIndex();
                    }
                }
                heaviest = std::max(heaviest, DocumentFiles::wordWeight(characters, runs));
                before = c;
            }
        }
    }
    return heaviest;
}

// Why `doc`, read within the bounds counted while reading, would still be slow to lay out:
// its nested tables' cells or its words weighed as the layout costs them. Empty when not.
QString tooDearReason(const QTextDocument& doc)
{
    if (weighedCells(*doc.rootFrame()) > DocumentFiles::kMaxRtfCells)
        return DocumentFiles::tooManyNestedCellsReason();
    if (heaviestWord(doc) > DocumentFiles::kMaxTextRun)
        return DocumentFiles::tooManyRunsReason();
    return {};
}

// Whether the RTF `bytes` of `path` lay out in a few seconds: read aside first, within the
// bounds, and refused, saying what is too large, when they hold more.
bool layOutInTime(const QByteArray& bytes, const QString& path, FileResult& refused)
{
    static constexpr RtfBounds bounds{DocumentFiles::kMaxTextBytes, DocumentFiles::kMaxTextRun,
                                      DocumentFiles::kMaxRtfCells, DocumentFiles::kMaxParagraphs};
    auto aside = RichDocument::create();
    const RtfReadResult read = RtfReader::read(bytes, *aside, &bounds);
    if (!read.ok) {
        refused.error = read.error + u' ' + path;
        return false;
    }
    switch (read.excess) {
    case RtfExcess::None: refused.reason = tooDearReason(*aside); break;
    case RtfExcess::Text: refused.reason = DocumentFiles::tooMuchTextReason(); break;
    case RtfExcess::Word: refused.reason = DocumentFiles::tooLongWordReason(); break;
    case RtfExcess::Cells: refused.reason = DocumentFiles::tooManyCellsReason(); break;
    }
    if (refused.reason.isEmpty())
        return true;
    refused.error = QStringLiteral("The file holds more than can be laid out in a few seconds: ") + path;
    return false;
}

// The bytes of an RTF file the designer can lay out in a few seconds.
std::optional<QByteArray> boundedRtf(const QString& path, FileResult& refused)
{
    QByteArray bytes;
    if (!readInto(path, bytes, refused.error, DocumentFiles::kMaxRtfBytes, &refused.reason) ||
        !layOutInTime(bytes, path, refused))
        return std::nullopt;
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("The file could not be written: ") + path;
        return false;
    }
    return true;
}

// CSS's named page sizes, in twips, turned when the rule says landscape: "A4",
// "A4 landscape", "landscape letter". An orientation alone turns `own`, the page the document
// has: "landscape" lays it on its long side. Invalid when the value names no size.
QSize namedPageSize(const QString& value, QSize own)
{
    static const struct {
        const char* name;
        QPageSize::PageSizeId id;
    } kNamed[] = {{"a3", QPageSize::A3}, {"a4", QPageSize::A4},       {"a5", QPageSize::A5},
                  {"b4", QPageSize::B4}, {"b5", QPageSize::B5},       {"letter", QPageSize::Letter},
                  {"legal", QPageSize::Legal}, {"ledger", QPageSize::Ledger}};
    QSize size;   // invalid until a size is named
    std::optional<bool> landscape;
    for (const QString& word : value.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (word == u"landscape" || word == u"portrait") {
            landscape = word == u"landscape";
            continue;
        }
        const auto* named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                         [&](const auto& n) { return word == QLatin1String(n.name); });
        if (named == std::end(kNamed))
            return {};
        const QPageSize paper(named->id);   // as defined: ISO sizes in millimetres, others in inches
        const qreal perUnit = paper.definitionUnits() == QPageSize::Millimeter ? 1440 / 25.4 : 1440;
        size = QSize(qRound(paper.definitionSize().width() * perUnit), qRound(paper.definitionSize().height() * perUnit));
    }
    if (!size.isValid() && landscape && !own.isEmpty())
        size = QSize(std::min(own.width(), own.height()), std::max(own.width(), own.height()));
    return landscape.value_or(false) ? size.transposed() : size;
}

QString cssLength(int twips) { return QString::number(twips / 20.0) + QStringLiteral("pt"); }

QImage imageOf(const QVariant& resource)
{
    if (resource.canConvert<QImage>() && !resource.value<QImage>().isNull())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>() && !resource.value<QPixmap>().isNull())
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

QString pageRule(const PageSetup& page)
{
    return QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }")
        .arg(cssLength(page.width), cssLength(page.height), cssLength(page.top), cssLength(page.right),
             cssLength(page.bottom), cssLength(page.left));
}

// HTML has no cells that overlap their neighbours' borders, as the kit's tables do: there a
// table's edges are one rule each when its borders collapse. Its cell widths are those of
// the cells' text.
QString htmlWithCollapsedBorders(const QTextDocument& doc)
{
    const auto copy = RichDocument::clone(doc);
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        if (QTextTable* table = QTextCursor(block).currentTable(); table && table->format().cellSpacing() < 0) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setCellSpacing(0);
            table->setFormat(format);
        }
    HtmlCellWidths::narrowToTheirText(*copy);
    return copy->toHtml();
}

// The document's HTML with its pictures written beside `path` and the @page rule added.
bool htmlWithPictures(const QTextDocument& doc, const QString& path, QString& html, QString& error)
{
    html = htmlWithCollapsedBorders(doc);
    const QFileInfo info(path);
    QSet<QString> done;
    int count = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (done.contains(name))
                continue;
            done.insert(name);
            const QImage image = imageOf(doc.resource(QTextDocument::ImageResource, QUrl(name)));
            if (image.isNull())
                continue;
            const QString fileName = QStringLiteral("%1-%2.png").arg(info.completeBaseName()).arg(++count);
            if (!image.save(info.dir().filePath(fileName), "PNG")) {
                error = QStringLiteral("The picture could not be written: ") + info.dir().filePath(fileName);
                return false;
            }
            html.replace(QStringLiteral("src=\"%1\"").arg(name.toHtmlEscaped()),
                         QStringLiteral("src=\"%1\"").arg(fileName.toHtmlEscaped()));
        }
    const QString rule = QStringLiteral("<style type=\"text/css\">") + pageRule(RichDocument::pageSetup(doc)) +
                         QStringLiteral("</style>");
    const qsizetype head = html.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive);
    html.insert(head >= 0 ? head : 0, rule);
    return true;
}

FileResult saveWord(const QTextDocument& doc, const QString& path)
{
    if (WordConverter::sofficePath().isEmpty())
        return missingConverter();
    QTemporaryDir work(WordConverter::workFolderTemplate());
    QString error;
    const QString rtf = QDir(work.path()).filePath(QStringLiteral("document.rtf"));
    if (!work.isValid() || !writeFile(rtf, RtfWriter::write(doc), error))
        return failure(error.isEmpty() ? QStringLiteral("No temporary folder could be made.") : error);
    // The ending says which Word: .docx is Office Open XML, anything else Word 97.
    const bool openXml = QFileInfo(path).suffix().compare(u"docx", Qt::CaseInsensitive) == 0;
    const QString made = WordConverter::convert(
        rtf, openXml ? QStringLiteral("docx:MS Word 2007 XML") : QStringLiteral("doc:MS Word 97"), work.path(), &error);
    if (made.isEmpty())
        return failure(error);
    QByteArray bytes;
    if (!readInto(made, bytes, error) || !writeFile(path, bytes, error))
        return failure(error);
    return success();
}

FileResult loadWord(QTextDocument& doc, const QString& path, const ConversionWait& wait)
{
    if (WordConverter::sofficePath().isEmpty())
        return missingConverter();
    // The copy is made from what was read, never by path: a pipe swapped in would hold it up.
    QByteArray bytes;
    QString error;
    QString reason;
    if (!readInto(path, bytes, error, DocumentFiles::kMaxFileBytes, &reason))
        return unread(error, reason);
    QTemporaryDir work(WordConverter::workFolderTemplate());
    const QString copy = QDir(work.path()).filePath(QStringLiteral("document.") + QFileInfo(path).suffix());
    if (!work.isValid() || !writeFile(copy, bytes, error))
        return failure(QStringLiteral("The file could not be read: ") + path);
    WordConversion conversion(copy, QStringLiteral("rtf"), work.path());
    conversion.start();
    if (wait && !conversion.isFinished())
        wait(conversion);
    conversion.waitForFinished();
    if (conversion.made().isEmpty()) {
        FileResult failed = failure(conversion.error());
        failed.cancelled = conversion.wasCancelled();
        return failed;
    }
    if (!readInto(conversion.made(), bytes, error))
        return failure(error);
    const RtfReadResult read = RtfReader::read(bytes, doc);
    if (read.ok)
        RtfCellEdges::fitLaidOut(doc);
    return read.ok ? success(read.carried) : failure(read.error);
}

// Why a file could not be opened or read, as the system said it.
QString unreadableReason(int failure)
{
    switch (failure) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("There is no such file.");
    case EACCES:
    case EPERM: return QStringLiteral("You are not allowed to read it.");
    default: return QString::fromLocal8Bit(std::strerror(failure)) + u'.';
    }
}

} // namespace

std::optional<QByteArray> DocumentFiles::readFile(const QString& path, QString& error, qint64 maxBytes,
                                                  QString* reason)
{
    FileRefusal why = FileRefusal::None;
    std::optional<QByteArray> bytes = readOrdinaryFile(path, maxBytes, &why);
    if (!bytes) {
        const int failure = errno;
        error = QStringLiteral("The file could not be read: ") + path;
        if (reason)
            *reason = why == FileRefusal::Unreadable ? unreadableReason(failure) : fileRefusalReason(why);
    }
    return bytes;
}

QString DocumentFiles::tooLongReason() { return QStringLiteral("It would take too long to lay out on pages."); }

QString DocumentFiles::readerStoppedReason()
{
    return QStringLiteral("The reader program stopped while reading it.");
}

QString DocumentFiles::notOnPagesReason() { return QStringLiteral("It cannot be laid out on pages."); }

QString DocumentFiles::tooMuchTextReason()
{
    return QStringLiteral("It holds more text than can be laid out on pages in a few seconds.");
}

QString DocumentFiles::tooLongWordReason()
{
    return QStringLiteral("It holds a word too long to be laid out on pages in a few seconds.");
}

QString DocumentFiles::tooManyCellsReason()
{
    return QStringLiteral("Its tables have more cells than can be laid out on pages in a few seconds.");
}

QString DocumentFiles::tooManyNestedCellsReason()
{
    return QStringLiteral("Its tables within tables have more cells than can be laid out on pages in a few seconds.");
}

QString DocumentFiles::tooManyRunsReason()
{
    return QStringLiteral("It holds a word of too many changes of font to be laid out on pages in a few seconds.");
}

QString DocumentFiles::tooMuchReason(qint64 text, qint64 longestWord, qint64 cells, qint64 weighedCells)
{
    return text > kMaxTextBytes          ? tooMuchTextReason()
           : longestWord > kMaxTextRun  ? tooLongWordReason()
           : cells > kMaxRtfCells       ? tooManyCellsReason()
           : weighedCells > kMaxRtfCells ? tooManyNestedCellsReason()
                                        : QString();
}

PageSetup DocumentFiles::pageRuleOf(const QString& html, const PageSetup& own)
{
    PageSetup page;
    static const QRegularExpression rule(QStringLiteral("@page\\s*\\{([^}]*)\\}"));
    const QRegularExpressionMatch block = rule.match(html);
    if (!block.hasMatch())
        return page;
    const QString body = block.captured(1);
    static const QRegularExpression length(QStringLiteral("([0-9]*\\.?[0-9]+)\\s*(pt|in|cm|mm|px)"));
    auto lengths = [&](const QString& text) {
        QList<int> out;
        for (auto it = length.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out.append(HtmlCss::twips(m.captured(1).toDouble(), m.captured(2)));
        }
        return out;
    };
    static const QRegularExpression declaration(QStringLiteral("([a-z-]+)\\s*:\\s*([^;]*)"));
    for (auto it = declaration.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        if (name == u"size") {
            if (const QSize named = namedPageSize(m.captured(2), QSize(own.width, own.height)); named.isValid()) {
                page.width = named.width();
                page.height = named.height();
                continue;
            }
        }
        const QList<int> v = lengths(m.captured(2));
        if (v.isEmpty())
            continue;
        if (name == u"size") {
            page.width = v[0];
            page.height = v.value(1, v[0]);
        } else if (name == u"margin") {
            page.top = v[0];
            page.right = v.value(1, v[0]);
            page.bottom = v.value(2, v[0]);
            page.left = v.value(3, page.right);
        } else if (name == u"margin-top") {
            page.top = v[0];
        } else if (name == u"margin-right") {
            page.right = v[0];
        } else if (name == u"margin-bottom") {
            page.bottom = v[0];
        } else if (name == u"margin-left") {
            page.left = v[0];
        }
    }
    return page;
}

FileResult DocumentFiles::load(QTextDocument& doc, const QString& path, FileFormat format, const ConversionWait& wait)
{
    // A page break before a file's first paragraph or table would leave the first page blank.
    if (format == FileFormat::Word) {
        const FileResult word = loadWord(doc, path, wait);
        if (word.ok)
            RichDocument::dropLeadingPageBreak(doc);
        return word;
    }
    if (format == FileFormat::Html) {
        // A table of fixed widths wider than the page is narrowed into its text, as one read
        // from RTF is. Tables in cells left narrower than their words are given room from the
        // columns beside them, and what that made of fixed widths is fitted the same way.
        const FileResult html = HtmlImport::load(doc, path);
        if (html.ok) {
            RtfCellEdges::fitLaidOut(doc);
            if (HtmlNestedTables::giveWordsRoom(doc))
                RtfCellEdges::fitLaidOut(doc);
        }
        return html;
    }
    switch (format) {
    case FileFormat::Rtf: {
        FileResult refused;
        const std::optional<QByteArray> rtf = boundedRtf(path, refused);
        if (!rtf)
            return refused;
        const RtfReadResult read = RtfReader::read(*rtf, doc);
        if (!read.ok)
            return failure(read.error + u' ' + path);
        RtfCellEdges::fitLaidOut(doc);
        RichDocument::dropLeadingPageBreak(doc);
        return success(read.carried);
    }
    default: {
        // A word processor's file, or any other binary, is no text to fill the page with.
        FileResult refused;
        const std::optional<QString> text = boundedText(path, refused);
        if (!text)
            return refused;
        const PageSetup before = RichDocument::pageSetup(doc);
        RichDocument::prepare(doc);
        RichDocument::removeHeaderAndFooter(doc);
        doc.setPlainText(*text);
        RichDocument::setPageSetup(doc, before);
        return success();
    }
    }
}

namespace {

FileResult insertWithin(QTextCursor& cursor, const QString& text)
{
    MergeFields::snapCursor(cursor, true);
    cursor.insertText(text, MergeFields::withoutField(RichDocument::textFormatAt(cursor)));
    return success();
}

FileResult insertRtfWithin(QTextCursor& cursor, const QByteArray& rtf, const QString& what)
{
    MergeFields::snapCursor(cursor, true);
    // A file put in at the very start becomes the document's start: no blank first page.
    const bool atStart = cursor.selectionStart() == 0;
    const RtfReadResult read = RtfReader::insert(rtf, cursor);
    if (!read.ok)
        return failure(read.error + u' ' + what);
    if (atStart)
        RichDocument::dropLeadingPageBreak(*cursor.document());
    return success(read.carried);
}

} // namespace

FileResult DocumentFiles::insert(QTextCursor& cursor, const QString& path, FileFormat format)
{
    if (format != FileFormat::Rtf && format != FileFormat::Text)
        return failure(QStringLiteral("Only RTF and text files can be inserted: ") + path);
    FileResult refused;
    if (format == FileFormat::Text) {
        const std::optional<QString> text = boundedText(path, refused);
        return text ? insertWithin(cursor, *text) : refused;
    }
    const std::optional<QByteArray> rtf = boundedRtf(path, refused);
    return rtf ? insertRtfWithin(cursor, *rtf, path) : refused;
}

FileResult DocumentFiles::insertPasted(QTextCursor& cursor, const QByteArray& rtf, const QString& text)
{
    FileResult refused;
    if (rtf.isEmpty() ? text.size() <= kMaxTextBytes && textInTime(text, {}, refused)
                      : rtf.size() <= kMaxRtfBytes && layOutInTime(rtf, {}, refused)) {
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        return rtf.isEmpty() ? insertWithin(cursor, text) : insertRtfWithin(cursor, rtf, {});
    }
    if (refused.error.isEmpty() || !refused.reason.isEmpty()) {
        refused.error = QStringLiteral("What was copied holds more than can be laid out in a few seconds.");
        refused.reason = refused.reason.isEmpty() ? tooMuchTextReason() : refused.reason;
    }
    return refused;
}

FileResult DocumentFiles::save(const QTextDocument& doc, const QString& path, FileFormat format)
{
    QString error;
    switch (format) {
    case FileFormat::Word:
        return saveWord(doc, path);
    case FileFormat::Rtf:
        return writeFile(path, RtfWriter::write(doc), error) ? success() : failure(error);
    case FileFormat::Html: {
        QString html;
        if (!htmlWithPictures(doc, path, html, error) || !writeFile(path, html.toUtf8(), error))
            return failure(error);
        return success();
    }
    case FileFormat::Text: {
        QString text = doc.toPlainText();
        text.replace(QChar::LineSeparator, u'\n');
        return writeFile(path, text.toUtf8(), error) ? success() : failure(error);
    }
    }
    return failure(QStringLiteral("Unknown file format."));
}

} // namespace tavrin
