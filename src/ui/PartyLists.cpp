/*
 * Fills the party picker and the household list, and builds the names shown for parties and
 * households. The queries are put together piece by piece with ? placeholders, so each added
 * condition must bring its value along in the same order. GetAdultNames pairs partners by looking
 * at the next row, which makes its ORDER BY part of the logic. FillPartyCombo opens and closes its
 * own connection, while the other two queries run on the caller's.
 */
#include "PartyLists.h"
#include "AppContext.h"
#include "CDBConnection.h"
#include "CellFormat.h"
#include "Clock.h"
#include "ListHelpers.h"
#include "Prompt.h"
#include "Settings.h"

#include <QComboBox>
#include <QListWidget>

namespace tavrin {

namespace {

// Compared as a whole, not used as a pattern: given this text, GetAdultNames leaves out the
// Category condition.
const QString kAllCategories = QStringLiteral("*?~");

// Trailing blanks off, as the names were typed with padding at times.
QString rightTrimmed(QString s)
{
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Text that is no number gives 0, as toInt does on failure; FillPartyCombo takes 0 as sorting by
// date.
int storedNumber(const QString& key)
{
    return Settings::value(QStringLiteral("Options"), key, QStringLiteral("0")).trimmed().toInt();
}

struct Person {
    QString first, last;
};

// The surnames choose the form: John Smith and Mary Smith give "John and Mary Smith", John Smith
// and Mary Jones give "John Smith and Mary Jones". Where only one of them has a surname, that one
// alone is named. Two empty persons give a lone blank, not an empty string, which is why
// GetPartyGroupNames trims the result before testing it.
QString adultPart(const Person& p, const Person& s)
{
    if (!s.last.isEmpty() && !p.last.isEmpty()) {
        if (p.last == s.last) return p.first + QStringLiteral(" and ") + s.first + QLatin1Char(' ') + p.last;
        return p.first + QLatin1Char(' ') + p.last + QStringLiteral(" and ") + s.first + QLatin1Char(' ') + s.last;
    }
    if (s.last.isEmpty()) return p.first + QLatin1Char(' ') + p.last;
    return s.first + QLatin1Char(' ') + s.last;
}

} // namespace

QString partyEntryText(const QString& partyName, const QVariant& isoDate)
{
    const QString date = isoDate.isNull() || isoDate.toString().isEmpty() ? QStringLiteral("(No Date)")
                                                                           : formatCell(ValueKind::Date, isoDate);
    return partyName + QStringLiteral(" - ") + date;
}

void FillPartyCombo(QComboBox* combo, long eventMode)
{
    AppContext& context = AppContext::current();
    bool hidePast = false;
    int sort = 0;
    // Modes 1 and 2 each have their own pair of settings. Any other mode reads none: it hides
    // nothing, sorts by date and lists the same event type as mode 1.
    if (eventMode == 2 || eventMode == 1) {
        const bool parties = eventMode == 2;
        hidePast = Settings::flag(QStringLiteral("Options"),
                                  parties ? QStringLiteral("HidePastEvents") : QStringLiteral("HidePastHolidays"), false);
        sort = storedNumber(parties ? QStringLiteral("SortEvents") : QStringLiteral("SortHolidays"));
    }
    QString sql = QStringLiteral("SELECT PartyID, PartyName, \"Date\" FROM Parties ");
    QVariantList values;
    // Mode 2 works by exclusion, so a party of any type beyond these three is listed without a
    // change here. A row whose EventTypeID is NULL satisfies neither condition and is left out.
    if (eventMode == 2) {
        sql += QStringLiteral("WHERE EventTypeID NOT IN (?, ?, ?) ");
        values << qlonglong(context.HolidayCardEventTypeID()) << qlonglong(context.FamilyAndFriendsEventTypeID())
               << qlonglong(context.GreetingCardEventTypeID());
    } else {
        sql += QStringLiteral("WHERE EventTypeID = ? ");
        values << qlonglong(context.HolidayCardEventTypeID());
    }
    if (hidePast) {
        // From the start of today: a party dated today is not past yet. Undated rows drop out.
        sql += QStringLiteral("AND \"Date\" >= ? ");
        // Bound as yyyy-MM-dd text, whose alphabetical order is also calendar order.
        values << Clock::today().toString(Qt::ISODate);
    }
    sql += sort == 0 ? QStringLiteral("ORDER BY \"Date\" ASC, PartyName COLLATE NAMES ASC")
                     : QStringLiteral("ORDER BY PartyName COLLATE NAMES ASC, \"Date\" ASC");

    CDBConnection cnn;
    const QList<QSqlRecord> rows = cnn.select(sql, values);
    int current = 0;
    {
        // Keeps the combo's signals from the screen while it is emptied and refilled. The block
        // must end with this scope, before selectAsUser, or the final choice would go unnoticed.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const QSqlRecord& r : rows) {
            const qlonglong id = r.value(0).toLongLong();
            combo->addItem(partyEntryText(r.value(1).toString(), r.value(2)), id);
            // When the current party is not among the rows, for instance because it is past and
            // hidden, current stays 0 and the first entry is taken.
            if (id == context.EventID()) current = combo->count() - 1;
        }
    }
    cnn.Close();
    // An empty picker selects nothing, so the screen gets no notice from here in that case.
    if (combo->count() > 0) selectAsUser(combo, current);
}

QString GetPartyGroupNames(long partyGroupId, CDBConnection& cnn)
{
    // A member needs an Invitees row for this very party: the join matches both PartyID and
    // GuestID, and without the GuestID half the whole household would be listed once anyone is
    // invited. Members whose first name is NULL or blank are left out.
    const QList<QSqlRecord> rows = cnn.select(
        QStringLiteral("SELECT GuestNames.GTitle, GuestNames.GFName, GuestNames.GLName, GuestNames.Type "
                       "FROM ((GroupIDs INNER JOIN PartyDetails ON GroupIDs.GroupID = PartyDetails.GroupID) "
                       "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                       "INNER JOIN Invitees ON PartyDetails.PartyID = Invitees.PartyID "
                       "AND GuestNames.GuestID = Invitees.GuestID "
                       "WHERE trim(ifnull(GuestNames.GFName, '')) <> '' AND PartyDetails.PartyGroupID = ? "
                       "ORDER BY GuestNames.Type, GuestNames.GLName COLLATE NAMES"),
        {qlonglong(partyGroupId)});
    if (rows.isEmpty()) return {};
    Person primary, partner;
    QString children;
    for (const QSqlRecord& r : rows) {
        const QString first = r.value(QStringLiteral("GFName")).toString();
        const QString last = r.value(QStringLiteral("GLName")).toString();
        const QVariant type = r.value(QStringLiteral("Type"));
        // Type 0 fills the primary adult and 1 the partner; everything else, NULL included, joins
        // the children. The null test is needed because toInt would turn NULL into 0 and make that
        // row the primary.
        if (!type.isNull() && type.toInt() == 0)
            primary = {first, last};
        else if (!type.isNull() && type.toInt() == 1)
            partner = {first.trimmed(), last.trimmed()};
        else
            children += first.trimmed() + QStringLiteral(", ");
    }
    const QString adults = adultPart(primary, partner);
    if (children.isEmpty()) return adults;
    // Cuts the separator after the last child: "Ann, Tom, " becomes "Ann, Tom".
    children.chop(2);
    return adults.trimmed().isEmpty() ? children : adults + QStringLiteral(" and ") + children;
}

void GetAdultNames(QListWidget* list, CDBConnection& cnn, long partyId, const QString& category)
{
    const bool invited = partyId != 0;
    // The chosen key is always named ID, so the loop below reads it the same way with or without a
    // party.
    QString sql = QStringLiteral("SELECT %1 AS ID, GuestNames.Type, GuestNames.GLName, GuestNames.GSuffix, "
                                 "GuestNames.GFName FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID ")
                      .arg(invited ? QStringLiteral("PartyDetails.PartyGroupID") : QStringLiteral("GuestNames.GroupID"));
    QVariantList values;
    if (invited) {
        sql += QStringLiteral("INNER JOIN PartyDetails ON PartyDetails.GroupID = GroupIDs.GroupID AND PartyDetails.PartyID = ? ");
        // This placeholder stands in the join, ahead of the one in WHERE, so its value has to be
        // bound before the category.
        values << qlonglong(partyId);
    }
    sql += QStringLiteral("WHERE Type <= 1 AND GuestOf = 0 ");
    if (category != kAllCategories) {
        sql += QStringLiteral("AND Category = ? ");
        values << category;
    }
    // Brings the members of a household together with type 0 ahead of type 1; the pairing in the
    // loop fails without this order.
    sql += QStringLiteral("ORDER BY GuestNames.GroupID, GuestNames.Type");

    const auto fail = [](const QString& number, const QString& description) {
        prompt().message(QStringLiteral("An Unexpected Error has occurred at in GetAdultNames: \r\n") + number +
                             QLatin1Char(':') + description,
                         MsgIcon::Warning);
    };
    QList<QSqlRecord> rows;
    try {
        rows = cnn.select(sql, values);
    } catch (const DbError& e) {
        fail(QString::number(e.code), e.text);
        return;
    }
    // Cleared only once the query has succeeded, so after an error the old entries are still
    // there.
    list->clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QSqlRecord& adult = rows[i];
        const QString last = adult.value(QStringLiteral("GLName")).toString();
        const QString suffix = adult.value(QStringLiteral("GSuffix")).toString();
        const QString first = adult.value(QStringLiteral("GFName")).toString();
        QString entry = last;
        // A suffix of blanks adds nothing; otherwise "Smith" and "Jr. " give "Smith Jr.".
        if (!suffix.trimmed().isEmpty()) entry += QLatin1Char(' ') + rightTrimmed(suffix);
        entry += QLatin1Char(',');
        if (!first.trimmed().isEmpty()) entry += QLatin1Char(' ') + rightTrimmed(first);
        // The next row is the partner when it is a type-1 member of the same household.
        if (i + 1 < rows.size() && !rows[i + 1].isNull(QStringLiteral("Type")) &&
            rows[i + 1].value(QStringLiteral("Type")).toInt() == 1 &&
            rows[i + 1].value(QStringLiteral("ID")) == adult.value(QStringLiteral("ID"))) {
            // Moving i on here uses up the partner's row, which would otherwise get an entry of
            // its own. John and Mary Smith become "Smith, John and Mary"; a partner's surname is
            // added only where it differs. A type-1 row with no household member before it starts
            // its own entry.
            const QSqlRecord& partner = rows[++i];
            const QString partnerLast = partner.value(QStringLiteral("GLName")).toString();
            entry += QStringLiteral(" and ") + partner.value(QStringLiteral("GFName")).toString();
            if (partnerLast != last) entry += QLatin1Char(' ') + partnerLast;
        }
        auto* item = new QListWidgetItem(entry, list);
        item->setData(Qt::UserRole, adult.value(QStringLiteral("ID")));
    }
}

} // namespace tavrin
