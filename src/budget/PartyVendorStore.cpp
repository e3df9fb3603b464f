/*
 * Reads and changes the vendor quotes of a party, where a quote is a BusinessPartyAssignments row
 * of WorksheetType 2 linking a business to a category. The lookups share one column list and turn
 * rows into VendorQuote by position, while CompareVendors pivots the item lines of a category into
 * a table of items against quotes. Adding a vendor finds or creates the business, then stores the
 * quote and a copy of the budget items in one transaction. Changes that affect the contracted
 * quote are followed by a roll-up of the category on the same connection.
 */
#include "PartyVendorStore.h"
#include "CaseBlindNames.h"
#include "BudgetRecords.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"

#include <QMap>

namespace tavrin {

namespace {

// The order of these six columns is what quoteFrom relies on. The text ends in a space after the
// join, so that callers can append a further join or a WHERE clause.
const QString kQuoteColumns = QStringLiteral(
    "SELECT BusinessPartyAssignments.BusinessAssignmentID AS QuoteID, Businesses.BusinessID AS BusinessID, "
    "BusinessPartyAssignments.CategoryID AS CategoryID, Businesses.BusinessName AS BusinessName, "
    "BusinessPartyAssignments.Selected AS Selected, Businesses.IsVisible AS IsVisible "
    "FROM Businesses INNER JOIN BusinessPartyAssignments ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID ");

VendorQuote quoteFrom(const QSqlRecord& r)
{
    // Positions 0 to 5 must match kQuoteColumns and also the start of the query in details.
    return {long(r.value(0).toLongLong()), long(r.value(1).toLongLong()), long(r.value(2).toLongLong()), r.value(3).toString(),
            r.value(4).toLongLong() != 0, r.value(5).toLongLong() != 0};
}

QList<VendorQuote> quotesFrom(const QList<QSqlRecord>& rows)
{
    QList<VendorQuote> out;
    out.reserve(rows.size());
    for (const QSqlRecord& r : rows) out.append(quoteFrom(r));
    return out;
}

} // namespace

QStringList VendorComparison::vendorNames() const
{
    QStringList names;
    // Cuts the "2-" that CompareVendors puts before each business name.
    for (const QString& c : columns) names.append(c.mid(2));
    return names;
}

QList<Currency> VendorComparison::totals() const
{
    // Sized by the columns, not the rows, so a quote without items still gets a total and the
    // result lines up with the headings.
    QList<ShownTotal> columnTotals(columns.size());
    for (const Row& row : rows)
        for (qsizetype k = 0; k < row.amounts.size(); ++k)
            if (row.amounts[k]) columnTotals[k] += *row.amounts[k];
    QList<Currency> sums;
    for (const ShownTotal& total : columnTotals) sums.append(total.value());
    return sums;
}

VendorComparison CompareVendors(CDBConnection& cnn, long CategoryID)
{
    // The LEFT JOIN keeps a quote that has no items: it comes back as one row with a NULL Item and
    // still gets its column. Sorting by business name first sets the column order.
    const auto lines = cnn.select(
        QStringLiteral("SELECT BusinessPartyAssignments.BusinessAssignmentID AS QuoteID, Businesses.BusinessName AS BusinessName, "
                       "ExpenseItems.Item AS Item, ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, "
                       "ExpenseItems.Tax AS Tax, ExpenseItems.Tip AS Tip, ExpenseItems.Purchased AS Purchased, "
                       "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate "
                       "FROM (Businesses INNER JOIN BusinessPartyAssignments "
                       "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID) "
                       "LEFT JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
                       "WHERE BusinessPartyAssignments.CategoryID = ? AND BusinessPartyAssignments.WorksheetType = 2 "
                       "ORDER BY Businesses.BusinessName COLLATE NAMES, BusinessPartyAssignments.BusinessAssignmentID, ExpenseItems.Item"),
        {qlonglong(CategoryID)});

    VendorComparison result;
    QMap<qlonglong, qsizetype> columnOfQuote;
    QMap<QString, VendorComparison::Row> rowsByKey;   // item names compare without letter case
    for (const QSqlRecord& r : lines) {
        const qlonglong quote = r.value(QStringLiteral("QuoteID")).toLongLong();
        // Columns are keyed by quote ID, so two businesses with the same name stay in separate
        // columns.
        if (!columnOfQuote.contains(quote)) {
            columnOfQuote.insert(quote, result.columns.size());
            result.columns.append(QStringLiteral("2-") + r.value(QStringLiteral("BusinessName")).toString());
        }
        // Must come after the column is registered, or a quote without items would vanish from the
        // comparison.
        if (r.value(QStringLiteral("Item")).isNull()) continue;
        const QString item = r.value(QStringLiteral("Item")).toString();
        VendorComparison::Row& row = rowsByKey[item.toCaseFolded()];
        // The first spelling met is the one displayed: "Cake" from the first vendor also heads the
        // amounts a later vendor lists under "cake".
        if (row.item.isNull()) row.item = item;
        const qsizetype column = columnOfQuote.value(quote);
        // Grows the row just far enough for this quote; the entries skipped over stay empty, which
        // marks the item as absent there.
        if (row.amounts.size() <= column) row.amounts.resize(column + 1);
        const Currency grand = ItemLine::fromRecord(r).grandTotal();
        // The same item listed twice in one quote adds up: lines of 100 and 50 give 150, the first
        // one starting from zero.
        row.amounts[column] = row.amounts[column].value_or(Currency()) + grand;
    }
    for (VendorComparison::Row& row : rowsByKey) {
        // Pads rows whose item is missing from the last quotes, so that each row has one entry per
        // column. The map hands the rows over in the order of their case-folded names.
        row.amounts.resize(result.columns.size());
        result.rows.append(std::move(row));
    }
    return result;
}

QList<NamedId> PartyVendorStore::vendorCategories(long partyId)
{
    QList<NamedId> out;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral("SELECT CategoryID, Category FROM ExpenseCategories "
                                                          "WHERE VendorRequired <> 0 AND PartyID = ? ORDER BY Category COLLATE NAMES"),
                                           {qlonglong(partyId)}))
        out.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return out;
}

QList<VendorQuote> PartyVendorStore::quotes(long partyId)
{
    // ExpenseCategories is joined only to reach the PartyID. VendorRequired is not tested, so
    // quotes of a category that no longer needs a vendor are returned too; PartyVendorTree drops
    // those.
    return quotesFrom(cnn_.select(kQuoteColumns +
                                      QStringLiteral("INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
                                                     "WHERE BusinessPartyAssignments.WorksheetType = 2 AND ExpenseCategories.PartyID = ? "
                                                     "ORDER BY BusinessPartyAssignments.CategoryID, Businesses.BusinessName COLLATE NAMES"),
                                  {qlonglong(partyId)}));
}

QList<VendorQuote> PartyVendorStore::quotesOf(long categoryId)
{
    return quotesFrom(cnn_.select(kQuoteColumns + QStringLiteral("WHERE BusinessPartyAssignments.CategoryID = ? "
                                                                 "AND BusinessPartyAssignments.WorksheetType = 2 "
                                                                 "ORDER BY Businesses.BusinessName COLLATE NAMES"),
                                  {qlonglong(categoryId)}));
}

std::optional<VendorQuote> PartyVendorStore::quote(long quoteId)
{
    // The type condition makes the ID of a budget or actual-costs worksheet count as not found.
    const auto row = cnn_.selectOne(kQuoteColumns + QStringLiteral("WHERE BusinessPartyAssignments.BusinessAssignmentID = ? "
                                                                   "AND BusinessPartyAssignments.WorksheetType = 2"),
                                    {qlonglong(quoteId)});
    if (!row) return std::nullopt;
    return quoteFrom(*row);
}

std::optional<VendorDetails> PartyVendorStore::details(long quoteId)
{
    // The first six columns repeat the order of kQuoteColumns so that quoteFrom can read this row
    // as well; the business's own fields follow from position 6.
    const auto row = cnn_.selectOne(QStringLiteral("SELECT BusinessPartyAssignments.BusinessAssignmentID, Businesses.BusinessID, "
                                                   "BusinessPartyAssignments.CategoryID, Businesses.BusinessName, "
                                                   "BusinessPartyAssignments.Selected, Businesses.IsVisible, Businesses.Address, "
                                                   "Businesses.City, Businesses.State, Businesses.PostalCode, Businesses.Country, "
                                                   "Businesses.WWW, Businesses.Notes "
                                                   "FROM Businesses INNER JOIN BusinessPartyAssignments "
                                                   "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
                                                   "WHERE BusinessPartyAssignments.BusinessAssignmentID = ? "
                                                   "AND BusinessPartyAssignments.WorksheetType = 2"),
                                    {qlonglong(quoteId)});
    if (!row) return std::nullopt;
    const auto text = [&](int field) { return row->value(field).toString(); };
    return VendorDetails{quoteFrom(*row), text(6), text(7), text(8), text(9), text(10), text(11), text(12)};
}

void PartyVendorStore::setContractedVendor(long quoteId, long categoryId)
{
    // The comparison yields 1 for the chosen quote and 0 for the rest, so one statement both sets
    // the new choice and clears the old one. With quotes 7, 8 and 9, passing 8 stores 0, 1, 0. An
    // ID that matches no quote of the category clears them all.
    cnn_.execute(QStringLiteral("UPDATE BusinessPartyAssignments SET Selected = (BusinessAssignmentID = ?) "
                                "WHERE CategoryID = ? AND WorksheetType = 2"),
                 {qlonglong(quoteId), qlonglong(categoryId)});
    // Has to follow the update, because the category's actual and payments depend on which quote
    // is selected.
    updateMasterBudgetOn(cnn_, categoryId, false, true);
}

PartyVendorStore::AddOutcome PartyVendorStore::addPartyVendor(long categoryId, const QString& typedName, std::optional<NamedId> picked,
                                                              bool addToDirectory)
{
    const QString name = typedName.trimmed();
    // A pick counts only while the box still names it; "Ac" completed to "Acme" and cut back is "Ac".
    if (picked && !sameName(picked->name, name)) picked.reset();

    // Opened before the name lookup, so the checks and the writes belong to one transaction. A
    // return before commit stores nothing.
    Transaction tx(cnn_);
    // Stays 0 until a stored business is found; the test further down takes 0 to mean that one
    // must be created.
    long businessId = 0;
    if (picked) {
        businessId = picked->id;
    } else if (const auto existing = findNamed(cnn_, QStringLiteral("SELECT BusinessID, BusinessName, IsBudget, IsActual FROM Businesses"),
                                               {}, name)) {
        if (existing->value(2).toLongLong() != 0 || existing->value(3).toLongLong() != 0) return AddOutcome::NameTaken;
        businessId = long(existing->value(0).toLongLong());
        // Only ever switches visibility on. It runs before the duplicate check, so a Duplicate
        // outcome undoes it as well.
        if (addToDirectory) cnn_.execute(QStringLiteral("UPDATE Businesses SET IsVisible = 1 WHERE BusinessID = ?"), {qlonglong(businessId)});
    }
    if (businessId != 0) {
        // A business created in this call cannot have a quote yet, so only an existing one is
        // checked.
        const QVariant quoted = cnn_.scalar(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments "
                                                           "WHERE CategoryID = ? AND BusinessID = ?"),
                                            {qlonglong(categoryId), qlonglong(businessId)});
        if (quoted.toLongLong() > 0) return AddOutcome::Duplicate;   // rolls back
    } else {
        businessId = long(cnn_.insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, ?)"),
                                      {name, addToDirectory ? 1 : 0}));
    }
    const qlonglong quoteId = cnn_.insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (BusinessID, CategoryID, WorksheetType) "
                                                         "VALUES (?, ?, 2)"),
                                          {qlonglong(businessId), qlonglong(categoryId)});
    // Gives the new quote the same item names, descriptions and flags as the budget sheet (type
    // 0), which lets CompareVendors line the quotes up by item. Price, Qty and Purchased are not
    // copied.
    cnn_.execute(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Tax, Tip, Item, Description) "
                                "SELECT ?, ExpenseItems.Tax, ExpenseItems.Tip, ExpenseItems.Item, ExpenseItems.Description "
                                "FROM BusinessPartyAssignments INNER JOIN ExpenseItems "
                                "ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
                                "WHERE CategoryID = ? AND WorksheetType = 0 ORDER BY ExpenseItems.ItemID"),
                 {quoteId, qlonglong(categoryId)});
    tx.commit();
    return AddOutcome::Added;
}

void PartyVendorStore::deleteQuote(long quoteId)
{
    // Read before deleting, since the category and the contracted flag are gone with the row. An
    // ID that is not a quote ends here with nothing deleted.
    const auto shown = quote(quoteId);
    if (!shown) return;
    cnn_.execute(QStringLiteral("DELETE FROM BusinessPartyAssignments WHERE BusinessAssignmentID = ?"), {qlonglong(quoteId)});
    // Only a selected quote feeds the category's stored actual and payments, so deleting another
    // one leaves them unchanged.
    if (shown->contracted) updateMasterBudgetOn(cnn_, shown->categoryId, false, true);
}

void PartyVendorStore::deleteCategory(long categoryId)
{
    cnn_.execute(QStringLiteral("DELETE FROM ExpenseCategories WHERE CategoryID = ?"), {qlonglong(categoryId)});
}

bool PartyVendorStore::renameBusiness(long businessId, const QString& name)
{
    // Trimming serves this test only; the name is stored with its spaces as typed.
    if (name.trimmed().isEmpty()) return false;
    // Throws before the update is reached. The business's own ID is passed along so that its
    // present name does not count as taken, which allows a change of letter case alone.
    refuseTakenName(cnn_, QStringLiteral("SELECT BusinessID, BusinessName FROM Businesses"), {}, name, businessId,
                    QStringLiteral("Businesses.BusinessName"));
    cnn_.execute(QStringLiteral("UPDATE Businesses SET BusinessName = ? WHERE BusinessID = ?"), {name, qlonglong(businessId)});
    return true;
}

} // namespace tavrin
