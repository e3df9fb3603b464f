#include "DatabaseGenerator.h"
#include "MemberRun.h"
#include "TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database and every party with worksheet items.
struct TotalsData {
    QTemporaryDir dir;
    QString file;
    QList<qint64> parties;

    TotalsData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        for (const QSqlRecord& r : db.select("SELECT DISTINCT c.PartyID FROM ExpenseCategories c JOIN BusinessPartyAssignments w "
                                             "USING (CategoryID) JOIN ExpenseItems i USING (BusinessAssignmentID) ORDER BY c.PartyID"))
            parties << r.value(0).toLongLong();
    }
    static TotalsData& instance()
    {
        static TotalsData data;
        return data;
    }
};

// The lines of each page of a PDF as pdftotext reads them, blank lines dropped.
QList<QStringList> pdfPageLines(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    QList<QStringList> pages;
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts)) {
        QStringList lines;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        if (!lines.isEmpty()) pages << lines;
    }
    return pages;
}

// The first line a pattern finds something in, or -1.
int firstLine(const QStringList& lines, const QRegularExpression& pattern)
{
    for (int i = 0; i < lines.size(); ++i)
        if (pattern.match(lines[i]).hasMatch()) return i;
    return -1;
}

struct TotalsCase {
    const char* reportName;
    const char* where;     // %1 the party
    const char* heading;   // what the group heading line above its items begins with
};

// Exported to PDF, no page opens with a group's totals (they take at least the group's last
// item with them), and a group's items on a page stand under the group's heading.
class GroupTotals : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(GroupTotals, StayWithTheirGroupAndContinuedGroupsRepeatTheirHeading)
{
    const TotalsCase& c = GetParam();
    const TotalsData& data = TotalsData::instance();
    const QRegularExpression totals("^(Sub Total|Tax \\(|Tip \\(|Grand Total)");
    // Price, quantity and amount.
    const QRegularExpression itemRow(moneyPattern() + " \\d+ " + moneyPattern());
    int continued = 0;
    for (const qint64 party : data.parties) {
        const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file,
                                       {{"SQLWhere", QString::fromLatin1(c.where).arg(party)}, {"SQLOrderBy", ""}, {"PartyID", party}});
        if (doc->pageCount() < 2) continue;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("totals.pdf");
        doc->exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
        const QList<QStringList> pages = pdfPageLines(pdf);
        ASSERT_EQ(pages.size(), doc->pageCount());
        for (int p = 1; p < pages.size(); ++p) {
            // Below the title and the criteria.
            const QStringList body = pages[p].mid(2);
            const std::string at = "party " + std::to_string(party) + ", page " + std::to_string(p + 1) + ":\n" +
                                   body.join('\n').toStdString();
            ASSERT_FALSE(body.isEmpty()) << at;
            EXPECT_FALSE(totals.match(body.first()).hasMatch()) << at;
            const int firstItem = firstLine(body, itemRow);
            if (firstItem < 0) continue;
            ++continued;
            const int heading = firstLine(body, QRegularExpression("^" + QRegularExpression::escape(c.heading)));
            EXPECT_GE(heading, 0) << at;
            EXPECT_LT(heading, firstItem) << at;
        }
    }
    EXPECT_GT(continued, 0) << "no report went on to a second page";
}

const TotalsCase kTotalsCases[] = {
    {"Party Vendors - Estimates", " Where ExpenseCategories.PartyID = %1 ", "Party Vendor"},
    {"Party Finances - Budget Worksheets", " Where ExpenseCategories.PartyID = %1 ", "Tax Tip Item"},
};

INSTANTIATE_TEST_SUITE_P(Reports, GroupTotals, ::testing::ValuesIn(kTotalsCases),
                         [](const ::testing::TestParamInfo<TotalsCase>& info) { return std::string(info.index ? "worksheets" : "estimates"); });

} // namespace
