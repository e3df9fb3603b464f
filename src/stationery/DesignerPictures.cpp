#include "DesignerPictures.h"
#include "OrdinaryFile.h"
#include "RichDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cerrno>
#include <cstring>

namespace tavrin {

namespace {

// The picture's own size in the kit's pixels (1/96 inch): a picture that says its
// resolution keeps its size on paper.
QSizeF naturalSize(const QImage& image)
{
    const qreal dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    const qreal dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96;
    return {image.width() * 96 / dpiX, image.height() * 96 / dpiY};
}

QTextImageFormat pictureFormat(QTextDocument& doc, const QImage& image)
{
    const QString name = RichDocument::newImageName();
    doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    const QSizeF size = naturalSize(image);
    f.setWidth(size.width());
    f.setHeight(size.height());
    return f;
}

} // namespace

QString DesignerPictures::imageFilters()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("Pictures (%1)").arg(patterns.join(u' '));
}

std::optional<QImage> DesignerPictures::read(const QString& path, QString* error)
{
    // Read from what was opened: a pipe or a device put at the path would never end.
    FileRefusal why = FileRefusal::None;
    std::optional<QByteArray> bytes = readOrdinaryFile(path, kMaxReadFileBytes, &why);
    if (!bytes) {
        *error = why == FileRefusal::NotAFile ? QStringLiteral("The file is not an ordinary file")
                 : why == FileRefusal::Unreadable ? QString::fromLocal8Bit(std::strerror(errno))
                                                  : fileRefusalReason(why).chopped(1);
        return std::nullopt;
    }
    QBuffer buffer(&*bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return std::nullopt;
    }
    return image;
}

QString DesignerPictures::failureText(const QString& file, const QString& error)
{
    return QStringLiteral("Cannot Insert image: ") + file + QStringLiteral(". Error ") + error + u'.';
}

void DesignerPictures::insertAsCharacter(QTextCursor& cursor, const QImage& image)
{
    cursor.insertImage(pictureFormat(*cursor.document(), image));
}

QTextFrame* DesignerPictures::insertFixed(QTextDocument& doc, const QImage& image, int left, int fromY, int top)
{
    const int target = std::max(0, fromY) + std::max(0, top);
    const int position = std::max(0, doc.documentLayout()->hitTest(QPointF(0, target), Qt::FuzzyHit));
    QTextBlock anchor = doc.findBlock(position);
    if (!anchor.isValid())
        anchor = doc.lastBlock();
    const qreal anchorTop = doc.documentLayout()->blockBoundingRect(anchor).top();

    QTextCursor cursor(anchor);
    cursor.beginEditBlock();
    // A frame of its own in the flow: the text goes on below the picture, on screen, on paper
    // and in the stored document alike (a float is laid out afresh with text under it).
    QTextFrameFormat frame;
    frame.setPosition(QTextFrameFormat::InFlow);
    frame.setBorder(0);
    frame.setPadding(0);
    frame.setMargin(0);
    frame.setLeftMargin(RichDocument::pixels(std::max(0, left)));
    frame.setTopMargin(std::max<qreal>(0, (target - anchorTop) / 15));   // layout twips to the kit's pixels
    QTextFrame* inserted = cursor.insertFrame(frame);
    cursor.insertImage(pictureFormat(doc, image));
    // Qt opens an empty paragraph in front of a frame; it is no paragraph of the user's.
    QTextCursor before(inserted->firstCursorPosition());
    before.movePosition(QTextCursor::PreviousBlock);
    if (before.block().length() == 1 && before.block().previous().isValid()) {
        before.movePosition(QTextCursor::StartOfBlock);
        before.deletePreviousChar();
    }
    cursor.endEditBlock();
    return inserted;
}

bool DesignerPictures::isFixedPicture(const QTextFrame* frame)
{
    if (!frame || qobject_cast<const QTextTable*>(frame))
        return false;
    const QTextBlock block = frame->firstCursorPosition().block();
    return block == frame->lastCursorPosition().block() && !block.begin().atEnd() &&
           block.begin().fragment().charFormat().isImageFormat();
}

} // namespace tavrin
