#include "HtmlPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>
#include <algorithm>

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

// A length as written: a share of `room` or pixels; below 0 when not given.
qreal lengthOf(const QString& written, qreal room)
{
    if (written.isEmpty())
        return -1;
    return written.endsWith(u'%') ? room * written.chopped(1).toDouble() / 100 : written.toDouble();
}

// The picture's size from its written width and height, within `room` across. A length not
// given stays the picture's own, as LibreOffice prints such a picture.
QSizeF sizeOf(const QStringList& written, QSize natural, qreal room, qreal pageRoom)
{
    qreal width = lengthOf(written.value(0), room);
    qreal height = lengthOf(written.value(1), pageRoom);
    if (width < 0)
        width = natural.width();
    if (height < 0)
        height = natural.height();
    return {std::clamp(width, 1.0, std::max(1.0, room)), std::max(1.0, height)};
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

void settle(QTextDocument& doc, const PageSetup& page)
{
    const qreal pageRoom = RichDocument::pixels(std::max(0, page.height - page.top - page.bottom));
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
            const bool embedded = image.name().startsWith(u"data:", Qt::CaseInsensitive);
            const bool marked = image.toolTip().startsWith(kMark);
            if (!embedded && !marked)
                continue;
            if (marked) {
                doc.documentLayout()->blockBoundingRect(block);   // lays the block out
                const QStringList written = image.toolTip().mid(kMark.size()).split(u':');
                const QSizeF size = sizeOf(written, naturalSize(doc, image.name()), roomOf(block), pageRoom);
                image.setWidth(size.width());
                image.setHeight(size.height());
                image.clearProperty(QTextFormat::TextToolTip);
            }
            if (embedded) {
                const QString name = RichDocument::newImageName();
                doc.addResource(QTextDocument::ImageResource, QUrl(name), imageOf(doc, image.name()));
                image.setName(name);
            }
            changes.append({fragment.position(), fragment.length(), image});
        }
    }
    if (changes.isEmpty())
        return;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    for (const Change& change : changes) {
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.image);
    }
    doc.setUndoRedoEnabled(undo);
}

} // namespace tavrin::HtmlPictures
