#include "HtmlImport.h"
#include "ChildRun.h"
#include "HtmlBareCells.h"
#include "HtmlBounds.h"
#include "HtmlCellWidths.h"
#include "HtmlCss.h"
#include "HtmlFloats.h"
#include "HtmlPictures.h"
#include "PageRenderer.h"
#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QUrl>
#include <cmath>

namespace tavrin {

namespace {

constexpr int kMaxPages = 5000;   // far beyond any stationery; more means lengths gone wild
// Files are bounded by what they hold; this only ends a reader that hangs, however busy the machine.
constexpr int kReaderLimitMs = 120000;

QDataStream& operator<<(QDataStream& out, const PageSetup& page)
{
    return out << page.width << page.height << page.left << page.top << page.right << page.bottom;
}

QDataStream& operator>>(QDataStream& in, PageSetup& page)
{
    return in >> page.width >> page.height >> page.left >> page.top >> page.right >> page.bottom;
}

// Qt keeps no rules on paragraphs. A paragraph's element with rules of its own is marked
// with a user state that Qt gives its block, and the rules set on the block once read.
constexpr int kFirstRuleMark = 0x52750000;

QString markedParagraphRules(const QString& html, QList<ParagraphRules>& rules)
{
    static const QRegularExpression tag(QStringLiteral("<(p|h[1-6]|div|li|pre|blockquote|address)(\\s[^>]*)?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    return HtmlCss::withBorderMarks(html, tag, [&rules](const QString& declarations) {
        const ParagraphRules found = HtmlCss::rulesOf(declarations);
        if (std::none_of(found.begin(), found.end(), [](const Rule& rule) { return rule.drawn(); }))
            return -1;
        rules.append(found);
        return kFirstRuleMark + int(rules.size()) - 1;
    });
}

void keepParagraphRules(QTextDocument& doc, const QList<ParagraphRules>& rules)
{
    if (rules.isEmpty())
        return;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const qsizetype mark = qsizetype(block.userState()) - kFirstRuleMark;
        if (mark < 0 || mark >= rules.size())
            continue;
        QTextBlockFormat format = block.blockFormat();
        Rules::setParagraph(format, rules[mark]);
        // HTML's rules and padding stand inside the paragraph's margins: its text moves in.
        format.setLeftMargin(format.leftMargin() + Rules::room(rules[mark][1]));
        format.setRightMargin(format.rightMargin() + Rules::room(rules[mark][3]));
        QTextCursor(block).setBlockFormat(format);
        block.setUserState(-1);
    }
    Rules::makeRoomBesideTables(doc);
    doc.setUndoRedoEnabled(undo);
}

// A picture floated beside the text and followed at once by a line break that clears the
// floats (`<br clear="left">`) has no text beside it: LibreOffice writes a picture above its
// text so. Qt keeps no clearing, so such a picture stands in its own line instead of floating.
QString withClearedFloats(const QString& html)
{
    static const QRegularExpression floated(
        QStringLiteral("(<img\\b[^>]*?)\\s+align\\s*=\\s*[\"']?(?:left|right)[\"']?([^>]*>\\s*<br\\b[^>]*?\\bclear\\s*=\\s*[\"']?(?:left|right|all|both)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(html).replace(floated, QStringLiteral("\\1\\2"));
}

// `doc` made of `html` on `page`, its pictures looked up in `folder`: the document the user
// gets, which is what the reader measures.
void fill(QTextDocument& doc, const QString& html, const PageSetup& page, const QUrl& folder)
{
    // Without a page nothing is laid out while the text goes in: it is laid out once, on its
    // page, whose margins HTML's own (of 4 pixels) would otherwise replace.
    doc.setPageSize(QSizeF(0, 0));
    doc.setBaseUrl(folder);
    QList<ParagraphRules> rules;
    QList<HtmlBareCells::Sides> bareCells;
    doc.setHtml(markedParagraphRules(HtmlBareCells::marked(withClearedFloats(html), bareCells), rules));
    HtmlFloats::placeBesideTheirText(doc, RichDocument::textWidth(page));
    keepParagraphRules(doc, rules);
    HtmlBareCells::keep(doc, bareCells);
    Rules::settleUniformCellRules(doc);
    Rules::settleCollapsedCellRules(doc);
    HtmlCellWidths::widenToTheirText(doc, RichDocument::pixels(RichDocument::textWidth(page)));
    RichDocument::dropLeadingPageBreak(doc);
    doc.setMetaInformation(QTextDocument::DocumentUrl, folder.toString());
    RichDocument::removeHeaderAndFooter(doc);
    RichDocument::setPageSetup(doc, page);
    HtmlPictures::settle(doc);
    doc.setModified(false);
}

// Whether the layout ends on a page within reach. Qt lays documents out in 26.6 fixed-point
// numbers, which overflow past about 33.5 million twips: a document that long reports a
// height below zero, or a small one, while its paragraphs' own heights still add up.
bool fitsOnPages(const QTextDocument& doc)
{
    constexpr qreal kLayoutReach = 30e6;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal height = layout->documentSize().height();
    if (!std::isfinite(height) || height <= 0)
        return false;
    qreal paragraphs = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const qreal blockHeight = layout->blockBoundingRect(block).height();
        if (!std::isfinite(blockHeight) || blockHeight < 0)
            return false;
        paragraphs += blockHeight;
    }
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        const qreal frameHeight = layout->frameBoundingRect(frame).height();
        if (!std::isfinite(frameHeight) || frameHeight < 0)
            return false;
    }
    return paragraphs < kLayoutReach && PageRenderer::pageCount(doc) <= kMaxPages;
}

} // namespace

QByteArray HtmlImport::answer(const QByteArray& request)
{
    QDataStream in(request);
    QByteArray bytes;
    QString folder;
    PageSetup page;
    in >> bytes >> folder >> page;
    if (in.status() != QDataStream::Ok)
        return {};
    // The reply: the HTML to read, or none and what the file holds too much of, if that is why.
    QString tooMuch;
    std::optional<QString> html = HtmlBounds::normalised(bytes, folder, &tooMuch);
    if (html) {
        const auto doc = RichDocument::create();
        fill(*doc, *html, page.overlaid(DocumentFiles::pageRuleOf(*html, page)), QUrl::fromLocalFile(folder + u'/'));
        if (!fitsOnPages(*doc))
            html.reset();
    }
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    out << html.value_or(QString()) << tooMuch;
    return reply;
}

QString HtmlImport::missingReaderMessage()
{
    return QStringLiteral("HTML files need the program \"%1\", which is missing or cannot be run: %2")
        .arg(QLatin1String(kReaderProgram), readerProgramPath());
}

FileResult HtmlImport::load(QTextDocument& doc, const QString& path)
{
    if (!QFileInfo(readerProgramPath()).isExecutable()) {
        FileResult broken;
        broken.error = missingReaderMessage();
        broken.missingProgram = true;
        return broken;
    }
    FileResult refused;
    const std::optional<QByteArray> bytes = DocumentFiles::readFile(path, refused.error, kMaxFileBytes, &refused.reason);
    if (!bytes)
        return refused;
    // Pictures are looked up beside the file.
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out << *bytes << folder << RichDocument::pageSetup(doc);
    ReaderEnd ended = ReaderEnd::TimedOut;
    const std::optional<QByteArray> reply = runReader(QLatin1String(kReaderMode), request, kReaderLimitMs, &ended);
    QString html;
    QString tooMuch;
    refused.reason = ended == ReaderEnd::TimedOut ? DocumentFiles::tooLongReason()
                     : ended == ReaderEnd::Answered ? DocumentFiles::notOnPagesReason()
                                                    : DocumentFiles::readerStoppedReason();
    if (reply) {
        QDataStream in(*reply);
        in >> html >> tooMuch;
        if (in.status() != QDataStream::Ok)
            html.clear();
        else if (!tooMuch.isEmpty())
            refused.reason = tooMuch;
    }
    if (html.isEmpty()) {
        refused.error = tooMuch.isEmpty() ? QStringLiteral("The file cannot be laid out on pages: ") + path
                                          : QStringLiteral("The file holds more than can be laid out in a few seconds: ") + path;
        return refused;
    }
    FileResult read;
    read.ok = true;
    read.carried = DocumentFiles::pageRuleOf(html, RichDocument::pageSetup(doc));
    fill(doc, html, RichDocument::pageSetup(doc).overlaid(read.carried), QUrl::fromLocalFile(folder + u'/'));
    return read;
}

} // namespace tavrin
