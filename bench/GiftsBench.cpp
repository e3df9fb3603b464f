/*
 * Times the RSVP screen, the gifts screen and the thank-you gift dialog over one large party. The
 * data is costly to build, so it is made at the first request and shared by the three benchmarks,
 * with the party set as current in the context for screens that take no party argument. Recorded
 * prompt calls are shared too and never cleared here, so a message in one benchmark also fails
 * those that run after it.
 */
#include "CDBConnection.h"
#include "BenchContext.h"
#include "frmAddThankyouGift.h"
#include "frmGifts.h"
#include "frmRSVPs.h"

#include <QComboBox>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

constexpr int kThankYouGifts = 5000;

// A copy of the generated database with a party of 300 households, each with travel details,
// two rooms and two gift items, and 5,000 thank-you gifts of 1,500 different items.
struct GiftsBenchData : bench::BenchContext {
    long partyId = 0;

    GiftsBenchData() : BenchContext(bench::kHouseholds, Database::Copy)
    {
        CDBConnection cnn(dir.path());
        Transaction tx(cnn);
        // Must come first: the updates and the INSERT ... SELECT statements below work on the
        // household and invitee rows it adds.
        partyId = bench::addPartyOfHouseholds(cnn, QStringLiteral("Big Wedding"), bench::kPartyHouseholds);
        // The remainders spread the households over 20 airports, 7 carriers and 9 hotels: GroupID
        // 100 gets Airport 0, Carrier 2 and Hotel 1.
        cnn.execute(QStringLiteral("UPDATE PartyDetails SET ALocation = 'Airport ' || (GroupID % 20), ACarrier = 'Carrier ' || (GroupID % 7), "
                                   "Hotel = 'Hotel ' || (GroupID % 9), ADate = '2026-09-11', ATime = '14:30:00' WHERE PartyID = ?"),
                    {qlonglong(partyId)});
        cnn.execute(QStringLiteral("UPDATE Invitees SET RoleID = GuestID % 4 WHERE PartyID = ?"), {qlonglong(partyId)});
        // Two rounds over 300 households give 600 rooms and 600 gifts; a household's two gifts are
        // alike.
        for (int copy = 0; copy < 2; ++copy) {
            cnn.execute(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                       "SELECT PartyGroupID, 'King', 2, 1 FROM PartyDetails WHERE PartyID = ?"),
                        {qlonglong(partyId)});
            cnn.execute(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Manufacturer, Qty, ReturnQty, Store) "
                                       "SELECT PartyGroupID, 'Gift ' || PartyGroupID, 'Maker ' || (PartyGroupID % 30), 1, 0, "
                                       "'Store ' || (PartyGroupID % 12) FROM PartyDetails WHERE PartyID = ?"),
                        {qlonglong(partyId)});
        }
        // One guest, the one with the lowest id, receives all the thank-you gifts.
        const qlonglong guest = cnn.scalar(QStringLiteral("SELECT MIN(GuestID) FROM GuestNames")).toLongLong();
        // Names repeat after 1,500: "Item 0" to "Item 499" occur four times and the other 1,000
        // three times, 5,000 rows in all.
        for (int i = 0; i < kThankYouGifts; ++i)
            cnn.execute(QStringLiteral("INSERT INTO ThankyouGifts (GuestID, PartyID, Item, Description, Manufacturer, Qty, UnitPrice) "
                                       "VALUES (?, ?, ?, 'desc', 'Acme', 1, 9.5)"),
                        {guest, qlonglong(partyId), QStringLiteral("Item %1").arg(i % 1500)});
        tx.commit();
        // Set after the commit, so whatever reads the party through another connection finds its
        // rows.
        context.setEventID(partyId);
        context.setCurrentParty(QStringLiteral("Big Wedding"));
    }
};

GiftsBenchData& giftsData()
{
    // A local static is built on the first call and lives until the program ends, even when the
    // library calls a benchmark function repeatedly to settle its iteration count.
    static GiftsBenchData d;
    return d;
}

// One household shown on the RSVP screen: guests, travel details and rooms.
void BM_RsvpShowOneHousehold(benchmark::State& state)
{
    // Fetched before the screen is made, because the screen needs the database and context this
    // sets up.
    GiftsBenchData& d = giftsData();
    frmRSVPs screen;
    screen.setScreenProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:mm AP"));
    screen.show();
    auto* households = screen.findChild<QListWidget*>(QStringLiteral("lstInvitees"));
    int row = 0;
    for (auto _ : state) {
        // Wraps from the last row to the first, so each pass selects a different household. The
        // list must not be empty, as its count is the divisor.
        row = (row + 1) % households->count();
        households->setCurrentRow(row);
    }
    state.counters["households"] = households->count();
    if (!d.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_RsvpShowOneHousehold)->Unit(benchmark::kMillisecond);

// "Gifts Received for the:" opened on the 300-household party.
void BM_GiftsScreenOpen300Households(benchmark::State& state)
{
    bench::openHouseholdScreen<frmGifts>(state, giftsData().prompt);
}
BENCHMARK(BM_GiftsScreenOpen300Households)->Unit(benchmark::kMillisecond);

// "Add a Thank You Gift" opened over 5,000 earlier gifts (its item list read and filled).
void BM_AddThankYouGiftDialogOpen(benchmark::State& state)
{
    GiftsBenchData& d = giftsData();
    CDBConnection cnn(d.dir.path());
    int items = 0;
    for (auto _ : state) {
        // Made and destroyed inside the loop, so closing the dialog is timed as well.
        frmAddThankyouGift dialog(cnn);
        dialog.show();
        items = dialog.findChild<QComboBox*>(QStringLiteral("cboItems"))->count();
    }
    state.counters["items"] = items;
    if (!d.prompt.calls.isEmpty()) state.SkipWithError("the dialog reported an error");
}
BENCHMARK(BM_AddThankYouGiftDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace
