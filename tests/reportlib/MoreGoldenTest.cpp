/*
 * Renders reports over one generated database and compares their pages with stored files, one test
 * per row of a case table. The database is built on first use and shared by the cases, so they
 * must only read it. Each case turns its row into a where clause, runs the report and hands the
 * document to the page comparison.
 */
#include "DatabaseGenerator.h"
#include "LocalisedGolden.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database (fixed seed) with the party that has the most invitations.
struct GeneratedData {
    QTemporaryDir dir;
    QString file;
    qint64 party = 0;

    GeneratedData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        // Ties on the count go to the lowest PartyID, so the choice stays the same from run to
        // run.
        party = db.scalar("SELECT PartyID FROM PartyDetails GROUP BY PartyID ORDER BY count(*) DESC, PartyID").toLongLong();
    }
    static GeneratedData& instance()
    {
        static GeneratedData data;
        return data;
    }
};

struct DocumentCase {
    const char* reportName;
    const char* file;
    const char* where;   // %1 the party
};

const DocumentCase kCases[] = {
    {"Gifts by Party", "gifts-by-party", " Where Parties.PartyID = %1 "},
    {"Gifts by Party", "gifts-by-party-all", ""},
    {"Businesses by Business Name", "businesses-by-business-name", ""},
    {"Businesses by Business Category", "businesses-by-business-category", ""},
    {"Party Time Line", "party-time-line-all", ""},
    {"Tasks - Tabular", "tasks-tabular-all", ""},
};

class MoreGoldenPages : public LocalisedGoldenTest, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(MoreGoldenPages, MatchTheirFile)
{
    const DocumentCase& c = GetParam();
    const GeneratedData& data = GeneratedData::instance();
    // An empty clause has no %1 and passes through unchanged, so that report covers all parties;
    // with party 7 the first row ends in "PartyID = 7".
    const QString where = QString::fromLatin1(c.where).replace("%1", QString::number(data.party));
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file, QVariantMap{{"SQLWhere", where}, {"SQLOrderBy", ""}});
    expectPages(*doc, QLatin1String(c.file));
}

INSTANTIATE_TEST_SUITE_P(ReportNames, MoreGoldenPages, ::testing::ValuesIn(kCases), goldenCaseName<DocumentCase>);

} // namespace
