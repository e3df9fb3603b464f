#pragma once
#include "FramedReport.h"

namespace tavrin::reports {

// The party header of the travel and seating reports: who gives it, when and where, its notes
// and, where asked, the party's four head counts at the right.
class PartyHeaderBand {
public:
    enum Content { Particulars = 0, Counts = 1, Notes = 2 };
    PartyHeaderBand(Section& band, int content);

    // Dates and times printed with the caller's patterns (empty: as stored).
    void setFormats(const QString& dateFormat, const QString& timeFormat);
    // Fills the location and the counts for the current row; returns its party.
    qint64 fill(FramedReport& doc);

private:
    int content_;
    Field *txtDate_, *txtTime_, *txtAddress_;
    Field *txtNumInvitations_ = nullptr, *txtRSVPs_ = nullptr, *txtInvitees_ = nullptr, *txtAttendees_ = nullptr;
};

} // namespace tavrin::reports
