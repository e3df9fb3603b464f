/*
 * Compares the printed birthday, anniversary and holiday card lists with stored pages. Each test
 * builds a list's SQL for a time window around one fixed day and passes it to the report as a
 * member, along with the title. The tests share one generated database.
 */
#include "DatabaseGenerator.h"
#include "LocalisedGolden.h"
#include "ReminderStatements.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// The generated database (fixed seed); the lists are printed as the home screen prints them, with
// its statements and titles on a fixed day.
struct ReminderData {
    QTemporaryDir dir;
    QString file;
    long holidayKind = 0;

    ReminderData()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        holidayKind = long(CDBConnection(dir.path()).scalar("SELECT EventTypeID FROM EventTypes WHERE IsHolidayCard <> 0").toLongLong());
    }
    static ReminderData& instance()
    {
        // Built on first use and kept until the program ends, so the database is generated once
        // and its temporary folder outlives the tests.
        static ReminderData data;
        return data;
    }
};

// The stored pages depend on this day; moving it changes which reminders fall inside the windows.
const QDate kToday(2026, 6, 15);

ReminderWindow window(int upcomingDays, int pastDays) { return ReminderWindow{upcomingDays, UnitDays, pastDays, UnitDays}; }

class ReminderGoldenPages : public LocalisedGoldenTest {
protected:
    void expectList(const QString& document, const QVariantMap& members, const QString& file)
    {
        expectPages(*runReportWith(document, ReminderData::instance().file, members), file);
    }
};

TEST_F(ReminderGoldenPages, UpcomingBirthdays)
{
    // One document prints birthdays and anniversaries, so the flag and the SQL have to be changed
    // together.
    expectList("rptBDaysAnniv", {{"ReportName", "Upcoming Birthdays"}, {"Birthdays", true}, {"SQL", ReminderStatements::birthdays(window(60, 7), kToday)}},
               "upcoming-birthdays");
}

TEST_F(ReminderGoldenPages, UpcomingAnniversaries)
{
    expectList("rptBDaysAnniv", {{"ReportName", "Upcoming Anniversaries"}, {"Birthdays", false}, {"SQL", ReminderStatements::anniversaries(window(120, 7), kToday)}},
               "upcoming-anniversaries");
}

TEST_F(ReminderGoldenPages, UpcomingHolidayCards)
{
    const ReminderData& data = ReminderData::instance();
    expectList("rptUpcomingHolidays", {{"ReportName", "Upcoming Holiday Cards"}, {"SQL", ReminderStatements::holidayCards(window(30, 365), kToday, data.holidayKind)}},
               "upcoming-holiday-cards");
}

} // namespace
