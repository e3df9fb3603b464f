/*
 * Places report controls and builds the texts and head-count statements that several documents
 * share. The control helpers return a reference to the new control, so a caller can go on setting
 * properties or keep its address. The text helpers all read database values through textOf, which
 * makes null values empty before they are trimmed or joined.
 */
#include "DocumentKit.h"

namespace tavrin::reports::kit {

Label& caption(Section& s, const QString& name, const QString& text, int left, int top, int width, int height,
               HAlign align, double points, bool bold)
{
    Label& l = place<Label>(s, name, left, top, width, height);
    l.Caption = text;
    l.Alignment = align;
    l.Font.setPointSizeF(points);
    l.Font.setBold(bold);
    return l;
}

Field& field(Section& s, const QString& name, const QString& dataField, int left, int top, int width, int height,
             double points, HAlign align)
{
    Field& f = place<Field>(s, name, left, top, width, height);
    f.DataField = dataField;
    f.Font.setPointSizeF(points);
    f.Alignment = align;
    return f;
}

// Goes through field for the binding, with a fixed size since the control is not printed.
Field& hiddenField(Section& s, const QString& name, const QString& dataField, int left, int top)
{
    Field& f = field(s, name, dataField, left, top, 990, 270);
    f.Visible = false;
    return f;
}

// Adds the line directly instead of through place, because a line is set by two end points and not
// by a box.
Line& rule(Section& s, const QString& name, int x1, int y1, int x2, int y2)
{
    Line& l = s.add<Line>(name);
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    return l;
}

// The null test must come before the conversion: a null QVariant of a number type would otherwise
// turn into "0".
QString textOf(const QVariant& value) { return value.isNull() || !value.isValid() ? QString() : value.toString(); }

// For example "Mr", " " and "Ann " give "Mr Ann"; a list with only blank parts gives an empty
// string.
QString joinPresent(const QStringList& parts)
{
    QStringList present;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) present << p.trimmed();
    return present.join(QLatin1Char(' '));
}

QString nameOf(const ActiveReport& r, std::initializer_list<const char*> columns)
{
    QStringList parts;
    for (const char* c : columns) parts << textOf(r.Fields(QString::fromLatin1(c)));
    return joinPresent(parts);
}

// With city "Austin" and no state or postal code the result is "Austin," followed by two blanks,
// so it is never empty.
QString cityLine(const QVariant& city, const QVariant& state, const QVariant& postalCode)
{
    return textOf(city).trimmed() + QStringLiteral(", ") + textOf(state).trimmed() + QLatin1Char(' ')
         + textOf(postalCode).trimmed();
}

// A missing address still leaves its line break, so the city line stays on the second line.
QString partyLocation(const ActiveReport& r)
{
    return textOf(r.Fields(QStringLiteral("Address"))) + QLatin1Char('\n')
         + cityLine(r.Fields(QStringLiteral("City")), r.Fields(QStringLiteral("State")), r.Fields(QStringLiteral("PostalCode")));
}

} // namespace tavrin::reports::kit

namespace tavrin::reports::kit {

// Invitations and RSVPs count PartyDetails rows, one per household, while Invitees and Attendees
// count single guests.
SqlStatement partyCount(qint64 partyId, PartyCount count)
{
    switch (count) {
    case PartyCount::Invitations: return {QStringLiteral("SELECT Count(*) FROM PartyDetails WHERE PartyDetails.PartyID = ?"), {partyId}};
    case PartyCount::RSVPs:
        return {QStringLiteral("SELECT Count(*) FROM PartyDetails WHERE PartyDetails.PartyID = ? AND PartyDetails.RSVPd <> 0"), {partyId}};
    case PartyCount::Invitees: return {QStringLiteral("SELECT Count(*) FROM Invitees WHERE Invitees.PartyID = ?"), {partyId}};
    case PartyCount::Attendees:
        return {QStringLiteral("SELECT Count(*) FROM Invitees WHERE Invitees.PartyID = ? AND Invitees.Attending <> 0"), {partyId}};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace tavrin::reports::kit
