/*
 * Paints one page of a document, fitted to the widget. The zoom is worked out afresh from the
 * widget's and the page's size at each paint, so a resize needs no bookkeeping. The document is
 * held by a bare pointer and must outlive its use here.
 */
#include "PagePicture.h"
#include "PageRenderer.h"
#include "PreviewLayout.h"
#include "RichDocument.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

namespace tavrin {

PagePicture::PagePicture(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

int PagePicture::zoom() const
{
    if (!doc_)
        return 0;
    const PageSetup page = RichDocument::pageSetup(*doc_);
    return fitZoom(RichDocument::twips(width()), RichDocument::twips(height()), page.width, page.height);
}

void PagePicture::paintEvent(QPaintEvent*)
{
    // The sheet is paper, white whatever the colours of the desk around it.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int z = zoom();
    // Without a document zoom() is 0, so this return also keeps the null doc_ from being
    // dereferenced below.
    if (z == 0)
        return;
    PageRenderer::renderPage(painter, *doc_, pageIndex_, z);
}

void PagePicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit leftClicked(RichDocument::twips(event->position().x()), RichDocument::twips(event->position().y()),
                         event->modifiers());
}

} // namespace tavrin
