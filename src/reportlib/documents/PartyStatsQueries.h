#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the party statistics, its category and meal summaries, and the party
// attendance grid.
class PartyStatsQueries {
public:
    enum class Guests { Adults, Children };

    // One row per party the caller selects, parties by name.
    static SqlStatement parties(const QString& where);
    // Households invited to the party; with repliedOnly those whose reply came.
    static SqlStatement households(qint64 partyId, bool repliedOnly);
    // Invited adults or children of the party; with attendingOnly those attending.
    static SqlStatement guests(qint64 partyId, Guests guests, bool attendingOnly);
    // Meal choices made by the party's attending guests.
    static SqlStatement mealChoices(qint64 partyId);
    // Guests per household category (an empty or missing category is one row, ""), by category.
    static SqlStatement categorySummary(qint64 partyId, bool attendingOnly);
    // Attending guests per meal that at least one of them chose, by meal.
    static SqlStatement mealSummary(qint64 partyId);
    // One row per guest and party attended, under the caller's condition on the attendance
    // view's columns, by category, name and guest.
    static SqlStatement attendance(const QString& where);
};

} // namespace tavrin::reports
