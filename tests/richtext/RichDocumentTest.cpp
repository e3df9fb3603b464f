/*
 * Checks the page setup of a new document, layout with impossible margins, and copying. Two
 * documents are compared by the RTF written from them, which takes in text, formats and page parts
 * in one comparison.
 */
#include "FeatureDocument.h"
#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfWriter.h"

#include <QTextCursor>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

TEST(RichDocument, ANewDocumentIsALetterPageWithInchMargins)
{
    auto doc = RichDocument::create();
    EXPECT_EQ(RichDocument::pageSetup(*doc), (PageSetup{12240, 15840, 1440, 1440, 1440, 1440}));
    EXPECT_EQ(doc->pageSize(), QSizeF(12240, 15840));
    // Just the values above zero are taken over: 100 and 7 replace, while -5 and the zeros leave
    // the field at the 0 it had.
    EXPECT_EQ(PageSetup{}.overlaid({0, 100, -5, 0, 7, 0}), (PageSetup{0, 100, 0, 0, 7, 0}));
}

TEST(RichDocument, MarginsWiderThanThePageStillLeaveRoomForText)
{
    auto doc = RichDocument::create();
    RichDocument::setPageSetup(*doc, {3000, 3000, 5000, 5000, 5000, 5000});
    QTextCursor(doc.get()).insertText("Some text that has to go somewhere");
    EXPECT_GE(doc->pageCount(), 1);
    EXPECT_EQ(RichDocument::pageSetup(*doc).left, 5000);   // kept as given, laid out within the page
}

TEST(RichDocument, CloneAndCopyIntoCarryEverything)
{
    auto source = featureDocument();
    const QByteArray expected = RtfWriter::write(*source);
    EXPECT_EQ(RtfWriter::write(*RichDocument::clone(*source)), expected);

    auto target = RichDocument::create();
    // The old body text and the old footer must both be gone after the copy; leftovers would show
    // up in the written RTF.
    QTextCursor(target.get()).insertText("to be replaced");
    QTextCursor(&RichDocument::ensureFooter(*target)).insertText("old footer");
    RichDocument::copyInto(*source, *target);
    EXPECT_EQ(RtfWriter::write(*target), expected);
    EXPECT_EQ(MergeFields::fields(*target).size(), 1);
    EXPECT_EQ(target->pageCount(), 2);
}
