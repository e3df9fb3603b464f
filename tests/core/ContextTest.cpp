/*
 * Checks what AppContext remembers and what it looks up afresh. The data path tests build a
 * context of their own and compare it with the stored Options/DataPath setting. The others use the
 * fixture's context() and change the database behind it through db() or a separate connection.
 * Most follow one order: read, change the source, then read again through the same context, since
 * a new context could not show a stale value.
 */
#include "AppContext.h"
#include "Settings.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tavrin;
using tavrin::test::TavrinTest;

class ContextTest : public TavrinTest {};

TEST_F(ContextTest, DataPathLosesOneTrailingSlashOnReadingButNotInTheSetting)
{
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("DataPath"), QStringLiteral("/d/x/"));
    AppContext ctx;
    EXPECT_EQ(ctx.AppDataPath(), QStringLiteral("/d/x"));
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("DataPath")), QStringLiteral("/d/x/"));
}

TEST_F(ContextTest, WritingDataPathKeepsTheTextUnchanged)
{
    // The slash that is lost in "/d/x/" when the path comes from the setting stays in "/d/y/"
    // here, because the path was given through the setter.
    AppContext ctx;
    ctx.setAppDataPath(QStringLiteral("/d/y/"));
    EXPECT_EQ(ctx.AppDataPath(), QStringLiteral("/d/y/"));
    EXPECT_EQ(Settings::value(QStringLiteral("Options"), QStringLiteral("DataPath")), QStringLiteral("/d/y/"));
}

TEST_F(ContextTest, EmptySettingIsLookedUpAgainOnEveryRead)
{
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("DataPath"), QString());
    AppContext ctx;
    EXPECT_EQ(ctx.AppDataPath(), QString());
    // The same context has already answered with an empty path, so this passes only if that answer
    // was not kept.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("DataPath"), QStringLiteral("/later"));
    EXPECT_EQ(ctx.AppDataPath(), QStringLiteral("/later"));
}

TEST_F(ContextTest, SpecialIdsAreFoundInTheShippedDatabase)
{
    EXPECT_GT(context().FamilyAndFriendsEventTypeID(), 0);
    EXPECT_GT(context().HolidayCardEventTypeID(), 0);
    EXPECT_GT(context().GreetingCardEventTypeID(), 0);
    EXPECT_GT(context().FamilyAndFriendsPartyID(), 0);
    EXPECT_GT(context().GreetingCardPartyID(), 0);
    EXPECT_GT(context().BudgetBusinessID(), 0);
    EXPECT_GT(context().ActualBusinessID(), 0);
    EXPECT_NE(context().BudgetBusinessID(), context().ActualBusinessID());
}

TEST_F(ContextTest, MissingSpecialRowReadsZeroAndIsFoundOnceAdded)
{
    // Clears the flag on every row, so no business qualifies as the budget one. The read giving 0
    // must come before the insert, or it would not show that a miss is looked up again.
    db().execute(QStringLiteral("UPDATE Businesses SET IsBudget = 0"));
    EXPECT_EQ(context().BudgetBusinessID(), 0);
    const qint64 id = db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsBudget) VALUES ('My Budget', 1)"));
    EXPECT_EQ(context().BudgetBusinessID(), id);
}

TEST_F(ContextTest, SpecialIdsAreReadAgainAfterTheDataFolderChanges)
{
    const long before = context().FamilyAndFriendsPartyID();
    QTemporaryDir other;
    ASSERT_FALSE(test::copyShippedDatabase(other.path()).isEmpty());
    {
        // The inner block closes this connection before the context is pointed at the folder.
        CDBConnection cnn(other.path());
        // Move the pseudo-party to a new id in the other database.
        cnn.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        cnn.execute(QStringLiteral("UPDATE Parties SET PartyID = PartyID + 1000 WHERE PartyID = ?"), {qlonglong(before)});
    }
    context().setAppDataPath(other.path());
    EXPECT_EQ(context().FamilyAndFriendsPartyID(), before + 1000);
}

TEST_F(ContextTest, SpecialIdsAreReadAgainAfterTheFileIsReplaced)
{
    const long before = context().FamilyAndFriendsPartyID();
    QTemporaryDir other;
    const QString replacement = test::copyShippedDatabase(other.path());
    {
        CDBConnection cnn(other.path());
        cnn.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        cnn.execute(QStringLiteral("UPDATE Parties SET PartyID = PartyID + 500 WHERE PartyID = ?"), {qlonglong(before)});
        // With a rollback journal the committed change is in the database file itself. Left in a
        // separate write-ahead log, the moved id would stay behind when only that one file is
        // renamed.
        cnn.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // QFile::rename does not overwrite an existing file, so the old database has to go first. The
    // folder setting stays the same; only the file differs.
    QFile::remove(databaseFile());
    ASSERT_TRUE(QFile::rename(replacement, databaseFile()));
    EXPECT_EQ(context().FamilyAndFriendsPartyID(), before + 500);
}

TEST_F(ContextTest, LabelDefaultsAreReadOnEveryCall)
{
    db().execute(QStringLiteral("UPDATE DBInfo SET Separator = ?"), {QStringLiteral("&")});
    EXPECT_EQ(context().GroupSeparator(), QStringLiteral("&"));
    db().execute(QStringLiteral("UPDATE DBInfo SET Separator = ?"), {QStringLiteral("and")});
    EXPECT_EQ(context().GroupSeparator(), QStringLiteral("and"));
    // An empty label would pass here; only a null string fails.
    EXPECT_FALSE(context().GroupShowChildNameAs().isNull());
    EXPECT_GE(context().GroupLabelConfig(), 0);
}

TEST_F(ContextTest, EventTypeOfAMissingPartyIsAnError)
{
    EXPECT_THROW(context().GetEventTypeIDForPartyID(987654), DbError);
    EXPECT_EQ(context().GetEventTypeIDForPartyID(context().FamilyAndFriendsPartyID()),
              context().FamilyAndFriendsEventTypeID());
}
