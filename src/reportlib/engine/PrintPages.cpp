#include "PrintPages.h"
#include "ReportExports.h"
#include "OtherPaper.h"
#include "Printing.h"
#include "Prompt.h"

#include <QDir>
#include <QTemporaryFile>

namespace tavrin::reports {

namespace {
// The job prints the pages on the paper they were laid out on, whatever the printer's default.
PrintJobOptions jobOptions(Printing& pr, const QString& device, const ReportPrinter& printer, const PrintChoice& choice,
                           const ReportPage& page, const QString& title)
{
    PrintJobOptions o;
    o.title = title;
    o.copies = qMax(1, choice.copies);
    if (choice.fromPage > 0) o.pageRanges = QStringLiteral("%1-%2").arg(choice.fromPage).arg(qMax(choice.fromPage, choice.toPage));
    try {
        pr.setJobPaper(o, device, printer.paperSize, QSize(page.widthTwips, page.heightTwips));
        for (const PaperBin& b : pr.bins(device))
            if (b.code == printer.paperBin) o.binMedia = b.media;
    } catch (const PrinterError&) {
        // A printer that cannot name its paper prints on what it has loaded.
    }
    return o;
}
} // namespace

bool printPages(const QList<ReportPage>& pages, const ReportPrinter& printer, bool prompt, const QString& title)
{
    Printing& pr = printing();
    PrintChoice choice;
    choice.printer = pr.printerToOffer(printer.deviceName);
    // The pages print in the shape they were laid out in; the dialog shows that shape.
    choice.landscape = pages.isEmpty() ? printer.orientation == Orientation::Landscape
                                       : pages.first().widthTwips > pages.first().heightTwips;
    if (prompt) {
        const auto chosen = tavrin::prompt().choosePrint(choice, 1, int(pages.size()));
        if (!chosen) return false;
        choice = *chosen;
    }
    if (choice.printer.isEmpty() || !pr.isAvailable(choice.printer))
        throw ReportError(QStringLiteral("The printer %1 is not available.").arg(choice.printer),
                          ReportError::Kind::PrinterNotAvailable);
    if (pages.isEmpty()) return true;

    // A printer without the pages' paper and without sizes of its own prints them on other paper:
    // the user hears which, and chooses how pages larger than it print.
    const ReportPage& first = pages.first();
    PrintJobOptions options = jobOptions(pr, choice.printer, printer, choice, first, title);
    if (!OtherPaper::agree(pr, choice.printer, QSize(first.widthTwips, first.heightTwips), options)) return false;

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/tavrin-print-XXXXXX.pdf"));
    if (!pdf.open()) throw ReportError(QStringLiteral("Cannot make a print file: %1").arg(pdf.errorString()));
    pdf.close();
    exportPdf(pages, pdf.fileName(), options.cutToPaper);
    QString error;
    if (pr.submitPdf(choice.printer, pdf.fileName(), options, &error) == 0)
        throw ReportError(error.isEmpty() ? QStringLiteral("The print job was not accepted.") : error,
                          ReportError::Kind::PrintingFailed);
    return true;
}

} // namespace tavrin::reports
