#pragma once
#include "FramedReport.h"
#include "SubreportDocument.h"

#include <memory>

namespace tavrin::reports {

// A business's contact persons, each with one line per number or e-mail address.
class srptBusContacts : public SubreportDocument {
public:
    srptBusContacts();
    static SqlStatement contacts(qint64 businessId);

protected:
    SqlStatement query() const override { return contacts(BusinessID); }

private:
    long BusinessID = 0;
};

// "Businesses by Business Name" (by initial) and "Businesses by Business Category": every
// visible business as a directory entry with its address, phone line and contacts.
class rptBusinesses : public FramedReport {
public:
    rptBusinesses();

    static SqlStatement directory(bool byName);
    // The name and address block of the current row.
    static QString label(const ActiveReport& r);

protected:
    SqlStatement query() const override { return directory(byName()); }
    void reportStart() override;

private:
    bool byName() const { return lblReportName.Caption == QLatin1String("Businesses by Business Name"); }

    Section* initial_;
    Label *lblFrom_, *lblTo_;
    Field *txtNameChar_, *txtLabel_, *txtPhone_, *txtPageHeader_;
    SubReport* subReport_;
    std::shared_ptr<srptBusContacts> contacts_;
};

} // namespace tavrin::reports
