/*
 * Prints reports from a database whose texts were made long and checks that what is printed stays
 * inside its box. The shared data picks the parties and categories with the most rows, and the
 * case table turns them into report conditions through numbered placeholders. One checker measures
 * the text items of a finished document, either from the lines already laid out or by measuring
 * the text again. The label and guest list tests go further and read the exported PDF back,
 * comparing the word positions with the boxes or the column they belong to.
 */
#include "DatabaseGenerator.h"
#include "LongValues.h"
#include "MemberRun.h"
#include "PageInk.h"
#include "ReminderStatements.h"
#include "ReportDocument.h"
#include "SheetFixtures.h"
#include "TestEnvironment.h"
#include "TextMeasure.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database with every other row's texts made long, and the parties and
// occasions the report screen's conditions pick.
struct LongData {
    QTemporaryDir dir;
    QString file;
    qint64 party = 0, budgetParty = 0, vendorCategory = 0, occasion = 0;
    long holidayKind = 0;

    LongData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        tavrin::test::lengthenTexts(db);
        // Takes the party with the most detail rows, so the reports get long lists; the id breaks
        // ties, which keeps the choice the same from run to run.
        party = db.scalar("SELECT PartyID FROM PartyDetails GROUP BY PartyID ORDER BY count(*) DESC, PartyID").toLongLong();
        // Chosen by the number of expense items, because the fullest party of the guest lists need
        // not have a budget at all.
        budgetParty = db.scalar("SELECT c.PartyID FROM ExpenseCategories c JOIN BusinessPartyAssignments w USING (CategoryID) "
                                "JOIN ExpenseItems i USING (BusinessAssignmentID) GROUP BY c.PartyID ORDER BY count(*) DESC, c.PartyID")
                          .toLongLong();
        vendorCategory = db.scalar("SELECT CategoryID FROM BusinessPartyAssignments WHERE WorksheetType = 2 GROUP BY CategoryID "
                                   "ORDER BY count(*) DESC, CategoryID")
                             .toLongLong();
        occasion = db.scalar("SELECT PartyID FROM Parties WHERE PartyName = 'Holiday Cards' ORDER BY PartyID").toLongLong();
        holidayKind = long(db.scalar("SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard <> 0").toLongLong());
    }
    static LongData& instance()
    {
        // Generating and lengthening are done once; the tests that use this data only read it, and
        // one that adds rows should make its own database.
        static LongData data;
        return data;
    }
};

struct FitCase {
    const char* reportName;
    const char* where;              // %1 the party, %2 the budget party, %3 the quoted category, %4 the card occasion
    // Report member to fill with a party's id, or null for none; which id it gets depends on the
    // placeholder in the where clause.
    const char* partyMember = nullptr;
    const char* file = nullptr;     // the test's name
};

// A case with an empty condition passes an empty SQLWhere to its report. A member can be set
// without a condition too: the master budget gets the budget party's id as EventID.
const FitCase kCases[] = {
    {"Guest List - with notes", " Where Parties.PartyID = %1 "},
    {"Guest List - without notes", ""},
    {"Family And Friends", ""},
    {"RSVPs - One-line", ""},
    {"RSVPs - Detailed", ""},
    {"Party Statistics", ""},
    {"Guest Party Attendance", ""},
    {"Guest Menu Selections", ""},
    {"Guests with Roles", ""},
    {"Guest Arrival Information", ""},
    {"Guest Departure Information", ""},
    {"Guest Hotel Information", ""},
    {"Guest Travel Summary", ""},
    {"Table Assignments By Table", ""},
    {"Table Assignments By Guest", ""},
    {"Gifts by Party", ""},
    {"Businesses by Business Name", ""},
    {"Businesses by Business Category", ""},
    {"Party Time Line", ""},
    {"Tasks - Tabular", ""},
    {"Party Finances - Budget Summary", " Where PartyID = %2 ", "PartyID"},
    {"Party Finances - Budget Worksheets", " Where ExpenseCategories.PartyID = %2 ", "PartyID"},
    {"Master Budget Summary", "", "EventID"},
    {"Party Vendors - Estimates", " Where ExpenseCategories.PartyID = %2 "},
    {"Party Vendors - Contact Information", " Where ExpenseCategories.PartyID = %2 "},
    {"Party Vendors - Payment Schedule", ""},
    {"Party Vendors - Quote Comparison", " Where ExpenseCategories.CategoryID = %3 "},
    {"Card Manager", " Where PartyID = %4 ", "PartyID"},
};

std::string fitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    std::string name = info.param.reportName;
    // Test names allow no blanks or dashes: "Guest List - with notes" becomes
    // "Guest_List___with_notes". Two report names that differ only in such characters would
    // collide.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Every text on the document's pages has the room its lines need: no word wider than its box
// and no more lines than its box holds.
void expectTextsFit(const IReportDocument& doc, const QString& what)
{
    // Counted so that a document without a single text fails at the end instead of passing
    // unmeasured.
    int texts = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const PageItem& it : doc.page(p).items) {
            // Blank texts leave no ink, and other kinds of item, check boxes with captions
            // included, are not measured here.
            if (it.kind != PageItem::Kind::Text || it.text.trimmed().isEmpty()) continue;
            ++texts;
            // Angles are in tenths of a degree, so 0 and 1800 are level and 900 or 2700 stand
            // upright. An upright text runs along the box's height: a box 300 wide and 1500 high
            // offers lines of 1500 and 300 for stacking them.
            const bool upright = it.angle % 1800 != 0;
            const int width = upright ? it.rect.height() : it.rect.width();
            const int height = upright ? it.rect.width() : it.rect.height();
            const QString where = QStringLiteral("%1, page %2: \"%3\" at %4,%5 (%6 x %7, %8 pt)")
                                      .arg(what)
                                      .arg(p + 1)
                                      .arg(it.text)
                                      .arg(it.rect.left())
                                      .arg(it.rect.top())
                                      .arg(width)
                                      .arg(height)
                                      .arg(it.font.pointSizeF());
            // Items that carry their lines are judged by those lines, as they are what gets
            // printed; measuring the text again could break it differently.
            if (!upright && !it.lines.isEmpty()) {
                // Level text printed as laid out: every line within the box, and all of the text there.
                double widest = 0;
                QString printed;
                for (const TextLine& line : it.lines) {
                    widest = std::max(widest, line.width);
                    printed += line.text;
                }
                // One twip is allowed for rounding between the measured width and the whole-number
                // box.
                EXPECT_LE(widest, width + 1) << where.toStdString();
                // The bottom of the last line stands for the height of the whole block.
                EXPECT_LE(it.lines.last().bottom, height + 1) << where.toStdString();
                static const QRegularExpression blanks(QStringLiteral("\\s+"));
                // Breaking a line can drop the blank at the break, so blanks are removed on both
                // sides: "Ann" and "Lee" on two lines match "Ann Lee" as "AnnLee". The item's text
                // is copied first because remove changes the string it works on.
                EXPECT_EQ(printed.remove(blanks), QString(it.text).remove(blanks)) << where.toStdString();
                continue;
            }
            // Level text as the painter lays it out (a line too wide made smaller by itself).
            if (upright) EXPECT_LE(unbreakableWidth(it.font, it.text, it.wrap), width) << where.toStdString();
            else EXPECT_LE(TextBlock(it.font, it.text, width, it.wrap).widestLine(), width + 1) << where.toStdString();
            // Height is measured at the box's own width, since a narrower box breaks the text into
            // more lines.
            EXPECT_LE(textHeight(it.font, it.text, width, it.wrap), height) << where.toStdString();
        }
    }
    EXPECT_GT(texts, 0) << what.toStdString();
}

class LongTexts : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LongTexts, FitTheirBoxesOnEveryPage)
{
    const FitCase& c = GetParam();
    const LongData& data = LongData::instance();
    // A placeholder that the condition lacks is simply not replaced, so one chain serves all
    // cases.
    const QString where = QString::fromLatin1(c.where)
                              .replace("%1", QString::number(data.party))
                              .replace("%2", QString::number(data.budgetParty))
                              .replace("%3", QString::number(data.vendorCategory))
                              .replace("%4", QString::number(data.occasion));
    QVariantMap members{{"SQLWhere", where}, {"SQLOrderBy", ""}};
    if (c.partyMember)
        members.insert(QLatin1String(c.partyMember), QString::fromLatin1(c.where).contains("%4") ? data.occasion : data.budgetParty);
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file, members);
    expectTextsFit(*doc, QString::fromLatin1(c.reportName));
}

INSTANTIATE_TEST_SUITE_P(ReportNames, LongTexts, ::testing::ValuesIn(kCases), fitCaseName);

class LongReminderTexts : public tavrin::test::TavrinTest {};

TEST_F(LongReminderTexts, FitTheirBoxes)
{
    const LongData& data = LongData::instance();
    // A fixed day keeps the selected birthdays and cards the same whenever the test runs.
    const QDate today(2026, 6, 15);
    // The wide window lets many rows in, so that more than a few long texts are measured.
    const ReminderWindow wide{365, UnitDays, 365, UnitDays};
    expectTextsFit(*runReportWith("rptBDaysAnniv", data.file,
                                  {{"ReportName", "Upcoming Birthdays"}, {"Birthdays", true}, {"SQL", ReminderStatements::birthdays(wide, today)}}),
                   "birthdays");
    expectTextsFit(*runReportWith("rptUpcomingHolidays", data.file,
                                  {{"ReportName", "Upcoming Holiday Cards"},
                                   {"SQL", ReminderStatements::holidayCards(wide, today, data.holidayKind)}}),
                   "holiday cards");
}

// Six-line addresses at 14 pt bold on labels one inch high print smaller, every line on the
// label, and not below 6 pt.
class LongLabels : public tavrin::test::TavrinTest {};

TEST_F(LongLabels, PrintSmallerUntilTheyFitTheirLabel)
{
    // This test adds label rows, so it generates a database in its own folder instead of touching
    // the shared one.
    tavrin::test::generateDatabase(dataFolder(), 40, 2026);
    SheetFixtures sheets(db());
    // 1440 twips are one inch. The lowest matching id is taken, so the same label is used each
    // time.
    const int labelId = db().scalar("SELECT LabelID FROM LabelDefinitions WHERE LabelHeight = 1440 AND NumberAcross > 1 "
                                    "ORDER BY LabelID")
                            .toInt();
    // A failed lookup converts to 0, and nothing after this would make sense without a label.
    ASSERT_GT(labelId, 0);
    const qint64 setup = sheets.labelSetup(labelId);
    // The number is padded to two digits, L01 to L12, so the labels keep their order when sorted
    // as text.
    for (int i = 1; i <= 12; ++i) sheets.labelRow(setup, QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), tavrin::test::sixLineAddress(i));
    auto doc = SheetFixtures::labelDocument(db(), databaseFile(), setup, labelId, 1, 1);
    // Size and weight have to be set before Run, which lays out the pages.
    doc->setMember("FontSize", 14);
    doc->setMember("FontBold", true);
    doc->Run();
    ASSERT_GE(doc->pageCount(), 1);
    expectTextsFit(*doc, "labels");
    int labels = 0;
    for (const PageItem& it : doc->page(0).items) {
        // The town's name picks out the address texts; the count after the loop shows that all
        // twelve are on the first page.
        if (it.kind != PageItem::Kind::Text || !it.text.contains("Springfield")) continue;
        ++labels;
        // Below 14 proves that the text really was made smaller, and the unchanged box height
        // below proves that the label did not grow instead.
        EXPECT_LT(it.font.pointSizeF(), 14);
        EXPECT_GE(it.font.pointSizeF(), 6);
        EXPECT_TRUE(it.font.bold());
        EXPECT_EQ(it.rect.height(), 1440);
    }
    EXPECT_EQ(labels, 12);

    // Written as PDF, every word of every address lies inside its label.
    const QString pdf = dataFolder() + "/labels.pdf";
    doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf});
    QList<QRectF> cells;
    // Boxes are widened by 20 twips, one point, on each side to absorb rounding in the PDF's word
    // positions.
    for (const PageItem& it : doc->page(0).items)
        if (it.kind == PageItem::Kind::Text && it.text.contains("Springfield")) cells << QRectF(QRect(it.rect)).adjusted(-20, -20, 20, 20);
    const QList<tavrin::test::PdfWord> words = tavrin::test::pdfWords(pdf, 1);
    // The first and the last line of each address are there.
    for (const char* edge : {"Christopher", "America"})
        EXPECT_EQ(std::count_if(words.cbegin(), words.cend(), [&](const auto& w) { return w.text == QLatin1String(edge); }), 12) << edge;
    for (const auto& w : words) {
        // PDF positions are in points and the boxes in twips, 20 to the point: a word at 36 pt
        // lies at 720.
        const QRectF twips(w.box.left() * 20, w.box.top() * 20, w.box.width() * 20, w.box.height() * 20);
        EXPECT_TRUE(std::any_of(cells.cbegin(), cells.cend(), [&](const QRectF& cell) { return cell.contains(twips); }))
            << w.text.toStdString() << " at " << w.box.left() << "," << w.box.top() << " pt";
    }
}

// The exported guest list read back: every e-mail stands whole inside its column, and no
// word of one field runs into a word of another.
class LongTextsExported : public tavrin::test::TavrinTest {};

TEST_F(LongTextsExported, StayInsideTheirColumnsWithoutOverlapping)
{
    const LongData& data = LongData::instance();
    const auto doc = runReportWith("Guest List - with notes", data.file,
                                   {{"SQLWhere", QStringLiteral(" Where Parties.PartyID = %1 ").arg(data.party)}, {"SQLOrderBy", ""}});
    const QString pdf = dataFolder() + "/guests.pdf";
    doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf});
    // The cast to the concrete document gives access to the page settings; a document of another
    // type would throw here.
    const auto& report = dynamic_cast<const ReportDocument&>(*doc).report();
    // The contact column: 6480 twips from the band's left, 2250 wide.
    const double contactLeft = (report.PageSettings.LeftMargin + 6480) / 20.0;
    const double contactRight = contactLeft + 2250 / 20.0;
    int mails = 0;
    // PDF pages are numbered from 1 here, unlike the document's own pages, which start at 0.
    for (int p = 1; p <= doc->pageCount(); ++p) {
        const QList<tavrin::test::PdfWord> words = tavrin::test::pdfWords(pdf, p);
        // A page from which no words were read would pass the checks below without testing
        // anything.
        ASSERT_FALSE(words.isEmpty()) << p;
        for (const auto& w : words) {
            if (!w.text.contains('@')) continue;
            ++mails;
            // A mail broken after the @ sign would leave a word without the dot of its domain, so
            // "ann@mail" alone fails.
            EXPECT_TRUE(w.text.section('@', 1).contains('.')) << w.text.toStdString();
            EXPECT_GE(w.box.left(), contactLeft - 0.5) << w.text.toStdString();
            EXPECT_LE(w.box.right(), contactRight + 0.5) << w.text.toStdString() << " on page " << p;
        }
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].box.intersected(words[j].box);
                // Both limits must be passed to count as an overlap, since boxes of neighbouring
                // words or lines may touch slightly without the letters meeting.
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 1.0)
                    << "page " << p << ": \"" << words[i].text.toStdString() << "\" runs into \"" << words[j].text.toStdString() << "\"";
            }
    }
    EXPECT_GT(mails, 10);
}

} // namespace
