/*
 * Runs the SQL for businesses, their categories, contacts and journal entries. The object keeps
 * nothing but a reference to the caller's connection, so a list it has returned does not follow
 * later changes and must be read again. Adding a business and renaming a business or category
 * first compare names through the case-blind helpers and write only if the name is free. Deleting
 * a business also passes the categories it was contracted for to the budget roll-up.
 */
#include "BusinessDirectory.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"

#include <QDate>
#include <QLocale>
#include <QSet>

namespace tavrin {

namespace {

// Both list statements select the key first and the name second, the order namedIds() relies on.
const QString kListedSql = QStringLiteral(
    "SELECT Businesses.BusinessID, Businesses.BusinessName FROM Businesses "
    "WHERE Businesses.IsBudget = 0 AND Businesses.IsActual = 0 AND Businesses.IsVisible <> 0 "
    "ORDER BY BusinessName COLLATE NAMES");
const QString kListedInCategorySql = QStringLiteral(
    "SELECT Businesses.BusinessID, Businesses.BusinessName "
    "FROM Businesses INNER JOIN CategoriesToBusinesses ON Businesses.BusinessID = CategoriesToBusinesses.BusinessID "
    "WHERE Businesses.IsBudget = 0 AND Businesses.IsActual = 0 AND Businesses.IsVisible <> 0 "
    "AND CategoriesToBusinesses.BusinessCategoryID = ? ORDER BY BusinessName COLLATE NAMES");

// Reads by position, not by name, so a query passed in here must select the id as column 0 and the
// name as column 1.
QList<NamedId> namedIds(const QList<QSqlRecord>& rows)
{
    QList<NamedId> out;
    out.reserve(rows.size());
    for (const QSqlRecord& r : rows) out.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return out;
}

} // namespace

QList<NamedId> BusinessDirectory::businesses(long categoryId)
{
    if (categoryId <= 0) return namedIds(cnn_.select(kListedSql));
    return namedIds(cnn_.select(kListedInCategorySql, {qlonglong(categoryId)}));
}

QList<NamedId> BusinessDirectory::categories()
{
    return namedIds(cnn_.select(QStringLiteral("SELECT BusinessCategoryID, BusinessCategoryName FROM BusinessCategories "
                                               "ORDER BY BusinessCategoryName COLLATE NAMES")));
}

// The statement has no ORDER BY, so callers cannot count on any order of the ids.
QList<long> BusinessDirectory::categoryLinks(long businessId)
{
    QList<long> out;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT BusinessCategoryID FROM CategoriesToBusinesses WHERE BusinessID = ?"),
                                           {qlonglong(businessId)}))
        out.append(long(r.value(0).toLongLong()));
    return out;
}

// Any argument other than "State" reads the cities, without an error. Empty values are not
// filtered out, so the list can contain an empty string.
QStringList BusinessDirectory::knownValues(const QString& column)
{
    // Only the two columns the detail page offers; never a caller's text in the statement.
    const QString name = column == QLatin1String("State") ? QStringLiteral("State") : QStringLiteral("City");
    QStringList out;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT DISTINCT %1 FROM Businesses ORDER BY %1 COLLATE NAMES").arg(name)))
        out.append(r.value(0).toString());
    return out;
}

// Typing " Flora " looks for "Flora". With no such row it is inserted as visible; a visible row or
// a worksheet placeholder makes it a Duplicate. A hidden row stored as "FLORA" is made visible and
// "FLORA" is returned, so that the caller can select the name as the list spells it.
BusinessDirectory::AddResult BusinessDirectory::addBusiness(const QString& typedName)
{
    const QString name = typedName.trimmed();
    const auto row = findNamed(cnn_, QStringLiteral("SELECT BusinessID, BusinessName, IsVisible, IsBudget, IsActual FROM Businesses"), {},
                               name);
    if (!row) {
        cnn_.insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)"), {name});
        return {AddOutcome::Added, name};
    }
    // A worksheet placeholder holds its name but is never shown as a business.
    const bool placeholder = row->value(3).toLongLong() != 0 || row->value(4).toLongLong() != 0;
    if (placeholder || row->value(2).toLongLong() != 0) return {AddOutcome::Duplicate, name};
    cnn_.execute(QStringLiteral("UPDATE Businesses SET IsVisible = 1 WHERE BusinessID = ?"), {row->value(0)});
    return {AddOutcome::MadeVisible, row->value(1).toString()};
}

// The check throws before the UPDATE can run. It is given the business's own id so that its
// present name does not count as taken, and "Flora" can become "FLORA".
void BusinessDirectory::renameBusiness(long businessId, const QString& name)
{
    refuseTakenName(cnn_, QStringLiteral("SELECT BusinessID, BusinessName FROM Businesses"), {}, name, businessId,
                    QStringLiteral("Businesses.BusinessName"));
    cnn_.execute(QStringLiteral("UPDATE Businesses SET BusinessName = ? WHERE BusinessID = ?"), {name, qlonglong(businessId)});
}

void BusinessDirectory::saveDetail(long businessId, const QString& column, const QString& text)
{
    // A column name cannot be bound as a parameter and goes into the statement text, so only names
    // in this set get that far. For any other column the method returns without writing anything.
    static const QSet<QString> columns = {QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("State"),
                                          QStringLiteral("PostalCode"), QStringLiteral("Country"), QStringLiteral("BusinessPhone"),
                                          QStringLiteral("Fax"), QStringLiteral("WWW"), QStringLiteral("Notes")};
    if (!columns.contains(column)) return;
    cnn_.execute(QStringLiteral("UPDATE Businesses SET %1 = ? WHERE BusinessID = ?").arg(column), {text.trimmed(), qlonglong(businessId)});
}

// Produces one line for each worksheet, so two worksheets in the same category give two lines. The
// date is shown in the short format of the default locale; one that does not parse leaves the
// brackets empty, as in "Spring Ball () for Flowers".
QStringList BusinessDirectory::vendorUses(long businessId)
{
    QStringList lines;
    const auto rows = cnn_.select(QStringLiteral("SELECT Parties.PartyName, Parties.\"Date\", ExpenseCategories.Category "
                                                 "FROM Parties INNER JOIN (ExpenseCategories INNER JOIN BusinessPartyAssignments "
                                                 "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID) "
                                                 "ON Parties.PartyID = ExpenseCategories.PartyID "
                                                 "WHERE BusinessPartyAssignments.BusinessID = ? "
                                                 "ORDER BY BusinessPartyAssignments.BusinessAssignmentID"),
                                  {qlonglong(businessId)});
    for (const QSqlRecord& r : rows) {
        const QDate date = QDate::fromString(r.value(1).toString(), Qt::ISODate);
        const QString shown = date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
        lines.append((r.value(0).toString() + QStringLiteral(" (") + shown + QStringLiteral(") for ") + r.value(2).toString()).trimmed());
    }
    return lines;
}

// A business without worksheets gets the plain question. Otherwise the warning follows after a
// blank line, with each use on a line of its own.
QString BusinessDirectory::deleteQuestion(long businessId, const QString& shownName)
{
    QString question = QStringLiteral("Are you sure that you want delete ") + shownName + QStringLiteral(" from your business contacts?");
    const QStringList uses = vendorUses(businessId);
    if (uses.isEmpty()) return question;
    QString usage;
    for (const QString& line : uses) usage += line + QLatin1Char('\n');
    return question + QStringLiteral("\n\n") + QStringLiteral("You have currently added ") + shownName +
        QStringLiteral(" as a party vendor for the events listed below.  ") +
        QStringLiteral("You will lose all information concerning their quotes: ") + QLatin1Char('\n') + usage;
}

void BusinessDirectory::deleteBusiness(long businessId)
{
    // The sums of a category stay those of the contracted quote unless rolled up once it is gone.
    QList<long> contracted;
    // The categories must be collected before the DELETE, since the assignments that name them go
    // with the business. Type 2 is wtQuote, and Selected marks the contracted one.
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT CategoryID FROM BusinessPartyAssignments "
                                                          "WHERE BusinessID = ? AND WorksheetType = 2 AND Selected <> 0"),
                                           {qlonglong(businessId)}))
        contracted.append(long(r.value(0).toLongLong()));
    cnn_.execute(QStringLiteral("DELETE FROM Businesses WHERE BusinessID = ?"), {qlonglong(businessId)});
    // The arguments false and true choose the quote branch of the roll-up, which rewrites Actual
    // and PaymentsMade. An error here arrives after the business has already been deleted.
    for (long categoryId : contracted) updateMasterBudgetOn(cnn_, categoryId, false, true);
}

void BusinessDirectory::setCategoryLink(long businessId, long categoryId, bool linked)
{
    // OR IGNORE skips a link that would break a uniqueness rule instead of failing, and removing a
    // link that is not there simply matches no row.
    if (linked)
        cnn_.execute(QStringLiteral("INSERT OR IGNORE INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) VALUES (?, ?)"),
                     {qlonglong(businessId), qlonglong(categoryId)});
    else
        cnn_.execute(QStringLiteral("DELETE FROM CategoriesToBusinesses WHERE BusinessCategoryID = ? AND BusinessID = ?"),
                     {qlonglong(categoryId), qlonglong(businessId)});
}

// Looks for the exact placeholder name first, so repeated calls return the same row until it is
// renamed; after that the next call inserts a new one. An invalid QVariant is taken to mean that
// no row was found.
long BusinessDirectory::addCategory()
{
    const QString name = QLatin1String(kNewCategory);
    const QVariant existing = cnn_.scalar(
        QStringLiteral("SELECT BusinessCategoryID FROM BusinessCategories WHERE BusinessCategoryName = ?"), {name});
    if (existing.isValid()) return long(existing.toLongLong());
    return long(cnn_.insert(QStringLiteral("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES (?)"), {name}));
}

namespace {
// Shared by categoryNameTaken() and renameCategory(), so that the question asked beforehand and
// the check made on writing look at the same rows.
const QString kCategoryNamesSql = QStringLiteral("SELECT BusinessCategoryID, BusinessCategoryName FROM BusinessCategories");
} // namespace

bool BusinessDirectory::categoryNameTaken(const QString& name, long categoryId)
{
    return nameTaken(cnn_, kCategoryNamesSql, {}, name, categoryId);
}

// As with businesses, the check comes first and throws on a name another category holds, so the
// UPDATE is then not reached.
void BusinessDirectory::renameCategory(long categoryId, const QString& name)
{
    refuseTakenName(cnn_, kCategoryNamesSql, {}, name, categoryId, QStringLiteral("BusinessCategories.BusinessCategoryName"));
    cnn_.execute(QStringLiteral("UPDATE BusinessCategories SET BusinessCategoryName = ? WHERE BusinessCategoryID = ?"),
                 {name.trimmed(), qlonglong(categoryId)});
}

void BusinessDirectory::deleteCategory(long categoryId)
{
    cnn_.execute(QStringLiteral("DELETE FROM BusinessCategories WHERE BusinessCategoryID = ?"), {qlonglong(categoryId)});
}

// The search is limited to this business, so each business can have its own waiting placeholder.
// BusinessContactsGrid::add() depends on an existing one being returned without a second insert,
// as it compares row counts to see whether a contact was added.
long BusinessDirectory::addContact(long businessId)
{
    const QString name = QLatin1String(kNewContact);
    const QVariant existing = cnn_.scalar(
        QStringLiteral("SELECT ContactID FROM BusinessContacts WHERE BusinessID = ? AND ContactName = ?"), {qlonglong(businessId), name});
    if (existing.isValid()) return long(existing.toLongLong());
    return long(cnn_.insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName) VALUES (?, ?)"),
                            {qlonglong(businessId), name}));
}

void BusinessDirectory::deleteContact(long contactId)
{
    cnn_.execute(QStringLiteral("DELETE FROM BusinessContacts WHERE ContactID = ?"), {qlonglong(contactId)});
}

// Unlike contacts and categories, each call inserts a new row, even if an earlier entry still has
// the placeholder text. The date is stored as zero-padded text with the year first, so sorting it
// as text gives time order.
long BusinessDirectory::addJournalEntry(long businessId, const QDateTime& now)
{
    return long(cnn_.insert(QStringLiteral("INSERT INTO BusinessJournal (BusinessID, EntryDate, Subject, Entry) VALUES (?, ?, '', ?)"),
                            {qlonglong(businessId), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             QLatin1String(kNewJournalEntry)}));
}

// Changes the text only; EntryDate and Subject stay as addJournalEntry() stored them.
void BusinessDirectory::setJournalEntry(long entryId, const QString& text)
{
    cnn_.execute(QStringLiteral("UPDATE BusinessJournal SET Entry = ? WHERE EntryID = ?"), {text, qlonglong(entryId)});
}

void BusinessDirectory::deleteJournalEntry(long entryId)
{
    cnn_.execute(QStringLiteral("DELETE FROM BusinessJournal WHERE EntryID = ?"), {qlonglong(entryId)});
}

} // namespace tavrin
