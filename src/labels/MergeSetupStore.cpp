/*
 * Builds and runs the SQL behind the label and envelope screens, with one set of methods serving
 * both. Table and column names come from the MergeScreenKind and are put into the text with arg(),
 * while ids and other values are bound to the ? marks. A screen goes from parties() to
 * setupNames() to findSetup(), and the setup id found there is the key for counts, marks, formats
 * and export. regenerate() has to run before the rows are read, since it rewrites them. Database
 * errors leave as DbError, except in exportTo(), which returns them as a value.
 */
#include "MergeSetupStore.h"

#include "AppContext.h"
#include "CDBConnection.h"
#include "CSNFunctions.h"
#include "Clock.h"
#include "PaperStore.h"
#include "PartyLists.h"
#include "Settings.h"

#include <QSaveFile>
#include <QSqlRecord>

namespace tavrin {

namespace {

// The prefix picks the column set: an empty one reads FontName, "Return" reads ReturnFontName. A
// NULL name or size keeps the MergeFont default, while a NULL bold, italic or colour becomes 0. A
// column missing from the caller's SELECT reads like a NULL one, so a new font column must be
// added to the query too.
MergeFont fontFrom(const QSqlRecord& r, const QString& prefix)
{
    MergeFont f;
    const QString name = r.value(prefix + QStringLiteral("FontName")).toString();
    const double size = r.value(prefix + QStringLiteral("FontSize")).toDouble();
    if (!name.isEmpty()) f.name = name;
    if (size != 0) f.size = size;
    f.bold = r.value(prefix + QStringLiteral("FontBold")).toInt() != 0;
    f.italic = r.value(prefix + QStringLiteral("FontItalic")).toInt() != 0;
    f.colour = long(r.value(prefix + QStringLiteral("FontColor")).toLongLong());
    return f;
}

} // namespace

// Builds the query in three parts, the columns, one filter for the mode and one order, then turns
// each row into a display text. Values are appended in the same order as their ? marks, and that
// has to hold when a condition is added.
QList<PartyEntry> MergeSetupStore::parties(long mode)
{
    AppContext& context = AppContext::current();
    QString sql = QStringLiteral("SELECT PartyID, PartyName, \"Date\" FROM Parties ");
    QVariantList values;
    bool byNameFirst = !kind_.partiesByDateFirst;
    if (mode == 32) {
        sql += QStringLiteral("WHERE EventTypeID = ? ");
        values << qlonglong(context.FamilyAndFriendsEventTypeID());
    } else if (mode == 1) {
        sql += QStringLiteral("WHERE EventTypeID = ? ");
        values << qlonglong(context.HolidayCardEventTypeID());
        // Only a kind that does not list by date first follows the user's options here.
        // SortHolidays replaces the name-first default: "1" sorts by name, while "0", a missing
        // setting or text that is no number gives 0 and sorts by date.
        if (!kind_.partiesByDateFirst) {
            // Today's occasions stay: hiding starts the day after, as the shared party list does.
            if (Settings::flag(QStringLiteral("Options"), QStringLiteral("HidePastHolidays"), false)) {
                sql += QStringLiteral("AND \"Date\" >= ? ");
                values << Clock::today().toString(Qt::ISODate);
            }
            byNameFirst = Settings::value(QStringLiteral("Options"), QStringLiteral("SortHolidays"), QStringLiteral("0"))
                              .trimmed()
                              .toInt() != 0;
        }
    } else {
        sql += QStringLiteral("WHERE EventTypeID NOT IN (?, ?, ?) ");
        values << qlonglong(context.HolidayCardEventTypeID()) << qlonglong(context.FamilyAndFriendsEventTypeID())
               << qlonglong(context.GreetingCardEventTypeID());
    }
    sql += byNameFirst ? QStringLiteral("ORDER BY PartyName COLLATE NAMES, \"Date\"") : QStringLiteral("ORDER BY \"Date\", PartyName COLLATE NAMES");

    QList<PartyEntry> entries;
    for (const QSqlRecord& r : cnn_.select(sql, values)) {
        const QVariant date = r.value(2);
        const QString name = r.value(1).toString();
        // A date can be missing as NULL or as an empty string; both show the kind's no-date text
        // after the name.
        const bool undated = date.isNull() || date.toString().isEmpty();
        entries.append({long(r.value(0).toLongLong()),
                        undated ? name + QStringLiteral(" - ") + kind_.noDateText : partyEntryText(name, date)});
    }
    return entries;
}

// The inner join keeps out names that have no setup for this party. The order is that of the setup
// keys, not of the descriptions, and the form selects the first entry by default.
QList<SetupName> MergeSetupStore::setupNames(long partyId)
{
    const QString sql = QStringLiteral("SELECT t.%1, t.Description FROM %2 t INNER JOIN %3 s ON t.%1 = s.%1 "
                                       "WHERE s.PartyID = ? ORDER BY s.%4")
                            .arg(kind_.typeKey, kind_.typesTable, kind_.setupTable, kind_.setupKey);
    QList<SetupName> names;
    for (const QSqlRecord& r : cnn_.select(sql, {qlonglong(partyId)}))
        names.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return names;
}

std::optional<long> MergeSetupStore::findSetup(long partyId, long typeId)
{
    const QVariant id = cnn_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PartyID = ? AND %3 = ?")
                                        .arg(kind_.setupKey, kind_.setupTable, kind_.typeKey),
                                    {qlonglong(partyId), qlonglong(typeId)});
    if (!id.isValid() || id.isNull()) return std::nullopt;
    return long(id.toLongLong());
}

void MergeSetupStore::regenerate(long partyId, long setupId, long mode)
{
    CSNFunctions().GetMergeNames(partyId, setupId, kind_.paperType, mode);
}

int MergeSetupStore::rowCount(long setupId)
{
    return cnn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(kind_.textTable, kind_.textSetupColumn),
                       {qlonglong(setupId)})
        .toInt();
}

int MergeSetupStore::markedCount(long setupId)
{
    return cnn_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND Print <> 0")
                           .arg(kind_.textTable, kind_.textSetupColumn),
                       {qlonglong(setupId)})
        .toInt();
}

void MergeSetupStore::markAll(long setupId, bool print)
{
    Transaction t(cnn_);
    cnn_.execute(QStringLiteral("UPDATE %1 SET Print = ? WHERE %2 = ?").arg(kind_.textTable, kind_.textSetupColumn),
                 {print ? 1 : 0, qlonglong(setupId)});
    t.commit();
}

// Finds the setup by party and type, so the caller does not need the setup id, and a pair without
// a setup deletes nothing.
void MergeSetupStore::deleteSetup(long partyId, long typeId)
{
    cnn_.execute(QStringLiteral("DELETE FROM %1 WHERE PartyID = ? AND %2 = ?").arg(kind_.setupTable, kind_.typeKey),
                 {qlonglong(partyId), qlonglong(typeId)});
}

// Without a row the struct's own defaults are returned, among them applyToGrid true; a row with
// NULL in ApplySettingsToGrid gives 0 and so false.
LabelFormat MergeSetupStore::labelFormat(long setupId)
{
    LabelFormat format;
    const auto row = cnn_.selectOne(QStringLiteral("SELECT LabelID, ContentJustification, FontName, FontSize, FontBold, "
                                                   "FontItalic, FontColor, ApplySettingsToGrid, ViewOneLine "
                                                   "FROM LabelSetup WHERE LabelSetupID = ?"),
                                    {qlonglong(setupId)});
    if (!row) return format;
    format.labelId = long(row->value(QStringLiteral("LabelID")).toLongLong());
    format.justification = row->value(QStringLiteral("ContentJustification")).toInt();
    format.applyToGrid = row->value(QStringLiteral("ApplySettingsToGrid")).toInt() != 0;
    format.viewOneLine = row->value(QStringLiteral("ViewOneLine")).toInt() != 0;
    format.font = fontFrom(*row, QString());
    return format;
}

// Works in two stages: texts, flags and fonts from EnvelopeSetup, then the geometry through
// PaperStore on the same connection. A missing row ends it with all defaults, and a paper that
// does not load ends it with the first stage filled and the geometry at its defaults.
EnvelopeFormat MergeSetupStore::envelopeFormat(long setupId)
{
    EnvelopeFormat format;
    const auto row = cnn_.selectOne(
        QStringLiteral("SELECT ContentJustification, ReturnJustification, ReturnAddress, FontName, FontSize, FontBold, "
                       "FontItalic, FontColor, ReturnFontName, ReturnFontSize, ReturnFontBold, ReturnFontItalic, ReturnFontColor, "
                       "ApplySettingsToGrid, ViewOneLine FROM EnvelopeSetup WHERE EnvelopeID = ?"),
        {qlonglong(setupId)});
    if (!row) return format;
    format.justification = row->value(QStringLiteral("ContentJustification")).toInt();
    format.returnJustification = row->value(QStringLiteral("ReturnJustification")).toInt();
    format.returnAddress = row->value(QStringLiteral("ReturnAddress")).toString();
    format.applyToGrid = row->value(QStringLiteral("ApplySettingsToGrid")).toInt() != 0;
    format.viewOneLine = row->value(QStringLiteral("ViewOneLine")).toInt() != 0;
    format.font = fontFrom(*row, QString());
    format.returnFont = fontFrom(*row, QStringLiteral("Return"));
    // The paper as Page Setup shows it, an envelope nothing was chosen for on the one it starts on.
    CDocument paper;
    EnvelopePositions at;
    if (!PaperStore(cnn_).loadEnvelope(setupId, paper, at)) return format;
    EnvelopeGeometry& g = format.geometry;
    g.unitsOfMeasure = paper.UnitsOfMeasure();
    g.height = paper.Height();
    g.width = paper.Width();
    g.contentPosition = at.ContentPosition;
    g.contentTop = at.ContentTopMargin;
    g.contentLeft = at.ContentLeftMargin;
    g.returnPosition = at.ReturnAddressPosition;
    g.returnTop = at.ReturnTopMargin;
    g.returnLeft = at.ReturnLeftMargin;
    return format;
}

void MergeSetupStore::storeLabelStock(long setupId, long labelId)
{
    cnn_.execute(QStringLiteral("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?"),
                 {qlonglong(labelId), qlonglong(setupId)});
}

// Reads all rows before the file is opened, so a database error comes back without the target path
// being touched. A setup without rows still writes an empty file.
std::optional<ExportFailure> MergeSetupStore::exportTo(long setupId, const QString& path)
{
    QList<QSqlRecord> rows;
    try {
        rows = cnn_.select(QStringLiteral("SELECT Label FROM %1 WHERE %2 = ? ORDER BY Lookup COLLATE NAMES").arg(kind_.textTable, kind_.textSetupColumn),
                    {qlonglong(setupId)});
    } catch (const DbError& e) {
        return ExportFailure{e.code, e.text};
    }
    // Written beside the target and renamed over it whole, so a failure leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return ExportFailure{int(file.error()), file.errorString()};
    // Results of write() need no test here: QSaveFile remembers a write error and commit() then
    // fails, leaving the target as it was.
    for (const QSqlRecord& r : rows) file.write(LabelTexts::exportLine(r.value(0).toString()).toUtf8());
    if (!file.commit()) return ExportFailure{int(file.error()), file.errorString()};
    return std::nullopt;
}

} // namespace tavrin
