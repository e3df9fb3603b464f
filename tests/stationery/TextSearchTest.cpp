/*
 * Checks the designer's text search and replace, its reading of typed numbers, and the lengths its
 * dialogs show and take back. The search tests load a short text through the RTF reader, run the
 * search straight on the document and compare match positions or the text left behind. Number
 * tests compare values in twips with their text form. The last fixture swaps the default locale
 * around each test, because the table dialog has to show and read numbers in the user's own form.
 */
#include "DialogNumbers.h"
#include "DesignerKit.h"
#include "MergeFields.h"
#include "TypedNumber.h"
#include "ParamNames.h"
#include "RtfReader.h"
#include "TextSearch.h"
#include "frmStationeryDesign.h"
#include "frmTableProperties.h"
#include "UndoKinds.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

std::unique_ptr<QTextDocument> documentOf(const QString& text)
{
    auto doc = RichDocument::create();
    RtfReader::read(letterRtf(text).toLatin1(), *doc);
    // Loading must not count as an edit: the replace test undoes once and then expects nothing
    // more to undo.
    doc->clearUndoRedoStacks();
    return doc;
}

// The end of the first paragraph, where the test's text ends.
QTextCursor endOfText(QTextDocument& doc)
{
    QTextCursor cursor(doc.firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    return cursor;
}

QString textOf(const QTextDocument& doc)
{
    // Trimming drops the empty paragraph a loaded letter may end with, and also any spaces at the
    // ends of the test's own text.
    return doc.toPlainText().trimmed();
}

// Every match from `position` on (the search going round the end), as start positions.
QList<int> allMatches(const QTextDocument& doc, const SearchOptions& options, int position = -1)
{
    QList<int> starts;
    QTextCursor at(const_cast<QTextDocument*>(&doc));
    if (position >= 0)
        at.setPosition(position);
    else if (options.up)
        at.movePosition(QTextCursor::End);
    // Each match is the starting cursor of the next search, so the search goes on past it. The
    // loop ends on a null cursor, or when a start turns up again, which means the search has come
    // full circle.
    for (QTextCursor match = TextSearch::findNext(doc, at, options);
         !match.isNull() && !starts.contains(match.selectionStart()); match = TextSearch::findNext(doc, match, options))
        starts.append(match.selectionStart());
    return starts;
}

// The options are filled in the order text, match case, whole word, up. The starts stand in the
// order they are found, so they fall when searching up.
struct SearchCase {
    const char* what;
    SearchOptions options;
    QList<int> starts;
};

class TextSearchCaseTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(TextSearchCaseTest, FindsTheMatchesInItsDirection)
{
    //                                0123456789012345678901234567890
    const auto doc = documentOf(QStringLiteral("The cat scattered the Cat food"));
    EXPECT_EQ(allMatches(*doc, GetParam().options), GetParam().starts);
}

// The text has "cat" at 4, inside "scattered" at 9, and as "Cat" at 22. Whole word drops 9, and
// match case drops 22.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextSearchCaseTest,
    ::testing::Values(SearchCase{"any case anywhere", {"cat"}, {4, 9, 22}},
                      SearchCase{"match case", {"cat", true}, {4, 9}},
                      SearchCase{"whole word", {"cat", false, true}, {4, 22}},
                      SearchCase{"whole word and case", {"Cat", true, true}, {22}},
                      SearchCase{"up from the end", {"cat", false, false, true}, {22, 9, 4}},
                      SearchCase{"not there", {"dog"}, {}},
                      SearchCase{"empty text finds nothing", {""}, {}}),
    [](const auto& info) { return caseName(info.param.what, info.index); });

TEST(TextSearchTest, GoesOnFromTheOtherEnd)
{
    const auto doc = documentOf(QStringLiteral("The cat scattered the Cat food"));
    // Position 12 is right behind the "cat" in "scattered". Going down, the next is 22, then 4 and
    // 9 from the top; going up, the match ending at 12 still counts, so 9 comes first, then 4,
    // then 22 from the end.
    EXPECT_EQ(allMatches(*doc, {QStringLiteral("cat")}, 12), (QList<int>{22, 4, 9}));
    EXPECT_EQ(allMatches(*doc, {QStringLiteral("cat"), false, false, true}, 12), (QList<int>{9, 4, 22}));
}

TEST(TextSearchTest, FieldsAreFoundOnlyWhole)
{
    auto doc = documentOf(QStringLiteral("Table "));
    QTextCursor end = endOfText(*doc);
    ASSERT_GT(MergeFields::insertField(end, QStringLiteral("<Table#>"), QString()), 0);

    // The field starts at 6, behind "Table ". Its own "Table" would match at 7, and must not.
    EXPECT_EQ(allMatches(*doc, {QStringLiteral("Table")}), QList<int>{0});
    EXPECT_EQ(allMatches(*doc, {QStringLiteral("<Table#>")}), QList<int>{6});
}

TEST(TextSearchTest, ReplaceAllIsOneUndoableEdit)
{
    auto doc = documentOf(QStringLiteral("The cat scattered the Cat food"));
    UndoKinds kinds(doc.get());
    kinds.note(UndoKinds::Input);
    EXPECT_EQ(TextSearch::replaceAll(*doc, {QStringLiteral("cat")}, QStringLiteral("dog")), 3);
    EXPECT_EQ(textOf(*doc), QStringLiteral("The dog sdogtered the dog food"));
    EXPECT_EQ(kinds.undoCode(), UndoKinds::Input);
    // One undo has to bring back all three replacements, the one inside "scattered" included.
    kinds.undo();
    EXPECT_EQ(textOf(*doc), QStringLiteral("The cat scattered the Cat food"));
    EXPECT_FALSE(doc->isUndoAvailable());
}

TEST(TextSearchTest, ReplaceAllDoesNotFindItsOwnReplacement)
{
    auto doc = documentOf(QStringLiteral("a b a"));
    // Searching the inserted "aa" again would find "a" in it each time and never finish; the count
    // of 2 shows the search goes on behind it.
    EXPECT_EQ(TextSearch::replaceAll(*doc, {QStringLiteral("a")}, QStringLiteral("aa")), 2);
    EXPECT_EQ(textOf(*doc), QStringLiteral("aa b aa"));
    EXPECT_EQ(TextSearch::replaceAll(*doc, {QStringLiteral("x")}, QStringLiteral("y")), 0);
    EXPECT_EQ(textOf(*doc), QStringLiteral("aa b aa"));
}

TEST(TextSearchTest, ReplaceTakesTheSelectedMatchThenSelectsTheNext)
{
    auto doc = RichDocument::create();
    // Raw RTF is used here because the first "two" has to be bold.
    RtfReader::read(QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 one {\\b two} one two}"), *doc);
    const SearchOptions two{QStringLiteral("two")};
    QTextCursor cursor = TextSearch::findNext(*doc, QTextCursor(doc.get()), two);
    ASSERT_EQ(cursor.selectionStart(), 4);

    ASSERT_TRUE(TextSearch::replaceAndFindNext(cursor, two, QStringLiteral("2")));
    EXPECT_EQ(textOf(*doc), QStringLiteral("one 2 one two"));
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("two"));
    QTextCursor replaced(doc.get());
    // A cursor reports the format of the character before it, so position 5 tells about the "2"
    // standing at 4.
    replaced.setPosition(5);
    EXPECT_EQ(replaced.charFormat().fontWeight(), QFont::Bold);   // the replaced text's format

    EXPECT_FALSE(TextSearch::replaceAndFindNext(cursor, two, QStringLiteral("2")));
    EXPECT_EQ(textOf(*doc), QStringLiteral("one 2 one 2"));
}

TEST(TextSearchTest, ReplacingAFieldLeavesPlainText)
{
    auto doc = documentOf(QStringLiteral("Seat "));
    QTextCursor end = endOfText(*doc);
    MergeFields::insertField(end, QStringLiteral("<Seat#>"), QString());
    EXPECT_EQ(TextSearch::replaceAll(*doc, {QStringLiteral("<Seat#>")}, QStringLiteral("12")), 1);
    EXPECT_EQ(textOf(*doc), QStringLiteral("Seat 12"));
    // The new text must not take over the field's format, or "12" would still count as a field.
    EXPECT_FALSE(MergeFields::hasFields(*doc));
}

struct MyValCase {
    const char* text;
    double value;
    // The caller's text after the call, as MyVal turns the first comma into a point in place.
    const char* after;
};

class MyValTest : public ::testing::TestWithParam<MyValCase> {};

TEST_P(MyValTest, ReadsTheLeadingNumber)
{
    QString text = QString::fromLatin1(GetParam().text);
    EXPECT_DOUBLE_EQ(frmStationeryDesign::MyVal(text), GetParam().value);
    EXPECT_EQ(text, QString::fromLatin1(GetParam().after));
}

// In "1,234,5" the first comma becomes the decimal point and the second ends the number, giving
// 1.234. Spaces in front are skipped, an exponent is read, and text without a number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, MyValTest,
    ::testing::Values(MyValCase{"1,5", 1.5, "1.5"}, MyValCase{"1,234,5", 1.234, "1.234,5"}, MyValCase{"", 0, ""},
                      MyValCase{"abc", 0, "abc"}, MyValCase{"  2.54 cm", 2.54, "  2.54 cm"},
                      MyValCase{"-0.5", -0.5, "-0.5"}, MyValCase{".75", 0.75, ".75"}, MyValCase{"1e2x", 100, "1e2x"},
                      MyValCase{"-", 0, "-"}),
    [](const auto& info) { return caseName(info.param.text, info.index); });

TEST(DialogLengthsTest, ShowsAndReadsTheRulersUnits)
{
    const DialogLengths metric(1), inches(2);
    // An inch is 1440 twips or 2.54 cm, and a point is 20 twips, so 130 twips are 6.5 points.
    // Blank text gives no length at all, not 0.
    EXPECT_EQ(metric.text(1440), test::typedNumber("2.54"));
    EXPECT_EQ(inches.text(720), test::typedNumber("0.5"));
    EXPECT_EQ(metric.twips(QStringLiteral("2,54")), 1440);
    EXPECT_EQ(inches.twips(QStringLiteral("1")), 1440);
    EXPECT_EQ(inches.twips(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(DialogLengths::twipsOfPoints(QStringLiteral("6")), 120);
    EXPECT_EQ(DialogLengths::pointText(130), test::typedNumber("6.5"));
}

} // namespace

namespace {

// Table Properties under a user's locale: its lengths show with that locale's decimal point,
// and a length typed back in that form is read as shown.
class TablePropertiesInALocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLatin1String(GetParam()))); }
    void TearDown() override { QLocale::setDefault(saved); }
    // A default-built QLocale copies the default in force, here the one from before SetUp changes
    // it.
    QLocale saved;
};

TEST_P(TablePropertiesInALocale, ShowAndReadNumbersInTheLocalesForm)
{
    const QLocale locale;
    // The 30 twips of border show as 1.5 points, the other two in inches: 58 / 1440 is 0.0403,
    // shown as 0.04. The locale must be set before the dialog is built.
    frmTableProperties dialog(TableSettings{30, 58, 1440}, 0);
    const auto box = [&dialog](const char* name) { return dialog.findChild<QLineEdit*>(QLatin1String(name)); };
    EXPECT_EQ(box("txtCellPadding")->text(), locale.toString(0.04));
    EXPECT_EQ(box("txtBorderWidth")->text(), locale.toString(1.5));
    EXPECT_EQ(box("txtColumnWidth")->text(), locale.toString(1));
    ASSERT_EQ(dialog.settings(), (TableSettings{30, 58, 1440}));   // OK keeps every length as it was

    box("txtCellPadding")->setFocus();
    box("txtCellPadding")->selectAll();
    const QString typed = locale.toString(0.25);
    // The two encodings agree just for plain ASCII, which key clicks can carry.
    if (typed.toLatin1() == typed.toUtf8()) {
        QTest::keyClicks(box("txtCellPadding"), typed);
    } else {   // digits no key event carries come as an input method commits them
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(box("txtCellPadding"), &commit);
    }
    box("txtColumnWidth")->setText(locale.toString(1.5));
    ASSERT_TRUE(dialog.settings().has_value());
    // 0.25 inch is 360 twips and 1.5 inches are 2160.
    EXPECT_EQ(dialog.settings()->cellPadding, 360);
    EXPECT_EQ(dialog.settings()->columnWidth, 2160);
}

INSTANTIATE_TEST_SUITE_P(Locales, TablePropertiesInALocale, ::testing::Values("de_DE", "fr_FR", "en_US", "ar_KW"));

} // namespace
