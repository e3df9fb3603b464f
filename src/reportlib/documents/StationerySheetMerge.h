#pragma once
#include <QString>

namespace tavrin { class CDBConnection; }

namespace tavrin::reports {

// The four merge fields of a stationery item, found in its RTF source as written.
struct MergeFields {
    bool name = false, menu = false, table = false, seat = false;
    static MergeFields in(const QString& rtf);
    bool needGuests() const { return menu || table || seat; }
};

// One recipient's merge values as plain text.
struct MergeValues {
    QString name, menus, tables, seats;
};

// The tables, seats and meals of a recipient's guests (ids joined by ";") at a party. A guest
// without them, or an id that is not a number, adds nothing; a table already named is not
// named again, seats are all listed.
MergeValues guestValues(CDBConnection& db, qint64 partyId, const QString& guestIds, const MergeFields& fields);

// Plain text as RTF: each line escaped, lines become paragraphs.
QString rtfParagraphs(const QString& text);

// The item's RTF with every occurrence of each field replaced by its value.
QString mergeCopy(const QString& rtf, const MergeValues& values);

} // namespace tavrin::reports
