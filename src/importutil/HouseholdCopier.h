#pragma once
#include "SourceDatabase.h"

namespace tavrin {

class CDBConnection;

// How one older layout's households and people map onto Tavrin's. Both layouts read the
// tables GroupIDs and GuestNames; they differ in the columns and in these rules.
struct SourceLayout {
    SourceColumns householdColumns;    // GroupID first, then the copied address columns
    SourceColumns personColumns;       // GroupID, Type, the five name parts, then the rest
    bool householdNullAsEmpty = false;   // a Null household column arrives as "" (else Null)
    bool guestOfFromCasualName = false;  // "Guest" as casual name, case ignored; else GuestOf
    // Household column -> person column, given to each person of Type 1 (Null as "").
    QList<QPair<QString, QString>> contactsOfPartner;

    static SourceLayout derivingGuestOf();   // Sondrel 3.0 and 5.0
    static SourceLayout copyingGuestOf();    // Sondrel 4.0, Tessaly 3.0 and 4.0
};

struct ImportCounts {
    int households = 0;
    int people = 0;
};

// Appends the source's households and their people to the database on `target`, all in one
// transaction: either every row is written or none is. Throws ImportFailure.
ImportCounts copyHouseholds(SourceDatabase& source, const SourceLayout& layout, CDBConnection& target);

} // namespace tavrin
