/*
 * Checks that a merge field stays one unit, with its shown text and its data, through RTF writing
 * and reading, through keys and clipboard in a PagedView, and through the joining of merged
 * copies. Most tests start from the same short letter with two fields. Fields are reached by
 * order, by id or by data; an id of 0 means no field. The start and end in a FieldInfo are
 * document positions taken at the time of the call, so a test that removes text fetches them
 * again.
 */
#include "FeatureDocument.h"
#include "MergeFields.h"
#include "PagedView.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// "Dear <Guest's Name Here>, table <Table#>." with both as fields.
std::unique_ptr<QTextDocument> letter()
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    c.insertText("Dear ");
    MergeFields::insertField(c, kGuestName, kGuestName);
    c.insertText(", table ");
    MergeFields::insertField(c, "<Table#>", QString());
    c.insertText(".");
    return doc;
}

} // namespace

TEST(MergeFields, GuestNameFieldSurvivesARoundTripAsOneLiteralRun)
{
    auto doc = letter();
    const QString rtf = QString::fromLatin1(RtfWriter::write(*doc));
    // The name is both the text and the data of this field, yet it may appear literally only once.
    // The data must therefore be written in another form, so that a plain replacement of the name
    // in the RTF changes the shown run and nothing else.
    EXPECT_EQ(rtf.count(kGuestName), 1);
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\fldrslt {\\plain\\f0\\fs24 <Guest's Name Here>}}")));

    auto back = RichDocument::create();
    RtfReader::read(rtf.toLatin1(), *back);
    const auto fields = MergeFields::fields(*back);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].text, kGuestName);
    EXPECT_EQ(fields[0].data, kGuestName);
    EXPECT_EQ(fields[1].text, "<Table#>");
    EXPECT_EQ(fields[1].data, "");
    EXPECT_EQ(back->toPlainText(), "Dear <Guest's Name Here>, table <Table#>.");
}

TEST(MergeFields, ReplacingTheRunWithAnEscapedNameShowsThatName)
{
    QString rtf = QString::fromLatin1(RtfWriter::write(*letter()));
    // Braces and backslashes are RTF syntax. Put in raw, the final backslash of this name would
    // join the brace that closes the run and turn it into a literal character, leaving the group
    // open.
    rtf.replace(kGuestName, RtfWriter::escapeText(QStringLiteral("Zoë {Smith}\\")));
    auto back = RichDocument::create();
    ASSERT_TRUE(RtfReader::read(rtf.toLatin1(), *back).ok);
    EXPECT_EQ(back->toPlainText(), QStringLiteral("Dear Zoë {Smith}\\, table <Table#>."));
    EXPECT_EQ(MergeFields::fields(*back).value(0).text, QStringLiteral("Zoë {Smith}\\"));
}

TEST(MergeFields, EnumeratesInOrderAndFindsTheLastByData)
{
    auto doc = letter();
    QTextCursor end(doc.get());
    end.movePosition(QTextCursor::End);
    // A third field with the same data as the first, so that a search by data has two candidates
    // and must return the later one.
    const int second = MergeFields::insertField(end, kGuestName, kGuestName);
    const auto all = MergeFields::fields(*doc);
    ASSERT_EQ(all.size(), 3);
    // Passing 0 starts the walk and passing an id gives the field after it; 0 comes back after the
    // last one.
    EXPECT_EQ(MergeFields::nextField(*doc, 0), all[0].id);
    EXPECT_EQ(MergeFields::nextField(*doc, all[0].id), all[1].id);
    EXPECT_EQ(MergeFields::nextField(*doc, all[2].id), 0);
    EXPECT_EQ(MergeFields::findField(*doc, kGuestName), second);
    // The match is case-sensitive.
    EXPECT_EQ(MergeFields::findField(*doc, "<guest's name here>"), 0);
    EXPECT_TRUE(MergeFields::hasFields(*doc));
    EXPECT_FALSE(MergeFields::hasFields(*RichDocument::create()));
}

TEST(MergeFields, SettingTheTextKeepsTheFieldAndItsLinesTogether)
{
    auto doc = letter();
    const int id = MergeFields::findField(*doc, kGuestName);
    // The CR LF pair has to become one line separator, not a paragraph break: the text shows two
    // lines while the document still has one block.
    ASSERT_TRUE(MergeFields::setFieldText(*doc, id, "Mr and Mrs Smith\r\n12 High Street"));
    const FieldInfo f = MergeFields::field(*doc, id);
    EXPECT_EQ(f.text, QStringLiteral("Mr and Mrs Smith") + QChar(QChar::LineSeparator) + "12 High Street");
    EXPECT_EQ(f.data, kGuestName);
    EXPECT_EQ(doc->blockCount(), 1);
    EXPECT_EQ(MergeFields::fields(*roundTrip(*doc)).value(0).text, f.text);
}

TEST(MergeFields, InsertionIsRefusedInsideAFieldOrOverOne)
{
    auto doc = letter();
    const FieldInfo f = MergeFields::fields(*doc).value(0);
    QTextCursor inside(doc.get());
    // The field starts at 5, after "Dear ", so this is position 8. The selection further down runs
    // from 0 to 6 and takes in just the first character of the field, which is enough for a
    // refusal.
    inside.setPosition(f.start + 3);
    EXPECT_EQ(MergeFields::insertField(inside, "<Seat#>", QString()), 0);
    QTextCursor over(doc.get());
    over.setPosition(0);
    over.setPosition(f.start + 1, QTextCursor::KeepAnchor);
    EXPECT_EQ(MergeFields::insertField(over, "<Seat#>", QString()), 0);
    QTextCursor atEdge(doc.get());
    atEdge.setPosition(f.end);
    EXPECT_GT(MergeFields::insertField(atEdge, "<Seat#>", QString()), 0);
    // Two from the letter and the one at the edge: the refused calls added nothing.
    EXPECT_EQ(MergeFields::fields(*doc).size(), 3);
}

TEST(MergeFields, TextTypedBesideAFieldIsNotPartOfIt)
{
    auto doc = letter();
    // The view gets a plain pointer and doc keeps ownership. Being declared later, the view is
    // destroyed first.
    PagedView view;
    view.setDocument(doc.get());
    QTextCursor c(doc.get());
    // The end of a field is the delicate spot, because Qt normally gives typed text the format of
    // the character before it.
    c.setPosition(MergeFields::fields(*doc).value(0).end);
    view.setTextCursor(c);
    QTest::keyClicks(&view, "X");
    EXPECT_EQ(MergeFields::fields(*doc).value(0).text, kGuestName);
    EXPECT_EQ(doc->toPlainText(), "Dear <Guest's Name Here>X, table <Table#>.");
}

TEST(MergeFields, TheCursorCannotStopInsideAField)
{
    auto doc = letter();
    const FieldInfo f = MergeFields::fields(*doc).value(0);
    PagedView view;
    view.setDocument(doc.get());
    QTextCursor c(doc.get());
    c.setPosition(f.start);
    view.setTextCursor(c);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.textCursor().position(), f.end);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.textCursor().position(), f.start);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.textCursor().selectedText(), kGuestName);

    // Four characters into a field of 19, the start is nearer, but the view still moves the cursor
    // on to the end.
    c.setPosition(f.start + 4);
    view.setTextCursor(c);
    EXPECT_EQ(view.textCursor().position(), f.end);
}

TEST(MergeFields, BackspaceAfterAndDeleteBeforeRemoveTheWholeField)
{
    auto doc = letter();
    PagedView view;
    view.setDocument(doc.get());
    const FieldInfo guest = MergeFields::fields(*doc).value(0);
    QTextCursor c(doc.get());
    c.setPosition(guest.end);
    view.setTextCursor(c);
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(doc->toPlainText(), "Dear , table <Table#>.");

    // Fetched again because the removal moved everything behind it: this field is now the first,
    // and its start went from 32 to 13, back by the 19 characters removed.
    const FieldInfo table = MergeFields::fields(*doc).value(0);
    c.setPosition(table.start);
    view.setTextCursor(c);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(doc->toPlainText(), "Dear , table .");
    EXPECT_FALSE(MergeFields::hasFields(*doc));
    // Beside plain text Backspace takes a single character again, here the space before the full
    // stop.
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(doc->toPlainText(), "Dear , table.");
}

TEST(MergeFields, InstructionDataIsReadFromQuotedAndBareForms)
{
    // A round trip through both functions: quotes and backslashes in the data must survive the
    // quoting.
    EXPECT_EQ(MergeFields::dataOfInstruction(MergeFields::instructionFor("a \"b\" \\c")), "a \"b\" \\c");
    // The bare form ends at the space, so the switch after the name is not part of the data.
    EXPECT_EQ(MergeFields::dataOfInstruction(" MERGEFIELD Name \\* MERGEFORMAT "), "Name");
    EXPECT_EQ(MergeFields::dataOfInstruction("PAGE"), "");
}

TEST(MergeFields, ForeignFieldsAreKeptAsFieldsWithTheirInstruction)
{
    auto doc = RichDocument::create();
    RtfReader::read("{\\rtf1 Page {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {\\b 3}}} end}", *doc);
    const auto fields = MergeFields::fields(*doc);
    ASSERT_EQ(fields.size(), 1);
    // The spaces around the instruction are dropped on reading, and the field is written back
    // without them.
    EXPECT_EQ(fields[0].instruction, "PAGE");
    EXPECT_EQ(fields[0].text, "3");
    EXPECT_TRUE(QString::fromLatin1(RtfWriter::write(*doc)).contains("{\\field{\\*\\fldinst PAGE}{\\fldrslt {"));
}

// The merge joins copies written as RTF: every copy but the last ends with a page break,
// and each copy read back at the end of the one before starts a new page.
TEST(MergeFields, CopiesJoinedThroughRtfStartEachOnANewPage)
{
    auto doc = letter();
    const int id = MergeFields::findField(*doc, kGuestName);
    QTextCursor last(doc.get());
    last.movePosition(QTextCursor::End);
    QTextBlockFormat breakAfter;
    breakAfter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);

    QList<QByteArray> copies;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) {
        ASSERT_TRUE(MergeFields::setFieldText(*doc, id, name));
        last.movePosition(QTextCursor::End);
        // One document serves all three copies, so the last round must set a plain block format to
        // clear the page break left by the round before.
        last.setBlockFormat(name == u"Cy" ? QTextBlockFormat() : breakAfter);
        copies.append(RtfWriter::write(*doc));
    }
    auto joined = RichDocument::create();
    RtfReader::read(copies[0], *joined);
    for (int k = 1; k < copies.size(); ++k) {
        // Each insertion moves the end of the document, so the cursor is placed anew for every
        // copy.
        QTextCursor end(joined.get());
        end.movePosition(QTextCursor::End);
        ASSERT_TRUE(RtfReader::insert(copies[k], end).ok);
    }
    EXPECT_EQ(joined->pageCount(), 3);
    const auto fields = MergeFields::fields(*joined);
    // Two fields in each of three copies, which puts the guest names at 0, 2 and 4.
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[0].text, "Ann");
    EXPECT_EQ(fields[2].text, "Bob");
    EXPECT_EQ(fields[4].text, "Cy");
}

TEST(MergeFields, DataSetAfterInsertionIsWrittenAndReadBack)
{
    auto doc = RichDocument::create();
    QTextCursor c(doc.get());
    const int id = MergeFields::insertField(c, kGuestName, QString());
    ASSERT_TRUE(MergeFields::setFieldData(*doc, id, kGuestName));
    EXPECT_EQ(MergeFields::field(*doc, id).data, kGuestName);
    EXPECT_EQ(MergeFields::fields(*roundTrip(*doc)).value(0).data, kGuestName);
    EXPECT_FALSE(MergeFields::setFieldData(*doc, id + 1000, "x"));
    // Removing the field takes its text along, so nothing is left in the document.
    EXPECT_TRUE(MergeFields::removeField(*doc, id));
    EXPECT_TRUE(doc->isEmpty());
}

TEST(MergeFields, CutAndPasteCarryTheFieldAsAField)
{
    auto doc = letter();
    PagedView view;
    view.setDocument(doc.get());
    const FieldInfo guest = MergeFields::fields(*doc).value(0);
    QTextCursor c(doc.get());
    // The selection covers "Dear " and the whole field, mixing plain text with a field on the
    // clipboard.
    c.setPosition(guest.start - 5);
    c.setPosition(guest.end, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
    view.cut();
    EXPECT_EQ(doc->toPlainText(), ", table <Table#>.");
    QTextCursor end(doc.get());
    end.movePosition(QTextCursor::End);
    view.setTextCursor(end);
    ASSERT_TRUE(view.canPaste());
    view.paste();
    EXPECT_EQ(doc->toPlainText(), ", table <Table#>.Dear <Guest's Name Here>");
    // The text alone would look the same if the field had been pasted as plain characters; finding
    // it by its data shows it is still a field.
    EXPECT_GT(MergeFields::findField(*doc, kGuestName), 0);
    // One undo has to take back the whole paste.
    view.undo();
    EXPECT_EQ(doc->toPlainText(), ", table <Table#>.");
}
