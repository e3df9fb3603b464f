#pragma once
#include "SqlStatement.h"

namespace tavrin::reports {

// The statements of the vendor reports: quotes side by side, the vendor blocks with their
// items, one business's contact lines and the contracted vendors' instalments.
class VendorQueries {
public:
    // One row per worksheet item the caller's condition lets through, with its amount, tax, tip
    // and grand total unrounded, its Price, Qty and flags (ItemTax, ItemTip), and `Heading` = worksheet type, "-", business name (the
    // comparison's column). Read only: nothing is written to the database.
    static SqlStatement quoteItems(const QString& callerWhere);

    // One row per item of each vendor assignment (one with empty item columns for an assignment
    // without items), never the budget and actual-cost placeholders; by category, vendor,
    // assignment and item. The rates and item flags are "BusinessPartyAssignments.Tax" and
    // "ExpenseItems.Tax" (Tip likewise).
    static SqlStatement vendorBlocks(const QString& callerWhere);

    // A business's contacts, one `Contact` line each: name, then job title and numbers that are
    // not blank.
    static SqlStatement contactLines(qint64 businessId);

    // The instalments of the contracted quotes above 0, by due date, each kind with the caller's
    // condition mapped to its own paid and due columns.
    static SqlStatement paymentSchedule(const QString& callerWhere);

    // The kinds of instalment: the printed kind and the columns of its amount, due date and flag.
    struct Instalment {
        const char* kind;
        const char* amount;
        const char* due;
        const char* paid;
    };
    static const QList<Instalment>& instalments();

    // The caller's condition for one kind: every term whose whole field is "Paid" gets the kind's
    // paid column, "From" and "To" its due column; terms are split on " and " outside quoted
    // values and nothing else changes. Returns " Where " and the terms, or "" for an empty
    // condition.
    static QString conditionFor(const QString& callerWhere, const Instalment& kind);
};

} // namespace tavrin::reports
