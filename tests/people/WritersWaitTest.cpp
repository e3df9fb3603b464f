/*
 * Runs database writes against a lock held by a second writer and checks both outcomes. In the
 * first test a table pairs each write with a query that proves it was stored; the loop takes the
 * lock for about a second, runs the write inside that time, then checks the elapsed time, the
 * stored rows and the prompts. In the second the lock outlives a shortened wait, so the write must
 * throw a busy error and the row counts taken beforehand must be unchanged.
 */
#include "CDBConnection.h"
#include "GiftStore.h"
#include "HouseholdImport.h"
#include "ImportGrid.h"
#include "NewParty.h"
#include "OtherWriter.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <functional>

using namespace tavrin;
using namespace std::chrono_literals;
using tavrin::test::OtherWriter;

namespace {

// While another program holds the write lock, a write here waits for it and then succeeds;
// a lock held past the wait is reported and leaves nothing half written.
class WritersWaitTest : public tavrin::test::TavrinTest {
protected:
    // The table name is joined into the SQL because a bound parameter can stand only for a value,
    // so pass literal names.
    long count(const char* table) { return long(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong()); }
    long newParty(CDBConnection& cnn, const QString& name) { return NewParty::create(cnn, {std::nullopt, QStringLiteral("Wedding"), name}); }
};

TEST_F(WritersWaitTest, EachWriteWaitsForTheOtherWriterAndSucceeds)
{
    // The connection lives only inside the lambda, so it is closed before the first lock is taken.
    const long shower = [&] { CDBConnection cnn; return newParty(cnn, QStringLiteral("Shower")); }();
    const qint64 household = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category, LookUp) VALUES ('Friends', 'Kay')"));
    const long details = long(db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"),
                                          {qlonglong(shower), household}));
    ImportGrid grid;
    grid.load({{"John", "Smith"}, {"Ann", "Lee"}});
    grid.setCell(1, 1, QStringLiteral("First Name"));
    grid.setCell(1, 2, QStringLiteral("Last Name"));

    // The lambdas capture details and grid by reference, so both must outlive the loop. stored
    // reads back through db().
    struct Case { const char* what; std::function<void()> write; std::function<bool()> stored; };
    const Case cases[] = {
        {"a new party",
         [&] { CDBConnection cnn; newParty(cnn, QStringLiteral("Smith Wedding")); },
         [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ExpenseCategories c INNER JOIN Parties p ON p.PartyID = c.PartyID "
                                                 "WHERE p.PartyName = 'Smith Wedding'")).toInt() > 0; }},
        {"a money gift",
         [&] {
             CDBConnection cnn;
             EXPECT_EQ(GiftStore(cnn).setMonetaryGift(details, Currency::fromDouble(50), false), GiftStore::MoneyGift::StoredAndReceived);
         },
         [&] { return db().scalar(QStringLiteral("SELECT MonetaryGift FROM PartyDetails WHERE PartyGroupID = ?"), {qlonglong(details)}).toDouble() == 50; }},
        {"imported households",
         [&] { EXPECT_TRUE(HouseholdImport(grid).run(false)); },
         [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM GuestNames WHERE GFName IN ('John', 'Ann')")).toInt() == 2; }},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the search for "locked" below sees only this case's prompts.
        promptStandIn.calls.clear();
        QElapsedTimer waited;
        {
            const OtherWriter other(databaseFile(), 1000ms);
            ASSERT_TRUE(other.holding()) << c.what;
            // The clock starts only once the lock is known to be held. Part of the 1000 ms may be
            // gone by then, which is why 500 ms is enough to prove a wait.
            waited.start();
            try {
                c.write();
            } catch (const std::exception& e) {
                // Caught here so that one failing write is reported under its name and the
                // remaining cases still run.
                ADD_FAILURE() << c.what << ": " << e.what();
            }
        }
        EXPECT_GE(waited.elapsed(), 500) << c.what;   // it did wait for the other writer
        EXPECT_TRUE(c.stored()) << c.what;
        for (const auto& call : promptStandIn.calls)
            EXPECT_FALSE(call.text.contains(QStringLiteral("locked"))) << c.what << ": " << call.text.toStdString();
    }
}

// A lock that outlasts the wait: the program's own words for it, and no part of the party stored.
TEST_F(WritersWaitTest, ALockPastTheWaitIsReportedWithNothingHalfWritten)
{
    const long parties = count("Parties"), setups = count("StationerySetup"), categories = count("ExpenseCategories");
    CDBConnection cnn;
    // SQLite keeps this timeout per connection, so it shortens only cnn's wait: 200 ms against a
    // lock of 60 s.
    cnn.execute(QStringLiteral("PRAGMA busy_timeout=200"));
    const OtherWriter other(databaseFile(), 60s);
    ASSERT_TRUE(other.holding());
    try {
        newParty(cnn, QStringLiteral("Smith Wedding"));
        // ADD_FAILURE does not leave the test, so the counts below are compared in either case.
        ADD_FAILURE() << "stored past another program's lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind, DbError::Kind::Busy);
        EXPECT_EQ(e.text, DbError::busyText());
    }
    EXPECT_EQ(count("Parties"), parties);
    EXPECT_EQ(count("StationerySetup"), setups);
    EXPECT_EQ(count("ExpenseCategories"), categories);
}

} // namespace
