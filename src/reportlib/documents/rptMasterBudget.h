#pragma once
#include "Currency.h"
#include "FramedReport.h"

#include <optional>

namespace tavrin::reports {

// "Master Budget Summary": a line per expense category of the party `EventID` with its
// "Budget Corvane" amount, budget, actual cost, payments, balance and over/under, and totals.
class rptMasterBudget : public FramedReport {
public:
    rptMasterBudget();

protected:
    SqlStatement query() const override;

private:
    // A column's printed total; Null amounts add nothing.
    struct Column {
        Field* line = nullptr;
        Field* total = nullptr;
        Currency sum;
        std::optional<Currency> show(const QVariant& stored);
    };

    long EventID = 0;
    Column budgetCorvane_, budget_, actual_, payments_;
    Field *cncBalance_, *cncOverUnder_, *cncBalanceTtl_, *cncOverUnderTtl_;
};

} // namespace tavrin::reports
