/*
 * Runs small reports through the report engine against the test database and reads the laid-out
 * pages back as text and items. The framed cases set members by name, call Run, and check what the
 * frame contributes: title, criteria line, numbered footer, paper size and logo, along with the
 * errors that stop a run. The last case builds a parent and a child report by hand and passes the
 * child over while each parent record is being formatted, so that a band's growth can be measured
 * from the positions of the printed texts.
 */
#include "EngineTestSupport.h"
#include "TestDocuments.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <gtest/gtest.h>

using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

class FramedReportTest : public tavrin::test::TavrinTest {};

TEST_F(FramedReportTest, SixtyRowsPaginateWithPageNOfMInEveryFooter)
{
    NameListReport doc(60);
    doc.setMember("ConnectionString", databaseFile());
    doc.setMember("ReportName", "Guest Names");
    doc.Run();
    const int n = doc.pageCount();
    ASSERT_GE(n, 2);
    // The expected day is fixed, so the case relies on the test environment holding the report's
    // date at 15 June 2026; only its form follows the default locale.
    const QString date = QLocale().toString(QDate(2026, 6, 15), QLocale::ShortFormat);
    int details = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList lines = doc.pageText(p, "|").split('\n');
        EXPECT_EQ(lines.first(), "Guest Names") << p;
        EXPECT_EQ(lines.last(), QStringLiteral("Date Printed: %1|%2|of|%3").arg(date).arg(p + 1).arg(n)) << p;
        // Rows are counted over all pages, so one lost or printed twice at a page break would move
        // the sum off 60.
        details += int(lines.filter("|guest").size());
    }
    EXPECT_EQ(details, 60);
    EXPECT_EQ(doc.report().PageSettings.RightMargin, 10);
}

TEST_F(FramedReportTest, MembersMatchWithoutRegardToCaseInAnyOrder)
{
    NameListReport a(3), b(3);
    a.setMember("criteria", "All guests");
    a.setMember("REPORTNAME", "Names");
    a.setMember("connectionstring", databaseFile());
    b.setMember("ConnectionString", databaseFile());
    b.setMember("ReportName", "Names");
    b.setMember("Criteria", "All guests");
    a.Run();
    b.Run();
    EXPECT_EQ(a.pageText(0, "|"), b.pageText(0, "|"));
    EXPECT_TRUE(a.pageText(0, "|").startsWith("Names\nAll guests\n"));
    a.setMember("partyid", 7);
    EXPECT_EQ(a.partyId, 7);
}

TEST_F(FramedReportTest, UnknownMemberIsRefused)
{
    NameListReport doc(1);
    try {
        doc.setMember("DisplayNotes", true);
        FAIL() << "accepted an unknown member";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains("DisplayNotes"));
    }
}

TEST_F(FramedReportTest, BadFilterEndsTheRunWithTheDatabaseError)
{
    NameListReport doc(3);
    doc.setMember("ConnectionString", databaseFile());
    doc.setMember("SQLWhere", " Where NoSuchColumn = 1 ");
    EXPECT_THROW(doc.Run(), ReportError);
    // A failed run leaves no pages, not even one with the bare frame.
    EXPECT_EQ(doc.pageCount(), 0);
}

TEST_F(FramedReportTest, PaperSizeComesFromThePrinter)
{
    NameListReport doc(3);
    doc.setMember("ConnectionString", databaseFile());
    doc.setPrinter(ReportPrinter{QString(), Orientation::Portrait, 9, 0, 0, 0});   // A4
    doc.Run();
    // Sizes are in twips, 1440 to the inch: 210 mm / 25.4 * 1440 = 11905.5, rounded to 11906, and
    // 297 mm gives 16837.8, rounded to 16838.
    EXPECT_EQ(doc.page(0).widthTwips, 11906);
    EXPECT_EQ(doc.page(0).heightTwips, 16838);
}

TEST_F(FramedReportTest, LogoBesideTheLibraryReplacesTheDesignedPicture)
{
    const QString path = FramedReport::logoFile();
    ASSERT_FALSE(path.isEmpty());
    // The case writes to the path the reports really read and deletes the file afterwards, so it
    // stops here rather than overwrite and remove a logo that is already there.
    ASSERT_FALSE(QFile::exists(path)) << "a logo is already in place";
    auto logoItem = [this] {
        NameListReport doc(1);
        doc.setMember("ConnectionString", databaseFile());
        doc.Run();
        for (const PageItem& it : doc.page(0).items)
            if (it.kind == PageItem::Kind::Image) return it;
        return PageItem();
    };
    const PageItem designed = logoItem();
    EXPECT_FALSE(designed.image.isEmpty());
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
    const PageItem own = logoItem();
    QFile::remove(path);
    EXPECT_NE(own.image, designed.image);
    EXPECT_EQ(QImage::fromData(own.image).pixelColor(0, 0), QColor(Qt::red));
    // The picture is 40 by 10, a ratio of 4, while the frame is 3420 by 450, a ratio of 7.6: the
    // item keeps the designed frame instead of taking the picture's shape.
    EXPECT_EQ(own.fitMode, 1);
    EXPECT_EQ(own.rect.size(), QSize(3420, 450));
}

TEST_F(FramedReportTest, ScalarTextGivesZeroWithoutARow)
{
    NameListReport doc(1);
    doc.setMember("ConnectionString", databaseFile());
    EXPECT_EQ(doc.scalarText("SELECT COUNT(*) FROM Parties WHERE PartyID < 0"), "0");
    // COUNT returns a row holding 0, whereas this query returns no row at all; both have to read
    // as "0".
    EXPECT_EQ(doc.scalarText("SELECT PartyID FROM Parties WHERE PartyID < 0"), "0");
    EXPECT_EQ(doc.scalarText("SELECT 'x' || 1"), "x1");
}

// A parent listing parties, each followed by its guests from a subreport.
struct PartyWithGuests {
    ActiveReport parent;
    std::shared_ptr<ActiveReport> reused = std::make_shared<ActiveReport>();
    RowSet guests = rowsOf({"PartyName", "GuestName"}, {{"Picnic", "Ann"}, {"Picnic", "Bob"}, {"Gala", "Cal"}});

    // Gives the child one party's guests. The rows are replaced on every call, but the field and
    // the page header are added only when absent, because the reused child comes back for the
    // second party and would otherwise collect a second set of both.
    void feed(ActiveReport& child, const QString& party)
    {
        RowSet mine(guests.fields());
        for (int i = 0; i < guests.rowCount(); ++i)
            if (guests.value(i, "PartyName") == party) mine.append(guests.row(i));
        child.setRows(mine);
        child.Detail().Height = 250;
        if (child.Detail().count() == 0) boundField(child.Detail(), "txtGuest", "GuestName", 300);
        if (!child.section("PageHeader"))
            child.addSection(SectionKind::PageHeader, "PageHeader").add<Label>("lblNever").Caption = "never";
    }
};

TEST(SubReport, NewChildPerRecordAndOneReusedBothGrowTheBand)
{
    for (const bool perRecord : {true, false}) {
        PartyWithGuests t;
        t.parent.setRows(rowsOf({"PartyName"}, {{"Picnic"}, {"Gala"}}));
        t.parent.Detail().Height = 300;
        boundField(t.parent.Detail(), "txtParty", "PartyName");
        SubReport& sub = t.parent.Detail().add<SubReport>("srptGuests");
        sub.Top = 280;
        sub.Height = 20;
        sub.Width = 5000;
        t.parent.Detail().Format = [&] {
            auto child = perRecord ? std::make_shared<ActiveReport>() : t.reused;
            t.feed(*child, t.parent.Fields("PartyName").toString());
            sub.setReport(child);
        };
        t.parent.Run();
        EXPECT_EQ(allLines(t.parent), QStringList({"Picnic", "Ann", "Bob", "Gala", "Cal"})) << perRecord;
        const ReportPage& page = t.parent.pages().first();
        // Picnic's two guests take 2 * 250 = 500 twips from the subreport's top at 280, so the
        // band grows from 300 to 780 and Gala starts that far below Picnic.
        EXPECT_EQ(textItems(page, "Gala").first()->rect.top() - textItems(page, "Picnic").first()->rect.top(), 280 + 500);
        EXPECT_EQ(textItems(page, "Ann").first()->rect.left(), t.parent.PageSettings.LeftMargin + 300);
    }
}

} // namespace
