/*
 * Paints a label's pixmap scaled to fit and centred, leaving a label without one to QLabel.
 */
#include "AspectPicture.h"

#include <QPainter>
#include <QPixmap>

namespace tavrin {

void AspectPicture::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // QFrame draws just the frame; QLabel would also paint the pixmap its own way.
    QFrame::paintEvent(event);
    const QRect box = contentsRect();
    QRect target(QPoint(), shown.size().scaled(box.size(), Qt::KeepAspectRatio));
    target.moveCenter(box.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, shown);
}

} // namespace tavrin
