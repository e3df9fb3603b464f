/*
 * Recomputes a party's money figures from the stored rows and tests whether they all remain valid
 * Currency values. Two queries fill one map of worksheets, the first with flags and payment
 * schedules, the second with item lines. Each worksheet is then folded into its category, and the
 * categories into the party. Validity is mostly tested on the finished sums, so the check relies
 * on an invalid Currency staying invalid through later additions and subtractions.
 */
#include "PartyMoney.h"
#include "BudgetRecords.h"
#include "BudgetRollUp.h"
#include "CDBConnection.h"

#include <QMap>

namespace tavrin {

namespace {

// Reaches all the party's categories from any one of them and takes one bind value. For an ID that
// is not stored the subquery gives NULL, no row matches, and only empty sums are tested.
const QString kPartyOfCategory =
    QStringLiteral("ExpenseCategories.PartyID = (SELECT PartyID FROM ExpenseCategories WHERE CategoryID = ?)");

struct Worksheet {
    long category = 0;
    bool vendorRequired = false;
    int type = wtBudget;
    bool selected = false;
    WorksheetLinesSum lines;
    // The whole row of the first query; the payment columns are later read from it by name.
    QSqlRecord schedule;
};

// One category's figures, each as the master budget screen and the budget summary make it.
struct CategoryFigures {
    // actual counts selected sheets only, summaryActual counts them whether selected or not. A
    // vendor category with quotes of 1000 (contracted) and 1200 has actual 1000 and summaryActual
    // 2200.
    Currency budget, actual, payments, summaryActual;
    WorksheetTotals::Shown detail[2];   // the budget and actual-cost worksheets' pages
};

} // namespace

bool partyMoneyFits(CDBConnection& cnn, long categoryId)
{
    QMap<long, Worksheet> sheets;
    // Starts from the worksheets, not the items, so a sheet without any lines still has its
    // schedule checked. The first five columns are read by position, so the schedule columns must
    // stay behind them.
    for (const QSqlRecord& r : cnn.select(QStringLiteral("SELECT ExpenseCategories.CategoryID, ExpenseCategories.VendorRequired, "
                                                         "BusinessAssignmentID, WorksheetType, Selected, %1 "
                                                         "FROM ExpenseCategories INNER JOIN BusinessPartyAssignments "
                                                         "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID WHERE ")
                                              .arg(QLatin1String(kPaymentScheduleColumns)) + kPartyOfCategory,
                                          {qlonglong(categoryId)})) {
        Worksheet& w = sheets[long(r.value(2).toLongLong())];
        w.category = long(r.value(0).toLongLong());
        w.vendorRequired = r.value(1).toLongLong() != 0;
        w.type = r.value(3).toInt();
        w.selected = r.value(4).toLongLong() != 0;
        w.schedule = r;
    }
    for (const QSqlRecord& r : cnn.select(
             QStringLiteral("SELECT ExpenseItems.Price AS Price, ExpenseItems.Qty AS Qty, ExpenseItems.Tax AS Tax, "
                            "ExpenseItems.Tip AS Tip, ExpenseItems.Purchased AS Purchased, BusinessPartyAssignments.Tax AS TaxRate, "
                            "BusinessPartyAssignments.Tip AS TipRate, BusinessPartyAssignments.BusinessAssignmentID AS WorksheetID "
                            "FROM ExpenseCategories INNER JOIN BusinessPartyAssignments "
                            "ON ExpenseCategories.CategoryID = BusinessPartyAssignments.CategoryID "
                            "INNER JOIN ExpenseItems ON BusinessPartyAssignments.BusinessAssignmentID = ExpenseItems.BusinessAssignmentID "
                            "WHERE ") + kPartyOfCategory,
             {qlonglong(categoryId)})) {
        const ItemLine line = ItemLine::fromRecord(r);
        // Uses the same joins and party filter as the query above, so the worksheet's entry
        // already exists here.
        sheets[line.worksheetId].lines.add(line);
    }

    bool fits = true;
    Currency scheduled;   // the contracted quotes' instalments, as the payment schedule adds them
    QMap<long, CategoryFigures> categories;
    for (const Worksheet& w : sheets) {
        const WorksheetTotals::Shown shown = w.lines.totals.shown();
        fits = fits && shown.isValid() && w.lines.shownPurchased().isValid();
        const auto amount = [&w](const char* column) { return Currency::fromVariant(w.schedule.value(QLatin1String(column))); };
        // The balance is derived afresh from the total: 1000 less 200, 300 and 100 leaves 400. The
        // stored Balance column enters only the instalment sum below.
        const Currency balance = shown.grandTotal - amount("Deposit") - amount("Pay1") - amount("Pay2");
        Currency instalments;
        for (const char* column : {"Deposit", "Pay1", "Pay2", "Balance"}) {
            instalments += amount(column);
            // Adds up across the whole party, and takes only positive amounts of contracted
            // quotes.
            if (w.selected && w.type == wtQuote && amount(column) > Currency()) scheduled += amount(column);
        }
        const Currency paid = shownBudgetFigure(paidInstalments(w.schedule));
        fits = fits && balance.isValid() && instalments.isValid() && paid.isValid();

        CategoryFigures& c = categories[w.category];
        // The vendor flag decides which sheets hold the real cost: quotes when a vendor is
        // required, the actual-costs sheet otherwise. Sheets of the other kind add nothing to the
        // actual figures.
        const int actualType = w.vendorRequired ? wtQuote : wtActualCosts;
        if (w.type == wtBudget) c.budget += shown.grandTotal;
        if (w.type == actualType) c.summaryActual += shown.grandTotal;
        if (w.type == actualType && w.selected) {
            c.actual += shown.grandTotal;
            c.payments += w.vendorRequired ? paid : w.lines.shownPurchased();
        }
        // The type doubles as the array index, so wtBudget and wtActualCosts must be 0 and 1.
        if (w.type == wtBudget || (w.type == wtActualCosts && !w.vendorRequired)) c.detail[w.type] += shown;
    }
    CategoryFigures party;
    Currency balances, overUnders, summaryOverUnders;
    for (const CategoryFigures& c : categories) {
        party.budget += c.budget;
        party.actual += c.actual;
        party.payments += c.payments;
        party.summaryActual += c.summaryActual;
        balances += c.actual - c.payments;
        overUnders += c.actual - c.budget;
        summaryOverUnders += c.summaryActual - c.budget;
        for (int k = 0; k < 2; ++k) party.detail[k] += c.detail[k];
    }
    // The sum of the category differences and the difference of the party sums are tested
    // separately, since the running sums pass through different intermediate values.
    return fits && scheduled.isValid() && party.budget.isValid() && party.actual.isValid() && party.payments.isValid() &&
           party.summaryActual.isValid() && balances.isValid() && overUnders.isValid() && summaryOverUnders.isValid() &&
           (party.actual - party.budget).isValid() && (party.actual - party.payments).isValid() &&
           (party.summaryActual - party.budget).isValid() && party.detail[0].isValid() && party.detail[1].isValid();
}

} // namespace tavrin
