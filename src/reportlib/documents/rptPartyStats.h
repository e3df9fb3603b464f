#pragma once
#include "FramedReport.h"
#include "SubreportDocument.h"

namespace tavrin::reports {

// A party's guests per household category: every invited guest, or those attending.
class srptGuestCtgrySummary : public SubreportDocument {
public:
    srptGuestCtgrySummary();

protected:
    SqlStatement query() const override;

private:
    QString SQLWhere, SQLOrderBy;
    long PartyID = 0;
    bool Attending = false;
};

// A party's attending guests per meal chosen.
class srptMenuSelectionsSummary : public SubreportDocument {
public:
    srptMenuSelectionsSummary();

protected:
    SqlStatement query() const override;

private:
    QString SQLWhere, SQLOrderBy;
    long PartyID = 0;
};

// "Party Statistics": per party its particulars, households invited and replied, the category
// and meal summaries side by side, adults, children and meals counted.
class rptPartyStats : public FramedReport {
public:
    rptPartyStats();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    void formatPartyHeader();
    void formatCounts();
    void attachSummaries();
    void formatTotals();

    qint64 partyId_ = 0;
    Field *txtDate_, *txtTime_, *txtAddress_, *txtNumInvitations_, *txtNumRSVPs_;
    Field *txtIAdults_, *txtIChildren_, *txtITtl_, *txtAAdults_, *txtAChildren_, *txtATtl_, *txtMTtl_;
    SubReport *srptInvitedSummary_, *srptAttendingSummary_, *srptMealSummary_;
};

} // namespace tavrin::reports
