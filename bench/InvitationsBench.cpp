#include "CDBConnection.h"
#include "BenchContext.h"
#include "InvitationGridModel.h"
#include "frmInvite.h"
#include "frmRSVPs.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

// A copy of the generated database with a party of 300 households, every member invited and
// every third household replied; the context points at it.
struct InvitationsBenchData : bench::BenchContext {
    long partyId = 0;

    InvitationsBenchData() : BenchContext(bench::kHouseholds, Database::Copy)
    {
        CDBConnection cnn(dir.path());
        Transaction tx(cnn);
        partyId = bench::addPartyOfHouseholds(cnn, QStringLiteral("Big Wedding"), bench::kPartyHouseholds);
        cnn.execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = GroupID % 3 = 0 WHERE PartyID = ?"), {qlonglong(partyId)});
        cnn.execute(QStringLiteral("UPDATE Invitees SET Attending = GuestID % 2 WHERE PartyID = ?"), {qlonglong(partyId)});
        tx.commit();
        context.setEventID(partyId);
    }
};

InvitationsBenchData& invitationsData()
{
    static InvitationsBenchData d;
    return d;
}

// The invitation grid of every household ("All Family and Friends") built and shown.
void BM_InvitationGridAllFamilyAndFriends(benchmark::State& state)
{
    InvitationsBenchData& d = invitationsData();
    frmInvite screen;
    screen.show();
    for (auto _ : state) screen.ChangeView(d.partyId, QLatin1String(frmInvite::kAllCategories));
    state.counters["households"] = screen.session().grid().householdCount();
    if (!d.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_InvitationGridAllFamilyAndFriends)->Unit(benchmark::kMillisecond);

// One click on a guest cell: the toggle and its household's save (invited, then not).
void BM_InvitationToggleAndSave(benchmark::State& state)
{
    InvitationsBenchData& d = invitationsData();
    frmInvite screen;
    screen.resize(1200, 800);
    screen.show();
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("vsfInvite"));
    // A household not invited yet, so taking its guest back asks nothing.
    const InvitationGrid& rows = screen.session().grid();
    int row = rows.householdCount();
    while (row > 1 && rows.anyInvited(row)) --row;
    const QModelIndex cell = grid->model()->index(row - 1, InvitationGrid::kFirstGuest - 1);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    const auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
    };
    for (auto _ : state) click();
    // The party keeps its 300 households for the next benchmark.
    if (rows.anyInvited(row)) click();
    if (!d.prompt.calls.isEmpty()) state.SkipWithError("the toggle asked or reported");
}
BENCHMARK(BM_InvitationToggleAndSave)->Unit(benchmark::kMillisecond);

// The RSVP screen opened on a party of 300 households: lists, the first household and totals.
void BM_RsvpScreenOpen300Households(benchmark::State& state)
{
    bench::openHouseholdScreen<frmRSVPs>(state, invitationsData().prompt);
}
BENCHMARK(BM_RsvpScreenOpen300Households)->Unit(benchmark::kMillisecond);

} // namespace
