#pragma once
#include "Currency.h"
#include "WorksheetItemAmount.h"
#include "FramedReport.h"
#include "SubreportDocument.h"

#include <memory>

namespace tavrin::reports {

// One line per contact person of a business: name, job title and numbers.
class srptOneLineBusContacts : public SubreportDocument {
public:
    srptOneLineBusContacts();

protected:
    SqlStatement query() const override;

private:
    long BusinessID = 0;
};

// "Party Vendors - Estimates" and "Party Vendors - Contact Information": a block per vendor
// assignment with the business, its contacts, delivery, payment schedule, cancellation policy
// and notes, then (estimates only) the quoted items with sub total, tax, tip and grand total.
class rptWPDetail : public FramedReport {
public:
    rptWPDetail();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    void buildCompanyInfo();
    void buildItems();
    void startVendorBlock();
    void addItem();
    QString text(const char* column) const;

    long WorkSheetType = 0, PartyID = 0;   // put by callers; the condition alone selects rows

    Section* companyInfo_;
    Field *txtAddress_, *txtPayTtl_;
    Field* txtAPrice_;   // an item's unit price, with the decimals it holds
    SubReport* subReport_;
    std::shared_ptr<srptOneLineBusContacts> contacts_;
    Label *lblTaxTtl_, *lblTipTtl_;
    Field *txtSubTtl_, *txtTaxTtl_, *txtTipTtl_, *txtGrandTtl_;

    // One vendor block's rates and totals, from the amounts as printed.
    double taxRate_ = 0, tipRate_ = 0;
    WorksheetTotals items_;   // the vendor block's items, shown by the one rule at its footer
};

} // namespace tavrin::reports
