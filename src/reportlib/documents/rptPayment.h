#pragma once
#include "Currency.h"
#include "FramedReport.h"

namespace tavrin::reports {

// "Party Vendors - Payment Schedule": every deposit, payment and balance of the contracted
// vendors by due date, with a grand total.
class rptPayment : public FramedReport {
public:
    rptPayment();

protected:
    SqlStatement query() const override;

private:
    Field* txtTotal_;
    ShownTotal total_;
};

} // namespace tavrin::reports
