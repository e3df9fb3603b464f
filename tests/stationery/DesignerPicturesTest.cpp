/*
 * Inserts pictures through the two commands of the Picture menu, one placing the picture in the
 * text at the caret, the other in a frame of its own at a place on the page. The file dialog is
 * answered by promptStandIn: a path queued in paths before the command is the file chosen, and an
 * empty queue stands for Cancel. Results are checked first in the open document and, after
 * btnSave, in a fresh document read from the stored RTF, so what was saved is tested apart from
 * what is on screen. Sizes and places are compared in twips, 1440 to the inch.
 */
#include "DesignerPictures.h"
#include "DesignerWindowKit.h"
#include "RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextFrame>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class DesignerPicturesTest : public DesignerWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. If the folder cannot be made, the fatal assertion here
        // keeps the test's body from running.
        DesignerWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // A 96 × 48 picture at 96 dpi: its own size is one inch by half an inch.
    QString pictureFile(const QString& name, QColor colour = Qt::red)
    {
        QImage image(96, 48, QImage::Format_RGB32);
        image.fill(colour);
        // 3780 dots per metre is 96 to the inch (3780 × 0.0254 = 96.01), so the 96 × 48 pixels
        // come to 1440 × 720 twips, the sizes the tests expect.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Collects the image formats in document order by walking the fragments of each block. Blocks
    // inside frames are part of that walk, so pictures placed as fixed objects are found here too.
    static QList<QTextImageFormat> pictures(const QTextDocument& doc)
    {
        QList<QTextImageFormat> found;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    found.append(it.fragment().charFormat().toImageFormat());
        return found;
    }

    // Looks only at the direct children of the root frame; a fixed picture nested in another frame
    // would not be listed.
    static QList<QTextFrame*> fixedPictures(const QTextDocument& doc)
    {
        QList<QTextFrame*> frames;
        for (QTextFrame* frame : doc.rootFrame()->childFrames())
            if (DesignerPictures::isFixedPicture(frame))
                frames.append(frame);
        return frames;
    }

    // Holds the picture files of one test. The directory and its files are removed when the
    // fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(DesignerPicturesTest, ACancelledDialogInsertsNothing)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    window->runTool("smnuPicture", "btnAtCaretPosition");
    window->runTool("smnuPicture", "btnAsFixedObject");
    // No path was queued, so both dialogs were cancelled, yet each is recorded as a call. The
    // assertion is fatal because calls.first() below needs an entry.
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    const auto& dialog = promptStandIn.calls.first();
    EXPECT_EQ(dialog.kind, QStringLiteral("openFile"));
    EXPECT_EQ(dialog.text, QStringLiteral("Insert Image"));
    EXPECT_TRUE(dialog.file.filter.contains(QStringLiteral("*.png")));
    EXPECT_TRUE(dialog.file.filter.contains(QStringLiteral("*.jpg")));
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    EXPECT_TRUE(pictures(window->session().document()).isEmpty());
    EXPECT_FALSE(window->session().documentChanged());
}

TEST_F(DesignerPicturesTest, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    // One file exists but holds no image, the other does not exist at all. The first goes through
    // the caret command and the second through the fixed one, so both commands are seen to report
    // a failure.
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    const QString missing = folder.filePath(QStringLiteral("gone.png"));

    promptStandIn.paths.enqueue(broken);
    window->runTool("smnuPicture", "btnAtCaretPosition");
    promptStandIn.paths.enqueue(missing);
    window->runTool("smnuPicture", "btnAsFixedObject");

    const QStringList messages = promptStandIn.messages();
    ASSERT_EQ(messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString prefix = QStringLiteral("Cannot Insert image: ") + (i == 0 ? broken : missing) + QStringLiteral(". Error ");
        EXPECT_TRUE(messages[i].startsWith(prefix)) << messages[i].toStdString();
        // More than one character has to follow the prefix, so a message that ends in the bare
        // full stop fails.
        EXPECT_GT(messages[i].size(), prefix.size() + 1);   // the reason is given
        EXPECT_TRUE(messages[i].endsWith(u'.'));
    }
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(pictures(window->session().document()).isEmpty());
    EXPECT_FALSE(window->session().documentChanged());
}

TEST_F(DesignerPicturesTest, AtCaretPositionPutsThePictureInTheTextAndTheDocumentKeepsIt)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello world")));
    // Position 5 is the gap after "Hello". The picture takes up one character there, and a
    // cursor's charFormat() describes the character before it, so the picture's format is read at
    // position 6.
    placeCaret(*window, 5);
    promptStandIn.paths.enqueue(pictureFile(QStringLiteral("red.png")));
    window->runTool("smnuPicture", "btnAtCaretPosition");

    QTextDocument& doc = window->session().document();
    QTextCursor at(&doc);
    at.setPosition(6);
    ASSERT_TRUE(at.charFormat().isImageFormat());
    EXPECT_EQ(RichDocument::twips(at.charFormat().toImageFormat().width()), 1440);
    EXPECT_EQ(RichDocument::twips(at.charFormat().toImageFormat().height()), 720);
    EXPECT_TRUE(fixedPictures(doc).isEmpty());
    EXPECT_TRUE(window->session().documentChanged());

    // The next picture dialog opens in the folder of this one.
    window->runTool("smnuPicture", "btnAtCaretPosition");
    // Nothing is queued for this second dialog, so it is cancelled and only its starting folder
    // matters. That the document still holds a single picture is confirmed by kept.size() below.
    EXPECT_EQ(QDir(promptStandIn.calls.last().file.directory), QDir(folder.path()));

    window->runTool("barStandard", "btnSave");
    const QString stored = item(window->session().paper().DocID()).value("Document").toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("\\pngblip")));
    auto back = RichDocument::create();
    RtfReader::read(stored.toLatin1(), *back);
    const QList<QTextImageFormat> kept = pictures(*back);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(RichDocument::twips(kept[0].width()), 1440);
    // The format carries only a name; the pixels are an image resource of the document under that
    // name. A red pixel shows that the image data itself came back from the RTF, not just its
    // size.
    const QImage image = back->resource(QTextDocument::ImageResource, QUrl(kept[0].name())).value<QImage>();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    // A picture counts as one object replacement character in the plain text. With it taken out,
    // the two words must join again around their single space.
    EXPECT_EQ(back->toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(), QStringLiteral("Hello world"));

    window->refreshBand("mnuEdit");
    EXPECT_EQ(window->tool("mnuEdit", "btnUndo")->text(), QStringLiteral("Undo Input"));
}

TEST_F(DesignerPicturesTest, AsFixedObjectFloatsThePictureAtItsPlaceOnThePage)
{
    // Twelve lines fill the page past the place of the picture, which goes 1000 twips down, so the
    // text has to make room for it.
    QString lines;
    for (int i = 0; i < 12; ++i)
        lines += QStringLiteral("Line %1\\par ").arg(i);
    auto window = openItem(letterRtf(lines));
    placeCaret(*window, 3);
    promptStandIn.paths.enqueue(pictureFile(QStringLiteral("blue.png"), Qt::blue));
    window->runTool("smnuPicture", "btnAsFixedObject");

    QTextDocument& doc = window->session().document();
    const QList<QTextFrame*> fixed = fixedPictures(doc);
    ASSERT_EQ(fixed.size(), 1);
    const QTextFrameFormat format = fixed[0]->frameFormat();
    EXPECT_EQ(format.position(), QTextFrameFormat::InFlow);   // the text goes on below it, not beside it
    EXPECT_EQ(RichDocument::twips(format.leftMargin()), 1000);
    // Not scrolled, the editor shows the page from its top: the picture lies 1000 twips below
    // it and 1000 twips right of the text's left edge (layout units are twips).
    const QRectF picture = doc.documentLayout()->blockBoundingRect(fixed[0]->firstCursorPosition().block());
    EXPECT_NEAR(picture.top(), 1000, 15);
    EXPECT_NEAR(picture.left(), RichDocument::pageSetup(doc).left + 1000, 15);
    EXPECT_EQ(doc.toPlainText().count(QChar::ObjectReplacementCharacter), 1);
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Line 0")));   // the text is all there
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("Line 11")));
    EXPECT_EQ(window->editor()->textCursor().position(), 3);            // the caret stays

    // The stored document keeps the picture where it was placed, and all the text.
    window->runTool("barStandard", "btnSave");
    auto back = RichDocument::create();
    RtfReader::read(item(window->session().paper().DocID()).value("Document").toString().toLatin1(), *back);
    const QList<QTextFrame*> kept = fixedPictures(*back);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(RichDocument::twips(kept[0]->frameFormat().leftMargin()), 1000);
    // The top margin is compared with the value the frame had before saving, not with a fixed
    // number. The layout check at the end of the test is what ties it to 1000 twips from the top
    // of the page.
    EXPECT_EQ(RichDocument::twips(kept[0]->frameFormat().topMargin()), RichDocument::twips(format.topMargin()));
    const QTextImageFormat keptPicture = pictures(*back).value(0);
    EXPECT_EQ(RichDocument::twips(keptPicture.width()), 1440);
    EXPECT_EQ(back->resource(QTextDocument::ImageResource, QUrl(keptPicture.name())).value<QImage>().pixelColor(5, 5),
              QColor(Qt::blue));
    // The text has to match in full, with the picture's character at the same place among the
    // lines, so a frame that moved between other paragraphs on saving would be noticed.
    EXPECT_EQ(back->toPlainText(), doc.toPlainText());
    EXPECT_NEAR(back->documentLayout()->blockBoundingRect(kept[0]->firstCursorPosition().block()).top(), 1000, 15);
}

TEST_F(DesignerPicturesTest, AFixedPictureGoesBelowTheTopOfWhatTheEditorShows)
{
    // Eighty lines are meant to run on to a second page; the fatal check on pageCount() below
    // guards that, since the test then uses page 1, counted from 0.
    QString lines;
    for (int i = 0; i < 80; ++i)
        lines += QStringLiteral("Line %1\\par ").arg(i);
    auto window = openItem(letterRtf(lines));
    PagedView* editor = window->editor();
    ASSERT_GE(editor->pageCount(), 2);
    // Scrolled so the second page begins at the top of the view.
    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + editor->pageRect(1).top());
    // pageRect() is measured from the top of the view, so adding its top to the scroll value
    // brings that page up to 0: scrolled to 0 with the page at 900, the new value is 900. A scroll
    // bar that stopped short of it would fail here.
    ASSERT_EQ(editor->pageRect(1).top(), 0);
    promptStandIn.paths.enqueue(pictureFile(QStringLiteral("green.png"), Qt::green));
    window->runTool("smnuPicture", "btnAsFixedObject");

    QTextDocument& doc = window->session().document();
    const QList<QTextFrame*> fixed = fixedPictures(doc);
    ASSERT_EQ(fixed.size(), 1);
    const QRectF picture = doc.documentLayout()->blockBoundingRect(fixed[0]->firstCursorPosition().block());
    // The layout runs on from page to page, so the second page starts one page height down and the
    // picture lies 1000 twips below that. The tolerance of 15 twips is one pixel at 96 dpi.
    EXPECT_NEAR(picture.top(), doc.pageSize().height() + 1000, 15);
}

} // namespace
