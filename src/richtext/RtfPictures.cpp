// Pictures (\pict) and the shapes (\shp) that place them on the page.
#include "RtfParser.h"

#include "RichTextProperties.h"

#include <QImage>
#include <QPainter>
#include <QUrl>

namespace tavrin::Rtf {

namespace {

// A grey box standing in for a picture that cannot be drawn.
QImage placeholderImage(int widthTwips, int heightTwips)
{
    const int w = std::clamp(widthTwips / 15, 16, 800), h = std::clamp(heightTwips / 15, 16, 800);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);
    return image;
}

} // namespace

void addPictureWords(WordTable& t)
{
    t.add("pict", Word::Pict);
    t.add("pngblip", Word::PngBlip);
    t.add("jpegblip", Word::JpegBlip);
    for (const char* s : {"wmetafile", "emfblip", "macpict", "dibitmap", "wbitmap", "pmmetafile"})
        t.add(s, Word::OtherBlip);
    t.add("picw", Word::PicW);
    t.add("pich", Word::PicH);
    t.add("picwgoal", Word::PicWGoal);
    t.add("pichgoal", Word::PicHGoal);
    t.add("picscalex", Word::PicScaleX);
    t.add("picscaley", Word::PicScaleY);
    t.add("bin", Word::Bin);
    t.add("shpinst", Word::ShapeInst);
    t.add("shprslt", Word::ShapeResult);
    // A shape's groups are read through to its picture; a property's name, another
    // program's copy of the picture and an object's data are not.
    for (const char* s : {"shppict", "shp", "object", "result", "sp"})
        t.add(s, Word::Transparent);
    for (const char* s : {"nonshppict", "objdata"})
        t.add(s, Word::Skip);
    // A shape's property: its name, then its value, which may hold the picture.
    t.add("sn", Word::ShapeName);
    t.add("sv", Word::ShapeValue);
}

bool Parser::pictureWord(const QByteArray& name, const WordInfo& info, bool hasParam, int param)
{
    State& s = state();
    switch (info.word) {
    case Word::Pict:
        openDest(Dest::Picture);
        picture_ = Picture{};
        break;
    case Word::PngBlip: picture_.kind = QStringLiteral("png"); break;
    case Word::JpegBlip: picture_.kind = QStringLiteral("jpeg"); break;
    case Word::OtherBlip:
        picture_.kind = QString::fromLatin1(name) + (hasParam ? QString::number(param) : QString());
        break;
    case Word::PicW: picture_.pixelWidth = std::clamp(param, 0, 100000); break;
    case Word::PicH: picture_.pixelHeight = std::clamp(param, 0, 100000); break;
    case Word::PicWGoal: picture_.goalWidth = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::PicHGoal: picture_.goalHeight = std::clamp(param, 0, RichDocument::kMaxLength); break;
    case Word::PicScaleX: picture_.scaleX = std::clamp(param, 1, 1000); break;
    case Word::PicScaleY: picture_.scaleY = std::clamp(param, 1, 1000); break;
    case Word::Bin: {
        const qsizetype count = std::clamp<qsizetype>(param, 0, data_.size() - pos_);
        if (s.dest == Dest::Picture)
            picture_.binary.append(data_.mid(pos_, count));
        pos_ += count;
        break;
    }
    case Word::ShapeInst:
        openDest(Dest::Shape);
        shape_ = RtfShape{};
        // Word's room round a picture, unless the file gives its own; this program writes its own.
        if (fromAnotherProgram_)
            shape_.wrapDistance = RtfShape::kWordWrapDistance;
        shapePlaced_ = false;
        break;
    case Word::ShapeName:
        if (s.dest == Dest::Shape) {
            openDest(Dest::ShapeName);
            shapeName_.clear();
        } else {
            openDest(Dest::Skip);
        }
        break;
    case Word::ShapeValue:
        if (s.dest == Dest::Shape) {
            openDest(Dest::ShapeValue);
            shapeValue_.clear();
        }
        break;
    case Word::ShapeResult:
        // The result repeats a placed picture for readers without shapes.
        if (shapePlaced_)
            openDest(Dest::Skip);
        break;
    default: return false;
    }
    return true;
}

void Parser::emitPicture()
{
    Picture pic = picture_;
    picture_ = Picture{};
    const QByteArray bytes = pic.binary.isEmpty() ? QByteArray::fromHex(pic.hex) : pic.binary;
    QImage image;
    const bool drawable = (pic.kind == u"png" || pic.kind == u"jpeg") && image.loadFromData(bytes);
    int width = pic.goalWidth > 0 ? pic.goalWidth : (drawable ? image.width() * 15 : pic.pixelWidth * 15);
    int height = pic.goalHeight > 0 ? pic.goalHeight : (drawable ? image.height() * 15 : pic.pixelHeight * 15);
    width = std::clamp(width * pic.scaleX / 100, 15, RichDocument::kMaxLength);
    height = std::clamp(height * pic.scaleY / 100, 15, RichDocument::kMaxLength);
    if (!drawable)
        image = placeholderImage(width, height);
    const QString name = RichDocument::newImageName();
    Sink& out = sinks_[stack_.back().sink];
    out.doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(RichDocument::pixels(width));
    f.setHeight(RichDocument::pixels(height));
    if (!drawable && !bytes.isEmpty() && !pic.kind.isEmpty()) {
        f.setProperty(RichTextProperty::PictureKind, pic.kind);
        f.setProperty(RichTextProperty::PictureBytes, bytes);
    }
    if (state().dest == Dest::Shape || state().dest == Dest::ShapeValue) {
        shape_.picture = f;
        return;
    }
    prepareContent(out);
    out.cursor.insertImage(f);
    noteContent(out);
}

// A shape's picture is placed in a frame of its own before the paragraph it came in; in
// a table, a header or a footer, after text, or standing on its line as LibreOffice
// writes a picture set as a character, it stays in the text. Its box is its size.
void Parser::emitShape()
{
    if (!shape_.picture)
        return;
    shapePlaced_ = true;
    Sink& out = sinks_[stack_.back().sink];
    prepareContent(out);
    if (out.table || stack_.back().sink != 0 || out.hasContent || shapeInItsLine()) {
        out.cursor.insertImage(shape_.boxedPicture());
        noteContent(out);
        return;
    }
    const PageSetup page = RichDocument::pageSetup(doc_).overlaid(carried_);
    out.cursor = shape_.place(out.cursor, RichDocument::textWidth(page), page.left, fromAnotherProgram_, page.right);
}

// LibreOffice writes a picture set as a character as the result of a SHAPE field, its box
// ending on the line's baseline.
bool Parser::shapeInItsLine() const
{
    const State& s = stack_.back();
    return s.field >= 0 && fields_[size_t(s.field)].instruction.trimmed().startsWith(u"SHAPE", Qt::CaseInsensitive) &&
           shape_.bottom <= 0 && shape_.top < shape_.bottom;
}

} // namespace tavrin::Rtf
