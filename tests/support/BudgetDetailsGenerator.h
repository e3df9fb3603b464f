#pragma once
#include "CDBConnection.h"

namespace tavrin::test {

// Fills what the budget reports print and the first stream leaves plain, from a random stream
// of its own: item descriptions, who pays and more tipped items, budget and actual-costs
// worksheets at two pairs of tax and tip rates, and every category's stored budget, actual cost
// and payments made worked out again from them (run it after whatever adds instalments).
void addBudgetDetails(CDBConnection& db, quint32 seed);

} // namespace tavrin::test
