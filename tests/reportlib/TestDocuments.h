/*
 * Provides a small report whose rows come from a counting statement, so tests can choose its
 * length without filling a table.
 */
#pragma once
#include "FramedReport.h"

namespace tavrin::reports::test {

// A framed list of names from the database: one detail line per row of its statement.
class NameListReport : public FramedReport {
public:
    explicit NameListReport(int rowCount = 60) : rowCount_(rowCount)
    {
        report().Detail().Height = 300;
        Field& name = report().Detail().add<Field>("txtName");
        name.DataField = "GuestName";
        name.Left = 90;
        name.Width = 4000;
        Label& side = report().Detail().add<Label>("lblSide");
        side.Left = 5000;
        side.Caption = "guest";
        addLongMember("PartyID", partyId);
    }
    long partyId = 0;

protected:
    SqlStatement query() const override
    {
        // With rowCount_ 3 this gives Guest 1 to Guest 3; 0 still gives one row. SQLWhere must end
        // in a space when SQLOrderBy follows, as nothing is put between them.
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                              "SELECT 'Guest ' || x AS GuestName FROM n ")
                   .arg(rowCount_)
            + SQLWhere + SQLOrderBy;
    }

private:
    int rowCount_;
};

} // namespace tavrin::reports::test
