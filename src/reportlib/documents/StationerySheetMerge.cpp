/*
 * Merges a recipient's details into a stationery item's RTF. MergeFields::in() first finds which
 * placeholders the source uses, guestValues() then looks up just what those need, and mergeCopy()
 * writes the values into a copy, leaving the source as it was for the next recipient.
 */
#include "StationerySheetMerge.h"
#include "CDBConnection.h"
#include "RtfWriter.h"
#include "SheetQueries.h"
#include "TextFile.h"

#include <QSqlRecord>
#include <QStringList>

namespace tavrin::reports {

namespace {
// Found by exact, case-sensitive text, so a placeholder with RTF codes inside it is not
// recognised.
const QString kName = QStringLiteral("<Guest's Name Here>");
const QString kMenu = QStringLiteral("<Menu Selection>");
const QString kTable = QStringLiteral("<Table#>");
const QString kSeat = QStringLiteral("<Seat#>");

QString joined(const QStringList& parts) { return parts.join(QStringLiteral(", ")); }
} // namespace

MergeFields MergeFields::in(const QString& rtf)
{
    return {rtf.contains(kName), rtf.contains(kMenu), rtf.contains(kTable), rtf.contains(kSeat)};
}

MergeValues guestValues(CDBConnection& db, qint64 partyId, const QString& guestIds, const MergeFields& fields)
{
    QStringList tables, seats, menus;
    // An item with no guest field, or with the name alone, costs no query. The name is left empty
    // here in any case, for the caller to set.
    if (!fields.needGuests()) return {};
    for (const QString& piece : guestIds.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const qint64 guest = piece.trimmed().toLongLong(&isNumber);
        // "12; x;15" looks up guests 12 and 15.
        if (!isNumber) continue;
        try {
            if (fields.table || fields.seat) {
                const SqlStatement s = SheetQueries::guestSeat(guest, partyId);
                // Seat 0 is not seated: such a guest prints no table and no seat.
                if (const auto row = db.selectOne(s.text, s.values); row && row->value(1).toLongLong() > 0) {
                    const QString table = row->value(0).toString();
                    // Two guests in seats 3 and 4 of table Oak give "Oak" and "3, 4".
                    if (!table.isEmpty() && !tables.contains(table)) tables << table;
                    seats << row->value(1).toString();
                }
            }
            // The seat is already added by now, so a failing meal look-up costs the guest the meal
            // alone.
            if (fields.menu) {
                const SqlStatement s = SheetQueries::guestMeal(guest, partyId);
                if (const auto row = db.selectOne(s.text, s.values)) menus << row->value(0).toString();
            }
        } catch (const std::exception&) {
            // A look-up that fails for one guest leaves that guest out.
        }
    }
    return {QString(), joined(menus), joined(tables), joined(seats)};
}

QString rtfParagraphs(const QString& text)
{
    QStringList lines = textLines(text);
    // Escaping comes before joining, otherwise the backslash of \par would be escaped as well and
    // print as text.
    for (QString& line : lines) line = RtfWriter::escapeText(line);
    return lines.join(QStringLiteral("\\par "));
}

QString mergeCopy(const QString& rtf, const MergeValues& values)
{
    QString copy = rtf;
    copy.replace(kName, rtfParagraphs(values.name));
    copy.replace(kMenu, rtfParagraphs(values.menus));
    copy.replace(kTable, rtfParagraphs(values.tables));
    copy.replace(kSeat, rtfParagraphs(values.seats));
    return copy;
}

} // namespace tavrin::reports
