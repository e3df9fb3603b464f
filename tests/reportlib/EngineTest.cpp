/*
 * Exercises the report engine on rows held in memory, without a database. Apart from one test on a
 * bare Section, the tests build an ActiveReport, give it rows, attach lambdas to its events, call
 * Run() and then read back the pages, texts and positions. The handlers capture local variables by
 * reference, so what they record is read after Run() in the same scope. Together the tests fix the
 * order of events, grouping, summaries, paging, columns, layout actions, errors and rich text.
 * Positions and sizes are in twips, 1440 to the inch.
 */
#include "EngineTestSupport.h"
#include "RichTextHook.h"

#include <gtest/gtest.h>

using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The rows are already sorted by PartyName, so a group on it breaks once, after Bob. Each party
// adds up to 3.30 (1.10 + 2.20, and 3.30 alone) and the whole to 6.60.
RowSet partyRows()
{
    return rowsOf({"PartyName", "GuestName", "Amount"}, {{"Anniversary", "Ann", 1.10},
                                                         {"Anniversary", "Bob", 2.20},
                                                         {"Birthday", "Cal", 3.30}});
}

// Every section of a two-level report logs its events, so the order can be read back.
struct LoggedReport {
    ActiveReport r;
    QStringList log;
    // The handlers capture this, so a LoggedReport must stay where it was built: a copy would go
    // on logging into the original.
    LoggedReport()
    {
        r.setRows(partyRows());
        r.addSection(SectionKind::PageHeader, "PageHeader").Height = 300;
        r.addSection(SectionKind::PageFooter, "PageFooter").Height = 300;
        r.addSection(SectionKind::ReportHeader, "ReportHeader").Height = 300;
        r.addSection(SectionKind::ReportFooter, "ReportFooter").Height = 300;
        r.addGroup("ghParty", "gfParty", "PartyName").Height = 300;
        // Without a third argument the group has no key and cannot break by itself.
        r.addGroup("ghInner", "gfInner").Height = 300;
        r.Detail().Height = 300;
        r.ReportStart = [this] { log << "ReportStart"; };
        r.ReportEnd = [this] { log << "ReportEnd"; };
        r.PageStart = [this] { log << "PageStart"; };
        r.NoData = [this] { log << "NoData"; };
        // The names must be those given to the sections above; Detail is there without being
        // added.
        for (const char* name : {"PageHeader", "PageFooter", "ReportHeader", "ReportFooter", "ghParty", "gfParty",
                                 "ghInner", "gfInner", "Detail"}) {
            Section& s = r.sectionNamed(name);
            // Each handler keeps its own copy of the name, because the loop variable is gone by
            // the time Run() raises the events.
            const QString n = name;
            s.Format = [this, n] { log << n + ".Format"; };
            s.BeforePrint = [this, n] { log << n + ".BeforePrint"; };
            s.AfterPrint = [this, n] { log << n + ".AfterPrint"; };
        }
    }
    // Keeps the entries that contain ".Format", in the order they were logged.
    QStringList formats() const { return log.filter(".Format"); }
};

TEST(ReportEngine, RaisesEventsInOrderWithGroupsBreakingAtKeyChanges)
{
    // Three rows in two parties give each group header and footer twice and Detail three times.
    // The page header and footer are formatted last, after the report footer, because the page
    // body is finished first.
    LoggedReport lr;
    lr.r.Run();
    EXPECT_EQ(lr.log.mid(0, 5), QStringList({"ReportStart", "PageStart", "ReportHeader.Format", "ReportHeader.BeforePrint",
                                             "ReportHeader.AfterPrint"}));
    EXPECT_EQ(lr.log.last(), "ReportEnd");
    EXPECT_FALSE(lr.log.contains("NoData"));
    // The keyless inner group opens and closes with its enclosing party group only.
    EXPECT_EQ(lr.formats(), QStringList({"ReportHeader.Format", "ghParty.Format", "ghInner.Format", "Detail.Format",
                                         "Detail.Format", "gfInner.Format", "gfParty.Format", "ghParty.Format",
                                         "ghInner.Format", "Detail.Format", "gfInner.Format", "gfParty.Format",
                                         "ReportFooter.Format", "PageHeader.Format", "PageFooter.Format"}));
    const qsizetype detail = lr.log.indexOf("Detail.Format");
    // A section goes through all three of its events before the next one is formatted.
    EXPECT_EQ(lr.log.mid(detail, 3), QStringList({"Detail.Format", "Detail.BeforePrint", "Detail.AfterPrint"}));
}

TEST(ReportEngine, KeylessOuterGroupSpansTheWholeReport)
{
    ActiveReport r;
    r.setRows(partyRows());
    int headers = 0, footers = 0;
    // PartyName changes between the rows, but a group without a key ignores that: one header and
    // one footer for all three rows.
    r.addGroup("ghAll", "gfAll").Format = [&] { ++headers; };
    r.sectionNamed("gfAll").Format = [&] { ++footers; };
    r.Run();
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(footers, 1);
}

TEST(ReportEngine, NoDataCancelGivesNoPagesAndNoReportEnd)
{
    for (const bool cancel : {true, false}) {
        LoggedReport lr;
        // A column but no rows, which is what raises NoData.
        lr.r.setRows(RowSet({"PartyName"}));
        // Replaces the handler set by LoggedReport, so the entry has to be logged again here.
        lr.r.NoData = [&] {
            lr.log << "NoData";
            if (cancel) lr.r.Cancel();
        };
        lr.r.Run();
        EXPECT_TRUE(lr.log.contains("NoData"));
        // Cancelling leaves no page at all; otherwise an empty report still gives one page,
        // without any detail, and reaches ReportEnd.
        EXPECT_EQ(lr.r.pages().size(), cancel ? 0 : 1) << cancel;
        EXPECT_EQ(lr.log.contains("ReportEnd"), !cancel);
        EXPECT_FALSE(lr.log.contains("Detail.Format"));
    }
}

TEST(ReportEngine, FormatChangesTextVisibilityAndHeight)
{
    ActiveReport r;
    r.setRows(partyRows());
    r.Detail().Height = 300;
    Field& name = boundField(r.Detail(), "txtName", "GuestName");
    // By the time Format runs the field already holds the row's GuestName, so it can be changed in
    // place. The handler sets Visible and Height on each row, so Cal does not depend on what Bob's
    // row left behind.
    r.Detail().Format = [&] {
        name.Text = name.Text.toUpper();
        r.Detail().Visible = r.Fields("GuestName") != "Bob";
        r.Detail().Height = r.Fields("GuestName") == "Ann" ? 900 : 300;
    };
    r.Run();
    const ReportPage& page = r.pages().first();
    ASSERT_EQ(textItems(page, "ANN").size(), 1);
    ASSERT_EQ(textItems(page, "CAL").size(), 1);
    EXPECT_TRUE(textItems(page, "BOB").isEmpty());
    // Ann's row takes 900 and Bob's hidden row nothing, so Cal starts 900 below Ann. Had Bob kept
    // his space, the distance would be 1200.
    EXPECT_EQ(textItems(page, "CAL").first()->rect.top() - textItems(page, "ANN").first()->rect.top(), 900);
}

TEST(ReportEngine, SummariesAreReadyForBeforePrint)
{
    ActiveReport r;
    r.setRows(partyRows());
    r.addGroup("ghParty", "gfParty", "PartyName");
    r.addSection(SectionKind::ReportFooter, "ReportFooter");
    Field& running = boundField(r.Detail(), "txtRunning", "Amount");
    running.Summary = SummaryType::GrandTotal;
    running.Running = SummaryRunning::All;
    // Unlike txtRunning, this sum starts again with each party, so Cal's row shows 3.3 and not
    // 6.6.
    Field& inParty = boundField(r.Detail(), "txtInParty", "Amount", 2000);
    inParty.Summary = SummaryType::SubTotal;
    inParty.Running = SummaryRunning::Group;
    Field& subtotal = boundField(r.sectionNamed("gfParty"), "txtSubtotal", "Amount");
    subtotal.Summary = SummaryType::SubTotal;
    Field& grand = boundField(r.sectionNamed("ReportFooter"), "txtGrand", "Amount");
    grand.Summary = SummaryType::GrandTotal;
    QList<double> runs, perParty, subtotals, grands;
    // The values are read in BeforePrint, when the current row is already included in the running
    // sums.
    r.Detail().BeforePrint = [&] { runs << running.Value.toDouble(), perParty << inParty.Value.toDouble(); };
    r.sectionNamed("gfParty").BeforePrint = [&] { subtotals << subtotal.Value.toDouble(); };
    r.sectionNamed("ReportFooter").BeforePrint = [&] { grands << grand.Value.toDouble(); };
    r.Run();
    // QList compares doubles exactly, and 1.1 + 2.2 added as plain doubles gives
    // 3.3000000000000003. The sums therefore have to come out as the nearest double to the decimal
    // result.
    EXPECT_EQ(runs, QList<double>({1.1, 3.3, 6.6}));
    EXPECT_EQ(perParty, QList<double>({1.1, 3.3, 3.3}));
    EXPECT_EQ(subtotals, QList<double>({3.3, 3.3}));
    EXPECT_EQ(grands, QList<double>({6.6}));
}

TEST(ReportEngine, PaginatesAndFillsPageNOfM)
{
    ActiveReport r;
    QList<QVariantList> rows;
    // Sixty rows of 500 twips need 30000, far more than one page holds.
    for (int i = 1; i <= 60; ++i) rows << QVariantList{QStringLiteral("Row %1").arg(i)};
    r.setRows(rowsOf({"Name"}, rows));
    r.Detail().Height = 500;
    boundField(r.Detail(), "txtName", "Name");
    Section& footer = r.addSection(SectionKind::PageFooter, "PageFooter");
    footer.Height = 300;
    Field& number = footer.add<Field>("txtPage");
    number.Summary = SummaryType::PageNumber;
    Field& count = footer.add<Field>("txtPages");
    count.Summary = SummaryType::PageCount;
    // Moves the count to the right of the page number, so that it is read second on the footer
    // line.
    count.Left = 1440;
    r.Run();
    const int n = int(r.pages().size());
    // A single page would not show that the count is filled in on pages made before the total was
    // known.
    ASSERT_GT(n, 1);
    int rowsSeen = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList lines = pageLines(r.pages()[p], "|");
        // The two footer fields share the last line, such as "1|3" on the first of three pages.
        EXPECT_EQ(lines.last(), QStringLiteral("%1|%2").arg(p + 1).arg(n));
        // One line of each page is the footer; the rest are rows, and their sum shows that none is
        // lost or repeated at a page break.
        rowsSeen += int(lines.size()) - 1;
        // Nothing may reach into the bottom margin, the footer included.
        for (const PageItem& it : r.pages()[p].items)
            EXPECT_LE(it.rect.bottom(), r.PageSettings.paperTwips().height() - r.PageSettings.BottomMargin);
    }
    EXPECT_EQ(rowsSeen, 60);
}

TEST(ReportEngine, FillsColumnsDownThenAcrossAtAnExactPitch)
{
    ActiveReport r;
    QList<QVariantList> rows;
    for (int i = 1; i <= 7; ++i) rows << QVariantList{QStringLiteral("L%1").arg(i)};
    r.setRows(rowsOf({"Label"}, rows));
    r.PageSettings.TopMargin = 0;
    // The margin comes to 11520, which leaves 4320 of the 15840 twips of paper height.
    r.PageSettings.BottomMargin = 15840 - 3 * 1440;   // three labels down
    r.PageSettings.LeftMargin = 270;
    Section& d = r.Detail();
    d.Height = 1440;
    d.ColumnCount = 3;
    d.ColumnWidth = 3780;
    // Columns start every 3780 + 180 = 3960 twips, at 270, 4230 and 8190. L4 opens the second
    // column and L7 the third, each at the top.
    d.ColumnSpacing = 180;
    boundField(d, "txtLabel", "Label");
    r.Run();
    ASSERT_EQ(r.pages().size(), 1);
    const ReportPage& page = r.pages().first();
    auto at = [&](int i) { return textItems(page, QStringLiteral("L%1").arg(i)).first()->rect.topLeft(); };
    const QList<QPoint> expected = {{270, 0}, {270, 1440}, {270, 2880}, {4230, 0}, {4230, 1440}, {4230, 2880}, {8190, 0}};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(at(i), expected[i - 1]) << i;
}

TEST(ReportEngine, LayoutActionSkipsPositionsWithoutConsumingRecords)
{
    ActiveReport r;
    r.setRows(rowsOf({"Label"}, {{"First"}, {"Second"}}));
    r.PageSettings.TopMargin = 0;
    r.Detail().Height = 1000;
    boundField(r.Detail(), "txtLabel", "Label");
    int skips = 2;
    QStringList formatted;
    // MoveLayout alone moves down one section height without printing or taking the next record.
    // The first two calls therefore skip 0 and 1000, and "First" prints at 2000. The third call
    // sets nothing, so the engine has to put LayoutAction back to its default before each Format.
    r.Detail().Format = [&] {
        formatted << r.Fields("Label").toString();
        if (skips-- > 0) r.Detail().LayoutAction = MoveLayout;
    };
    r.Run();
    EXPECT_EQ(formatted, QStringList({"First", "First", "First", "Second"}));
    const ReportPage& page = r.pages().first();
    EXPECT_EQ(textItems(page, "First").size(), 1);
    EXPECT_EQ(textItems(page, "First").first()->rect.top(), 2000);
    EXPECT_EQ(textItems(page, "Second").first()->rect.top(), 3000);
}

TEST(ReportEngine, LayoutActionThatNeverAdvancesIsAnError)
{
    ActiveReport r;
    r.setRows(rowsOf({"Label"}, {{"Only"}}));
    // PrintSection alone neither moves down nor goes to the next record, so the same record would
    // print for ever. The engine has to notice this and throw.
    r.Detail().Format = [&] { r.Detail().LayoutAction = PrintSection; };
    EXPECT_THROW(r.Run(), ReportError);
    EXPECT_TRUE(r.pages().isEmpty());
}

TEST(ReportEngine, ErrorInAnEventEndsTheRunWithItsDescription)
{
    ActiveReport r;
    r.setRows(partyRows());
    r.Detail().Format = [&] {
        // A standard exception thrown in a handler reaches the caller as a ReportError that
        // carries its text.
        if (r.currentRow() == 1) throw std::runtime_error("Invalid use of Null");
    };
    try {
        r.Run();
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.description(), "Invalid use of Null");
    }
    // No page is kept from a run that ended in an error.
    EXPECT_TRUE(r.pages().isEmpty());
}

TEST(ReportEngine, MissingColumnsBindHarmlesslyAndLeftExpressionsWork)
{
    ActiveReport r;
    r.setRows(partyRows());
    // Groups on the first letter: "Anniversary" gives A and "Birthday" gives B. The field below
    // writes the same expression without the space, and both forms must work.
    r.addGroup("ghNameChar", "gfNameChar", "=Left(PartyName, 1)").Height = 300;
    r.Detail().Height = 300;
    Field& initial = boundField(r.sectionNamed("ghNameChar"), "txtInitial", "=Left(PartyName,1)");
    Q_UNUSED(initial);
    // partyRows() has no such column; the run must go on regardless.
    boundField(r.Detail(), "txtMissing", "BalanceDue");
    r.Run();
    const QStringList lines = allLines(r);
    // The anchors keep only lines that consist of the single letter.
    EXPECT_EQ(lines.filter(QRegularExpression("^[AB]$")), QStringList({"A", "B"}));
    // Each of the two groups adds an outline entry captioned with its value.
    ASSERT_EQ(r.outline().size(), 2);
    EXPECT_EQ(r.outline()[1].caption, "B");
}

TEST(ReportEngine, ControlsKeepTheirIndexOrderAndAddByClassName)
{
    Section s(SectionKind::Detail, "Detail");
    s.add<Label>("lblFixed0");
    s.add<Field>("txtFixed1");
    // The class can be named by a string in any case: "field" below gives a Field. An unknown name
    // throws.
    s.add("CheckBox", "chkParty");
    s.add("field", "txtParty");
    EXPECT_EQ(s.count(), 4);
    EXPECT_EQ(s.item(0).Name, "lblFixed0");
    EXPECT_EQ(s.item(2).className(), "CheckBox");
    EXPECT_EQ(s.item(3).className(), "Field");
    EXPECT_THROW(s.add("Gauge", "x"), ReportError);
}

TEST(ReportEngine, RotatedLabelKeepsItsAngle)
{
    ActiveReport r;
    r.setRows(partyRows());
    Label& heading = r.addSection(SectionKind::ReportHeader, "ReportHeader").add<Label>("lblParty");
    heading.Caption = "Anniversary";
    heading.Angle = 900;
    r.Run();
    // The angle is in tenths of a degree, so 900 is a quarter turn.
    EXPECT_EQ(textItems(r.pages().first(), "Anniversary").first()->angle, 900);
}

} // namespace

namespace {

// Stands in for the rich-text kit: RTF is "{text}", ten twips of height per character.
class BraceRichText final : public RichTextHook {
public:
    int heightFor(const QString& rtf, int) override { return int(plainText(rtf).size()) * 10; }
    void draw(QPainter&, const QRectF&, const QString&) override {}
    // Drops the first and last character, which are taken to be the braces without a check.
    QString plainText(const QString& rtf) override { return rtf.mid(1, rtf.size() - 2); }
};

TEST(ReportEngine, RichTextGrowsThroughTheHookAndGivesItsText)
{
    BraceRichText hook;
    // The hook is global to the program, so the earlier one is remembered and put back afterwards.
    RichTextHook* const installed = richTextHook();
    setRichTextHook(&hook);
    // A shared_ptr runs its deleter even for a null pointer, so the earlier hook returns on each
    // way out, an exception included. It is declared after hook and so destroyed before it; the
    // engine is never left with a dangling pointer.
    const std::shared_ptr<void> unhook(nullptr, [installed](void*) { setRichTextHook(installed); });
    ActiveReport r;
    r.setRows(rowsOf({"Body"}, {{"{a long merged letter body}"}, {"{short}"}}));
    r.Detail().Height = 100;
    RichText& body = r.Detail().add<RichText>("rtfBody");
    body.Height = 100;
    body.CanGrow = true;
    // The text is set in Format because the height is worked out from it afterwards.
    r.Detail().Format = [&] { body.RTF = r.Fields("Body").toString(); };
    r.Run();
    EXPECT_EQ(allLines(r), QStringList({"a long merged letter body", "short"}));
    const ReportPage& page = r.pages().first();
    // The first body has 25 characters, so it asks for 250 twips and stretches the 100-twip
    // section to that.
    EXPECT_EQ(page.items[1].rect.top() - page.items[0].rect.top(), 250);
}

} // namespace

namespace {

// Guide words: the first name of a page set at page start, the last one while details print;
// both show in the page header because it is drawn after the page body.
TEST(ReportEngine, PageHeaderShowsWhatThePageBodySetAndPageStartSeesTheFirstRecord)
{
    ActiveReport r;
    QList<QVariantList> rows;
    // Numbers are padded to two digits, "Name 01" to "Name 40". At 600 twips each the rows need
    // 24000, so there are at least two pages.
    for (int i = 1; i <= 40; ++i) rows << QVariantList{QStringLiteral("Name %1").arg(i, 2, 10, QLatin1Char('0'))};
    r.setRows(rowsOf({"Name"}, rows));
    Section& header = r.addSection(SectionKind::PageHeader, "PageHeader");
    header.Height = 300;
    Label& from = header.add<Label>("lblFrom");
    Label& to = header.add<Label>("lblTo");
    to.Left = 3000;
    r.Detail().Height = 600;
    boundField(r.Detail(), "txtName", "Name");
    // The current record at PageStart is already the first one of the new page.
    r.PageStart = [&] { from.Caption = r.Fields("Name").toString(); };
    r.Detail().BeforePrint = [&] { to.Caption = r.Fields("Name").toString(); };
    r.Run();
    ASSERT_GE(r.pages().size(), 2);
    for (const ReportPage& page : r.pages()) {
        const QStringList lines = pageLines(page, "|");
        // Without a page footer the last line is a detail. The header must therefore read as the
        // first detail, a bar and the last detail, for instance "Name 01|Name 20" if twenty fit.
        EXPECT_EQ(lines.first(), lines.at(1) + "|" + lines.last());
    }
}

} // namespace
