/*
 * Prints reports from a generated database with one very large party and checks how their groups
 * break across pages and columns. A case table pairs a report and its filter with a lambda that
 * sorts printed lines into headings, rows and the rest. The parameterized test runs the report for
 * the chosen parties, passes over documents of a single page, and hands longer ones to a checker.
 * That checker cuts the body out of the page items column by column and looks at the first and
 * last classified line.
 */
#include "DatabaseGenerator.h"
#include "MemberRun.h"
#include "PageText.h"
#include "ReportDocument.h"
#include "TestEnvironment.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database with the 300-guest party, and the parties with budget items.
struct BigPartyData {
    // Removes the folder when this object goes, so the object has to outlive the reports that read
    // the database.
    QTemporaryDir dir;
    QString file;
    qint64 party = 0;
    QList<qint64> budgetParties;   // every party with worksheet items

    BigPartyData()
    {
        tavrin::test::GeneratorOptions options;
        options.bigParty = true;
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026, options).file;
        CDBConnection db(dir.path());
        party = db.scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Grand Gala'").toLongLong();
        // Its households stay at three hotels and arrive the day before.
        db.execute("UPDATE PartyDetails SET Hotel = CASE GroupID % 3 WHEN 0 THEN 'Grand Hotel' WHEN 1 THEN 'Lakeside Inn' "
                   "ELSE 'Riverside Suites' END, CheckInDate = '2026-09-18', CheckOutDate = '2026-09-20', ADate = '2026-09-18', "
                   "ALocation = 'Springfield Airport' WHERE PartyID = ?",
                   {party});
        // The joins keep only parties with at least one expense item; without DISTINCT a party
        // would come back once per item and be printed again each time.
        for (const QSqlRecord& r : db.select("SELECT DISTINCT c.PartyID FROM ExpenseCategories c JOIN BusinessPartyAssignments w "
                                             "USING (CategoryID) JOIN ExpenseItems i USING (BusinessAssignmentID) ORDER BY c.PartyID"))
            budgetParties << r.value(0).toLongLong();
    }
    static BigPartyData& instance()
    {
        // Built at the first call and shared by the cases that follow, so tests should only read
        // it: a change made by one would show in the next.
        static BigPartyData data;
        return data;
    }
};

// What a printed line of a report's body is: part of a group's heading, one of the group's
// rows, or neither (party particulars, column captions, totals).
enum class Line { Other, Heading, Row };
using Line_ = QList<const PageItem*>;

// An empty line gives an empty string, so the comparisons in the case table simply fail instead of
// reading a missing first item.
QString firstText(const Line_& line) { return line.isEmpty() ? QString() : line.first()->text; }
bool partyParticulars(const Line_& line)
{
    static const QStringList captions = {"Given By:", "Location:", "Notes:", "# Invitations:", "# RSVPs:", "# Invitees:", "# Attendees:"};
    return captions.contains(firstText(line));
}
bool hasCheckBox(const Line_& line, bool captioned)
{
    // The comparison serves both questions: with captioned false a box with blank text matches,
    // with captioned true a box with text does.
    for (const PageItem* it : line)
        if (it->kind == PageItem::Kind::CheckBox && it->text.trimmed().isEmpty() != captioned) return true;
    return false;
}

struct BreakCase {
    const char* reportName;
    const char* where;   // %1 the 300-guest party, %2 each party with budget items in turn
    const char* file;    // the test's name
    std::function<Line(const Line_&)> kind;
    // When not null, names a report member that gets the party's id in addition to the where
    // clause.
    const char* partyMember = nullptr;
};

const BreakCase kBreakCases[] = {
    {"Table Assignments By Table", " Where Parties.PartyID = %1 ", "by_table",
     [](const Line_& l) {
         // Tested before the item count, so a heading that happens to have three items is not
         // taken for a row.
         if (firstText(l) == "Table:") return Line::Heading;
         return l.size() == 3 && firstText(l) != "Guest" ? Line::Row : Line::Other;
     }},
    {"RSVPs - Detailed", " Where Parties.PartyID = %1 ", "rsvps_detailed",
     [](const Line_& l) { return hasCheckBox(l, false) ? Line::Heading : hasCheckBox(l, true) ? Line::Row : Line::Other; }},
    {"Guest Hotel Information", " Where Parties.PartyID = %1 ", "hotel",
     [](const Line_& l) {
         if (firstText(l) == "Hotel:") return Line::Heading;
         // Whatever is not ruled out here counts as a row, so a new caption line in this report
         // has to be excluded too.
         return partyParticulars(l) || firstText(l) == "Guest" ? Line::Other : Line::Row;
     }},
    {"Guest Travel Summary", " Where Parties.PartyID = %1 ", "travel_summary",
     [](const Line_& l) { return firstText(l) == "Guest" ? Line::Heading : firstText(l) == "Date:" ? Line::Row : Line::Other; }},
    {"Party Finances - Budget Worksheets", " Where ExpenseCategories.PartyID = %2 ", "budget_worksheets",
     [](const Line_& l) {
         // These headings have no fixed caption to look for, so they are known by their shape: a
         // single item in 12 pt bold.
         if (l.size() == 1 && l.first()->font.pointSizeF() == 12 && l.first()->font.bold()) return Line::Heading;
         return firstText(l) == "Tax" ? Line::Other : Line::Row;
     },
     "PartyID"},
    {"Family And Friends", "", "directory",
     [](const Line_& l) { return l.size() == 1 && l.first()->font.pointSizeF() == 18 ? Line::Heading : Line::Row; }},
};

// The test framework takes only letters, digits and underscores here, and the names must differ,
// hence the separate short name in each case.
std::string breakCaseName(const ::testing::TestParamInfo<BreakCase>& info) { return info.param.file; }

// Every page and column begins with a group's heading (repeated when it goes on with a group)
// and ends with a row: no heading is left at the foot without its first row.
void expectHeadingsKept(const BreakCase& c, const IReportDocument& doc)
{
    // The body lies between the page header (below the report header on the first page) and
    // the page footer; a two-column report's columns are looked at one by one.
    const ActiveReport& r = dynamic_cast<const ReportDocument&>(doc).report();
    const Section* reportHeader = r.section("ReportHeader");
    const Section& detail = r.sectionNamed("Detail");
    // A column count of 0 would divide by zero below and leave no column to look at.
    const int columns = qMax(1, detail.ColumnCount);
    // The pitch is the distance between the left edges of two columns: width 5000 and spacing 200
    // give 5200, so an item 5300 from the margin is in column 1.
    const int columnPitch = detail.ColumnWidth > 0 ? detail.ColumnWidth + detail.ColumnSpacing : r.PrintWidth / columns;
    int headingsSeen = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const ReportPage& page = doc.page(p);
        // With a margin of 720, a page header of 600 and a visible report header of 1000, the body
        // starts at 2320 on the first page and at 1320 on the others.
        const int bodyTop = r.PageSettings.TopMargin + r.sectionNamed("PageHeader").Height +
                            (p == 0 && reportHeader && reportHeader->Visible ? reportHeader->Height : 0);
        const int bodyBottom = page.heightTwips - r.PageSettings.BottomMargin - r.sectionNamed("PageFooter").Height;
        for (int col = 0; col < columns; ++col) {
            ReportPage body;
            for (const PageItem& it : page.items) {
                const int column = columns == 1 ? 0 : (it.rect.left() - r.PageSettings.LeftMargin) / columnPitch;
                // An item belongs to the body by its top edge alone; one that starts exactly at
                // the bottom limit is already footer.
                if (it.rect.top() >= bodyTop && it.rect.top() < bodyBottom && column == col) body.items << it;
            }
            QList<Line> kinds;
            QStringList shown;
            for (const Line_& line : pageRows(body)) {
                const Line k = c.kind(line);
                QStringList texts;
                for (const PageItem* it : line) texts << it->text;
                shown << texts.join(" | ");
                // Other lines stay out of the check but remain in the text shown on failure, so
                // the message gives the whole column.
                if (k != Line::Other) kinds << k;
            }
            // A column without headings or rows, such as an unfilled one on the last page, has no
            // first or last kind to read.
            if (kinds.isEmpty()) continue;
            headingsSeen += int(kinds.count(Line::Heading));
            const std::string at = "page " + std::to_string(p + 1) + ", column " + std::to_string(col + 1) + ":\n" +
                                   shown.join('\n').toStdString();
            EXPECT_EQ(kinds.first(), Line::Heading) << at;
            EXPECT_EQ(kinds.last(), Line::Row) << at;
        }
    }
    // Guards against a lambda that recognizes nothing, which would skip each column above and
    // pass. Three pages of two columns need at least six headings.
    EXPECT_GE(headingsSeen, doc.pageCount() * columns);
}

class PageBreaks : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(PageBreaks, KeepHeadingsWithTheirRowsAndRepeatThem)
{
    const BreakCase& c = GetParam();
    const BigPartyData& data = BigPartyData::instance();
    // Budget cases run over all parties with items, since a single one may not fill two pages; the
    // others need just the big party.
    const QList<qint64> parties = QString::fromLatin1(c.where).contains("%2") ? data.budgetParties : QList<qint64>{data.party};
    int pages = 0;
    for (const qint64 party : parties) {
        const QString where = QString::fromLatin1(c.where).replace("%1", QString::number(party)).replace("%2", QString::number(party));
        QVariantMap members{{"SQLWhere", where}, {"SQLOrderBy", ""}};
        if (c.partyMember) members.insert(QLatin1String(c.partyMember), party);
        const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file, members);
        // One page has no break to check, and leaving it out of the sum makes the final
        // expectation mean that at least one longer document was examined.
        if (doc->pageCount() < 2) continue;
        pages += doc->pageCount();
        SCOPED_TRACE(where.toStdString());
        expectHeadingsKept(c, *doc);
    }
    EXPECT_GE(pages, 2) << "the case needs several pages";
}

INSTANTIATE_TEST_SUITE_P(Reports, PageBreaks, ::testing::ValuesIn(kBreakCases), breakCaseName);

} // namespace
