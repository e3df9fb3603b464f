#pragma once
#include <QRectF>
#include <QString>

class QPainter;

namespace tavrin::reports {

// Where the rich-text kit plugs in to lay out and draw RTF in reports. Without one, rich-text
// controls keep their size, draw nothing and give no page text.
class RichTextHook {
public:
    virtual ~RichTextHook() = default;
    virtual int heightFor(const QString& rtf, int widthTwips) = 0;
    virtual void draw(QPainter& painter, const QRectF& rectTwips, const QString& rtf) = 0;
    virtual QString plainText(const QString& rtf) = 0;
};

RichTextHook* richTextHook();
void setRichTextHook(RichTextHook* hook);

} // namespace tavrin::reports
