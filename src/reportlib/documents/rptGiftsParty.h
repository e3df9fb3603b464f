#pragma once
#include "Currency.h"
#include "FramedReport.h"

namespace tavrin::reports {

// "Gifts by Party": per party the households' gifts (description and further items, received
// and thank-you marks with their dates, money gift), and the party's money-gift total.
class rptGiftsParty : public FramedReport {
public:
    rptGiftsParty();

    // One row per household at each party (its primary invitee), parties by name, households
    // by the primary guest's last name, suffix and first name.
    static SqlStatement gifts(const QString& callerWhere);
    // A household's further gift items, one text each: quantity, item, "- " and description.
    static SqlStatement otherGifts(qint64 partyGroupId);

protected:
    SqlStatement query() const override { return gifts(SQLWhere); }
    void reportStart() override;

private:
    ShownTotal partyTotal_;
    Field *txtDate_, *txtTime_, *txtCityStateZip_, *txtDescription_, *fldMonetaryGift_, *fldTotal_;
    Label* lblMonetaryGift_;
    CheckBox *chkReceived_, *chkThankYou_;
};

} // namespace tavrin::reports
