#include "HouseholdImport.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CSNFunctions.h"
#include "CDBConnection.h"
#include "Currency.h"
#include "ImportGrid.h"
#include "Prompt.h"

#include <QHash>
#include <QStringList>

namespace tavrin {

namespace {
enum class Owner { Household, Primary, Partner };

struct Target {
    const char* text;
    const char* column;
    Owner owner;
};

// The 23 targets in the order the mapping row is matched.
constexpr Target kTargets[] = {
    {"Title", "GTitle", Owner::Primary},
    {"First Name", "GFName", Owner::Primary},
    {"Last Name", "GLName", Owner::Primary},
    {"Suffix", "GSuffix", Owner::Primary},
    {"Casual Name", "GCName", Owner::Primary},
    {"Address (Line 1)", "Address", Owner::Household},
    {"Address (Line 2)", nullptr, Owner::Household},
    {"City", "City", Owner::Household},
    {"State", "State", Owner::Household},
    {"Postal Code", "PostalCode", Owner::Household},
    {"Country", "Country", Owner::Household},
    {"Category", "Category", Owner::Household},
    {"Home Phone", "HPhone", Owner::Household},
    {"Work Phone", "WPhone", Owner::Primary},
    {"Fax", "FPhone", Owner::Primary},
    {"Personal Mobile Phone", "PMPhone", Owner::Primary},
    {"Business Mobile Phone", "BMPhone", Owner::Primary},
    {"Personal E-Mail", "PersonalEMail", Owner::Primary},
    {"Business E-Mail", "BusinessEMail", Owner::Primary},
    {"Significant Other Title", "GTitle", Owner::Partner},
    {"Significant Other First Name", "GFName", Owner::Partner},
    {"Significant Other Last Name", "GLName", Owner::Partner},
    {"Significant Other Casual Name", "GCName", Owner::Partner},
};

// Which grid column feeds each stored column; a field mapped twice takes the rightmost column.
struct Mapping {
    QList<QPair<QString, int>> household, primary, partner;
    int addressLine2 = -1;
    bool firstName = false, lastName = false, casualName = false;

    void put(QList<QPair<QString, int>>& list, const QString& column, int gridColumn)
    {
        for (auto& p : list)
            if (p.first == column) {
                p.second = gridColumn;
                return;
            }
        list.append({column, gridColumn});
    }
};

Mapping readMapping(const ImportGrid& grid)
{
    Mapping m;
    for (int c = 1; c < grid.columnCount(); ++c) {
        const QString text = grid.cell(1, c);
        if (text.isEmpty()) continue;
        for (const Target& t : kTargets) {
            if (text != QLatin1String(t.text)) continue;
            if (!t.column) {
                m.addressLine2 = c;
            } else {
                auto& list = t.owner == Owner::Household ? m.household : t.owner == Owner::Primary ? m.primary : m.partner;
                m.put(list, QLatin1String(t.column), c);
            }
            m.firstName |= text == QLatin1String("First Name");
            m.lastName |= text == QLatin1String("Last Name");
            m.casualName |= text == QLatin1String("Casual Name");
            break;
        }
    }
    return m;
}

QString insertSql(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QLatin1String(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", ")));
}

QStringList names(const QList<QPair<QString, int>>& list)
{
    QStringList out;
    for (const auto& p : list) out << p.first;
    return out;
}

// A partner's first-name cell of several words may be a whole name ("Dana Reyes") or one
// person's two first names ("Mary Ann"); nothing tells them apart, so it is kept as written
// and takes no household name (the mapping's whole-name question splits it when asked to).
bool holdsSeveralWords(const QString& firstName) { return firstName.trimmed().contains(QLatin1Char(' ')); }

// An empty cell is stored as the column's empty text: the name columns refuse NULL.
QString cellText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// Of the given households, those left without a look-up name or outside the family-and-friends party.
long unfinishedHouseholds(CDBConnection& cnn, const QList<long>& groupIds)
{
    if (groupIds.isEmpty()) return 0;
    QStringList ids;
    for (long id : groupIds) ids << QString::number(id);
    // The ids are numbers read from the database, not user text.
    return long(cnn.scalar(QStringLiteral("SELECT COUNT(*) FROM GroupIDs g WHERE g.GroupID IN (%1) AND (g.LookUp IS NULL "
                                          "OR NOT EXISTS (SELECT 1 FROM PartyDetails d WHERE d.PartyID = ? AND d.GroupID = g.GroupID))")
                               .arg(ids.join(QLatin1Char(','))),
                           {qlonglong(AppContext::current().FamilyAndFriendsPartyID())})
                    .toLongLong());
}

int percent(int row, int lastRow)
{
    return lastRow > 0 ? int(roundHalfEven(double(row) / (2.0 * lastRow) * 100.0)) : 0;
}
} // namespace

HouseholdImport::HouseholdImport(const ImportGrid& grid) : grid_(grid) {}

QString HouseholdImport::summary(const Counts& c)
{
    return QStringLiteral("Import was successful!\r\n\t# Skipped Rows (names were missing) : %1\r\n\t# Singles:%2\r\n\t# Couples:%3"
                          "\r\n\tTotal Family and Friends added: %4")
        .arg(c.skipped)
        .arg(c.singles)
        .arg(c.couples)
        .arg(c.peopleAdded);
}

void HouseholdImport::report(int rowCounter, int lastRow)
{
    if (progress_) progress_(percent(rowCounter, lastRow));
}

bool HouseholdImport::run(bool deleteExisting)
{
    BusyCursor busy;
    counts_ = {};
    const int lastRow = grid_.rowCount() - 1;
    const Mapping m = readMapping(grid_);
    if (!m.firstName || !m.lastName) {
        prompt().message(QStringLiteral("At a minimum, you must map the first name and the last name to your import file."),
                         MsgIcon::Warning);
        return false;
    }

    // A second address line is appended to the first; mapped without one, it is the address
    // itself, so that no value mapped is dropped.
    QList<QPair<QString, int>> household = m.household;
    if (m.addressLine2 >= 0 && !names(household).contains(QStringLiteral("Address"))) household.append({QStringLiteral("Address"), -1});
    const QStringList householdColumns = household.isEmpty() ? QStringList{QStringLiteral("Address")} : names(household);
    QStringList primaryColumns = names(m.primary) << QStringLiteral("GroupID") << QStringLiteral("Type");
    if (!m.casualName) primaryColumns << QStringLiteral("GCName");
    // A partner named without a last name shares the primary person's, as a split couple's partner
    // does: the last name is written even where no column holds it.
    QStringList partnerColumns = names(m.partner);
    const qsizetype partnerFirst = partnerColumns.indexOf(QStringLiteral("GFName"));
    qsizetype partnerLast = partnerColumns.indexOf(QStringLiteral("GLName"));
    if (!partnerColumns.isEmpty() && partnerLast < 0) {
        partnerLast = partnerColumns.size();
        partnerColumns << QStringLiteral("GLName");
    }
    partnerColumns << QStringLiteral("GroupID") << QStringLiteral("Type");

    int rowCounter = 0;
    CDBConnection cnn;
    long labelConfig = 0;
    QString separator, childNames;
    try {
        AppContext& ctx = AppContext::current();
        labelConfig = ctx.GroupLabelConfig();
        separator = ctx.GroupSeparator();
        childNames = ctx.GroupShowChildNameAs();
        // The whole run stays in memory until it commits: a cache that spills, and savepoint
        // journals in temporary files, would write pages over and over.
        cnn.execute(QStringLiteral("PRAGMA cache_size = -131072"));
        cnn.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
        Transaction transaction(cnn);
        if (deleteExisting) cnn.execute(QStringLiteral("DELETE FROM GroupIDs"));
        const QString householdSql = insertSql(QStringLiteral("GroupIDs"), householdColumns);
        const QString primarySql = insertSql(QStringLiteral("GuestNames"), primaryColumns);
        const QString partnerSql = insertSql(QStringLiteral("GuestNames"), partnerColumns);

        for (int r = grid_.firstDataRow(); r <= lastRow; ++r) {
            rowCounter = r;
            QVariantList householdValues;
            for (const auto& [column, c] : household) {
                QString value = cellText(grid_.cell(r, c).trimmed());
                if (column == QLatin1String("Address") && m.addressLine2 >= 0) {
                    const QString line2 = grid_.cell(r, m.addressLine2).trimmed();
                    if (!line2.isEmpty()) value = c < 0 ? line2 : value + QStringLiteral("\r\n") + line2;
                }
                householdValues << value;
            }
            if (household.isEmpty()) householdValues << cellText(QString());

            QVariantList primaryValues;
            QString firstName, lastName;
            for (const auto& [column, c] : m.primary) {
                const QString value = cellText(grid_.cell(r, c).trimmed());
                if (column == QLatin1String("GFName")) firstName = value;
                if (column == QLatin1String("GLName")) lastName = value;
                primaryValues << value;
            }

            QVariantList partnerValues;
            bool hasPartner = false;
            for (const auto& [column, c] : m.partner) {
                const QString value = cellText(grid_.cell(r, c));
                hasPartner |= !value.trimmed().isEmpty();
                partnerValues << value;
            }
            if (partnerLast == partnerValues.size()) partnerValues << cellText(QString());
            if (hasPartner && partnerValues[partnerLast].toString().trimmed().isEmpty()
                && !(partnerFirst >= 0 && holdsSeveralWords(partnerValues[partnerFirst].toString())))
                partnerValues[partnerLast] = lastName;

            if (firstName.isEmpty() && lastName.isEmpty()) {
                ++counts_.skipped;
            } else {
                const qlonglong groupId = cnn.insert(householdSql, householdValues);
                primaryValues << groupId << 0;
                if (!m.casualName) primaryValues << firstName;
                cnn.insert(primarySql, primaryValues);
                if (hasPartner) {
                    partnerValues << groupId << 1;
                    cnn.insert(partnerSql, partnerValues);
                    ++counts_.couples;
                    counts_.peopleAdded += 2;
                } else {
                    ++counts_.singles;
                    counts_.peopleAdded += 1;
                }
            }
            report(r, lastRow);
        }
        transaction.commit();
    } catch (const DbError& e) {
        if (progress_) progress_(0);
        prompt().message(e.text + QStringLiteral("Row: ") + QString::number(rowCounter), MsgIcon::Warning);
        return false;
    }

    try {
        rowCounter = lastRow + 1;
        // One transaction and a few statements for the names of every unnamed household, on the
        // import's connection: statements per household would make a large import crawl.
        CSNFunctions names;
        const auto unnamed = cnn.select(QStringLiteral("SELECT GroupID FROM GroupIDs WHERE LookUp IS NULL ORDER BY GroupID"));
        Transaction transaction(cnn);
        QList<long> groupIds;
        for (const QSqlRecord& row : unnamed) groupIds.append(long(row.value(0).toLongLong()));
        names.UpdateFamilyNamesForGroups(groupIds, cnn);
        names.CreateLabelsForGroups(groupIds, labelConfig, separator, childNames, cnn);
        transaction.commit();
        rowCounter += int(groupIds.size());
        // Skipped rows name no household, so the count alone can stop short of a full bar.
        if (progress_) progress_(qMax(100, percent(rowCounter, lastRow)));
        // The names engine reports its own failures; success is only claimed when every
        // household was labelled and is in the family-and-friends list.
        const long unfinished = unfinishedHouseholds(cnn, groupIds);
        if (unfinished > 0) {
            if (progress_) progress_(0);
            prompt().message(QStringLiteral("The households were imported, but %1 of them could not be named or added to "
                                            "Family and Friends.")
                                 .arg(unfinished),
                             MsgIcon::Warning);
            return false;
        }
    } catch (const DbError& e) {
        if (progress_) progress_(0);
        prompt().message(e.text + QStringLiteral("Row: ") + QString::number(rowCounter), MsgIcon::Warning);
        return false;
    }

    prompt().message(summary(counts_), MsgIcon::Information);
    if (progress_) progress_(0);
    return true;
}

} // namespace tavrin
