/*
 * Times two budget screens and a category roll-up on a private copy of the generated database,
 * filled before the timed loop starts. Every benchmark builds its own setup, so changes made by
 * one do not reach the next. The setup keeps the ids of the rows it creates for the benchmarks
 * that need them. After the loop, a recorded prompt call turns the result into an error, since the
 * time of a screen that stopped at a message would mean little.
 */
#include "BudgetRecords.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"
#include "BenchContext.h"
#include "WorksheetSession.h"
#include "frmMasterBudget.h"
#include "frmQuote.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace tavrin;

namespace {

constexpr int kCategories = 40;
constexpr int kItems = 200;

// A copy of the generated address book with one party's budget: 40 categories, the first with
// a 200-item budget worksheet.
struct BudgetSetup : bench::BenchContext {
    // The base class is constructed first, so the database copy and the context are ready when
    // this body opens its connection.
    BudgetSetup() : BenchContext(5000, Database::Copy)
    {

        CDBConnection cnn(dir.path());
        // Covers 516 inserts: the party, 120 category and assignment rows and 395 items. Without
        // it SQLite would commit after every one.
        Transaction tx(cnn);
        partyId = long(cnn.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName) "
                                                 "SELECT EventTypeID, 'Budget Gala' FROM EventTypes WHERE EventType = 'Wedding'")));
        context.setEventID(partyId);
        for (int c = 0; c < kCategories; ++c) {
            // The number is padded to two digits, so 0 gives "Category 00". BM_WorksheetEditorOpen
            // spells that name out, so the two must agree.
            const qlonglong category = cnn.insert(
                QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, 0)"),
                {qlonglong(partyId), QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0'))});
            // This id is kept because the items below belong to the budget sheet; the actual sheet
            // added next gets none.
            const qlonglong sheet = cnn.insert(
                QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Tax, Tip) "
                               "VALUES (?, ?, 0, 8.25, 15)"),
                {category, qlonglong(context.BudgetBusinessID())});
            cnn.insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected) "
                                      "VALUES (?, ?, 1, 1)"),
                       {category, qlonglong(context.ActualBusinessID())});
            const int items = c == 0 ? kItems : 5;
            // The remainders vary the rows: item 10 costs 11.25, with quantity 4, no tax, no tip
            // and "Payer 1".
            for (int i = 0; i < items; ++i)
                cnn.insert(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty, Tax, Tip, PaidBy) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {sheet, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), 1.25 + i, 1 + i % 7, i % 2, i % 3 == 0,
                            QStringLiteral("Payer %1").arg(i % 9)});
            if (c == 0) bigCategory = long(category);
        }
        tx.commit();
    }

    long partyId = 0;
    long bigCategory = 0;
};

// The worksheet editor on a 200-item budget worksheet: transaction, look-up, window loaded.
void BM_WorksheetEditorOpen(benchmark::State& state)
{
    BudgetSetup setup;
    for (auto _ : state) {
        WorksheetSession session({setup.partyId, QStringLiteral("Category 00"), setup.bigCategory, false, QStringLiteral("Budget"), 0});
        session.open();
        auto window = std::make_unique<frmQuote>(session);
        window->show();
        // Teardown is not timed. The window goes before the session it was built with, which is
        // then cancelled before the next pass opens another on the same category.
        state.PauseTiming();
        window.reset();
        session.cancel();
        state.ResumeTiming();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the editor reported an error");
}
BENCHMARK(BM_WorksheetEditorOpen)->Unit(benchmark::kMillisecond);

// The master budget screen over 40 categories: party list, grid, totals row, layout.
void BM_MasterBudgetOpen(benchmark::State& state)
{
    BudgetSetup setup;
    for (auto _ : state) {
        auto screen = std::make_unique<frmMasterBudget>();
        screen->show();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the screen reported an error");
}
BENCHMARK(BM_MasterBudgetOpen)->Unit(benchmark::kMillisecond);

// The roll-up of the category with the 200-item worksheet.
void BM_CategoryRollUp(benchmark::State& state)
{
    BudgetSetup setup;
    for (auto _ : state) UpdateMasterBudget(setup.bigCategory, true, false);
    if (!setup.prompt.calls.isEmpty()) state.SkipWithError("the roll-up reported an error");
}
BENCHMARK(BM_CategoryRollUp)->Unit(benchmark::kMillisecond);

} // namespace
