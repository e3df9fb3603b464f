#pragma once
#include "ReportApi.h"

namespace tavrin::reports {

// Prints pages through the printing seam as one PDF job with the printer's paper and bin.
// With prompt the print dialog is asked first; returns false when it is cancelled, or when the
// user stops pages larger than the paper the printer has (OtherPaper).
// Throws ReportError when the job cannot be sent.
bool printPages(const QList<ReportPage>& pages, const ReportPrinter& printer, bool prompt, const QString& title);

} // namespace tavrin::reports
