/*
 * Drives a PagedView with synthetic key presses and clicks and checks what lands in the body,
 * header or footer of the document it shows. The fixture gives most tests a view on a document
 * that reads "Hello world" with an empty undo stack. Keys go to the view and clicks to its
 * viewport, and the view sends them to whichever part is being edited. Header and footer are
 * documents of their own that share undo with the body. The tests that do not use the fixture
 * check how the caret is drawn and how its line is counted.
 */
#include "DocumentParts.h"
#include "MergeFields.h"
#include "PageRenderer.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

class PagedViewEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = RichDocument::create();
        QTextCursor(doc.get()).insertText(QStringLiteral("Hello world"));
        // Drops the step that inserted the text, so undo in a test cannot go back past "Hello
        // world".
        doc->clearUndoRedoStacks();
        view.setDocument(doc.get());
        view.resize(1000, 800);
        view.show();
        view.setFocus();
    }

    // Sends one key press per character with key code 0, so the view has just the event's text to
    // go by.
    void type(const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&view, &press);
        }
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(&view, &press);
    }

    // A click at a place on the first page, in twips from its corner.
    void clickOnPage(QPointF twips)
    {
        const QRect page = view.pageRect(0);
        // The factor is pixels per twip, taken from the page as shown, so the click lands in the
        // same place at other zooms and screen resolutions. The page keeps its proportions, so the
        // factor from the width serves for the height too.
        const QPointF at = page.topLeft() + twips * (page.width() / doc->pageSize().width());
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &press);
    }

    // The position is one in the main text, not in a header or footer.
    void caretAt(int position)
    {
        QTextCursor c(doc.get());
        c.setPosition(position);
        view.setTextCursor(c);
    }

    // Members are destroyed in reverse order, so the view declared below goes before the document
    // it points at.
    std::unique_ptr<QTextDocument> doc;
    PagedView view;
};

TEST_F(PagedViewEditingTest, OverwriteReplacesTheCharacterAfterTheCaret)
{
    // Position 6 is just before the "w" of "world".
    caretAt(6);
    view.setOverwriteMode(true);
    type(QStringLiteral("W"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello World"));
    // characterCount includes the closing paragraph mark: 12 for "Hello World", so the caret goes
    // to 11, after the last letter.
    caretAt(doc->characterCount() - 1);
    type(QStringLiteral("!!"));   // at the paragraph's end it adds
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello World!!"));
    // As many undos as there were keys. If typed characters were joined into fewer steps, the rest
    // find an empty stack and change nothing.
    doc->undo();
    doc->undo();
    doc->undo();
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello world"));
}

TEST_F(PagedViewEditingTest, InsertModeKeepsTheText)
{
    caretAt(6);
    type(QStringLiteral("W"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello Wworld"));
    EXPECT_FALSE(view.overwriteMode());
}

TEST_F(PagedViewEditingTest, OverwriteNeverEatsAFieldOrASelection)
{
    QTextCursor c(doc.get());
    c.setPosition(6);
    MergeFields::insertField(c, QStringLiteral("<Guest's Name Here>"), QString());
    // The caret stands directly before the field. Overwriting would take the field's first
    // character and break it, so the X is inserted and the field count stays 1.
    caretAt(6);
    view.setOverwriteMode(true);
    type(QStringLiteral("X"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello X<Guest's Name Here>world"));
    EXPECT_EQ(MergeFields::fields(*doc).size(), 1);
    QTextCursor two(doc.get());
    two.setPosition(0);
    // With "He" selected, J replaces the selection and nothing after it, so both l's remain even
    // in overwrite mode.
    two.setPosition(2, QTextCursor::KeepAnchor);
    view.setTextCursor(two);
    type(QStringLiteral("J"));
    EXPECT_TRUE(doc->toPlainText().startsWith(QStringLiteral("Jllo X")));
}

TEST_F(PagedViewEditingTest, TypingInTheHeaderLeavesTheMainTextAndIsOneUndoStackWithIt)
{
    QSignalSpy parts(&view, &PagedView::editPartChanged);
    QSignalSpy changes(&DocumentParts::of(*doc), &DocumentParts::partChanged);
    // The document has no header yet; switching to the part creates one, as the next check shows.
    view.setEditPart(PagedView::EditPart::Header);
    ASSERT_NE(RichDocument::header(*doc), nullptr);
    EXPECT_EQ(view.editedDocument(), RichDocument::header(*doc));
    type(QStringLiteral("Page top"));
    EXPECT_EQ(RichDocument::header(*doc)->toPlainText(), QStringLiteral("Page top"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello world"));
    EXPECT_GT(changes.count(), 0);
    EXPECT_EQ(parts.count(), 1);
    EXPECT_EQ(view.cursorPage(), 1);
    // "Page top" has 8 characters, so the caret after it is in column 9 of the header's text, not
    // of the body's.
    EXPECT_EQ(view.cursorColumn(), 9);

    view.setEditPart(PagedView::EditPart::Body);
    // The body's caret has not moved from the start while the header was edited, so the mark goes
    // before "Hello".
    type(QStringLiteral("!"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("!Hello world"));
    doc->undo();
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello world"));
    // The body's undo now reaches the step before, which was made in the header. The eight typed
    // characters go in that one step, and redo brings them back together.
    doc->undo();
    EXPECT_EQ(RichDocument::header(*doc)->toPlainText(), QString());
    doc->redo();
    EXPECT_EQ(RichDocument::header(*doc)->toPlainText(), QStringLiteral("Page top"));
}

TEST_F(PagedViewEditingTest, ClicksMoveBetweenHeaderFooterAndMainText)
{
    RichDocument::ensureFooter(*doc);
    view.setEditPart(PagedView::EditPart::Header);
    // The text area runs from 1440 to 14400 twips down the page. 15840 - 500 = 15340 is in the
    // bottom margin, 300 is in the top margin and 5000 is in the text.
    clickOnPage({3000, 15840 - 500});
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Footer);
    type(QStringLiteral("Foot"));
    clickOnPage({3000, 300});
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Header);
    clickOnPage({3000, 5000});
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Body);
    EXPECT_EQ(RichDocument::footer(*doc)->toPlainText(), QStringLiteral("Foot"));
    // In the main text a click in the margin stays in the main text.
    clickOnPage({3000, 300});
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Body);
}

TEST_F(PagedViewEditingTest, TheNormalViewEditsOnlyTheMainText)
{
    view.setEditPart(PagedView::EditPart::Footer);
    // Changing to the normal view closes the open part, and a later request to open one is
    // ignored.
    view.setViewMode(PagedView::ViewMode::Normal);
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Body);
    view.setEditPart(PagedView::EditPart::Header);
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Body);
}

TEST_F(PagedViewEditingTest, HeaderAndFooterTypedInTheViewRoundTripThroughRtf)
{
    view.setEditPart(PagedView::EditPart::Header);
    type(QStringLiteral("Smith Wedding"));
    view.setEditPart(PagedView::EditPart::Footer);
    type(QStringLiteral("Page foot"));
    const QByteArray rtf = RtfWriter::write(*doc);
    auto back = RichDocument::create();
    RtfReader::read(rtf, *back);
    ASSERT_NE(RichDocument::header(*back), nullptr);
    EXPECT_EQ(RichDocument::header(*back)->toPlainText(), QStringLiteral("Smith Wedding"));
    EXPECT_EQ(RichDocument::footer(*back)->toPlainText(), QStringLiteral("Page foot"));
    EXPECT_EQ(back->toPlainText(), QStringLiteral("Hello world"));
    // Writing what was read gives the same bytes again, so saving and opening repeatedly does not
    // make the file drift.
    EXPECT_EQ(RtfWriter::write(*back), rtf);
    // Filling the header from the file is not a step to undo.
    EXPECT_FALSE(RichDocument::header(*back)->isUndoAvailable());
}

TEST_F(PagedViewEditingTest, ANewDocumentReplacingThePartEndsItsEditing)
{
    view.setEditPart(PagedView::EditPart::Header);
    auto other = RichDocument::create();
    RichDocument::ensureHeader(*other);
    // The copy replaces the header that the view is editing, so the view must fall back to the
    // body. The copied body is empty, which is why the typed "x" is then the whole text.
    RichDocument::copyInto(*other, *doc);
    EXPECT_EQ(view.editPart(), PagedView::EditPart::Body);
    type(QStringLiteral("x"));
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("x"));
}

TEST_F(PagedViewEditingTest, TheHeaderAreaIsInTheTopMarginOfEveryPage)
{
    EXPECT_TRUE(PageRenderer::partRect(*doc, 1).isEmpty());
    // An area exists once there is a header; before that the rectangle is empty.
    QTextCursor(&RichDocument::ensureHeader(*doc)).insertText(QStringLiteral("Top"));
    const QRectF header = PageRenderer::partRect(*doc, 1);
    // The header keeps the side margins, so its width is 12240 - 2880 = 9360 twips. It starts half
    // an inch down, at 720, and one line must end above the body, which starts at 1440.
    EXPECT_EQ(header.left(), 1440);
    EXPECT_EQ(header.top(), 720);
    EXPECT_EQ(header.width(), 12240 - 2880);
    EXPECT_LT(header.bottom(), 1440);
}

} // namespace

namespace {

// The caret of an empty paragraph indented by an inch, on a page with inch margins, drawn at
// 96 dpi: the only dark pixels of the page.
TEST(PageRendererCaretTest, TheCaretOfAnIndentedParagraphStandsAtItsText)
{
    auto doc = RichDocument::create();
    QTextBlockFormat indented;
    indented.setLeftMargin(1440);
    QTextCursor(doc.get()).setBlockFormat(indented);
    QImage page(816, 1056, QImage::Format_RGB32);
    // 3780 dots a metre is 96 dpi, which makes a letter page 8.5 * 96 = 816 by 11 * 96 = 1056
    // pixels.
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    QPainter painter(&page);
    RenderOptions options;
    options.cursorPosition = 0;
    PageRenderer::renderPage(painter, *doc, 0, 100, options);
    painter.end();
    // Row 100 lies 4 pixels below the top margin of 96, so it crosses the caret on the first line.
    QList<int> dark;
    for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, 100)) < 128)
            dark.append(x);
    ASSERT_FALSE(dark.isEmpty());
    // Margin plus indent is 2880 twips, and 2880 / 15 = 192. Checking the first and last dark
    // pixel also shows that the caret is thin and that there is no second one.
    EXPECT_NEAR(dark.first(), 192, 1);
    EXPECT_NEAR(dark.last(), 192, 1);
}

} // namespace

namespace {

// Lines on the caret's page, counted over the whole document.
int linesBefore(const QTextDocument& doc, const QTextCursor& caret, int page)
{
    const qreal pageHeight = doc.pageSize().height();
    const QTextLine caretLine = caret.block().layout()->lineForTextPosition(caret.positionInBlock());
    const qreal caretTop = PageRenderer::blockOrigin(doc, caret.block()).y() + caretLine.y();
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const qreal y = PageRenderer::blockOrigin(doc, block).y() + block.layout()->lineAt(i).y();
            // Heights run on through the whole document. A line at 17280 gives 17280 / 15840 =
            // 1.09, which is page 1 counted from 0. The caret's own line is not above itself, so
            // it is left out and the caller adds one.
            if (int(y / pageHeight) == page && y < caretTop)
                ++lines;
        }
    return lines;
}

TEST(PagedViewLinesTest, ALineCountsOnlyTheLinesOfItsPageAFlowingParagraphIncluded)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    for (int i = 0; i < 40; ++i) {
        c.insertText(QStringLiteral("Short line %1").arg(i));
        c.insertBlock();
    }
    c.insertText(QStringLiteral("A long paragraph that flows over the end of the page. ").repeated(30));
    for (int i = 0; i < 5; ++i) {
        c.insertBlock();
        c.insertText(QStringLiteral("After %1").arg(i));
    }
    PagedView view;
    view.setDocument(doc.get());
    QTextCursor caret = doc->find(QStringLiteral("After 2"));
    // The search returns the match as a selection; clearing it leaves a plain caret at the end of
    // "After 2".
    caret.clearSelection();
    view.setTextCursor(caret);
    ASSERT_EQ(view.cursorPage(), 2);
    // cursorPage counts from 1 and linesBefore from 0, so page 2 of the view is page 1 here.
    const int expected = linesBefore(*doc, caret, 1) + 1;
    // "After 0" to "After 2" alone would give 3, so a result above 4 needs at least two lines of
    // the long paragraph on this page.
    EXPECT_GT(expected, 4);   // lines of the long paragraph on the second page count
    EXPECT_EQ(view.cursorLine(), expected);
}

} // namespace

namespace {

// A view let go of its document while a header was open hears nothing when that document ends
// (the designer's window is half torn down by then).
TEST_F(PagedViewEditingTest, ADocumentLetGoWithItsHeaderOpenEndsUnheard)
{
    view.setEditPart(PagedView::EditPart::Header);
    type(QStringLiteral("Top"));
    view.setDocument(nullptr);
    // The spies start after the view has let go, so signals from letting go are not counted, just
    // those sent while the document is destroyed.
    QSignalSpy parts(&view, &PagedView::editPartChanged);
    QSignalSpy moves(&view, &PagedView::cursorPositionChanged);
    doc.reset();
    EXPECT_EQ(parts.count(), 0);
    EXPECT_EQ(moves.count(), 0);
}

} // namespace
