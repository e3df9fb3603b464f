#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the arrival and departure lists, the hotel list, the travel summary and the
// rooms of a household's stay.
class TravelQueries {
public:
    enum class Direction { Arrivals, Departures };

    // One row per invited household and party (its primary invitee) with a date, time, carrier,
    // carrier number or location of the chosen direction, under the names TDate, TTime,
    // TLocation, TCarrier, TCarrierNo and Ride; party by party, then the caller's sort.
    static SqlStatement travel(const QString& where, const QString& orderBy, Direction direction);
    // The household's members attending the party.
    static SqlStatement attendingMembers(qint64 groupId, qint64 partyId);
    // One row per household and party (primary invitee) with a hotel, party by party and hotel
    // by hotel, then the caller's sort.
    static SqlStatement hotels(const QString& where, const QString& orderBy);
    // One row per household and party with an attending member and an arrival or check-in date,
    // party by party, then by the members' family name and suffix.
    static SqlStatement summary(const QString& where);
    // The rooms of the household's stay for the party.
    static SqlStatement rooms(qint64 partyId, qint64 groupId);
};

} // namespace tavrin::reports
