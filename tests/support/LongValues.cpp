/*
 * Lengthens texts already stored in a database with one UPDATE per entry of a column list, and
 * builds a long mailing address. Each entry names a table, a column and an SQL expression, in
 * which %1 and %2 stand for two shared endings.
 */
#include "LongValues.h"

namespace tavrin::test {

namespace {
struct LongColumn {
    const char* table;
    const char* column;
    const char* value;   // SQL expression of the new value
};

// Both are complete SQL string literals, single quotes included, so they can follow || in an
// expression. The space inside the opening quote parts the ending from the text before it.
const char* const kLongName = "' Montgomery-Whitfield of Greater Springfield and Shelbyville'";
const char* const kLongNote = "' - please keep this in mind when planning: they asked twice and will call again next week'";

const LongColumn kColumns[] = {
    {"PartyDetails", "FormalLabel", "FormalLabel || %1"},
    {"PartyDetails", "CasualLabel", "CasualLabel || %1"},
    {"PartyDetails", "Hotel", "Hotel || %1"},
    {"PartyDetails", "ALocation", "ALocation || %1"},
    {"PartyDetails", "DLocation", "DLocation || %1"},
    {"PartyDetails", "RSVPNote", "RSVPNote || %2"},
    {"PartyDetails", "AccNote", "AccNote || %2"},
    {"GroupIDs", "Label", "Label || %1"},
    {"GroupIDs", "Category", "Category || ' and the Neighbourhood Book Club'"},
    {"GroupIDs", "Notes", "Notes || %2"},
    {"GuestNames", "PersonalEMail", "'michael.montgomery.gonzalez' || rowid || '@example.com'"},
    {"GuestNames", "BusinessEMail", "'christopher.whitfield.consulting' || rowid || '@example.com'"},
    {"Parties", "GivenBy", "GivenBy || %1"},
    {"Parties", "Notes", "Notes || %2"},
    {"Businesses", "BusinessName", "BusinessName || %1"},
    {"BusinessContacts", "ContactName", "ContactName || %1"},
    {"BusinessContacts", "EMail", "'reservations.and.bookings' || rowid || '@example.com'"},
    {"Tables", "TableName", "TableName || %1"},
    {"Menu", "MenuItem", "MenuItem || ' with roasted seasonal vegetables and a red wine reduction'"},
    {"ExpenseCategories", "Category", "Category || ' and Everything Around It'"},
    {"ExpenseItems", "Item", "Item || %1"},
    {"ExpenseItems", "Description", "Description || %2"},
    {"TaskList", "TaskSubject", "TaskSubject || ' and everything that needs doing before the day'"},
    {"TaskList", "Task", "Task || %2"},
    {"TaskList", "AssignedTo", "AssignedTo || %1"},
    {"Music", "Song", "Song || ' (the long extended version with the orchestra)'"},
    {"Music", "SungBy", "SungBy || %1"},
};
} // namespace

void lengthenTexts(CDBConnection& db)
{
    for (const LongColumn& c : kColumns) {
        const QString value =
            QString::fromLatin1(c.value).replace(QLatin1String("%1"), QLatin1String(kLongName)).replace(QLatin1String("%2"), QLatin1String(kLongNote));
        // Of rows 1 to 4 only 2 and 4 change, and Coalesce makes NULL count as empty, which stays
        // as it is. arg() wants a digit right after the percent sign, so it leaves "% 2" alone as
        // SQL's remainder.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid % 2 = 0 AND Coalesce(%2, '') <> ''")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), value));
    }
}

QString sixLineAddress(int n)
{
    // arg() fills both %1 markers: n = 7 ends the first line with 7 and gives "7 North Lakeshore
    // Boulevard".
    return QStringLiteral("Mr. and Mrs. Christopher Montgomery-Whitfield %1\r\nc/o The Whitfield Family Trust\r\n"
                          "Apartment 12B, Riverside Towers\r\n%1 North Lakeshore Boulevard\r\nSpringfield, IL 62704\r\n"
                          "United States of America")
        .arg(n);
}

} // namespace tavrin::test
