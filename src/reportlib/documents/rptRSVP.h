#pragma once
#include "FramedReport.h"
#include "SubreportDocument.h"

namespace tavrin::reports {

// What both RSVP reports share: the party header with its particulars and four counts of that
// party under the caller's condition.
class RsvpReport : public FramedReport {
public:
    enum class Variant { OneLine, Detailed };
    explicit RsvpReport(Variant variant);

protected:
    void reportStart() override;
    qint64 partyId_ = 0;

private:
    void formatPartyHeader();
    Field *txtDate_, *txtTime_, *txtAddress_, *txtNumInvitations_, *txtRSVPs_, *txtInvitees_, *txtAttendees_;
};

// "RSVPs - One-line": per household its reply, invited members by family name and the number
// attending.
class rptRSVP : public RsvpReport {
public:
    rptRSVP();

protected:
    SqlStatement query() const override;

private:
    void formatHousehold();
    Field *txtNames_, *txtNumber_;
};

// The invited members of a household other than its primary invitee, each with a tick.
class srptRSVPDetail : public SubreportDocument {
public:
    srptRSVPDetail();

protected:
    SqlStatement query() const override;

private:
    QString SQLWhere, SQLOrderBy;
    long GroupID = 0, PartyID = 0;
};

// "RSVPs - Detailed": per household its reply line, then every invited member with a tick.
class rptRSVPDetail : public RsvpReport {
public:
    rptRSVPDetail();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    CheckBox* chkAttendeesName_;
    Field* txtLName_;
    SubReport* srptMembers_;
    std::shared_ptr<srptRSVPDetail> members_;
};

} // namespace tavrin::reports
