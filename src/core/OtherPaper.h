#pragma once
#include "Printing.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace tavrin {

// Pages going to a printer that has no paper of their size and takes no size of its own: every
// print (the report preview, the designer, the stationery preview) and the page setup meet them
// the same way.
class OtherPaper {
public:
    // Before pages of `page` twips go to `printer`: where they would come out on other paper the
    // user is told which, or, when that paper is smaller than the page, asked whether to shrink
    // them to fit it (the default), print them at their own size, cut at its edges, or stop.
    // Sets the job's scaling, and the paper pages printed at their own size are cut to; answers
    // false when the user stopped.
    static bool agree(Printing& printing, const QString& printer, QSize page, PrintJobOptions& options);

    // Told before a page goes onto `instead`.
    static QString toldText(const QString& printer, QSize page, const PaperSize& instead);
    // Asked before a page goes onto `instead`, which is smaller: Yes shrinks, No cuts, Cancel stops.
    static QString askedText(const QString& printer, QSize page, const PaperSize& instead);

    // A page's size as the user is told it: in millimetres on a metric desktop, else in inches.
    static QString sizeText(QSize page);

    // The sheet a page of `page` is cut to when it prints at its own size on smaller `paper`
    // (twips): the paper turned to the page's shape. The page keeps its top-left corner on the
    // sheet's, as a sheet feeds, and is cut at the sheet's right and bottom edges.
    static QSizeF sheetFor(QSize paper, QSizeF page);

    // Whether `paper` holds a page of `page` twips either way up.
    static bool holds(const PaperSize& paper, QSize page);
};

} // namespace tavrin
