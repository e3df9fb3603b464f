#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the two seating reports. A guest is seated when attending with a seat at a
// table of the party; an attending guest without a seat or without such a table is not seated.
class SeatingQueries {
public:
    // Seated guests with their seat as two digits, tables without a seated guest (one row of
    // Nulls each), and the guests not seated under the table name "Not Seated"; party by party,
    // then by table name and seat.
    static SqlStatement byTable(const QString& where);
    // Every attending guest with table and seat ("Not Seated" and Null when not seated) and the
    // party's notes; party by party, then by last name, suffix and first name.
    static SqlStatement byGuest(const QString& where);
};

} // namespace tavrin::reports
