#pragma once
#include "FramedReport.h"
#include "PartyHeaderBand.h"

#include <memory>

namespace tavrin::reports {

// "Table Assignments By Table": per party its header and counts, then table by table the
// seated guests in seat order with their meal, the empty tables and the guests "Not Seated".
class rptTableAssign : public FramedReport {
public:
    rptTableAssign();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    std::unique_ptr<PartyHeaderBand> header_;
    Field *txtTableName_, *txtName_;
};

// "Table Assignments By Guest": per party every attending guest by name with table, seat and
// meal.
class rptGuestTables : public FramedReport {
public:
    rptGuestTables();

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    std::unique_ptr<PartyHeaderBand> header_;
    Field* txtName_;
};

} // namespace tavrin::reports
