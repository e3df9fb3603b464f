#pragma once
#include "FramedReport.h"

namespace tavrin::reports {

// "Guest Party Attendance": one row per guest, one turned column per party attended (from a
// crosstab of the attendance view), ticks where the guest attends and the number of parties.
class rptPartyAttendance : public FramedReport {
public:
    rptPartyAttendance();

    static constexpr int kFixedFields = 4;     // Category, Name, TotalOfAttending, GuestID
    static constexpr int kMostColumns = 14;    // party columns that fit across the page

    // Where the party columns go for the crosstab's party fields (in order): the labels' left
    // edges, the orientation, and whether some party is left out (the user is told).
    struct ColumnPlan {
        QList<std::pair<QString, int>> columns;   // party name, label left
        Orientation orientation = Orientation::Portrait;
        bool partiesLeftOut = false;
    };
    static ColumnPlan planColumns(const QStringList& partyFields);

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    RowSet crosstab() const;
    void addPartyColumns(const RowSet& rows);
};

} // namespace tavrin::reports
