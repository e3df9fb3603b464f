#include "DocumentCatalogue.h"
#include "ReportClass.h"
#include "ReportNameTable.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace tavrin::reports;

namespace {

// Stand-ins under the real document names, carrying the members the presets put.
class StandInDocument : public ReportDocument {
public:
    explicit StandInDocument(QString documentName) : documentName(std::move(documentName))
    {
        // The members are tied to the fields, so a value put by name can be read straight from the
        // field.
        addLongMember("WorkSheetType", workSheetType);
        addLongMember("Mode", mode);
        addBoolMember("DisplayNotes", displayNotes);
        report().addGroup("ghCompanyInfo", "gfCompanyInfo", "BusinessName");
        report().addGroup("ghDetail", "gfDetail");
        // Starts hidden so that a preset which shows this footer leaves a visible difference.
        report().sectionNamed("gfCompanyInfo").Visible = false;
    }
    QString documentName;
    // -1 means that no preset wrote the member; 0 would not do, since it is a real preset value
    // for both.
    long workSheetType = -1, mode = -1;
    bool displayNotes = false;
};

class NameTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const ReportNameEntry& e : reportNameTable()) {
            if (e.document.isEmpty() || realMakers.contains(e.document)) continue;
            realMakers.insert(e.document, documentMaker(e.document));
            // The document name is captured by value because the maker is called long after this
            // loop has ended.
            addDocumentMaker(e.document, [d = e.document] { return std::make_unique<StandInDocument>(d); });
        }
    }
    // The library's own documents come back for the tests that follow.
    void TearDown() override
    {
        for (auto it = realMakers.cbegin(); it != realMakers.cend(); ++it) addDocumentMaker(it.key(), it.value());
    }
    QMap<QString, DocumentMaker> realMakers;
    static StandInDocument* standIn(const std::unique_ptr<IReportDocument>& d) { return dynamic_cast<StandInDocument*>(d.get()); }
    Report report;
};

TEST_F(NameTable, EveryNameGivesItsDocumentWithItsPresets)
{
    struct Row { const char* name; const char* document; long workSheetType, mode; bool displayNotes; };
    const QList<Row> rows = {
        {"Businesses by Business Name", "rptBusinesses", -1, -1, false},
        {"Businesses by Business Category", "rptBusinesses", -1, -1, false},
        {"Master Budget Summary", "rptMasterBudget", -1, -1, false},
        {"Party Finances - Budget Summary", "rptBudgetSummary", -1, -1, false},
        {"Party Finances - Budget Worksheets", "rptBudgetDetail", 0, -1, false},
        {"Tasks - Tabular", "rptChecklist", -1, -1, false},
        {"Gifts by Party", "rptGiftsParty", -1, -1, false},
        {"Family And Friends", "rptFamilyAndFriends", -1, -1, false},
        {"Guest Arrival Information", "rptGuestADInfo", -1, 0, false},
        {"Guest Departure Information", "rptGuestADInfo", -1, 1, false},
        {"Guest Hotel Information", "rptGuestHotel", -1, -1, false},
        {"Guest List - with notes", "rptGuestList", -1, -1, true},
        {"Guest List - without notes", "rptGuestList", -1, -1, false},
        {"Guest Party Attendance", "rptPartyAttendance", -1, -1, false},
        {"Guest Menu Selections", "rptMenuSelections", -1, -1, false},
        {"Table Assignments By Guest", "rptGuestTables", -1, -1, false},
        {"Table Assignments By Table", "rptTableAssign", -1, -1, false},
        {"Guest Travel Summary", "rptTravelSummary", -1, -1, false},
        {"Party Time Line", "rptMusic", -1, -1, false},
        {"Party Statistics", "rptPartyStats", -1, -1, false},
        {"RSVPs - One-line", "rptRSVP", -1, -1, false},
        {"RSVPs - Detailed", "rptRSVPDetail", -1, -1, false},
        {"Stationery", "rptStationery", -1, -1, false},
        {"Guests with Roles", "rptWeddingParty", -1, -1, false},
        {"Party Vendors - Estimates", "rptWPDetail", 2, -1, false},
        {"Party Vendors - Contact Information", "rptWPDetail", -1, -1, false},
        {"Party Vendors - Payment Schedule", "rptPayment", -1, -1, false},
        {"Party Vendors - Quote Comparison", "rptVendorSummary", -1, -1, false},
        {"rptLabels", "rptLabels", -1, -1, false},
        {"Card Manager", "rptCardReport", -1, -1, false},
        {"rptBDaysAnniv", "rptBDaysAnniv", -1, -1, false},
        {"rptUpcomingHolidays", "rptUpcomingHolidays", -1, -1, false},
    };
    // The table holds one name more than these rows. A name added to the table fails here until it
    // gets a row of its own.
    EXPECT_EQ(reportNameTable().size(), rows.size() + 1);
    for (const Row& row : rows) {
        const auto doc = report.GetNewReport(row.name);
        StandInDocument* d = standIn(doc);
        ASSERT_NE(d, nullptr) << row.name;
        EXPECT_EQ(d->documentName, row.document) << row.name;
        EXPECT_EQ(d->workSheetType, row.workSheetType) << row.name;
        EXPECT_EQ(d->mode, row.mode) << row.name;
        EXPECT_EQ(d->displayNotes, row.displayNotes) << row.name;
    }
}

TEST_F(NameTable, ContactInformationShowsOnlyTheCompanyFooter)
{
    const auto doc = report.GetNewReport("Party Vendors - Contact Information");
    ActiveReport& r = standIn(doc)->report();
    for (const char* hidden : {"ghDetail", "Detail", "gfDetail"}) EXPECT_FALSE(r.sectionNamed(hidden).Visible) << hidden;
    EXPECT_TRUE(r.sectionNamed("gfCompanyInfo").Visible);
    EXPECT_TRUE(r.sectionNamed("ghCompanyInfo").Visible);
}

TEST_F(NameTable, OtherNamesGiveNoDocument)
{
    // Names match exactly: a change of case, a trailing blank or a bare document name finds
    // nothing.
    for (const char* name : {"Checklist - Calendar", "guest list - with notes", "Gifts by Party ", "", "Party Finances - Actual Worksheets",
                             "rptGuestList"})
        EXPECT_EQ(report.GetNewReport(name), nullptr) << name;
}

TEST_F(NameTable, EveryCallGivesAFreshDocumentAndTheReportsStringsReachNone)
{
    report.setConnectionString("elsewhere.db");
    report.setSQLWhere(" Where 1 = 0 ");
    const auto a = report.GetNewReport("Party Vendors - Estimates");
    const auto b = report.GetNewReport("Party Vendors - Estimates");
    // Both documents are still held here, so equal addresses could only mean one shared object.
    ASSERT_NE(a.get(), b.get());
    // The member is found despite the different case. Only the first document changes to 1; the
    // second keeps its preset 2.
    a->setMember("worksheettype", 1);
    EXPECT_EQ(standIn(a)->workSheetType, 1);
    EXPECT_EQ(standIn(b)->workSheetType, 2);
    EXPECT_TRUE(standIn(a)->report().ConnectionString.isEmpty());
}

TEST(NameTableWithoutDocuments, NamesWhoseDocumentsAreMissingGiveNothing)
{
    Report report;
    for (const ReportNameEntry& e : reportNameTable()) {
        // Names whose document can be made are skipped, so the check covers entries with no
        // document name and those with no maker behind it.
        if (!e.document.isEmpty() && makeDocument(e.document)) continue;   // built since
        EXPECT_EQ(report.GetNewReport(e.name), nullptr) << e.name.toStdString();
    }
}

} // namespace
