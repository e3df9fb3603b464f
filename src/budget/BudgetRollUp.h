#pragma once
#include "Currency.h"

class QSqlRecord;

namespace tavrin {

class CDBConnection;

// Recomputes one category's stored sums from its worksheets, on a connection of its own:
// Budget true stores Budget from the budget worksheet; otherwise Actual and PaymentsMade are
// stored from the contracted quote (VendorRequired true) or the actual-costs worksheet.
// Each item's grand total enters the running sum rounded to four decimals. A failure is
// reported (with the statement it was running) and nothing more is written.
void UpdateMasterBudget(long lngCategoryID, bool Budget, bool VendorRequired);

// The same on the given connection (which must hold no transaction the caller keeps open);
// failures pass to the caller as DbError.
void updateMasterBudgetOn(CDBConnection& cnn, long categoryId, bool budget, bool vendorRequired);

// What a worksheet row's payment schedule says is paid: each instalment whose paid flag is set.
Currency paidInstalments(const QSqlRecord& schedule);

// What a sum that money cannot hold (an old file's amounts) fails with: the numeric refusal.
struct DbError;
DbError moneyOutOfRangeError();

// The columns paidInstalments reads.
inline constexpr const char* kPaymentScheduleColumns =
    "Deposit, DepositPaid, Pay1, Pay1Paid, Pay2, Pay2Paid, Balance, BalancePaid";

} // namespace tavrin
