/*
 * Merges letters for an item's marked recipients and checks what each copy holds and where it
 * lands on its page. Most tests store an item with its recipient rows, build a letter with merge
 * fields and run the merge, which changes that same document in place. The result is then read
 * from the document or from a PDF written out of it. Prompts are answered from promptStandIn, so
 * an answer must be queued before any merge that asks. Tests of the copying alone skip the
 * database and give mergeLabels the names and a work file path.
 */
#include "MergeFields.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "StationeryKit.h"
#include "StationeryMerge.h"

#include <QFileInfo>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTemporaryDir>
#include <tuple>
#include <vector>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Compared for exact equality, so the two spaces after "Fields." count.
const QString kNoNamesQuestion = QStringLiteral(
    "You are printing a document that contains merge fields, but you have not selected any names from the Merge "
    "Fields.  Would you like to continue?");

class StationeryMergeTest : public StationeryTest {
protected:
    // Changes `doc` itself, so a test that needs the earlier text has to copy it first.
    StationeryMerge::Outcome merge(QTextDocument& doc, long item)
    {
        return StationeryMerge::run(doc, db(), item, dataFolder());
    }
    // Gives one string per printed page, the first page at index 0, so a test can tell which copy
    // a name landed in. The write is checked with EXPECT because ASSERT macros only compile in
    // functions that return void.
    QStringList pagesOf(const QTextDocument& doc)
    {
        const QString pdf = dataFolder() + QStringLiteral("/merged.pdf");
        EXPECT_TRUE(StationeryMerge::writePdf(doc, pdf));
        return pdfPages(pdf);
    }
};

} // namespace

TEST_F(StationeryMergeTest, NoMarkedNameAsksAndNoDeclines)
{
    const long item = addItem();
    // The item does have a row, only unmarked, so the question must depend on marks and not on
    // whether rows exist.
    addRecipient(item, "Not Chosen", false);
    auto doc = letterFromRtf(1);
    const QString before = doc->toPlainText();
    promptStandIn.answers.enqueue(No);
    EXPECT_EQ(merge(*doc, item), StationeryMerge::Outcome::Declined);
    // Stops the test here if nothing was asked, since the next lines index calls[0].
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].kind, "question");
    EXPECT_EQ(promptStandIn.calls[0].text, kNoNamesQuestion);
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(promptStandIn.calls[0].buttons, YesNo);
    EXPECT_EQ(promptStandIn.calls[0].title, productName());
    EXPECT_EQ(doc->toPlainText(), before);
}

TEST_F(StationeryMergeTest, NoMarkedNameAndYesKeepsTheFieldsUnfilled)
{
    const long item = addItem();
    // This item has no recipient rows at all, which leads to the same question as rows that are
    // all unmarked.
    auto doc = letterFromRtf(2);
    promptStandIn.answers.enqueue(Yes);
    EXPECT_EQ(merge(*doc, item), StationeryMerge::Outcome::Unmerged);
    EXPECT_EQ(doc->toPlainText().count("<Guest's Name Here>"), 2);
    EXPECT_EQ(MergeFields::fields(*doc).size(), 2);
    EXPECT_EQ(PageRenderer::pageCount(*doc), 1);
}

// Three marked rows (one with a two-line label) and one unmarked: three copies in the order
// the rows were added, every name field of each copy filled, each copy on its own page.
TEST_F(StationeryMergeTest, ThreeMarkedRowsGiveThreeCopiesInRowOrder)
{
    const long item = addItem();
    addRecipient(item, "Ann Archer", true);
    addRecipient(item, "Skipped Person", false);
    addRecipient(item, "Bob and Cy Baker\r\nDee and Eve", true);
    addRecipient(item, "Fay Fisher", true);
    // The letter has two name fields, so three marked rows must give 3 x 2 = 6 fields in the
    // merged document.
    auto doc = letterFromRtf(2);
    EXPECT_EQ(merge(*doc, item), StationeryMerge::Outcome::Merged);
    EXPECT_TRUE(promptStandIn.calls.isEmpty());

    const QStringList pages = pagesOf(*doc);
    ASSERT_EQ(pages.size(), 3);
    // Only the first line of each label is listed, because the second line of the Baker label is
    // looked for separately after the loop.
    const QStringList names{"Ann Archer", "Bob and Cy Baker", "Fay Fisher"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].count(names[i]), 2) << pages[i].toStdString();
        EXPECT_FALSE(pages[i].contains("Guest's Name Here"));
        EXPECT_FALSE(pages[i].contains("Skipped"));
        EXPECT_EQ(pages[i].count("With love from us all."), 1);
    }
    EXPECT_EQ(pages[1].count("Dee and Eve"), 2);
    // The two-line name stays inside its field.
    const QList<FieldInfo> fields = MergeFields::fields(*doc);
    ASSERT_EQ(fields.size(), 6);
    // Copy 0 owns fields 0 and 1, so field 2 is the first one of the second copy. The label's
    // "\r\n" has become one QChar::LineSeparator, which breaks the line without starting a new
    // paragraph; a real paragraph break would split the field.
    EXPECT_EQ(fields[2].text, QStringLiteral("Bob and Cy Baker") + QChar::LineSeparator + QStringLiteral("Dee and Eve"));
    // The work file is still there after the merge and lies directly in the data folder.
    EXPECT_TRUE(QFileInfo(StationeryMerge::workFilePath(dataFolder())).isFile());
    EXPECT_EQ(QFileInfo(StationeryMerge::workFilePath(dataFolder())).absolutePath(), QFileInfo(dataFolder()).absoluteFilePath());
}

TEST_F(StationeryMergeTest, OneMarkedRowGivesOneCopyWithoutPageBreak)
{
    const long item = addItem();
    addRecipient(item, "Solo Sam", true);
    auto doc = letterFromRtf(1);
    EXPECT_EQ(merge(*doc, item), StationeryMerge::Outcome::Merged);
    EXPECT_EQ(PageRenderer::pageCount(*doc), 1);
    EXPECT_EQ(doc->toPlainText().count("Solo Sam"), 1);
    // Looks at every paragraph, since a break flag left on any of them could push text to a new
    // page.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

// The other merge fields keep their text: a letter whose only field is "<Table#>" is copied
// once per name, unchanged.
TEST_F(StationeryMergeTest, OtherFieldsKeepTheirText)
{
    const long item = addItem();
    addRecipient(item, "One", true);
    addRecipient(item, "Two", true);
    auto doc = letterFromRtf(0, {"<Table#>", "<Menu Selection>", "<Seat#>"});
    EXPECT_EQ(merge(*doc, item), StationeryMerge::Outcome::Merged);
    EXPECT_EQ(PageRenderer::pageCount(*doc), 2);
    EXPECT_EQ(doc->toPlainText().count("<Table#>"), 2);
    EXPECT_EQ(doc->toPlainText().count("<Menu Selection>"), 2);
    // Three fields in the letter times two names: each copy carries its own fields, still
    // recognised as fields after the merge.
    EXPECT_EQ(MergeFields::fields(*doc).size(), 6);
}

// An empty label empties the name fields of its own copy only.
TEST_F(StationeryMergeTest, EmptyLabelDoesNotReachTheNextCopy)
{
    const long item = addItem();
    // A marked row with an empty label still counts as a recipient, so two pages are expected
    // below, not one.
    addRecipient(item, "", true);
    addRecipient(item, "Gil Green", true);
    auto doc = letterFromRtf(1);
    merge(*doc, item);
    const QStringList pages = pagesOf(*doc);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains("Gil Green"));
}

// A longer earlier merge leaves nothing behind in the work file.
TEST_F(StationeryMergeTest, EachMergeRewritesTheWorkFile)
{
    const QString work = StationeryMerge::workFilePath(dataFolder());
    auto first = letterFromRtf(2);
    StationeryMerge::mergeLabels(*first, {"A", "B", "C"}, work);
    // Read before the second merge, which writes to the same path.
    const qint64 longer = QFileInfo(work).size();
    auto second = letterFromRtf(2);
    StationeryMerge::mergeLabels(*second, {"Z"}, work);
    // One name must leave a smaller file than three. Writing over the old content without
    // truncating it would keep the longer size and fail here.
    EXPECT_LT(QFileInfo(work).size(), longer);
    EXPECT_EQ(second->toPlainText().count("Z,"), 2);
}

// Every copy is laid out as the document is: its centred heading stays centred and opens a
// new page, with no blank paragraph above it.
TEST_F(StationeryMergeTest, CopiesKeepTheDocumentsParagraphs)
{
    auto doc = RichDocument::create();
    // In RTF, \'3c, \'27 and \'3e stand for <, ' and >, so the field instruction names the same
    // placeholder that its result shows.
    RtfReader::read(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qc\\fs40 Title\\par\\pard\\ql\\fs24 "
                               "Dear {\\field{\\*\\fldinst MERGEFIELD \"\\'3cGuest\\'27s Name Here\\'3e\"}{\\fldrslt <Guest's "
                               "Name Here>}},\\par\\pard Bye\\par}"),
                    *doc);
    // Taken before the merge, because afterwards the document holds all the copies.
    const int blocksPerCopy = doc->blockCount();
    StationeryMerge::mergeLabels(*doc, {"A", "B", "C"}, StationeryMerge::workFilePath(dataFolder()));
    // An exact multiple means that no extra paragraph was put between copies to carry the page
    // break.
    ASSERT_EQ(doc->blockCount(), 3 * blocksPerCopy);
    const QStringList names{"A", "B", "C"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const QTextBlock heading = doc->findBlockByNumber(k * blocksPerCopy);
        EXPECT_EQ(heading.text(), "Title");
        EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The policy is a set of flags, so the one bit is tested. The first copy must not have it,
        // as it already opens the document.
        EXPECT_EQ(bool(heading.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore), k > 0);
        EXPECT_EQ(heading.next().text(), "Dear " + names[k] + ",");
        EXPECT_EQ(PageRenderer::pageOfPosition(*doc, heading.position()), k);
    }
}

// Every copy stands on its page where the first does, whatever room the letter's paragraphs
// keep above and below them: every letter the program ships, and letters whose paragraphs keep
// room as LibreOffice's (7 pt below each) and Word's (12 pt above a heading, 8 pt below) do.
TEST_F(StationeryMergeTest, EveryCopyStandsOnItsPageWhereTheFirstDoes)
{
    const QString field = QStringLiteral("{\\field{\\*\\fldinst MERGEFIELD \"\\'3cGuest\\'27s Name Here\\'3e\"}"
                                         "{\\fldrslt <Guest's Name Here>}}");
    // %1 takes the heading's paragraph spacing, %2 that of both body paragraphs and %3 the merge
    // field.
    const QString foreign = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\paperw11906\\paperh16838"
                                           "\\margl1134\\margr1134\\margt1134\\margb1134 \\pard%1\\qc\\f0\\fs36 Garden Party"
                                           "\\par\\pard%2\\f0\\fs24 Dear %3,\\par\\pard%2\\f0\\fs24 Do come.\\par}");
    std::vector<std::pair<QString, std::unique_ptr<QTextDocument>>> letters;
    // Templates that place several items on a page are left out, since the checks below need one
    // page for each name.
    for (const QSqlRecord& t : db().select("SELECT Style, Document, Width, Height, LeftMargin, TopMargin, RightMargin, "
                                           "BottomMargin FROM StationeryTemplates WHERE MultiplePerPage = 0 ORDER BY TemplateID")) {
        auto doc = RichDocument::create();
        RtfReader::read(t.value(1).toString().toLatin1(), *doc);
        // The values follow the column order of the query: width, height, left, top, right,
        // bottom.
        RichDocument::setPageSetup(*doc, {t.value(2).toInt(), t.value(3).toInt(), t.value(4).toInt(), t.value(5).toInt(),
                                          t.value(6).toInt(), t.value(7).toInt()});
        letters.emplace_back(t.value(0).toString(), std::move(doc));
    }
    // Without this, an empty template table would let the loop below pass with almost nothing
    // checked.
    ASSERT_GE(letters.size(), 10);
    for (const auto& [name, above, below] : {std::tuple{"LibreOffice's paragraphs", "\\sa140", "\\sa140"},
                                             std::tuple{"Word's paragraphs", "\\sb240\\sa160", "\\sa160"}}) {
        auto doc = RichDocument::create();
        RtfReader::read(foreign.arg(QLatin1String(above), QLatin1String(below), field).toLatin1(), *doc);
        letters.emplace_back(QLatin1String(name), std::move(doc));
    }
    for (auto& [name, doc] : letters) {
        SCOPED_TRACE(name.toStdString());
        StationeryMerge::mergeLabels(*doc, {"Ann Archer", "Bob Baker", "Cy Carter"}, StationeryMerge::workFilePath(dataFolder()));
        const QString pdf = dataFolder() + QStringLiteral("/merged.pdf");
        ASSERT_TRUE(StationeryMerge::writePdf(*doc, pdf));
        ASSERT_EQ(PageInk::pageCount(pdf), 3);
        // PDF pages count from 1 here, and page 1 is the reference for the other two.
        const QList<PdfWord> first = pdfWords(pdf, 1);
        ASSERT_FALSE(first.isEmpty());
        for (int page = 2; page <= 3; ++page) {
            const QList<PdfWord> words = pdfWords(pdf, page);
            ASSERT_FALSE(words.isEmpty());
            // The first word shows whether room above the heading was lost or added at the page
            // break; the last word shows whether the spacing further down still agrees. Only the
            // tops are compared, because the names differ in width.
            EXPECT_NEAR(words.first().box.top(), first.first().box.top(), 0.1)
                << "page " << page << ": \"" << words.first().text.toStdString() << "\"";
            EXPECT_NEAR(words.last().box.top(), first.last().box.top(), 0.1)
                << "page " << page << ": \"" << words.last().text.toStdString() << "\"";
        }
    }
}
