#include "HtmlPictures.h"
#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace tavrin::HtmlPictures {

namespace {

// The mark rides on the picture's title, which the bounded HTML keeps for nothing else.
const QString kMark = QStringLiteral("tavrin-size:");
constexpr qsizetype kMaxEmbeddedCharacters = qsizetype(88) << 20;   // 64 MB of picture in base64

QSize naturalSize(const QTextDocument& doc, const QString& name)
{
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>() && !resource.value<QImage>().isNull())
        return resource.value<QImage>().size();
    if (resource.canConvert<QPixmap>())
        return resource.value<QPixmap>().size();
    return {};
}

QImage imageOf(const QTextDocument& doc, const QString& name)
{
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>() && !resource.value<QImage>().isNull())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>())
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

// The width a line of `block` has, in pixels: the text's, or its cell's.
qreal roomOf(const QTextBlock& block)
{
    qreal twips = 0;
    const QTextLayout* layout = block.layout();
    for (int i = 0; layout && i < layout->lineCount(); ++i)
        twips = std::max(twips, layout->lineAt(i).width());
    return twips / 15;
}

// The picture's size from its written width and height, within `room` across: a width in
// percent is a share of the room, a height in percent none (no box holds the picture's height),
// and a side not given follows the other in the picture's shape, as browsers show it.
QSizeF sizeOf(const QStringList& written, QSize natural, qreal room)
{
    const QString& width = written.value(0);
    const QString& height = written.value(1);
    const qreal across = width.endsWith(u'%') ? room * width.chopped(1).toDouble() / 100
                         : width.isEmpty()    ? -1
                                              : width.toDouble();
    const qreal down = height.isEmpty() || height.endsWith(u'%') ? -1 : height.toDouble();
    const qreal shape = natural.width() > 0 ? qreal(natural.height()) / natural.width() : 1;
    QSizeF size(across, down);
    if (across < 0 && down < 0)
        size = natural;
    else if (across < 0)
        size.setWidth(shape > 0 ? down / shape : natural.width());
    else if (down < 0)
        size.setHeight(across * shape);
    return {std::clamp(size.width(), 1.0, std::max(1.0, room)), std::max(1.0, size.height())};
}

// Gives each picture of `doc` that `change` changes its new format, once all are looked at.
void changePictures(QTextDocument& doc, const std::function<bool(const QTextBlock&, QTextImageFormat&)>& change)
{
    struct Change {
        int position = 0, length = 0;
        QTextImageFormat image;
    };
    QList<Change> changes;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            if (change(block, image))
                changes.append({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor cursor(&doc);
    for (const Change& one : changes) {
        cursor.setPosition(one.position);
        cursor.setPosition(one.position + one.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(one.image);
    }
}

} // namespace

QString shareMark(const QString& width, const QString& height)
{
    if (!width.endsWith(u'%') && !height.endsWith(u'%'))
        return {};
    return kMark + width + u':' + height;
}

bool isEmbedded(const QString& source)
{
    static const QRegularExpression picture(QStringLiteral("^data:image/[a-z0-9.+-]+;base64,"),
                                            QRegularExpression::CaseInsensitiveOption);
    return source.size() <= kMaxEmbeddedCharacters && picture.match(source).hasMatch();
}

void settle(QTextDocument& doc)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    // A share of a cell is of the cell as wide as the picture at its own size makes it.
    changePictures(doc, [&doc](const QTextBlock&, QTextImageFormat& image) {
        if (!image.toolTip().startsWith(kMark))
            return false;
        const QSize natural = naturalSize(doc, image.name());
        image.setWidth(std::max(1, natural.width()));
        image.setHeight(std::max(1, natural.height()));
        return true;
    });
    // A picture wider than the text widens its line (or its cell) past the page: its share is
    // of the text's width, as browsers and LibreOffice take it, never of the widened line.
    const qreal text = RichDocument::pixels(RichDocument::textWidth(RichDocument::pageSetup(doc)));
    changePictures(doc, [&doc, text](const QTextBlock& block, QTextImageFormat& image) {
        const bool embedded = image.name().startsWith(u"data:", Qt::CaseInsensitive);
        const bool marked = image.toolTip().startsWith(kMark);
        if (marked) {
            doc.documentLayout()->blockBoundingRect(block);   // lays the block out
            const QStringList written = image.toolTip().mid(kMark.size()).split(u':');
            const QSizeF size = sizeOf(written, naturalSize(doc, image.name()), std::min(roomOf(block), text));
            image.setWidth(size.width());
            image.setHeight(size.height());
            image.clearProperty(QTextFormat::TextToolTip);
        }
        if (embedded) {
            const QString name = RichDocument::newImageName();
            doc.addResource(QTextDocument::ImageResource, QUrl(name), imageOf(doc, image.name()));
            image.setName(name);
        }
        return embedded || marked;
    });
    doc.setUndoRedoEnabled(undo);
}

} // namespace tavrin::HtmlPictures
