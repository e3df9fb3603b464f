/*
 * Builds the vendor reports' statements: a comparison of quotes item by item, a detailed block per
 * vendor, the vendor's contacts, and a payment schedule. The schedule is the involved one: a
 * vendor assignment stores its four instalments side by side in one row, so paymentSchedule()
 * makes one SELECT per instalment and joins them with UNION ALL. For each, conditionFor() rewrites
 * the caller's generic fields Paid, From and To to that instalment's own columns.
 */
#include "VendorQueries.h"

#include <QRegularExpression>

namespace tavrin::reports {

namespace {

// An item's amount on its worksheet.
const char* const kAmount = "ExpenseItems.Price * ExpenseItems.Qty";

// The caller's terms split on " and " where it stands outside quoted values.
QStringList termsOf(const QString& condition)
{
    QStringList terms;
    // The quote mark that is currently open, or null outside quotes. A value in double quotes may
    // thus hold an apostrophe, and the other way round.
    QChar quote;
    int start = 0;
    for (int i = 0; i < condition.size(); ++i) {
        const QChar c = condition[i];
        if (!quote.isNull()) {
            // A doubled quote inside a value closes here and opens again at the next character, so
            // 'O''Hara and Sons' still stays whole.
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        // In "Paid = 0 and From >= 5" this matches at index 8: the first term is "Paid = 0", i
        // moves on 4 plus the loop's own step, and the next term starts at 13.
        if (condition.mid(i, 5).compare(QLatin1String(" and "), Qt::CaseInsensitive) == 0) {
            terms << condition.mid(start, i - start);
            i += 4;
            start = i + 1;
        }
    }
    // The rest after the last separator, or the whole condition where there is none. A "between 1
    // and 5" is split too, but comes back intact when the terms are joined again.
    terms << condition.mid(start);
    return terms;
}

// The term with its field replaced when the field is exactly `from`.
QString renamedField(const QString& term, const QString& from, const QString& to)
{
    // Captures the leading blanks and then the field, which ends at a blank or a comparison sign,
    // so "Paid=0" and "Paid = 0" both give Paid.
    static const QRegularExpression field(QStringLiteral(R"(^(\s*)([^\s=<>!]+))"));
    const auto m = field.match(term);
    // The match is exact and case-sensitive. A qualified field, or one behind an opening bracket,
    // is a different text and is left alone, as are words inside the term's value.
    if (!m.hasMatch() || m.captured(2) != from) return term;
    return m.captured(1) + to + term.mid(m.capturedEnd(2));
}

} // namespace

SqlStatement VendorQueries::quoteItems(const QString& callerWhere)
{
    const QString amount = QString::fromLatin1(kAmount);
    // Tax and Tip on the item are yes/no marks, while those on the assignment are percentages.
    // Price 200, quantity 2, tax 8 and tip 15, both marked, give amount 400, TotalTax 32 and
    // TotalTip 60, and so a GrandTotal of 492. The sum is made in the outer SELECT because a
    // SELECT list cannot refer to its own aliases. The caller's condition applies inside, so it
    // may use the underlying table names.
    const QString items = QStringLiteral(
        "SELECT ExpenseCategories.CategoryID AS CategoryID, BusinessPartyAssignments.BusinessID AS BusinessID, "
        "BusinessPartyAssignments.Selected AS Selected, BusinessPartyAssignments.WorksheetType AS WorksheetType, "
        "Businesses.BusinessName AS BusinessName, ExpenseItems.ItemID AS ItemID, ExpenseItems.Item AS Item, %1 AS Amount, "
        "ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, ExpenseItems.Tax AS ItemTax, ExpenseItems.Tip AS ItemTip, "
        "BusinessPartyAssignments.Tax AS TaxRate, BusinessPartyAssignments.Tip AS TipRate, "
        "CASE WHEN ExpenseItems.Tax <> 0 THEN %1 * BusinessPartyAssignments.Tax * 0.01 ELSE 0 END AS TotalTax, "
        "CASE WHEN ExpenseItems.Tip <> 0 THEN %1 * BusinessPartyAssignments.Tip * 0.01 ELSE 0 END AS TotalTip "
        "FROM ExpenseCategories INNER JOIN BusinessPartyAssignments "
        "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
        "INNER JOIN Businesses ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
        "INNER JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID")
                              .arg(amount);
    // Item names that differ only in case share a line, under the spelling entered first; items
    // come in item order, which is the comparison's line order.
    return SqlStatement(QStringLiteral("SELECT CategoryID, BusinessID, Selected, WorksheetType, BusinessName, "
                                       "first_value(Item) OVER (PARTITION BY Item ORDER BY ItemID) AS Item, Amount, Price, Qty, ItemTax, ItemTip, "
                                       "TaxRate, TipRate, TotalTax, "
                                       "TotalTip, Amount + TotalTax + TotalTip AS GrandTotal, "
                                       "WorksheetType || '-' || BusinessName AS Heading FROM (")
                        + items)
         + joinConditions(callerWhere)
         + SqlStatement(") AS VENDOR_SUMMARY ORDER BY Item COLLATE NAMES, WorksheetType DESC, BusinessName COLLATE NAMES");
}

SqlStatement VendorQueries::vendorBlocks(const QString& callerWhere)
{
    // Gives one row per expense item, with the vendor's columns repeated. A vendor without items
    // keeps one row with Null item columns, thanks to the last LEFT JOIN. Tax and Tip exist in two
    // tables, so their aliases carry the table name, dot included. Sorting by the assignment id
    // ahead of the item keeps two assignments of one vendor in the same category from mixing.
    return SqlStatement(
               "SELECT Businesses.BusinessID, Businesses.BusinessName, Businesses.Address, Businesses.City, "
               "Businesses.State, Businesses.PostalCode, Businesses.Country, Businesses.BusinessPhone, Businesses.WWW, "
               "Businesses.Fax, BusinessPartyAssignments.BusinessAssignmentID, BusinessPartyAssignments.DeliveryDate, "
               "BusinessPartyAssignments.DeliveryTime, BusinessPartyAssignments.Tax AS \"BusinessPartyAssignments.Tax\", "
               "BusinessPartyAssignments.Tip AS \"BusinessPartyAssignments.Tip\", BusinessPartyAssignments.DeliveryAddress, "
               "BusinessPartyAssignments.CancellationPolicy, BusinessPartyAssignments.Notes, "
               "BusinessPartyAssignments.Deposit, BusinessPartyAssignments.DepositDue, BusinessPartyAssignments.DepositPaid, "
               "BusinessPartyAssignments.Pay1, BusinessPartyAssignments.Pay1Due, BusinessPartyAssignments.Pay1Paid, "
               "BusinessPartyAssignments.Pay2, BusinessPartyAssignments.Pay2Due, BusinessPartyAssignments.Pay2Paid, "
               "BusinessPartyAssignments.Balance, BusinessPartyAssignments.BalanceDue, BusinessPartyAssignments.BalancePaid, "
               "ExpenseCategories.Category, ExpenseItems.Item, ExpenseItems.Tax AS \"ExpenseItems.Tax\", "
               "ExpenseItems.Tip AS \"ExpenseItems.Tip\", ExpenseItems.Description, ExpenseItems.Qty, ExpenseItems.Price, "
               "ExpenseItems.Qty * ExpenseItems.Price AS Amount, ExpenseItems.PaidBy, ExpenseItems.Purchased "
               "FROM Businesses INNER JOIN BusinessPartyAssignments ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
               "INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
               "LEFT JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID")
         + joinConditions(callerWhere, {SqlStatement("Businesses.IsActual = 0 AND Businesses.IsBudget = 0")})
         + SqlStatement(" ORDER BY ExpenseCategories.Category COLLATE NAMES, Businesses.BusinessName COLLATE NAMES, "
                        "BusinessPartyAssignments.BusinessAssignmentID, ExpenseItems.Item, ExpenseItems.ItemID");
}

SqlStatement VendorQueries::contactLines(qint64 businessId)
{
    // In SQL, joining text with Null gives Null, so without Coalesce a missing name would blank
    // the whole line.
    QString line = QStringLiteral("Coalesce(ContactName, '')");
    for (const auto& [column, mark] : {std::pair{"JobTitle", ""}, std::pair{"Phone", "(W) "}, std::pair{"Mobile", "(M) "},
                                       std::pair{"Pager", "(P) "}, std::pair{"Fax", "(F) "}, std::pair{"EMail", "(E) "}}) {
        const QString c = QLatin1String(column);
        // An empty or blank column adds nothing, not even its mark. A job title has no mark and
        // goes in brackets instead: name, title Florist and phone 555 give the name followed by "
        // (Florist)   (W) 555".
        line += QStringLiteral(" || CASE WHEN trim(Coalesce(%1, '')) = '' THEN '' ELSE '   %2' || %1 || '%3' END")
                    .arg(c, *mark ? QLatin1String(mark) : QStringLiteral("("), *mark ? QString() : QStringLiteral(")"));
    }
    return {QStringLiteral("SELECT ") + line
                + QStringLiteral(" AS Contact FROM BusinessContacts WHERE BusinessID = ? ORDER BY ContactName COLLATE NAMES, ContactID"),
            {businessId}};
}

const QList<VendorQueries::Instalment>& VendorQueries::instalments()
{
    // The label goes into the SQL between single quotes and the other three as column names, so a
    // label must hold no apostrophe and the names must be columns of BusinessPartyAssignments.
    static const QList<Instalment> kinds = {{"Deposit", "Deposit", "DepositDue", "DepositPaid"},
                                            {"Payment 1", "Pay1", "Pay1Due", "Pay1Paid"},
                                            {"Payment 2", "Pay2", "Pay2Due", "Pay2Paid"},
                                            {"Balance Due", "Balance", "BalanceDue", "BalancePaid"}};
    return kinds;
}

QString VendorQueries::conditionFor(const QString& callerWhere, const Instalment& kind)
{
    // The caller may pass the condition with or without its leading "where", in any case; the word
    // is put back at the end.
    static const QRegularExpression where(QStringLiteral(R"(^\s*where\b)"), QRegularExpression::CaseInsensitiveOption);
    const auto m = where.match(callerWhere);
    const QString condition = (m.hasMatch() ? callerWhere.mid(m.capturedEnd()) : callerWhere).trimmed();
    // Stops here, as a bare " Where " without terms would not be valid SQL.
    if (condition.isEmpty()) return {};
    QStringList terms = termsOf(condition);
    // For Payment 1, "where Paid = 0 and From >= 5 and To <= 9" becomes " Where Pay1Paid = 0 and
    // Pay1Due >= 5 and Pay1Due <= 9 ". From and To are the two bounds on one due column.
    for (QString& term : terms) {
        term = renamedField(term, QStringLiteral("Paid"), QLatin1String(kind.paid));
        term = renamedField(term, QStringLiteral("From"), QLatin1String(kind.due));
        term = renamedField(term, QStringLiteral("To"), QLatin1String(kind.due));
    }
    return QStringLiteral(" Where ") + terms.join(QStringLiteral(" and ")) + QLatin1Char(' ');
}

SqlStatement VendorQueries::paymentSchedule(const QString& callerWhere)
{
    SqlStatement schedule;
    for (const Instalment& k : instalments()) {
        // Qualified with its table, as it serves both as the Payment column and in the filter
        // below.
        const QString amount = QStringLiteral("BusinessPartyAssignments.") + QLatin1String(k.amount);
        if (!schedule.text.isEmpty()) schedule += SqlStatement(" UNION ALL ");
        // Each instalment is its own row, however like another it looks.
        schedule += SqlStatement(QStringLiteral("SELECT Businesses.BusinessName, '%1' AS PaymentType, %2 AS Payment, "
                                                "BusinessPartyAssignments.%3 AS Due, BusinessPartyAssignments.%4 AS Paid "
                                                "FROM ExpenseCategories INNER JOIN BusinessPartyAssignments "
                                                "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
                                                "INNER JOIN Businesses ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID")
                                     .arg(QLatin1String(k.kind), amount, QLatin1String(k.due), QLatin1String(k.paid)));
        // Instalments that are Null or zero, and vendors not selected, are left out. Deposit 500,
        // no first payment, a second of 0 and a balance of 1500 give two rows.
        schedule += joinConditions(conditionFor(callerWhere, k),
                                   {SqlStatement(QStringLiteral("%1 IS NOT NULL AND BusinessPartyAssignments.Selected <> 0 "
                                                                "AND %1 > 0")
                                                     .arg(amount))});
    }
    // Sorts the whole union, so the names must be result columns of its first SELECT. Instalments
    // of different vendors are interleaved by due date.
    return schedule + SqlStatement(" ORDER BY Due, BusinessName COLLATE NAMES, PaymentType");
}

} // namespace tavrin::reports
