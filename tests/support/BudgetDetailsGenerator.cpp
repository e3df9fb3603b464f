/*
 * Adds budget details to a database that already holds items, worksheets and categories; it
 * updates rows and inserts none. run() first changes the items, then the worksheets' rates, and
 * last works out each category's stored totals, which must come last because they read the tips
 * and rates set before. Rows are visited in key order and each draw comes from one generator, so
 * the same seed over the same data gives the same result. A draw added or dropped anywhere shifts
 * the values of those after it.
 */
#include "BudgetDetailsGenerator.h"
#include "WorksheetItemAmount.h"

#include <QRandomGenerator>

namespace tavrin::test {

namespace {

const char* const kDescriptions[] = {"White, with ribbon", "Delivered the day before", "Rented, returned after",
                                     "Large size", "Seasonal choice", "Set of twelve"};
const char* const kPayers[] = {"Hosts", "Bride's family", "Groom's family", "Ann", "Split"};

// Tax and tip rates in percent: a worksheet takes one pair or the other.
struct Rates {
    double tax, tip;
};
const Rates kRates[] = {{8.25, 15}, {7.5, 0}};

class BudgetDetails {
public:
    // The constant gives a stream different from that of a generator seeded with plain `seed`.
    BudgetDetails(CDBConnection& db, quint32 seed) : db_(db), rng_(seed ^ 0xb0d6e7u) {}

    void run()
    {
        describeItems();
        rateWorksheets();
        for (const QSqlRecord& c : db_.select(QStringLiteral("SELECT CategoryID, VendorRequired FROM ExpenseCategories "
                                                             "ORDER BY CategoryID")))
            rollUp(c.value(0).toLongLong(), c.value(1).toLongLong() != 0);
    }

private:
    int pick(int n) { return int(rng_.bounded(n)); }
    // pick(100) gives 0 to 99, so chance(40) holds for 0 to 39, 40 values in 100.
    bool chance(int percent) { return pick(100) < percent; }
    template <size_t N> QString any(const char* const (&pool)[N]) { return QString::fromUtf8(pool[pick(int(N))]); }

    void describeItems()
    {
        for (const QSqlRecord& r : db_.select(QStringLiteral("SELECT ItemID FROM ExpenseItems ORDER BY ItemID"))) {
            // All three are drawn before the skip below. On average 0.5 x 0.6 x 0.8, or 24 items
            // in 100, get none of them and stay as they were.
            const bool described = chance(50), paid = chance(40), tipped = chance(20);
            if (!described && !paid && !tipped) continue;
            // A tip mark is only ever added, never taken away, whereas a description or payer that
            // was not drawn is set to null. The braces evaluate left to right, which fixes the
            // order of the two draws inside them.
            db_.execute(QStringLiteral("UPDATE ExpenseItems SET Description = ?, PaidBy = ?, Tip = (Tip <> 0 OR ?) WHERE ItemID = ?"),
                        {described ? QVariant(any(kDescriptions)) : QVariant(), paid ? QVariant(any(kPayers)) : QVariant(),
                         tipped ? 1 : 0, r.value(0)});
        }
    }

    // Budget and actual-costs worksheets at one of the two pairs of rates.
    void rateWorksheets()
    {
        for (const QSqlRecord& r : db_.select(QStringLiteral("SELECT BusinessAssignmentID FROM BusinessPartyAssignments "
                                                             "WHERE WorksheetType IN (0, 1) ORDER BY BusinessAssignmentID"))) {
            // Only kinds 0 and 1 are selected, so quotes, kind 2, keep the rates they have.
            const Rates& rates = kRates[pick(2)];
            db_.execute(QStringLiteral("UPDATE BusinessPartyAssignments SET Tax = ?, Tip = ? WHERE BusinessAssignmentID = ?"),
                        {rates.tax, rates.tip, r.value(0)});
        }
    }

    // The sum of the items' grand totals of a category's worksheets of one kind (only the
    // contracted quote for quotes); `purchasedOnly` keeps the items marked bought.
    Currency itemsTotal(qint64 category, int type, bool purchasedOnly)
    {
        Currency sum;
        // The items' Tax and Tip are read as yes or no, the worksheet's as rates, which is why the
        // same names appear twice. Each item's total is worked out by the shared function and then
        // added, so no second formula for it lives in the SQL.
        for (const QSqlRecord& r : db_.select(
                 QStringLiteral("SELECT i.Price, i.Qty, i.Tax, i.Tip, w.Tax, w.Tip FROM BusinessPartyAssignments w "
                                "JOIN ExpenseItems i USING (BusinessAssignmentID) WHERE w.CategoryID = ? AND w.WorksheetType = ? "
                                "AND (w.WorksheetType <> 2 OR w.Selected <> 0) AND (? = 0 OR i.Purchased <> 0) ORDER BY i.ItemID"),
                 {category, type, purchasedOnly ? 1 : 0}))
            sum += worksheetItemGrandTotal(Currency::fromVariant(r.value(0)), r.value(1).toDouble(), r.value(2).toLongLong() != 0,
                                           r.value(3).toLongLong() != 0, r.value(4).toDouble(), r.value(5).toDouble());
        return sum;
    }

    // Adds the parts marked paid on the contracted quotes: a deposit of 200 paid, a first payment
    // of 300 unpaid and a balance of 500 paid give 700. With no such quote the sum is null, which
    // ifnull turns into 0.
    Currency paidInstalments(qint64 category)
    {
        return Currency::fromVariant(db_.scalar(
            QStringLiteral("SELECT ifnull(sum(CASE WHEN DepositPaid <> 0 THEN Deposit ELSE 0 END + CASE WHEN Pay1Paid <> 0 THEN Pay1 ELSE 0 END "
                           "+ CASE WHEN Pay2Paid <> 0 THEN Pay2 ELSE 0 END + CASE WHEN BalancePaid <> 0 THEN Balance ELSE 0 END), 0) "
                           "FROM BusinessPartyAssignments WHERE CategoryID = ? AND WorksheetType = 2 AND Selected <> 0"),
            {category}));
    }

    // The budget comes from kind 0 for both sorts of category. With a vendor, the actual cost is
    // the contracted quote and the payments are its paid instalments; otherwise both come from the
    // actual-costs items, so items of 100 and 40 with only the first bought give 140 and 100.
    void rollUp(qint64 category, bool vendor)
    {
        const Currency budget = itemsTotal(category, 0, false);
        const Currency actual = itemsTotal(category, vendor ? 2 : 1, false);
        const Currency paid = vendor ? paidInstalments(category) : itemsTotal(category, 1, true);
        db_.execute(QStringLiteral("UPDATE ExpenseCategories SET Budget = ?, Actual = ?, PaymentsMade = ? WHERE CategoryID = ?"),
                    {budget.toDouble(), actual.toDouble(), paid.toDouble(), category});
    }

    CDBConnection& db_;
    QRandomGenerator rng_;
};

} // namespace

void addBudgetDetails(CDBConnection& db, quint32 seed) { BudgetDetails(db, seed).run(); }

} // namespace tavrin::test
