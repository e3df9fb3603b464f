#pragma once
#include "Currency.h"
#include "FramedReport.h"
#include "WorksheetItemAmount.h"

#include <QMap>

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
    // What one footer adds up, and the rates its figures were made at: a category's items by
    // worksheet, each worksheet's figures shown by the one rule; the report's the categories'.
    struct Totals {
        QMap<qlonglong, WorksheetTotals> worksheets;
        WorksheetTotals::Shown shown;
        QList<double> taxRates, tipRates;
        void addRates(const QList<double>& taxes, const QList<double>& tips);
        WorksheetTotals::Shown printed() const;
        void add(const Totals& category);   // a category's printed figures into the report's
    };
    struct FooterFields {
        Label *taxCaption, *tipCaption;
        Field *subTotal, *tax, *tip, *grandTotal;
    };
    static FooterFields addTotals(Section& s, const QString& suffix, int top);
    // Shows printed totals; the grand total is the category's figure, as the budget summary
    // and the budget screen show it.
    static void show(const FooterFields& fields, const Totals& totals);

    long PartyID = 0;
    long WorkSheetType = 0;
    Totals category_, report_;
    FooterFields categoryFields_{}, reportFields_{};
    Field *txtPrice_, *txtAmount_;
};

} // namespace tavrin::reports
