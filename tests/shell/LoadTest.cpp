/*
 * Checks what the main window's Load does to the database and which screen or dialog it brings up.
 * The tests prepare rows, settings or the database file, run Load, and where data matters read the
 * tables back over a connection of their own, so they see what was stored and not what the window
 * holds in memory. They cover households that lack list entries or names, the normal home screen,
 * the tip dialog, and a start with the database file or one of its tables gone.
 */
#include "CDBConnection.h"
#include "ShellFixture.h"

#include <QAction>
#include <QFile>
#include <QSettings>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class LoadTest : public ShellTest {
protected:
    // Adds a group with John as Type 0 and, if asked, Mary as Type 1 under the same last name, and
    // returns the new GroupID. It writes no PartyDetails or Invitees rows and sets neither LookUp
    // nor Label, which leaves that work to Load.
    qint64 addHousehold(const QString& last, bool withPartner)
    {
        CDBConnection cnn(dataFolder());
        const qint64 group = cnn.insert(QStringLiteral("INSERT INTO GroupIDs (City) VALUES ('Springfield')"));
        cnn.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'John', ?)"), {group, last});
        if (withPartner)
            cnn.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 1, 'Mary', ?)"), {group, last});
        return group;
    }
    // Reads one number over a connection of its own; the values fill the question marks in order.
    // It serves for single columns as well as for count(*).
    qint64 count(const QString& sql, const QVariantList& values)
    {
        CDBConnection cnn(dataFolder());
        return cnn.scalar(sql, values).toLongLong();
    }
};

TEST_F(LoadTest, HouseholdsMissingFromFamilyAndFriendsAreAddedWithTheirMembers)
{
    const qint64 smith = addHousehold(QStringLiteral("Smith"), true);
    const qint64 jones = addHousehold(QStringLiteral("Jones"), false);
    mdi->Load();
    const long ff = mdi->context().FamilyAndFriendsPartyID();
    for (qint64 group : {smith, jones})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = ? AND GroupID = ?"), {qlonglong(ff), group}), 1);
    // Two rows are expected because both John and Mary must become invitees.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Invitees i JOIN GuestNames g ON g.GuestID = i.GuestID "
                                   "WHERE i.PartyID = ? AND g.GroupID = ?"),
                    {qlonglong(ff), smith}),
              2);
    // Primary is an SQL keyword, so the column name needs the quotes. The Type 0 member, John,
    // must be the one marked.
    EXPECT_EQ(count(QStringLiteral("SELECT i.\"Primary\" FROM Invitees i JOIN GuestNames g ON g.GuestID = i.GuestID "
                                   "WHERE i.PartyID = ? AND g.GroupID = ? AND g.Type = 0"),
                    {qlonglong(ff), smith}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = ? AND GroupID = ? AND FormalLabel <> ''"),
                    {qlonglong(ff), smith}),
              1)
        << "the names engine writes the household's names for the list";
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

// An import killed after its commit leaves households without a look-up name or label; the
// next start names them, and leaves a named household as it was.
TEST_F(LoadTest, HouseholdsLeftUnnamedAreNamedAtStart)
{
    // The three households cover three states: Smith has neither name, Jones gets only LookUp, and
    // Brown gets both.
    const qint64 smith = addHousehold(QStringLiteral("Smith"), true);
    const qint64 jones = addHousehold(QStringLiteral("Jones"), false);
    const qint64 named = addHousehold(QStringLiteral("Brown"), false);
    {
        // The enclosing braces end this connection before Load runs.
        CDBConnection cnn(dataFolder());
        cnn.execute(QStringLiteral("UPDATE GroupIDs SET LookUp = 'Jones, John' WHERE GroupID = ?"), {jones});
        // "kept" is not a text that could be built from John Brown, so an overwritten name would
        // show up at once.
        cnn.execute(QStringLiteral("UPDATE GroupIDs SET LookUp = 'kept', Label = 'kept' WHERE GroupID = ?"), {named});
    }
    mdi->Load();
    // A column name cannot be bound to a question mark, so it is put into the statement's text;
    // the group is bound as usual.
    const auto text = [this](const char* column, qint64 group) {
        CDBConnection cnn(dataFolder());
        return cnn.scalar(QStringLiteral("SELECT %1 FROM GroupIDs WHERE GroupID = ?").arg(QLatin1String(column)), {group});
    };
    EXPECT_EQ(text("LookUp", smith).toString(), QStringLiteral("Smith, John and Mary"));
    EXPECT_TRUE(text("Label", smith).toString().contains(QStringLiteral("John"))) << text("Label", smith).toString().toStdString();
    EXPECT_EQ(text("LookUp", jones).toString(), QStringLiteral("Jones, John"));
    EXPECT_TRUE(text("Label", jones).toString().contains(QStringLiteral("Jones"))) << text("Label", jones).toString().toStdString();
    EXPECT_EQ(text("LookUp", named).toString(), QStringLiteral("kept"));
    EXPECT_EQ(text("Label", named).toString(), QStringLiteral("kept"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE LookUp IS NULL OR Label IS NULL"), {}), 0);
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.lastText().toStdString();
}

TEST_F(LoadTest, HouseholdsAlreadyInTheListAreLeftAlone)
{
    const qint64 smith = addHousehold(QStringLiteral("Smith"), true);
    mdi->Load();
    const long ff = mdi->context().FamilyAndFriendsPartyID();
    {
        CDBConnection cnn(dataFolder());
        cnn.execute(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'kept' WHERE PartyID = ? AND GroupID = ?"), {qlonglong(ff), smith});
    }
    // A second window on the same database plays the part of the next start. Its runModal does
    // nothing, so no dialog can hold up the test.
    frmMDI second;
    second.runModal = [](QDialog&) {};
    second.Load();
    // Finding the marker once shows that the second Load neither rewrote nor duplicated the
    // household's entry.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE PartyID = ? AND FormalLabel = 'kept'"), {qlonglong(ff)}), 1);
}

TEST_F(LoadTest, DatabasePresentOpensTheHomeScreenWithPrintOnly)
{
    mdi->Load();
    EXPECT_EQ(activeForm(), QStringLiteral("frmOverview"));
    EXPECT_TRUE(mdi->commandTool(QStringLiteral("btnPrint"))->isVisible());
    EXPECT_FALSE(mdi->commandTool(QStringLiteral("btnAdd"))->isVisible());
    EXPECT_EQ(mdi->context().EventTypeEnum(), 2);
    EXPECT_FALSE(mdi->context().DateFormat().isEmpty());
    EXPECT_TRUE(modalDialogs.isEmpty());
}

TEST_F(LoadTest, TipOfTheDayShowsUnlessTheSettingSaysNo)
{
    // A null setting stands for a key that is absent from the settings file, which must count as
    // yes.
    const struct {
        const char* setting;
        bool shown;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const auto& c : cases) {
        if (c.setting) {
            Settings::setValue(QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QString::fromLatin1(c.setting));
        } else {
            // Removes the key, since an empty value would be a different case. QSettings writes
            // its changes out when it is destroyed at the end of this block, before Load runs.
            QSettings ini(Settings::filePath(), QSettings::IniFormat);
            ini.remove(QStringLiteral("Options/Show Tips at Startup"));
        }
        // All rows use the same window and list, so a frmTip left from an earlier row would spoil
        // the "0" row.
        modalDialogs.clear();
        mdi->Load();
        EXPECT_EQ(modalDialogs.contains(QStringLiteral("frmTip")), c.shown) << (c.setting ? c.setting : "absent");
    }
}

TEST_F(LoadTest, MissingDatabaseOpensTheOptionsScreenInTheUtilitiesGroup)
{
    QFile::remove(databaseFile());
    mdi->Load();
    flushUnloads();
    EXPECT_EQ(activeForm(), QStringLiteral("frmOptions"));
    EXPECT_EQ(mdi->openChildBand(), 5);
    EXPECT_TRUE(mdi->isBandVisible(QStringLiteral("bndSlider")));
    // The order matters: the first screen is asked to commit before frmOptions loads, and it is
    // destroyed only after the new screen exists.
    EXPECT_EQ(RecordingScreen::log(),
              QStringList({"load frmBackupAndRestore", "commit frmBackupAndRestore", "load frmOptions", "unload frmBackupAndRestore"}));
    EXPECT_TRUE(modalDialogs.isEmpty());
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(LoadTest, ErrorInTheLoadIsReportedWithItsLine)
{
    {
        CDBConnection cnn(dataFolder());
        // Takes away a table that Load needs, so that it fails while the database file itself is
        // present.
        cnn.execute(QStringLiteral("DROP TABLE PartyDetails"));
    }
    mdi->Load();
    ASSERT_FALSE(promptStandIn.calls.isEmpty());
    // Only the beginning is compared; whatever follows the line break is left open.
    EXPECT_TRUE(promptStandIn.calls.first().text.startsWith(QStringLiteral("An unexpected error has occured: MDIFormLoad - Line 7\n")));
    EXPECT_EQ(mdi->activeScreen(), nullptr);
}

} // namespace
