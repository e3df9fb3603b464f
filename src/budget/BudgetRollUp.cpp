#include "BudgetRollUp.h"
#include "BudgetRecords.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "Prompt.h"

namespace tavrin {

namespace {

// The statement being run, for the failure report.
struct RollUpRun {
    QString statement;
};

void rollUp(CDBConnection& cnn, long categoryId, bool budget, bool vendorRequired, RollUpRun& run)
{
    const int type = budget ? wtBudget : (vendorRequired ? wtQuote : wtActualCosts);
    const int selected = budget ? 0 : 1;
    const qlonglong id = categoryId;

    run.statement = worksheetLinesSql();
    Currency amount, paid;
    for (const QSqlRecord& r : cnn.select(run.statement, {id, type, selected})) {
        const ItemLine line = ItemLine::fromRecord(r);
        const Currency grand = line.grandTotal();
        amount += grand;
        if (type == wtActualCosts && line.purchased) paid += grand;
    }
    if (type == wtQuote) {
        run.statement = QStringLiteral("SELECT %1 FROM BusinessPartyAssignments "
                                       "WHERE WorksheetType = ? AND Selected <> 0 AND CategoryID = ? "
                                       "ORDER BY BusinessAssignmentID")
                            .arg(QLatin1String(kPaymentScheduleColumns));
        const auto schedule = cnn.selectOne(run.statement, {type, id});
        paid = schedule ? paidInstalments(*schedule) : Currency();
    }
    if (type == wtBudget) {
        run.statement = QStringLiteral("UPDATE ExpenseCategories SET Budget = ? WHERE CategoryID = ?");
        cnn.execute(run.statement, {amount.toVariant(), id});
    } else {
        run.statement = QStringLiteral("UPDATE ExpenseCategories SET Actual = ?, PaymentsMade = ? WHERE CategoryID = ?");
        cnn.execute(run.statement, {amount.toVariant(), paid.toVariant(), id});
    }
}

bool isSet(const QSqlRecord& r, const char* name) { return r.value(QLatin1String(name)).toLongLong() != 0; }

} // namespace

Currency paidInstalments(const QSqlRecord& schedule)
{
    static const std::pair<const char*, const char*> instalments[] = {
        {"Deposit", "DepositPaid"}, {"Pay1", "Pay1Paid"}, {"Pay2", "Pay2Paid"}, {"Balance", "BalancePaid"}};
    Currency paid;
    for (const auto& [amount, flag] : instalments)
        if (isSet(schedule, flag)) paid += Currency::fromVariant(schedule.value(QLatin1String(amount)));
    return paid;
}

void updateMasterBudgetOn(CDBConnection& cnn, long categoryId, bool budget, bool vendorRequired)
{
    RollUpRun run;
    rollUp(cnn, categoryId, budget, vendorRequired, run);
}

void UpdateMasterBudget(long lngCategoryID, bool Budget, bool VendorRequired)
{
    const BusyCursor busy;
    RollUpRun run;
    try {
        CDBConnection cnn;
        rollUp(cnn, lngCategoryID, Budget, VendorRequired, run);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in CSNFunction.UpdateMasterBudget: \n") + e.text +
                             QLatin1Char('\n') + run.statement,
                         MsgIcon::Warning);
    }
}

} // namespace tavrin
