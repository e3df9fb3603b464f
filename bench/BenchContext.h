#pragma once
#include "AppContext.h"
#include "CDBConnection.h"
#include "GeneratedFolder.h"
#include "ScriptedPrompt.h"
#include "Settings.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace tavrin::bench {

// What a screen benchmark runs in: settings of its own, the generated database of that size
// (the shared one, read only, or a private copy the benchmark may change), US display formats,
// and a scripted prompt so a message shows up as a recorded call instead of a blocking box.
struct BenchContext {
    enum class Database { Shared, Copy };

    BenchContext(int households, Database database)
    {
        Settings::useFile(dir.path() + QStringLiteral("/settings.ini"));
        if (database == Database::Copy) copyGeneratedDatabase(households, dir.path());
        context.setAppDataPath(database == Database::Copy ? dir.path() : generatedFolder(households));
        context.setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        setPrompt(&prompt);
    }
    ~BenchContext() { setPrompt(nullptr); }
    BenchContext(const BenchContext&) = delete;
    BenchContext& operator=(const BenchContext&) = delete;

    QTemporaryDir dir;
    AppContext context;
    test::ScriptedPrompt prompt;
};

// A party named `name` of the first `households` households, every member invited and each
// household's first member its primary invitee. Benchmarks fill in their own columns after.
inline long addPartyOfHouseholds(CDBConnection& cnn, const QString& name, int households)
{
    const long partyId = long(cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) VALUES (6, ?)"), {name}));
    cnn.execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) SELECT ?, GroupID FROM GroupIDs ORDER BY GroupID LIMIT ?"),
                {qlonglong(partyId), households});
    cnn.execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") SELECT ?, GuestID, "
                               "GuestID = (SELECT MIN(g.GuestID) FROM GuestNames g WHERE g.GroupID = GuestNames.GroupID) "
                               "FROM GuestNames WHERE GroupID IN (SELECT GroupID FROM PartyDetails WHERE PartyID = ?)"),
                {qlonglong(partyId), qlonglong(partyId)});
    return partyId;
}

// A household screen built and shown once per iteration; counts the households it lists.
template <typename HouseholdScreen> void openHouseholdScreen(benchmark::State& state, const test::ScriptedPrompt& prompt)
{
    int listed = 0;
    for (auto _ : state) {
        auto screen = std::make_unique<HouseholdScreen>();
        screen->show();
        state.PauseTiming();
        listed = screen->template findChild<QListWidget*>(QStringLiteral("lstInvitees"))->count();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["households"] = listed;
    if (!prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}

} // namespace tavrin::bench
