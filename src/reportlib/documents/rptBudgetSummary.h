#pragma once
#include "Currency.h"
#include "FramedReport.h"

namespace tavrin::reports {

// "Party Finances - Budget Summary": a line per expense category of the party with its budget,
// its actual cost and the difference, and the totals of the printed amounts.
class rptBudgetSummary : public FramedReport {
public:
    rptBudgetSummary();

    // The summary's crosstab of the counted items (rows of BudgetQueries::summaryItems): one row
    // per VendorRequired and Category, then a column per worksheet kind ("0", "1", "2") holding
    // the sum of its items' grand totals, Null where the category has no item of that kind.
    static RowSet crosstab(const RowSet& items);

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    long PartyID = 0;
    Currency budgetTotal_, actualTotal_;
    Field *cncBudget_, *cncActual_, *cncOverUnder_;
    Field *cncBudgetTtl_, *cncActualTtl_, *cncOverUnderTtl_;
};

} // namespace tavrin::reports
