/*
 * Recomputes a category's sums from its worksheet lines and writes them to ExpenseCategories. Both
 * entry points go through rollUp(): one opens its own connection and reports a DbError to the
 * user, the other uses the caller's connection and lets the error pass. rollUp() reads, sums and
 * checks the range before its single UPDATE, so an error in those steps leaves the stored figures
 * as they were.
 */
#include "BudgetRollUp.h"
#include "BudgetRecords.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "FieldMessages.h"
#include "Prompt.h"

#include <QMap>

namespace tavrin {

namespace {

// The statement being run, for the failure report.
struct RollUpRun {
    // Set before each database call, so after a throw it still names the statement that failed.
    QString statement;
};

void rollUp(CDBConnection& cnn, long categoryId, bool budget, bool vendorRequired, RollUpRun& run)
{
    // budget wins over vendorRequired: when it is true, the second flag has no effect.
    const int type = budget ? wtBudget : (vendorRequired ? wtQuote : wtActualCosts);
    const int selected = budget ? 0 : 1;
    const qlonglong id = categoryId;

    run.statement = worksheetLinesSql();
    QMap<long, WorksheetLinesSum> worksheets;
    for (const QSqlRecord& r : cnn.select(run.statement, {id, type, selected})) {
        const ItemLine line = ItemLine::fromRecord(r);
        worksheets[line.worksheetId].add(line);
    }
    // Each worksheet counts with the figure its editor and the reports show.
    Currency amount, paid;
    for (const WorksheetLinesSum& sheet : worksheets) {
        amount += sheet.totals.shown().grandTotal;
        // Where the paid figure comes from depends on the type: purchased lines for actual costs,
        // the payment schedule for a quote. A budget stores none.
        if (type == wtActualCosts) paid += sheet.shownPurchased();
    }
    if (type == wtQuote) {
        run.statement = QStringLiteral("SELECT %1 FROM BusinessPartyAssignments "
                                       "WHERE WorksheetType = ? AND Selected <> 0 AND CategoryID = ? "
                                       "ORDER BY BusinessAssignmentID")
                            .arg(QLatin1String(kPaymentScheduleColumns));
        const auto schedule = cnn.selectOne(run.statement, {type, id});
        paid = schedule ? shownBudgetFigure(paidInstalments(*schedule)) : Currency();
    }
    // This must stay ahead of both UPDATEs, so that a sum outside the money range is never stored.
    if (!amount.isValid() || !paid.isValid()) throw moneyOutOfRangeError();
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

DbError moneyOutOfRangeError() { return DbError(DbError::Kind::Other, 0, numericValueMessage()); }

// Pairs each amount with its flag and adds it when the flag is not zero. A Deposit of 100 with
// DepositPaid 1 and a Pay1 of 50 with Pay1Paid 0 come to 100.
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
    // Declared outside the try block because the handler reads the statement after the connection
    // has already been destroyed by the unwinding.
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
