/*
 * Builds a document with known content for RTF checks, sends documents through the writer and
 * reader, and finds pieces of the result again. The builder moves one cursor from top to bottom,
 * so the order of its steps is the order of the content. The finders search by text or by kind,
 * which works because the words put in are distinct. When nothing matches they return an empty
 * value or null, which a caller has to check before use.
 */
#include "FeatureDocument.h"

#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QUrl>

namespace tavrin::test {

namespace {

// Takes the size in twips and converts it to pixels for the format, so the picture's shown size
// does not depend on how many pixels `bytes` decodes to.
void addPicture(QTextDocument& doc, QTextCursor& cursor, const QByteArray& bytes, int width, int height)
{
    const QString name = RichDocument::newImageName();
    // The resource's URL and the format's name must be the same string, since the picture is
    // looked up by that name when drawn and in pictureImage.
    doc.addResource(QTextDocument::ImageResource, QUrl(name), QImage::fromData(bytes));
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(RichDocument::pixels(width));
    f.setHeight(RichDocument::pixels(height));
    cursor.insertImage(f);
}

} // namespace


std::unique_ptr<QTextDocument> featureDocument()
{
    auto doc = RichDocument::create();
    // The four margins all differ, so a reader or writer that swaps two sides is caught.
    RichDocument::setPageSetup(*doc, {11906, 16838, 1134, 1000, 1200, 900});
    QTextCursor c(doc.get());
    QTextCharFormat plain;
    // Each run starts from `plain`, so no change leaks into the next. The plain space after it
    // keeps neighbouring runs apart as fragments of their own, which formatOfText relies on.
    auto run = [&](const QString& text, auto change) {
        QTextCharFormat f = plain;
        change(f);
        c.insertText(text, f);
        c.insertText(QStringLiteral(" "), plain);
    };
    run(QStringLiteral("Bold"), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run(QStringLiteral("Italic"), [](QTextCharFormat& f) { f.setFontItalic(true); });
    run(QStringLiteral("Underlined"), [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run(QStringLiteral("Struck"), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    run(QStringLiteral("Red"), [](QTextCharFormat& f) { f.setForeground(QColor(200, 10, 20)); });
    run(QStringLiteral("Large"), [](QTextCharFormat& f) { f.setFontPointSize(20); });
    run(QStringLiteral("Sans"), [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Liberation Sans")}); });

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText(QStringLiteral("Centred"), plain);

    QTextBlockFormat indented;
    // The side margins and the text indent are stored as bare twips, while the space above and
    // below is converted to pixels. The negative text indent makes a hanging first line, starting
    // at 720 - 240 = 480 from the page margin.
    indented.setLeftMargin(720);
    indented.setRightMargin(360);
    indented.setTextIndent(-240);
    indented.setTopMargin(RichDocument::pixels(120));
    indented.setBottomMargin(RichDocument::pixels(240));
    c.insertBlock(indented);
    c.insertText(QStringLiteral("Indented"), plain);

    QTextBlockFormat tabbed;
    // One stop for each of the three tab characters in the text below, each of another type.
    tabbed.setTabPositions({QTextOption::Tab(RichDocument::pixels(1440), QTextOption::LeftTab),
                            QTextOption::Tab(RichDocument::pixels(4320), QTextOption::RightTab),
                            QTextOption::Tab(RichDocument::pixels(5760), QTextOption::CenterTab)});
    c.insertBlock(tabbed);
    c.insertText(QStringLiteral("Tabs\tone\ttwo\tthree"), plain);

    // An explicit empty format is needed: insertBlock without one would carry the tab stops over
    // from the block before.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("Dear "), plain);
    MergeFields::insertField(c, kGuestName, kGuestName);
    c.insertText(QStringLiteral(","), plain);

    c.insertBlock(QTextBlockFormat());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(RichDocument::pixels(15));
    tableFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tableFormat.setCellPadding(RichDocument::pixels(108));
    tableFormat.setCellSpacing(0);
    // Three different widths, so that a lost or swapped column shows.
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, RichDocument::pixels(2000)),
                                           QTextLength(QTextLength::FixedLength, RichDocument::pixels(2500)),
                                           QTextLength(QTextLength::FixedLength, RichDocument::pixels(3000))});
    QTextTable* table = c.insertTable(2, 3, tableFormat);
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col)
            table->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("R%1C%2").arg(r + 1).arg(col + 1));
    // insertTable leaves the cursor in the first cell. One past the table's last position is the
    // paragraph after it; without this step the pictures would land inside the table.
    c.setPosition(table->lastPosition() + 1);
    c.insertText(QStringLiteral("Pictures "), plain);
    addPicture(*doc, c, pngBytes(Qt::blue), 600, 450);
    c.insertText(QStringLiteral(" and "), plain);
    addPicture(*doc, c, jpegBytes(Qt::green), 900, 675);

    QTextBlockFormat broken;
    // The break belongs to the paragraph's format and not to a character in the text, so it adds
    // nothing to the block's text.
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(broken);
    c.insertText(QStringLiteral("Second page"), plain);

    QTextCursor(&RichDocument::ensureHeader(*doc)).insertText(QStringLiteral("Header text"));
    QTextCursor(&RichDocument::ensureFooter(*doc)).insertText(QStringLiteral("Footer text"));
    return doc;
}

QTextCharFormat formatOfText(const QTextDocument& doc, const QString& text)
{
    // Looks within single fragments, so a text whose format changes partway is not found and gives
    // a default format. The first match wins.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    return {};
}

QTextBlock blockWithText(const QTextDocument& doc, const QString& text)
{
    // Walks every block in document order, table cells included, so a cell can be found by its
    // text, such as "R2C3". The block returned is invalid when none matches.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    return {};
}

QTextTable* firstTable(const QTextDocument& doc)
{
    // Looks only at the root frame's own children, so a table nested in a cell is not found by
    // itself. The document keeps ownership of the table.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

QList<QTextImageFormat> pictures(const QTextDocument& doc)
{
    QList<QTextImageFormat> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                out.append(it.fragment().charFormat().toImageFormat());
    return out;
}

QImage pictureImage(const QTextDocument& doc, const QTextImageFormat& picture)
{
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(picture.name()));
    // A resource may be held as an image, as addPicture stores it, as a pixmap, or as encoded
    // bytes. A missing one ends as empty bytes and so gives a null image.
    if (resource.typeId() == QMetaType::QImage)
        return resource.value<QImage>();
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

std::unique_ptr<QTextDocument> roundTrip(const QTextDocument& doc)
{
    // The reader fills a document from the same create() that featureDocument starts with, so both
    // sides begin with equal defaults and differences come from the RTF.
    auto back = RichDocument::create();
    RtfReader::read(RtfWriter::write(doc), *back);
    return back;
}

} // namespace tavrin::test
