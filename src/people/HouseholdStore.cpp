/*
 * Reads and writes households kept in two tables: GroupIDs holds the household's own data,
 * GuestNames its people, joined by GroupID. A person's Type gives the role: 0 the primary person,
 * 1 the significant other or the Guest Of placeholder, 2 a child; GuestOf = 1 marks the
 * placeholder. Reads turn query rows into plain structs; writes pass the caller's texts through
 * text() before binding them. HouseholdTexts words the list entries and the placeholder's names.
 * deleteHousehold() and carryLastName() open their own transaction, while addHousehold() leaves
 * that to its caller.
 */
#include "HouseholdStore.h"

#include "CDBConnection.h"
#include "NameOrder.h"

#include <QSqlRecord>
#include <algorithm>

namespace tavrin {

namespace {
// An empty text is stored as "", never as Null.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The order matters: addMember() and addHousehold() bind title, first, last, suffix and casual
// name in this sequence, so a column moved here would put names into the wrong fields there.
const char* kNameColumns = "GTitle, GFName, GLName, GSuffix, GCName";

// Looks the values up by column name, so it works with any query that selects the five name
// columns, wherever they stand. The braces fill PersonNames by position, so the order must follow
// the struct's.
PersonNames namesOf(const QSqlRecord& r)
{
    return {r.value(QStringLiteral("GTitle")).toString(), r.value(QStringLiteral("GFName")).toString(),
            r.value(QStringLiteral("GLName")).toString(), r.value(QStringLiteral("GSuffix")).toString(),
            r.value(QStringLiteral("GCName")).toString()};
}

// Empty, Null or unreadable text gives an invalid QDate and no error, as does an impossible day
// such as "1980-02-30"; test isValid() before using the result.
QDate dateOf(const QSqlRecord& r, const char* column)
{
    return QDate::fromString(r.value(QLatin1String(column)).toString(), Qt::ISODate);
}

// Needs a row with GuestID, the name columns, Birthday and GuestOf. A Null GuestOf converts to 0
// and so counts as a real person.
MemberRecord memberOf(const QSqlRecord& r)
{
    return {r.value(QStringLiteral("GuestID")).toLongLong(), namesOf(r), dateOf(r, "Birthday"),
            r.value(QStringLiteral("GuestOf")).toInt() != 0};
}

// A column name cannot be bound as a parameter, so setHouseholdText() puts this fixed text into
// its SQL. A new enum value needs a case here: the fall-through returns an empty name, and the
// UPDATE would not parse.
QString columnName(HouseholdColumn c)
{
    switch (c) {
    case HouseholdColumn::Address: return QStringLiteral("Address");
    case HouseholdColumn::PostalCode: return QStringLiteral("PostalCode");
    case HouseholdColumn::Country: return QStringLiteral("Country");
    case HouseholdColumn::City: return QStringLiteral("City");
    case HouseholdColumn::State: return QStringLiteral("State");
    case HouseholdColumn::Category: return QStringLiteral("Category");
    case HouseholdColumn::HomePhone: return QStringLiteral("HPhone");
    case HouseholdColumn::Notes: return QStringLiteral("Notes");
    }
    return {};
}

// The argument's enum type picks the overload, so a GroupIDs column cannot end up in an update of
// GuestNames.
QString columnName(GuestColumn c)
{
    switch (c) {
    case GuestColumn::Title: return QStringLiteral("GTitle");
    case GuestColumn::First: return QStringLiteral("GFName");
    case GuestColumn::Last: return QStringLiteral("GLName");
    case GuestColumn::Suffix: return QStringLiteral("GSuffix");
    case GuestColumn::Casual: return QStringLiteral("GCName");
    case GuestColumn::WorkPhone: return QStringLiteral("WPhone");
    case GuestColumn::BusinessMobile: return QStringLiteral("BMPhone");
    case GuestColumn::PersonalMobile: return QStringLiteral("PMPhone");
    case GuestColumn::Fax: return QStringLiteral("FPhone");
    case GuestColumn::PersonalEMail: return QStringLiteral("PersonalEMail");
    case GuestColumn::BusinessEMail: return QStringLiteral("BusinessEMail");
    }
    return {};
}
} // namespace

// Makes one pass over the rows, pairing each primary person with the partner that follows. A Type
// 0 row appends an entry, and a Type 1 row of the same household rewrites it. Household 7 with
// John Smith and Mary Smith, then household 9 with Ann Lee alone, give "Smith, John and Mary" and
// "Lee, Ann", which are sorted at the end.
QList<HouseholdEntry> HouseholdStore::entries(const std::optional<QString>& category) const
{
    // GuestOf = 0 drops the placeholders, so a primary person with only a placeholder beside them
    // is listed alone.
    QString sql = QStringLiteral(
        "SELECT GuestNames.GroupID, GuestNames.Type, GTitle, GFName, GLName, GSuffix, GCName "
        "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
        "WHERE Type <= 1 AND GuestOf = 0 ");
    QVariantList values;
    if (category) {
        sql += QStringLiteral("AND Category = ? ");
        values.append(*category);
    }
    // The loop depends on this order: a Type 1 row read ahead of its Type 0 row would be passed
    // over.
    sql += QStringLiteral("ORDER BY GuestNames.GroupID, GuestNames.Type");

    QList<HouseholdEntry> result;
    QSqlQuery q = cnn_.query(sql, values);
    long group = 0;
    bool open = false;   // the last entry still waits for its partner
    PersonNames primary;
    while (q.next()) {
        const long id = q.value(0).toLongLong();
        const int type = q.value(1).toInt();
        PersonNames names{q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                          q.value(6).toString()};
        // Clearing the flag after the first partner means a second Type 1 row changes nothing. The
        // id test keeps a partner whose household has no Type 0 row from joining the entry before
        // it.
        if (type == 1 && open && id == group) {
            result.last().text = HouseholdTexts::entryFromStored(primary, &names);
            open = false;
        } else if (type == 0) {
            group = id;
            primary = names;
            result.append({HouseholdTexts::entryFromStored(primary, nullptr), id});
            open = true;
        } else {
            open = false;
        }
    }
    // The GroupID order served only the pairing; the list is shown by text.
    sortEntries(result);
    return result;
}

// Needs no store object, so a caller that has changed an entry's text can sort its own list by the
// same rule.
void HouseholdStore::sortEntries(QList<HouseholdEntry>& entries)
{
    sortByName(entries, [](const HouseholdEntry& e) { return e.text; });
}

// The inner join demands a Type 0 person, so a household without one gives nullopt, just like an
// unknown GroupID.
std::optional<HouseholdRecord> HouseholdStore::household(long groupId) const
{
    const auto r = cnn_.selectOne(
        QStringLiteral("SELECT GroupIDs.GroupID, GuestID, GTitle, GFName, GLName, GSuffix, GCName, Birthday, Category, "
                       "HPhone, Address, City, State, PostalCode, Country, Notes, Anniversary "
                       "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "WHERE GuestNames.Type = 0 AND GroupIDs.GroupID = ? ORDER BY GuestID"),
        {qlonglong(groupId)});
    if (!r) return std::nullopt;
    HouseholdRecord h;
    h.groupId = groupId;
    h.guestId = r->value(QStringLiteral("GuestID")).toLongLong();
    h.names = namesOf(*r);
    h.birthday = dateOf(*r, "Birthday");
    h.category = r->value(QStringLiteral("Category")).toString();
    h.homePhone = r->value(QStringLiteral("HPhone")).toString();
    h.address = r->value(QStringLiteral("Address")).toString();
    h.city = r->value(QStringLiteral("City")).toString();
    h.state = r->value(QStringLiteral("State")).toString();
    h.postalCode = r->value(QStringLiteral("PostalCode")).toString();
    h.country = r->value(QStringLiteral("Country")).toString();
    h.notes = r->value(QStringLiteral("Notes")).toString();
    h.anniversary = dateOf(*r, "Anniversary");
    return h;
}

// The result's guestOf tells a placeholder from a real partner. With several Type 1 rows, the
// lowest GuestID comes first.
std::optional<MemberRecord> HouseholdStore::significantOther(long groupId) const
{
    const auto r = cnn_.selectOne(QStringLiteral("SELECT GuestID, %1, Birthday, GuestOf FROM GuestNames "
                                                 "WHERE Type = 1 AND GroupID = ? ORDER BY GuestID")
                                      .arg(QLatin1String(kNameColumns)),
                                  {qlonglong(groupId)});
    if (!r) return std::nullopt;
    return memberOf(*r);
}

// Age is the stored column and is not worked out from Birthday here. First name and then GuestID
// break ties, which keeps the order of twins fixed.
QList<MemberRecord> HouseholdStore::children(long groupId) const
{
    QList<MemberRecord> result;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT GuestID, %1, Birthday, GuestOf FROM GuestNames "
                                                          "WHERE Type = 2 AND GroupID = ? ORDER BY Age, GFName COLLATE NAMES, GuestID")
                                               .arg(QLatin1String(kNameColumns)),
                                           {qlonglong(groupId)}))
        result.append(memberOf(r));
    return result;
}

QList<MemberContact> HouseholdStore::contacts(long groupId) const
{
    QList<MemberContact> result;
    // Joining with || gives Null as soon as one part is Null, one reason to store empty texts as
    // "". trim() removes the blank an empty suffix leaves behind: "John" and "" give "John".
    for (const QSqlRecord& r : cnn_.select(
             QStringLiteral("SELECT GuestID, trim(GFName || ' ' || GSuffix) AS Name, WPhone, BMPhone, PMPhone, FPhone, "
                            "PersonalEMail, BusinessEMail FROM GuestNames WHERE GroupID = ? AND GuestOf = 0 "
                            "ORDER BY Type, GFName COLLATE NAMES, GLName COLLATE NAMES"),
             {qlonglong(groupId)})) {
        // Read by position: the select list and the fields of MemberContact share one order and
        // must change together.
        result.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                       r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString()});
    }
    return result;
}

QStringList HouseholdStore::distinct(const QString& sql) const
{
    QStringList values;
    for (const QSqlRecord& r : cnn_.select(sql)) values.append(r.value(0).toString());
    return values;
}

// UNION drops the duplicates between the picklist and the households' own categories. Sorting is
// done here by sortByName(), as for the household entries.
QStringList HouseholdStore::categories() const
{
    QStringList values = distinct(QStringLiteral("SELECT Value FROM Picklists WHERE ListType = 'Category' "
                                                 "UNION SELECT DISTINCT ifnull(Category, '') FROM GroupIDs"));
    sortByName(values, [](const QString& v) { return v; });
    return values;
}

// ifnull() turns Null into "" before DISTINCT compares, so both kinds of unset city share one
// empty entry. The 1 in ORDER BY means the first result column.
QStringList HouseholdStore::cities() const
{
    return distinct(QStringLiteral("SELECT DISTINCT ifnull(City, '') FROM GroupIDs ORDER BY 1 COLLATE NAMES"));
}

QStringList HouseholdStore::states() const
{
    return distinct(QStringLiteral("SELECT DISTINCT ifnull(State, '') FROM GroupIDs ORDER BY 1 COLLATE NAMES"));
}

// The title and suffix columns stay empty because both are folded into the names: Mr. John Smith
// Jr. gives the first name "Guest Of Mr. John" and the last name "Smith Jr.".
long HouseholdStore::addPlaceholder(long groupId, const PersonNames& primary)
{
    return long(cnn_.insert(
        QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName, GSuffix, GCName, GuestOf) "
                       "VALUES (?, 1, '', ?, ?, '', ?, 1)"),
        {qlonglong(groupId), text(HouseholdTexts::placeholderFirstName(primary.title, primary.first)),
         text(HouseholdTexts::placeholderLastName(primary.last, primary.suffix)), HouseholdTexts::placeholderCasualName()}));
}

// GuestOf is not checked, so guestId must belong to a placeholder; a real person's first and last
// name would be overwritten.
void HouseholdStore::renamePlaceholder(long guestId, const PersonNames& primary)
{
    cnn_.execute(QStringLiteral("UPDATE GuestNames SET GFName = ?, GLName = ? WHERE GuestID = ?"),
                 {text(HouseholdTexts::placeholderFirstName(primary.title, primary.first)),
                  text(HouseholdTexts::placeholderLastName(primary.last, primary.suffix)), qlonglong(guestId)});
}

// The eight values are the household, the type, the five names in kNameColumns order and the flag.
long HouseholdStore::addMember(long groupId, int type, const PersonNames& n, bool guestOf)
{
    return long(cnn_.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, %1, GuestOf) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(QLatin1String(kNameColumns)),
                            {qlonglong(groupId), type, text(n.title), text(n.first), text(n.last), text(n.suffix), text(n.casual),
                             guestOf ? 1 : 0}));
}

// The GroupIDs row goes in first because its new id links the person to the household.
long HouseholdStore::addHousehold(const QString& category, const PersonNames& primary)
{
    const long groupId = long(cnn_.insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {text(category)}));
    // Type and GuestOf are not named, so they take the columns' defaults; household() finds this
    // person only under Type 0.
    cnn_.insert(QStringLiteral("INSERT INTO GuestNames (GroupID, %1) VALUES (?, ?, ?, ?, ?, ?)").arg(QLatin1String(kNameColumns)),
                {qlonglong(groupId), text(primary.title), text(primary.first), text(primary.last), text(primary.suffix),
                 text(primary.casual)});
    return groupId;
}

void HouseholdStore::setHouseholdText(long groupId, HouseholdColumn column, const QString& value)
{
    cnn_.execute(QStringLiteral("UPDATE GroupIDs SET %1 = ? WHERE GroupID = ?").arg(columnName(column)),
                 {text(value), qlonglong(groupId)});
}

void HouseholdStore::setGuestText(long guestId, GuestColumn column, const QString& value)
{
    cnn_.execute(QStringLiteral("UPDATE GuestNames SET %1 = ? WHERE GuestID = ?").arg(columnName(column)),
                 {text(value), qlonglong(guestId)});
}

// Changes the flag alone. Turning a placeholder into a real partner also takes setGuestText(), or
// the row keeps its "Guest Of" name.
void HouseholdStore::setGuestOf(long guestId, bool guestOf)
{
    cnn_.execute(QStringLiteral("UPDATE GuestNames SET GuestOf = ? WHERE GuestID = ?"), {guestOf ? 1 : 0, qlonglong(guestId)});
}

// The GroupIDs row stays. Once a household's only Type 0 person is gone, household() answers
// nullopt for it.
void HouseholdStore::deleteMember(long guestId)
{
    cnn_.execute(QStringLiteral("DELETE FROM GuestNames WHERE GuestID = ?"), {qlonglong(guestId)});
}

void HouseholdStore::deleteHousehold(long groupId)
{
    // The database's cascades take the members' invitations and birthdays, the household's
    // party records and anniversaries.
    Transaction tx(cnn_);
    // Members go before the household row they refer to, and one transaction holds both deletes.
    cnn_.execute(QStringLiteral("DELETE FROM GuestNames WHERE GroupID = ?"), {qlonglong(groupId)});
    cnn_.execute(QStringLiteral("DELETE FROM GroupIDs WHERE GroupID = ?"), {qlonglong(groupId)});
    tx.commit();
}

// The match is exact: for "Smith", members stored as "smith" or "Smith Jr." keep their names. A
// placeholder is a Type 1 row too, so it changes when its last name matches.
QList<long> HouseholdStore::carryLastName(long groupId, const QString& oldLast, const QString& newLast)
{
    QList<long> changed;
    Transaction tx(cnn_);
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ? AND Type IN (1, 2) "
                                                          "AND GLName = ? COLLATE BINARY"),
                                           {qlonglong(groupId), oldLast})) {
        const long id = r.value(0).toLongLong();
        setGuestText(id, GuestColumn::Last, newLast);
        changed.append(id);
    }
    tx.commit();
    return changed;
}

// With the family party 1, a person invited to parties 1, 4 and 6 gives 2.
int HouseholdStore::invitationsOutside(long guestId, long familyPartyId) const
{
    return cnn_.scalar(QStringLiteral("SELECT count(1) FROM Invitees WHERE GuestID = ? AND PartyID <> ?"),
                       {qlonglong(guestId), qlonglong(familyPartyId)})
        .toInt();
}

} // namespace tavrin
