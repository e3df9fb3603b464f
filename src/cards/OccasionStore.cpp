/*
 * Turns requests about occasions into SQL on the Parties table over one borrowed connection,
 * keeping no rows between calls. Readers map each record to a plain struct and leave dates as the
 * ISO text that the queries sort and compare. The single-field setters meet in setColumn, and a
 * rename or a new date first goes through a check that can refuse it. Creating an occasion stores
 * its row first and its envelope and label setups after it, so a setup that fails is reported
 * through a callback and does not undo the row.
 */
#include "OccasionStore.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"
#include "DesktopPaper.h"
#include "Clock.h"
#include "Currency.h"
#include "PartyLists.h"
#include "Settings.h"

#include <QSqlRecord>

namespace tavrin {

namespace {

// A null column becomes an empty string, so callers need no null check; columns where null must
// stay distinct are read as QVariant instead.
QString text(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

QString iso(const QDate& date) { return date.toString(Qt::ISODate); }

// The result is placed in the SQL text by setColumn, so it has to be an exact column name,
// including the capitals of WEBSite. A new enumerator needs its own case here.
QString columnName(OccasionText column)
{
    switch (column) {
    case OccasionText::CardDescription: return QStringLiteral("CardDescription");
    case OccasionText::Store: return QStringLiteral("Store");
    case OccasionText::WebSite: return QStringLiteral("WEBSite");
    case OccasionText::Notes: return QStringLiteral("Notes");
    }
    return QString();
}

} // namespace

QString OccasionEntry::entryText() const { return partyEntryText(partyName, date); }

QList<OccasionEntry> OccasionStore::list(bool hidePast, int sortHolidays)
{
    QString sql = QStringLiteral("SELECT PartyID, PartyName, \"Date\" FROM Parties WHERE EventTypeID = ? ");
    // Values are bound by position: the event type answers the first placeholder, and the date
    // below must be appended in step with its clause.
    QVariantList values{qlonglong(AppContext::current().HolidayCardEventTypeID())};
    if (hidePast) {
        // From the start of today: today's occasion is not past yet.
        sql += QStringLiteral("AND \"Date\" >= ? ");
        // Both sides are ISO text, so a text comparison is a date comparison. An occasion with a
        // null date fails it and is hidden along with the past ones.
        values.append(iso(Clock::today()));
    }
    sql += sortHolidays == 0 ? QStringLiteral("ORDER BY \"Date\" DESC, PartyName COLLATE NAMES ASC")
                             : QStringLiteral("ORDER BY PartyName COLLATE NAMES ASC, \"Date\" DESC");
    QList<OccasionEntry> entries;
    for (const QSqlRecord& r : cnn_.select(sql, values))
        entries.append({long(r.value(0).toLongLong()), text(r, "PartyName"), r.value(2)});
    return entries;
}

QList<OccasionEntry> OccasionStore::list()
{
    const bool hidePast = Settings::flag(QStringLiteral("Options"), QStringLiteral("HidePastHolidays"), false);
    // Text that is not a number converts to 0, which gives the newest-first order.
    const int sort = Settings::value(QStringLiteral("Options"), QStringLiteral("SortHolidays"), QStringLiteral("0")).trimmed().toInt();
    return list(hidePast, sort);
}

std::optional<OccasionRecord> OccasionStore::find(long partyId)
{
    const auto r = cnn_.selectOne(QStringLiteral("SELECT PartyID, PartyName, \"Date\", CardDescription, Store, Qty, Cost, "
                                                 "WEBSite, Notes FROM Parties WHERE PartyID = ?"),
                                  {qlonglong(partyId)});
    if (!r) return std::nullopt;
    OccasionRecord o;
    o.partyId = partyId;
    o.partyName = text(*r, "PartyName");
    // Date, quantity and cost stay QVariant so that null (not entered) is not confused with a
    // value such as 0.
    o.date = r->value(QStringLiteral("Date"));
    o.cardDescription = text(*r, "CardDescription");
    o.store = text(*r, "Store");
    o.qty = r->value(QStringLiteral("Qty"));
    o.cost = r->value(QStringLiteral("Cost"));
    o.webSite = text(*r, "WEBSite");
    o.notes = text(*r, "Notes");
    return o;
}

void OccasionStore::setColumn(long partyId, const QString& column, const QVariant& value)
{
    // A placeholder can stand for a value but not for a column name, so the name is put into the
    // text. Pass only names fixed in the code, never user input.
    cnn_.execute(QStringLiteral("UPDATE Parties SET \"%1\" = ? WHERE PartyID = ?").arg(column), {value, qlonglong(partyId)});
}

void OccasionStore::rename(long partyId, const QString& name)
{
    // Runs before the update, so a refusal thrown here leaves the stored name as it was.
    refusePartyRename(cnn_, partyId, name);
    setColumn(partyId, QStringLiteral("PartyName"), name.trimmed());
}

void OccasionStore::setDate(long partyId, const QDate& date)
{
    refusePartyRedate(cnn_, partyId, iso(date));
    setColumn(partyId, QStringLiteral("Date"), iso(date));
}

void OccasionStore::setText(long partyId, OccasionText column, const QString& text)
{
    setColumn(partyId, columnName(column), text.trimmed());
}

void OccasionStore::setQty(long partyId, const QVariant& qty) { setColumn(partyId, QStringLiteral("Qty"), qty); }

void OccasionStore::setCost(long partyId, const QVariant& cost)
{
    // Null is written as null, which clears the cost; anything else passes through Currency first,
    // so it is stored in that type's form.
    setColumn(partyId, QStringLiteral("Cost"), cost.isNull() ? QVariant() : Currency::fromVariant(cost).toVariant());
}

void OccasionStore::clearPicture(long partyId) { setColumn(partyId, QStringLiteral("CardImage"), QByteArray("")); }

void OccasionStore::remove(long partyId)
{
    cnn_.execute(QStringLiteral("DELETE FROM Parties WHERE PartyID = ?"), {qlonglong(partyId)});
}

QList<HistoryLine> OccasionStore::history(const QString& partyName)
{
    // Each comparison yields 1 or 0, so Sum counts the matches: SendCard values 1, 0 and 1 give 2.
    // The left join keeps an occasion without card rows; its sums are null and ifnull makes them
    // 0. Grouping by PartyID gives each year its own line.
    const auto rows = cnn_.select(
        QStringLiteral("SELECT p.\"Date\", ifnull(Sum(d.SendCard <> 0), 0), ifnull(Sum(d.DateMailed IS NOT NULL), 0), "
                       "ifnull(Sum(d.ReceivedCard <> 0), 0) "
                       "FROM Parties p LEFT JOIN PartyDetails d ON p.PartyID = d.PartyID "
                       "WHERE p.PartyName = ? GROUP BY p.PartyID ORDER BY p.\"Date\" DESC"),
        {partyName});
    QList<HistoryLine> lines;
    for (const QSqlRecord& r : rows)
        lines.append({QDate::fromString(r.value(0).toString(), Qt::ISODate), long(r.value(1).toLongLong()),
                      long(r.value(2).toLongLong()), long(r.value(3).toLongLong())});
    return lines;
}

// Joins the row to its namesakes with a strictly smaller date and takes the largest of those. With
// Christmas stored for 2023, 2024 and 2025, the 2025 row finds 2024. The strict comparison keeps
// the row from finding itself.
long OccasionStore::lastYearOccasion(long partyId)
{
    // ISO dates order as dates do.
    return long(cnn_.scalar(QStringLiteral("SELECT earlier.PartyID FROM Parties this INNER JOIN Parties earlier "
                                           "ON earlier.PartyName = this.PartyName AND earlier.\"Date\" < this.\"Date\" "
                                           "WHERE this.PartyID = ? ORDER BY earlier.\"Date\" DESC LIMIT 1"),
                            {qlonglong(partyId)})
                    .toLongLong());
}

QStringList OccasionStore::occasionNames()
{
    QStringList names;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT PartyName FROM Parties WHERE EventTypeID = ? "
                                                          "ORDER BY PartyName COLLATE NAMES"),
                                           {qlonglong(AppContext::current().HolidayCardEventTypeID())}))
        names.append(r.value(0).toString());
    return names;
}

long OccasionStore::create(const QString& name, const QDate& date, const std::function<void(const QString&)>& onSetupError)
{
    // Checked before anything is written. A DbError from here or from the insert below reaches the
    // caller with no setup rows made.
    refuseTakenPartyName(cnn_, 0, name, iso(date));
    const long partyId = long(cnn_.insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, ?)"),
                                          {qlonglong(AppContext::current().HolidayCardEventTypeID()), name.trimmed(), iso(date)}));
    // Each pair holds a query for the flagged kinds and the insert for one of them. Both inserts
    // take the party first and the kind second, which lets one loop serve envelopes and labels.
    const QList<QPair<QString, QString>> setups{
        {QStringLiteral("SELECT EnvelopeTypeID FROM EnvelopeTypes WHERE DefaultCards <> 0 ORDER BY EnvelopeTypeID"),
         QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, ?)")},
        {QStringLiteral("SELECT LabelTypeID FROM LabelTypes WHERE DefaultCards <> 0 ORDER BY LabelTypeID"),
         QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (?, ?)")}};
    for (const auto& [kinds, insert] : setups) {
        QList<QSqlRecord> rows;
        try {
            rows = cnn_.select(kinds);
        } catch (const DbError& e) {
            // Without the list of kinds there is nothing to insert for this pair, so the loop goes
            // on to the next.
            onSetupError(e.text);
            continue;
        }
        for (const QSqlRecord& kind : rows) {
            try {
                // Caught for each kind, so one failed insert does not cost the occasion its
                // remaining setups.
                cnn_.insert(insert, {qlonglong(partyId), kind.value(0)});
            } catch (const DbError& e) {
                onSetupError(e.text);
            }
        }
    }
    // Has to follow the inserts, because the condition picks this occasion's setup rows by
    // PartyID.
    try {
        DesktopPaper::startEnvelopes(cnn_, QStringLiteral("PartyID = ?"), {qlonglong(partyId)});
        DesktopPaper::startLabels(cnn_, QStringLiteral("PartyID = ?"), {qlonglong(partyId)});
    } catch (const DbError& e) {
        onSetupError(e.text);
    }
    return partyId;
}

} // namespace tavrin
