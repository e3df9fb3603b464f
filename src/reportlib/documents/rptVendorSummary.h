#pragma once
#include "Currency.h"
#include "FramedReport.h"

#include <vector>

namespace tavrin::reports {

// "Party Vendors - Quote Comparison": one line per item name, one turned column per worksheet
// type and business with the item's grand total including tax and tip, and a total per column.
class rptVendorSummary : public FramedReport {
public:
    rptVendorSummary();

    static constexpr int kMostColumns = 8;      // columns that fit across a landscape page
    static constexpr int kMostPortrait = 5;     // columns that fit across a portrait page
    static constexpr int kFirstLeft = 2970, kPitch = 1400, kColumnWidth = 1200;

    // The columns for the crosstab's worksheet fields (in order): caption (the business name,
    // the text up to the first hyphen removed), field and left edge; the orientation; whether
    // some column is left out (the user is told).
    struct Column { QString caption, field; int left = 0; };
    struct ColumnPlan {
        QList<Column> columns;
        Orientation orientation = Orientation::Portrait;
        bool columnsLeftOut = false;
    };
    static ColumnPlan planColumns(const QStringList& worksheetFields);

    // Items by name, one column per worksheet type and business with the summed grand totals.
    static RowSet comparison(const RowSet& quoteItems);

protected:
    SqlStatement query() const override;
    void reportStart() override;

private:
    void addColumns(const ColumnPlan& plan);

    Section* captions_;
    Section* totals_;
    std::vector<Field*> quotes_, columnTotals_;
    std::vector<ShownTotal> sums_;
};

} // namespace tavrin::reports
