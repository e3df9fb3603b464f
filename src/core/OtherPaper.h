#pragma once
#include "Printing.h"

#include <QSize>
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
    // Sets the job's scaling; answers false when the user stopped.
    static bool agree(Printing& printing, const QString& printer, QSize page, PrintJobOptions& options);

    // Told before a page goes onto `instead`.
    static QString toldText(const QString& printer, QSize page, const PaperSize& instead);
    // Asked before a page goes onto `instead`, which is smaller: Yes shrinks, No cuts, Cancel stops.
    static QString askedText(const QString& printer, QSize page, const PaperSize& instead);

    // Whether `paper` holds a page of `page` twips either way up.
    static bool holds(const PaperSize& paper, QSize page);
};

} // namespace tavrin
