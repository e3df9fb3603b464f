#pragma once
#include "Currency.h"
#include "FramedReport.h"

namespace tavrin::reports {

// "Party Finances - Budget Worksheets": every item of one kind of worksheet (`WorkSheetType` 0
// budget, 1 actual costs) by expense category, each category closed by its own sub total, tax,
// tip and grand total at its worksheet's rates, and the report's totals at the end.
class rptBudgetDetail : public FramedReport {
public:
    rptBudgetDetail();

protected:
    SqlStatement query() const override;

private:
    // What one footer adds up, and the rates its figures were made at.
    struct Totals {
        Currency subTotal, tax, tip, grandTotal;
        QList<double> taxRates, tipRates;
        void addRates(double taxRate, double tipRate);
        Totals printed() const;              // each amount as a shown budget figure
        void add(const Totals& printed);     // a category's printed figures into the report's
    };
    struct FooterFields {
        Label *taxCaption, *tipCaption;
        Field *subTotal, *tax, *tip, *grandTotal;
    };
    static FooterFields addTotals(Section& s, const QString& suffix, int top);
    // Shows printed totals; the grand total is the category's figure, as the budget summary
    // and the budget screen show it.
    static void show(const FooterFields& fields, const Totals& printed);

    long PartyID = 0;
    long WorkSheetType = 0;
    Totals category_, report_;
    FooterFields categoryFields_{}, reportFields_{};
    Field *txtPrice_, *txtAmount_;
};

} // namespace tavrin::reports
