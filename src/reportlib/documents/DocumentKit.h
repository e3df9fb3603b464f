#pragma once
#include "ActiveReport.h"
#include "SqlStatement.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

// Small helpers the report documents share: placing controls from their layout tables, and the
// texts several documents build the same way.
namespace tavrin::reports::kit {

template <class T> T& place(Section& s, const QString& name, int left, int top, int width, int height)
{
    T& c = s.add<T>(name);
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    return c;
}

// A caption, bold unless told otherwise.
Label& caption(Section& s, const QString& name, const QString& text, int left, int top, int width, int height,
               HAlign align = HAlign::Left, double points = 10, bool bold = true);
// A field bound to a column (or set by code when dataField is empty).
Field& field(Section& s, const QString& name, const QString& dataField, int left, int top, int width, int height,
             double points = 10, HAlign align = HAlign::Left);
// A field that is laid out but never printed (it only carries a value for code).
Field& hiddenField(Section& s, const QString& name, const QString& dataField, int left, int top);
Line& rule(Section& s, const QString& name, int x1, int y1, int x2, int y2);

// Database text for display: Null is empty text.
QString textOf(const QVariant& value);
// The present parts joined with single blanks (each trimmed; empty parts leave no gap).
QString joinPresent(const QStringList& parts);
// The current row's name parts, joined as above.
QString nameOf(const ActiveReport& r, std::initializer_list<const char*> columns);
// "City, ST ZIP": each part trimmed, the comma and the blank written whatever they hold.
QString cityLine(const QVariant& city, const QVariant& state, const QVariant& postalCode);
// A party's location: its address, a line break and its city line, from the current row.
QString partyLocation(const ActiveReport& r);

} // namespace tavrin::reports::kit

namespace tavrin::reports::kit {

// A household's invitation to a party: the party, its invited guests with their households and
// the household's record for the party. The guest reports read through these joins, so the
// report screen's conditions on any of the five tables fit every one of them.
inline const char* const kInvitationJoins =
    " FROM Parties INNER JOIN Invitees ON Invitees.PartyID = Parties.PartyID"
    " INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID"
    " INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID"
    " INNER JOIN PartyDetails ON PartyDetails.GroupID = GroupIDs.GroupID AND PartyDetails.PartyID = Parties.PartyID ";

// The party's particulars at the head of a statement's columns.
inline const char* const kPartyColumns =
    "Parties.PartyID, Parties.PartyName, Parties.GivenBy, Parties.\"Date\" AS \"Date\", Parties.\"Time\" AS \"Time\", "
    "Parties.Address, Parties.City, Parties.State, Parties.PostalCode";

// Party groups break on the party, parties come by name.
inline const QStringList kPartyOrder = {QStringLiteral("Parties.PartyName COLLATE NAMES"), QStringLiteral("Parties.PartyID")};

} // namespace tavrin::reports::kit

namespace tavrin::reports::kit {

// The head counts of a party that the travel and seating headers show, for the party alone.
enum class PartyCount { Invitations, RSVPs, Invitees, Attendees };
SqlStatement partyCount(qint64 partyId, PartyCount count);

} // namespace tavrin::reports::kit
