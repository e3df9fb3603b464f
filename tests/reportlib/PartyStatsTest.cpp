/*
 * Checks the party statistics and the guest attendance report against small sets of parties built
 * by hand. Most tests write households, guests and invitations, run the report and compare its
 * printed lines, whose cells are separated by bars, with counts worked out from that data. The
 * column plan of the attendance report is also tested directly, without a database. Further tests
 * count turned captions and ticked boxes on the page, or export to PDF and read the text and page
 * size back with command line tools.
 */
#include "FooterInk.h"
#include "PartyStatsQueries.h"
#include "ReportFixtures.h"
#include "TestEnvironment.h"
#include "TurnedTextInk.h"
#include "rptPartyAttendance.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

class PartyStatsTest : public tavrin::test::TavrinTest {
protected:
    // Runs the report on this test's own database, so the fixture rows have to be written before
    // the call.
    QStringList lines(const QString& name, const QString& where)
    {
        return documentLines(*runReport(name, databaseFile(), where));
    }
};

// The first value after a caption on the line that holds it.
QString after(const QStringList& lines, const QString& caption, int occurrence = 0)
{
    // Counts only the matches passed over: the increment sits behind the comparison and is not
    // reached for other cells. With occurrence 1 the first match raises it to 1 and the second
    // returns its value.
    int seen = 0;
    for (const QString& l : lines) {
        const QStringList cells = l.split('|');
        // Stops one cell early because a caption at the end of a line has no value after it; such
        // a caption is not counted either.
        for (int i = 0; i + 1 < cells.size(); ++i)
            if (cells[i] == caption && seen++ == occurrence) return cells[i + 1];
    }
    // Differs from both an empty cell and "0", so a missing caption cannot pass for a count of
    // zero.
    return "<none>";
}

TEST_F(PartyStatsTest, PartyWithoutInviteesCountsZeroEverywhere)
{
    const qint64 empty = ReportFixtures(db()).party("Empty Hall");
    const QStringList page = lines("Party Statistics", QStringLiteral(" Where Parties.PartyID = %1 ").arg(empty));
    EXPECT_EQ(after(page, "# Invitations Sent:"), "0");
    EXPECT_EQ(after(page, "# RSVPs Received:"), "0");
    // Adults and children are printed twice, first for the invited and then for the attending
    // guests.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after(page, "# Adults:", i), "0");
        EXPECT_EQ(after(page, "# Children:", i), "0");
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after(page, "Total:", i), "0") << i;
    // Without invitees there must be no category line at all, not even one with a zero.
    EXPECT_FALSE(page.join('\n').contains("(Not Categorized)"));
}

TEST_F(PartyStatsTest, AttendingGuestWithoutMealCountsAsAdultOnly)
{
    ReportFixtures f(db());
    const qint64 party = f.party("Dinner");
    const qint64 chicken = db().insert("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Chicken')", {party});
    const qint64 blank = f.household("");
    // Inserted directly to leave the category out altogether, whereas the household above has an
    // empty one. The report has to treat both alike.
    const qint64 none = db().insert("INSERT INTO GroupIDs (Label) VALUES ('No category')");
    // The second argument separates adults from children: Ann and Cy, with 0, are counted as
    // adults and Bob, with 2, as a child.
    const qint64 ann = f.guest(blank, 0, "Ann", "Lee"), bob = f.guest(blank, 2, "Bob", "Lee"), cy = f.guest(none, 0, "Cy", "Ray");
    // Only this invitation is marked as answered, which makes one RSVP out of two invitations.
    f.invite(party, blank, "The Lees", {{"RSVPd", 1}});
    f.invite(party, none, "Cy Ray");
    f.inviteGuest(party, ann, true, true, {{"MenuID", chicken}});
    f.inviteGuest(party, bob, false, true, {{"MenuID", chicken}});
    f.inviteGuest(party, cy, true, true);   // no meal chosen
    const QStringList page = lines("Party Statistics", QStringLiteral(" Where Parties.PartyID = %1 ").arg(party));
    EXPECT_EQ(after(page, "# Invitations Sent:"), "2");
    EXPECT_EQ(after(page, "# RSVPs Received:"), "1");
    EXPECT_EQ(after(page, "# Adults:", 1), "2");   // attending adults: Ann and Cy
    EXPECT_EQ(after(page, "# Children:", 1), "1");
    EXPECT_EQ(after(page, "Total:", 0), "2");      // meals (the highest of the three totals): Cy has none
    EXPECT_EQ(after(page, "Total:", 1), "3");      // invited adults and children
    EXPECT_EQ(after(page, "Total:", 2), "3");      // attending
    // Empty and missing categories are one line in each summary; Chicken chosen twice.
    EXPECT_EQ(page.filter("(Not Categorized)"), QStringList({"(Not Categorized)|3", "(Not Categorized)|3"}))
        << page.join('\n').toStdString();
    // Ann and Bob chose the same dish, so it appears once with both counted.
    EXPECT_TRUE(page.contains("Chicken|2"));
}

TEST_F(PartyStatsTest, SeveralPartiesEachGetTheirOwnBlock)
{
    ReportFixtures f(db());
    // The parties share a name on purpose: grouping by name would merge them into one block, and
    // only the id and date tell them apart.
    const qint64 a = f.party("Same Name", "2025-01-01"), b = f.party("Same Name", "2026-01-01");
    const qint64 h = f.household("Friends");
    const qint64 ann = f.guest(h, 0, "Ann", "Lee");
    f.invite(a, h, "Ann Lee");
    f.inviteGuest(a, ann, true, true);
    const QStringList page = lines("Party Statistics", QStringLiteral(" Where Parties.PartyID IN (%1, %2) ").arg(a).arg(b));
    EXPECT_EQ(page.filter("# Invitations Sent:").size(), 2);
    EXPECT_EQ(after(page, "# Invitations Sent:", 0), "1");
    // The party without guests still gets a block of its own, with zero, instead of disappearing
    // or repeating the figures of the first.
    EXPECT_EQ(after(page, "# Invitations Sent:", 1), "0");
}

// Plans of the party columns: portrait up to 9, landscape from 10, at most 14 laid out.
struct PlanCase { int parties; bool nameless; Orientation orientation; int columns; bool message; };
class AttendancePlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(AttendancePlan, ColumnsTurnedAtTheirPitch)
{
    const PlanCase& c = GetParam();
    QStringList fields;
    // Stands for parties without a name. It counts towards the page's orientation but gets no
    // column: nine named parties and this one make ten fields, hence landscape with nine columns.
    if (c.nameless) fields << "<>";
    for (int i = 0; i < c.parties; ++i) fields << QString("Party %1").arg(i, 2, 10, QChar('0'));
    const auto plan = rptPartyAttendance::planColumns(fields);
    EXPECT_EQ(plan.orientation, c.orientation);
    EXPECT_EQ(plan.partiesLeftOut, c.message);
    // Has to stop the test on a mismatch, since the loop below indexes the columns by the expected
    // count.
    ASSERT_EQ(plan.columns.size(), c.columns);
    for (int k = 0; k < c.columns; ++k) {
        // Columns start at 2970 and follow 790 apart, so the third one, k = 2, lies at 4550.
        EXPECT_EQ(plan.columns[k].second, 2970 + 790 * k);
        EXPECT_EQ(plan.columns[k].first, QString("Party %1").arg(k, 2, 10, QChar('0')));
    }
}

// The counts sit on both sides of each limit: 9 and 10 for the orientation, 14 and 15 for the
// columns that are laid out.
INSTANTIATE_TEST_SUITE_P(PartyCounts, AttendancePlan,
                         ::testing::Values(PlanCase{9, false, Orientation::Portrait, 9, false},
                                           PlanCase{10, false, Orientation::Landscape, 10, false},
                                           PlanCase{14, false, Orientation::Landscape, 14, false},
                                           PlanCase{15, false, Orientation::Landscape, 14, true},
                                           PlanCase{9, true, Orientation::Landscape, 9, false}),
                         [](const auto& info) {
                             // Two cases have nine parties, so the suffix is needed to keep their
                             // test names apart.
                             return std::to_string(info.param.parties) + (info.param.nameless ? "WithNameless" : "Named");
                         });

class AttendanceTest : public PartyStatsTest {
protected:
    // `parties` parties, Ann Lee attending all of them, her namesake in another household the first.
    void attendParties(int parties)
    {
        ReportFixtures f(db());
        const qint64 lees = f.household("Friends"), others = f.household("Friends");
        const qint64 ann = f.guest(lees, 0, "Ann", "Lee"), namesake = f.guest(others, 0, "Ann", "Lee");
        for (int i = 0; i < parties; ++i) {
            // Padded numbers from 00 keep the names in the same order as the loop when they are
            // sorted as text.
            const qint64 p = f.party(QString("Party %1").arg(i, 2, 10, QChar('0')));
            f.invite(p, lees, "Ann Lee");
            f.inviteGuest(p, ann, true, true);
            // With the namesake in one party only, the two guests have different totals, and
            // merging them would show in the counts.
            if (i == 0) {
                f.invite(p, others, "Ann Lee");
                f.inviteGuest(p, namesake, true, true);
            }
        }
    }
};

TEST_F(AttendanceTest, OneRowPerGuestWithTicksAndTotal)
{
    attendParties(3);
    const auto doc = runReport("Guest Party Attendance", databaseFile(), QString());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    const QStringList page = documentLines(*doc);
    // Namesakes of one category keep their own rows.
    EXPECT_EQ(page.filter(QRegularExpression("^Ann Lee\\|")), QStringList({"Ann Lee|3|||", "Ann Lee|1|||"}));
    int labels = 0, ticks = 0;
    for (const PageItem& it : doc->page(0).items) {
        if (it.angle == 900 && it.text.startsWith("Party ")) ++labels;
        if (it.kind == PageItem::Kind::CheckBox && it.checked) ++ticks;
    }
    EXPECT_EQ(labels, 3);
    // Three ticks for Ann Lee and one for her namesake; boxes that are present but not ticked are
    // left out.
    EXPECT_EQ(ticks, 4);
    // 12240 twips are 8.5 inches, the width of an upright letter page.
    EXPECT_EQ(doc->page(0).widthTwips, 12240);
}

// The text pdftotext reads from the document's PDF (turned words come one per line, so lines
// are joined with blanks), and pdfinfo's page size line.
std::pair<QString, QString> pdfOf(const IReportDocument& doc)
{
    // The folder and the PDF vanish on return, so both tools must have finished and been read
    // before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("attendance.pdf");
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    QProcess text, info;
    text.start("pdftotext", {"-raw", pdf, "-"});
    info.start("pdfinfo", {pdf});
    // Both programs are already running, and each is given up to 30 seconds. If one cannot be
    // started, its output is empty and the caller's expectations fail.
    text.waitForFinished(30000);
    info.waitForFinished(30000);
    // value(0) gives an empty string when the line is missing, where plain indexing would read
    // past the end.
    const QString size = QString::fromUtf8(info.readAllStandardOutput()).split('\n').filter("Page size:").value(0);
    return {QString::fromUtf8(text.readAllStandardOutput()).simplified(), size};
}

TEST_F(AttendanceTest, TwoPartiesOfOneNameCountAsTwoAttended)
{
    ReportFixtures f(db());
    const qint64 nguyens = f.household("Friends");
    const qint64 lan = f.guest(nguyens, 0, "Lan", "Nguyen");
    // Two of the four parties share a name and differ only in date. Columns go by name but the
    // total goes by party, so the guest has three boxes and a total of 4.
    for (const auto& [name, date] : {std::pair{"Nguyen Birthday", "2026-03-03"}, std::pair{"Nguyen Birthday", "2027-03-03"},
                                     std::pair{"Jones Reunion", "2026-08-01"}, std::pair{"Grand Gala", "2026-12-31"}}) {
        const qint64 p = f.party(name, date);
        f.invite(p, nguyens, "Lan Nguyen");
        f.inviteGuest(p, lan, true, true);
    }
    const auto doc = runReport("Guest Party Attendance", databaseFile(), QString());
    // Three columns, all ticked, and four parties attended.
    EXPECT_EQ(documentLines(*doc).filter(QRegularExpression("^Lan Nguyen\\|")), QStringList({"Lan Nguyen|4|||"}));
    int ticks = 0;
    for (const PageItem& it : doc->page(0).items)
        if (it.kind == PageItem::Kind::CheckBox && it.checked) ++ticks;
    EXPECT_EQ(ticks, 3);
    // The total must also reach the PDF, directly after the name once line breaks have become
    // blanks.
    EXPECT_TRUE(pdfOf(*doc).first.contains("Lan Nguyen 4"));
}

TEST_F(AttendanceTest, FifteenPartiesTellTheUserAndLayFourteenColumns)
{
    attendParties(15);
    const auto doc = runReport("Guest Party Attendance", databaseFile(), QString());
    // Compared letter by letter and as the only message, so this text and the report's have to be
    // changed together.
    EXPECT_EQ(promptStandIn.messages(),
              QStringList({"You have more parties than can be displyed on the report.  Some parties will not be shown."}));
    int labels = 0;
    for (const PageItem& it : doc->page(0).items)
        if (it.angle == 900 && it.text.startsWith("Party ")) ++labels;
    // The fifteenth party is dropped, while the first fourteen still get their columns.
    EXPECT_EQ(labels, 14);
}

TEST_F(AttendanceTest, TenPartiesPrintLandscapeToPdfWithEveryPartyName)
{
    // Ten is the smallest number of named parties that turns the page.
    attendParties(10);
    const auto doc = runReport("Guest Party Attendance", databaseFile(), QString());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    const ReportPage& page = doc->page(0);
    for (const PageItem& it : page.items) {
        if (it.text == "Guest Party Attendance") EXPECT_EQ(it.rect.width(), 14400);
        // The image has to end near the right edge of the wide page: 15840 twips are 11 inches,
        // less 10 and 50 gives 15780. At its portrait position it would end well before that.
        if (it.kind == PageItem::Kind::Image) EXPECT_EQ(it.rect.left() + it.rect.width(), 15840 - 10 - 50);
    }
    const auto [text, size] = pdfOf(*doc);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(text.contains(QString("Party %1").arg(i, 2, 10, QChar('0')))) << i;
    EXPECT_TRUE(text.contains("# of Parties Attending")) << text.toStdString();
    // Page size in points, 11 by 8.5 inches, which shows that the PDF page itself is landscape and
    // not just the layout on it.
    EXPECT_TRUE(size.contains("792 x 612")) << size.toStdString();
}

TEST_F(AttendanceTest, LandscapePagesHaveLandscapeFooters)
{
    attendParties(10);
    expectFooterAcrossLandscapePage(*runReport("Guest Party Attendance", databaseFile(), QString()));
}

// Rendered, each party's name and "# of Parties Attending" run upwards inside their own boxes.
TEST_F(AttendanceTest, TurnedCaptionsInkTheirOwnColumns)
{
    attendParties(4);
    // Five turned texts are expected: the four party names and the caption of the total.
    EXPECT_EQ(expectTurnedTextsInTheirBoxes(*runReport("Guest Party Attendance", databaseFile(), QString())), 5);
}

} // namespace
