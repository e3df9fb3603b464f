#include "PageRenderer.h"
#include "RichDocument.h"
#include "RichTextHook.h"
#include "RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QTextFrame>
#include <cmath>

namespace tavrin::reports {

namespace {

// Rich-text controls of the reports read their RTF with the rich-text kit and draw it with
// its page renderer. A sheet draws many copies of a few texts, so read documents are kept.
class KitRichTextHook final : public RichTextHook {
public:
    int heightFor(const QString& rtf, int widthTwips) override
    {
        QTextDocument& doc = documentFor(rtf);
        auto copy = RichDocument::clone(doc);
        QTextFrameFormat root = copy->rootFrame()->frameFormat();
        root.setMargin(0);
        copy->rootFrame()->setFrameFormat(root);
        copy->setPageSize(QSizeF(widthTwips, -1));
        return int(std::ceil(copy->documentLayout()->documentSize().height()));
    }
    void draw(QPainter& painter, const QRectF& rectTwips, const QString& rtf) override
    {
        PageRenderer::renderInBox(painter, documentFor(rtf), rectTwips);
    }
    QString plainText(const QString& rtf) override { return documentFor(rtf).toPlainText(); }

private:
    QTextDocument& documentFor(const QString& rtf)
    {
        if (QTextDocument* known = read_.object(rtf)) return *known;
        auto doc = RichDocument::create();
        RtfReader::read(rtf.toLatin1(), *doc);
        QTextDocument* kept = doc.release();
        read_.insert(rtf, kept);
        return *kept;
    }
    QCache<QString, QTextDocument> read_{64};
};

KitRichTextHook g_kitHook;
[[maybe_unused]] const bool installed = [] {
    setRichTextHook(&g_kitHook);
    return true;
}();

} // namespace

} // namespace tavrin::reports
