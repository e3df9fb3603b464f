/*
 * Adds, deletes and checks items by name on one worksheet or on the worksheets of a category.
 * add() and remove() first turn the request into a list of worksheets, then work through it with
 * bound statements on the caller's connection; nothing is committed or rolled back here, so the
 * caller decides whether the writes stay. add() and remove() catch database failures and show
 * them, while renameRefusal() lets a DbError through to its caller.
 */
#include "WorksheetItemWrites.h"
#include "CDBConnection.h"
#include "CaseBlindNames.h"
#include "Prompt.h"

#include <QList>

namespace tavrin {

namespace {
// Ends with a space so that each use can append its own WHERE clause.
const QString kSheetsSql = QStringLiteral(
    "SELECT BusinessAssignmentID, BusinessName "
    "FROM Businesses INNER JOIN BusinessPartyAssignments ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID ");
const QString kItemsSql = QStringLiteral("SELECT ItemID, Item FROM ExpenseItems WHERE BusinessAssignmentID = ?");
} // namespace

QList<WorksheetItemWrites::Sheet> WorksheetItemWrites::categorySheets(long categoryId)
{
    QList<Sheet> sheets;
    for (const QSqlRecord& r : cnn_.select(kSheetsSql + QStringLiteral("WHERE CategoryID = ? ORDER BY BusinessAssignmentID"),
                                           {qlonglong(categoryId)}))
        sheets.append({long(r.value(0).toLongLong()), r.value(1).toString()});
    return sheets;
}

WorksheetItemWrites::Sheet WorksheetItemWrites::sheet(long worksheetId)
{
    // A worksheet the join does not find keeps its id and gets an empty name, so add() still tries
    // to insert into it.
    const auto r = cnn_.selectOne(kSheetsSql + QStringLiteral("WHERE BusinessAssignmentID = ?"), {qlonglong(worksheetId)});
    return {worksheetId, r ? r->value(1).toString() : QString()};
}

QString WorksheetItemWrites::duplicateMessage(const QString& businessName, const QString& item)
{
    return businessName + QStringLiteral(" already has an item named ") + item +
           QStringLiteral("  Duplicates are not aloud, so it will not be added for this vendor.");
}

QString WorksheetItemWrites::renameRefusal(long worksheetId, long itemId, const QString& item)
{
    // Passing itemId leaves the item itself out of the comparison, so changing only the letter
    // case of its name is no duplicate.
    if (!nameTaken(cnn_, kItemsSql, {qlonglong(worksheetId)}, item, itemId)) return QString();
    return duplicateMessage(sheet(worksheetId).businessName, item);
}

QString WorksheetItemWrites::add(long categoryId, long worksheetId, const QString& item, bool allWorksheets)
{
    // If the worksheets cannot be read the list stays empty: the loop is passed over and the
    // lookup at the end alone settles the answer.
    QList<Sheet> sheets;
    try {
        sheets = allWorksheets ? categorySheets(categoryId) : QList<Sheet>{sheet(worksheetId)};
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
    }
    for (const Sheet& s : sheets) {
        try {
            // A taken name ends in the catch below as DuplicateKey. The try sits inside the loop,
            // so the next worksheet still gets its turn.
            refuseTakenName(cnn_, kItemsSql, {qlonglong(s.id)}, item, 0, QStringLiteral("ExpenseItems.Item"));
            cnn_.insert(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item) VALUES (?, ?)"),
                        {qlonglong(s.id), item});
        } catch (const DbError& e) {
            if (e.kind == DbError::Kind::DuplicateKey)
                prompt().message(duplicateMessage(s.businessName, item), MsgIcon::Warning);
            else
                prompt().message(e.text, MsgIcon::None);
        }
    }
    // Looked up afresh instead of remembered from the loop: a name refused as a duplicate is on
    // the worksheet too, so the answer is then also `item`.
    try {
        const auto present = findNamed(cnn_, kItemsSql, {qlonglong(worksheetId)}, item);
        return present ? item : QString();
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return QString();
    }
}

bool WorksheetItemWrites::remove(long categoryId, long worksheetId, const QString& item, bool allWorksheets)
{
    try {
        QList<long> ids;
        if (allWorksheets)
            for (const Sheet& s : categorySheets(categoryId)) ids.append(s.id);
        else
            ids.append(worksheetId);
        // Deletes made before a failure are not undone here; they stay part of the caller's
        // transaction. A worksheet without the item counts as done.
        for (const long id : ids)
            cnn_.execute(QStringLiteral("DELETE FROM ExpenseItems WHERE BusinessAssignmentID = ? AND Item = ?"),
                         {qlonglong(id), item});
        return true;
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return false;
    }
}

} // namespace tavrin
