#pragma once
#include "FramedReport.h"
#include "SubreportDocument.h"

namespace tavrin::reports {

class srptMenuSelectionsSummary;

// "Guest Menu Selections": per party its particulars, attending counts and meal summary, then
// the attending guests with their meal in two columns.
class rptMenuSelections : public FramedReport {
public:
    rptMenuSelections();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    void formatPartyHeader();
    qint64 partyId_ = 0;
    Field *txtDate_, *txtTime_, *txtAddress_, *txtAdults_, *txtChildren_, *txtNumInvitees_, *txtName_;
    SubReport* srptSummary_;
    std::shared_ptr<srptMenuSelectionsSummary> summary_;
};

// One guest's phone numbers and e-mail addresses, one per line.
class srptIndividualContact : public SubreportDocument {
public:
    srptIndividualContact();

protected:
    SqlStatement query() const override;

private:
    QString SQLWhere, SQLOrderBy;
    long GuestID = 0;
};

// "Guests with Roles": the guests holding a role, under grey role bands, each with name and
// address, home phone and own contact lines, in two columns.
class rptWeddingParty : public FramedReport {
public:
    rptWeddingParty();

    // The name, then the street, the "City, ST  ZIP" line and the country, each when present.
    static QString nameAndAddress(const QString& name, const QString& address, const QString& city, const QString& state,
                                  const QString& postalCode, const QString& country);

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    Field* txtLabel_;
    SubReport* subReport_;
    std::shared_ptr<srptIndividualContact> contacts_;
};

} // namespace tavrin::reports
