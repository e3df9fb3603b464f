#pragma once
#include "FramedReport.h"

namespace tavrin::reports {

// "Card Manager": the card tracker of one holiday-card occasion, a line per household with its
// flags for this year and last, and the counts of set flags at the end.
class rptCardReport : public FramedReport {
public:
    rptCardReport();

protected:
    SqlStatement query() const override;

private:
    long PartyID = 0;   // kept for the caller; the condition names the occasion
};

// "rptUpcomingHolidays": the home screen's upcoming holiday-card occasions, read by the
// caller's own statement in the order it gives.
class rptUpcomingHolidays : public FramedReport {
public:
    rptUpcomingHolidays();

protected:
    SqlStatement query() const override;

private:
    QString SQL;
};

} // namespace tavrin::reports
