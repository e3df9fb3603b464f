/*
 * Copies households and their people from an old product's file into the GroupIDs and GuestNames
 * tables of the target database. copyHouseholds reads both source tables, checks their keys and
 * person types, and only then opens a transaction in which Writer inserts each household followed
 * by its people. A SourceLayout tells the code which columns to read and how the two kinds of
 * source differ: Nulls, the GuestOf mark and the partner's contact details. Damage in the source
 * and errors of the target both leave as ImportFailure, with different reasons.
 */
#include "HouseholdCopier.h"

#include "CDBConnection.h"
#include "WholeNumber.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace tavrin {

namespace {

// The columns both layouts read, with the types the old products stored them with.
const SourceColumns kAddressColumns{{QStringLiteral("Address"), SourceType::Memo},
                                    {QStringLiteral("City"), SourceType::Text},
                                    {QStringLiteral("State"), SourceType::Text},
                                    {QStringLiteral("PostalCode"), SourceType::Text},
                                    {QStringLiteral("Country"), SourceType::Text},
                                    {QStringLiteral("Category"), SourceType::Text},
                                    {QStringLiteral("HPhone"), SourceType::Text}};
// These names serve as source columns, as target columns and as the order in which writePerson
// adds its values, so a name added here must exist in both databases.
const QStringList kNameColumns{QStringLiteral("GTitle"), QStringLiteral("GFName"), QStringLiteral("GLName"),
                               QStringLiteral("GSuffix"), QStringLiteral("GCName")};

SourceColumns texts(const QStringList& names)
{
    SourceColumns out;
    for (const QString& name : names) out.append({name, SourceType::Text});
    return out;
}

const SourceColumn kNotes{QStringLiteral("Notes"), SourceType::Memo};
// GroupID and Type must stay first: peopleByHousehold and writePerson read them as row[0] and
// row[1], not by name.
const SourceColumns kPersonStart{{QStringLiteral("GroupID"), SourceType::LongInteger},
                                 {QStringLiteral("Type"), SourceType::Integer}};
// Each table's own key.
const SourceColumn kHouseholdGroupId{QStringLiteral("GroupID"), SourceType::LongInteger};
// Read only so that checkKeys can test it; copyHouseholds appends it after the layout's columns,
// which leaves their positions unchanged. It is not written to the target.
const SourceColumn kPersonKey{QStringLiteral("GuestID"), SourceType::LongInteger};

// A null QString would be bound as SQL NULL: the empty value must be a real "".
QVariant textOrEmpty(const QVariant& v) { return v.isNull() ? QVariant(QStringLiteral("")) : QVariant(v.toString()); }

// A key is a whole number, each row its own: a damaged file shows itself here when its pages
// are repeated.
void checkKeys(const SourceTable& table, const QString& tableName, const QString& key)
{
    const int index = table.indexOf(key);
    QSet<qlonglong> seen;
    for (const QVariantList& row : table.rows) {
        const QVariant& v = row[index];
        if (!holdsWholeNumber(v))
            throw ImportFailure(ImportFailure::SourceDamaged,
                                QStringLiteral("The file is damaged: a row of the table %1 has no whole number as its "
                                               "%2.")
                                    .arg(tableName, key));
        // A repeated GroupID would also copy the same people twice, since Writer looks them up
        // once for each household row.
        if (seen.contains(v.toLongLong()))
            throw ImportFailure(ImportFailure::SourceDamaged,
                                QStringLiteral("The file is damaged: the table %1 holds the %2 %3 more than once.")
                                    .arg(tableName, key, QString::number(v.toLongLong())));
        seen.insert(v.toLongLong());
    }
}

// A person's Type is one of the kinds of person the old products knew, or Null. Anything else is
// damage in the file, never a fault of the database it is copied into.
void checkPersonTypes(const SourceTable& people)
{
    const int index = people.indexOf(QStringLiteral("Type"));
    for (const QVariantList& row : people.rows) {
        const QVariant& type = row[index];
        // Null, 0, 1 and 2 pass. The sort in peopleByHousehold relies on this range when it gives
        // Null the key 3.
        if (type.isNull() || (holdsWholeNumber(type) && type.toLongLong() >= 0 && type.toLongLong() <= 2)) continue;
        throw ImportFailure(ImportFailure::SourceDamaged,
                            QStringLiteral("The file is damaged: a row of the table GuestNames holds %1 as its Type, "
                                           "which is no kind of person.")
                                .arg(type.toString()));
    }
}

// The Null test is needed because a Null QVariant converts to 0 and would otherwise count as Type
// 0.
bool isType(const QVariant& type, int code) { return !type.isNull() && type.toLongLong() == code; }

// People of each source household, by Type, the stored order kept among equals. A person
// without a Type comes last: the person of Type 0 arrives first and so names the household.
QHash<qlonglong, QList<const QVariantList*>> peopleByHousehold(const SourceTable& people)
{
    // The lists hold pointers into people.rows, so that table must outlive the result and stay
    // unchanged. A person with a Null GroupID belongs to no list and is not copied.
    QHash<qlonglong, QList<const QVariantList*>> out;
    for (const QVariantList& row : people.rows)
        if (!row[0].isNull()) out[row[0].toLongLong()].append(&row);
    // Null sorts as 3, behind the highest valid Type: people stored as 2, Null, 0, 1 come out as
    // 0, 1, 2, Null.
    const auto typeKey = [](const QVariantList* r) { return (*r)[1].isNull() ? 3LL : (*r)[1].toLongLong(); };
    for (auto& members : out)
        std::stable_sort(members.begin(), members.end(),
                         [&](const QVariantList* a, const QVariantList* b) { return typeKey(a) < typeKey(b); });
    return out;
}

// Writes the checked rows. It keeps references to the layout, both tables and the connection, so
// all four must outlive it. The statement text and column positions that do not change from row to
// row are worked out once in the constructor.
class Writer {
public:
    Writer(const SourceLayout& layout, const SourceTable& households, const SourceTable& people, CDBConnection& target)
        : layout_(layout), households_(households), people_(people), target_(target)
    {
        // The notes are the user's own words: both layouts copy them.
        const QStringList columns = namesOf(kAddressColumns) << kNotes.name;
        householdSql_ = QStringLiteral("INSERT INTO GroupIDs (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), placeholders(columns.size()));
        // Source positions in the same order as the INSERT's columns, so householdValues can bind
        // its values by walking this list.
        for (const QString& c : columns) householdSource_ << households_.indexOf(c);
        personColumns_ = QStringList{QStringLiteral("GroupID"), QStringLiteral("Type")} + kNameColumns +
                         QStringList{QStringLiteral("GuestOf")};
        // The partner's contact columns go last so that writePerson can cut them off for everyone
        // else. In each pair the first name is the household's source column, the second the
        // person's target column.
        for (const auto& [from, to] : layout_.contactsOfPartner) personColumns_ << to;
    }

    ImportCounts run()
    {
        ImportCounts counts;
        const auto people = peopleByHousehold(people_);
        for (const QVariantList& household : households_.rows) {
            // People are reached only through a household's key, so a person whose GroupID matches
            // no household is left out and not counted.
            const QList<const QVariantList*> members =
                household[0].isNull() ? QList<const QVariantList*>{} : people.value(household[0].toLongLong());
            // The target gives the household a new key, and the people are linked to that one; the
            // source GroupID serves only to find them.
            const qint64 groupId = target_.insert(householdSql_, householdValues(household));
            ++counts.households;
            for (const QVariantList* person : members) {
                writePerson(groupId, *person, household);
                ++counts.people;
            }
        }
        return counts;
    }

private:
    static QString placeholders(qsizetype n)
    {
        QStringList marks(n, QStringLiteral("?"));
        return marks.join(QStringLiteral(", "));
    }

    QVariantList householdValues(const QVariantList& household) const
    {
        QVariantList values;
        // Depending on the layout, a Null in the source is stored as "" or stays NULL.
        for (int index : householdSource_)
            values << (layout_.householdNullAsEmpty ? textOrEmpty(household[index]) : household[index]);
        return values;
    }

    // Inserts one person under the new household key. The values must be added in the order of
    // personColumns_: key, Type, the names, GuestOf, then the contacts where they apply.
    void writePerson(qint64 groupId, const QVariantList& person, const QVariantList& household)
    {
        const QVariant type = person[1];
        QVariantList values{groupId, type};
        for (const QString& name : kNameColumns) values << textOrEmpty(person[people_.indexOf(name)]);
        values << (layout_.guestOfFromCasualName ? guestOfFromCasualName(person) : storedGuestOf(person));
        QStringList columns = personColumns_;
        // The old files keep work phone, e-mail and the like on the household; here they move to
        // the person of Type 1. If a household has no such person, these details are not copied.
        if (isType(type, 1)) {
            for (const auto& [from, to] : layout_.contactsOfPartner) values << textOrEmpty(household[households_.indexOf(from)]);
        } else {
            // Columns and values must match in number. With two contact pairs personColumns_ has
            // 10 entries, and anyone not of Type 1 gets the first 8: GroupID, Type, five names and
            // GuestOf.
            columns = columns.mid(0, columns.size() - layout_.contactsOfPartner.size());
        }
        target_.insert(QStringLiteral("INSERT INTO GuestNames (%1) VALUES (%2)")
                           .arg(columns.join(QStringLiteral(", ")), placeholders(columns.size())),
                       values);
    }

    // The whole casual name must equal "Guest" in any case: "guest" gives 1, "Guest 2" or a Null
    // gives 0.
    int guestOfFromCasualName(const QVariantList& person) const
    {
        return person[people_.indexOf(QStringLiteral("GCName"))].toString().compare(QLatin1String("Guest"),
                                                                                    Qt::CaseInsensitive) == 0;
    }
    // A Null mark counts as no placeholder.
    int storedGuestOf(const QVariantList& person) const
    {
        const QVariant v = person[people_.indexOf(QStringLiteral("GuestOf"))];
        return !v.isNull() && v.toBool();
    }

    const SourceLayout& layout_;
    const SourceTable& households_;
    const SourceTable& people_;
    CDBConnection& target_;
    QString householdSql_;
    QList<int> householdSource_;
    QStringList personColumns_;
};

} // namespace

// For files whose GuestOf mark has to be worked out from the casual name. WPhone and E-Mail are
// read with the household but written only to the partner, as contactsOfPartner directs.
SourceLayout SourceLayout::derivingGuestOf()
{
    SourceLayout l;
    l.householdColumns = SourceColumns{kHouseholdGroupId} + kAddressColumns + SourceColumns{kNotes} +
                         texts({QStringLiteral("WPhone"), QStringLiteral("E-Mail")});
    l.personColumns = kPersonStart + texts(kNameColumns);
    l.householdNullAsEmpty = true;
    l.guestOfFromCasualName = true;
    l.contactsOfPartner = {{QStringLiteral("WPhone"), QStringLiteral("WPhone")},
                           {QStringLiteral("E-Mail"), QStringLiteral("PersonalEMail")}};
    return l;
}

// For files that store GuestOf themselves, so it is read as a column. Four contacts go to the
// partner here, and the household's MPhone lands in PMPhone.
SourceLayout SourceLayout::copyingGuestOf()
{
    SourceLayout l;
    l.householdColumns = SourceColumns{kHouseholdGroupId} + kAddressColumns + SourceColumns{kNotes} +
                         texts({QStringLiteral("WPhone"), QStringLiteral("MPhone"), QStringLiteral("FPhone"),
                                QStringLiteral("E-Mail")});
    l.personColumns = kPersonStart + texts(kNameColumns) +
                      SourceColumns{{QStringLiteral("GuestOf"), SourceType::YesNo}};
    l.contactsOfPartner = {{QStringLiteral("WPhone"), QStringLiteral("WPhone")},
                           {QStringLiteral("E-Mail"), QStringLiteral("PersonalEMail")},
                           {QStringLiteral("MPhone"), QStringLiteral("PMPhone")},
                           {QStringLiteral("FPhone"), QStringLiteral("FPhone")}};
    return l;
}

// Reading and checking come before the transaction, so a damaged file is refused before anything
// is written. They also stand outside the try block, which keeps TargetDatabase for errors raised
// while writing.
ImportCounts copyHouseholds(SourceDatabase& source, const SourceLayout& layout, CDBConnection& target)
{
    const SourceTable households = source.read(QStringLiteral("GroupIDs"), layout.householdColumns);
    const SourceTable people =
        source.read(QStringLiteral("GuestNames"), layout.personColumns + SourceColumns{kPersonKey});
    checkKeys(households, QStringLiteral("GroupIDs"), kHouseholdGroupId.name);
    checkKeys(people, QStringLiteral("GuestNames"), kPersonKey.name);
    checkPersonTypes(people);
    try {
        Transaction transaction(target);
        const ImportCounts counts = Writer(layout, households, people, target).run();
        // Reached only when every row has been inserted; the counts are returned only after the
        // commit has succeeded.
        transaction.commit();
        return counts;
    } catch (const DbError& e) {
        throw ImportFailure(ImportFailure::TargetDatabase, e.text);
    }
}

} // namespace tavrin
