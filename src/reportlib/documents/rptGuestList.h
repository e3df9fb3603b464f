#pragma once
#include "FramedReport.h"

namespace tavrin::reports {

// "Guest List - with notes" / "- without notes": per party a header with its particulars and
// three head counts, then one line per invited household with its contact lines.
class rptGuestList : public FramedReport {
public:
    rptGuestList();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    void formatPartyHeader();
    void formatHousehold();
    QString contactLines(qint64 groupId);

    bool DisplayNotes = false;
    qint64 partyId_ = 0;
    Field* txtDate_;
    Field* txtTime_;
    Field* txtCityStateZip_;
    Field* txtNumInvitees_;
    Field* txtAdults_;
    Field* txtChildren_;
    Field* txtNumber_;
    Field* txtContact_;
    Field* txtGNote_;
};

} // namespace tavrin::reports
