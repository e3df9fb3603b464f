#pragma once
#include "FramedReport.h"
#include "PartyHeaderBand.h"
#include "SubreportDocument.h"

#include <memory>

namespace tavrin::reports {

// The rooms of one household's hotel stay for a party; its parent gives it the statement.
class srptRooms : public SubreportDocument {
public:
    srptRooms();
    // The rooms statement for the party and household, put on the data as the parents do.
    void show(qint64 partyId, qint64 groupId);

protected:
    SqlStatement query() const override { return rooms_; }

private:
    QString SQLWhere, SQLOrderBy;
    SqlStatement rooms_;
};

// "Guest Arrival Information" (Mode 0) and "Guest Departure Information" (Mode 1): per party
// the households travelling that way with date, time, place and carrier, and the number
// attending, totalled per party.
class rptGuestADInfo : public FramedReport {
public:
    rptGuestADInfo();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    long Mode = 0;
    qint64 partyId_ = 0;
    int partySum_ = 0;
    std::unique_ptr<PartyHeaderBand> header_;
    Label* lblRide_;
    Field *txtNumber_, *txtTotal_;
};

// "Guest Hotel Information": per party and hotel the households staying there with their
// dates and rooms.
class rptGuestHotel : public FramedReport {
public:
    rptGuestHotel();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    qint64 partyId_ = 0;
    std::unique_ptr<PartyHeaderBand> header_;
    Field *txtNumber_, *txtRSVPNote_, *txtCheckIn_, *txtCheckOut_;
    SubReport* srptRooms_;
};

// "Guest Travel Summary": per household that comes and gave an arrival or check-in date, its
// arrival, stay and departure side by side, under a party header with the party's counts.
class rptTravelSummary : public FramedReport {
public:
    rptTravelSummary();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    qint64 partyId_ = 0;
    std::unique_ptr<PartyHeaderBand> header_;
    Field *txtNumber_, *txtRSVPNote_;
    QList<Field*> dates_, times_;
    SubReport* srptRooms_;
};

} // namespace tavrin::reports
