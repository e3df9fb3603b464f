#include "KitDocumentPrinting.h"
#include "OtherPaper.h"
#include "PageLimits.h"
#include "PageRenderer.h"
#include "Printing.h"
#include "Prompt.h"

#include <QDir>
#include <QTemporaryFile>

namespace tavrin {

namespace {

constexpr int kCustomPaperSize = 256;
constexpr int kLandscape = 2;

// The paper of the item's page setup: the printer's size of its code, else the page's own
// width and height, which a printer without that size is asked for as a size of its own.
QSize setupPaper(Printing& pr, const QString& printer, const CDocument& paper)
{
    const QSize own(pageLength(paper.Width()), pageLength(paper.Height()));
    if (paper.PaperSize() == kCustomPaperSize)
        return own;
    try {
        for (const PaperSize& s : pr.paperSizes(printer))
            if (s.code == paper.PaperSize())
                return QSize(s.widthTwips, s.heightTwips);
    } catch (const PrinterError&) {
    }
    return own;
}

PrintJobOptions jobOptions(Printing& pr, const QString& printer, const CDocument& paper, const QString& title)
{
    PrintJobOptions o;
    o.title = title;
    try {
        pr.setJobPaper(o, printer, paper.PaperSize(), setupPaper(pr, printer, paper));
        for (const PaperBin& b : pr.bins(printer))
            if (b.code == paper.PaperBin())
                o.binMedia = b.media;
    } catch (const PrinterError&) {
        // A printer that cannot name its paper prints on what it has loaded.
    }
    return o;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

PrintChoice KitDocumentPrinting::initialChoice(const CDocument& paper, int pageCount)
{
    PrintChoice choice;
    choice.printer = printing().printerToOffer(paper.PrinterName());
    choice.copies = 1;
    choice.fromPage = 1;
    choice.toPage = pageCount;
    choice.landscape = paper.Orientation() == kLandscape;
    return choice;
}

QList<int> KitDocumentPrinting::sheetOrder(const PrintChoice& choice, int pageCount)
{
    int from = 1;
    int to = pageCount;
    if (choice.fromPage > 0) {
        from = std::max(1, choice.fromPage);
        to = std::min(pageCount, std::max(choice.fromPage, choice.toPage));
    }
    QList<int> pages;
    for (int copy = 0; copy < std::max(1, choice.copies); ++copy)
        for (int page = from; page <= to; ++page)
            pages.append(page);
    return pages;
}

bool KitDocumentPrinting::print(const QTextDocument& doc, const CDocument& paper, const PrintChoice& choice,
                                const QString& title, QString* error)
{
    Printing& pr = printing();
    if (choice.printer.isEmpty() || !pr.isAvailable(choice.printer))
        return fail(error, QStringLiteral("The printer %1 is not available.").arg(choice.printer));
    const QList<int> pages = sheetOrder(choice, PageRenderer::pageCount(doc));
    if (pages.isEmpty())
        return true;
    // A printer that can take neither the page's size nor one of its own prints on other paper:
    // the user hears which before the job goes, and chooses how a page larger than it prints.
    PrintJobOptions options = jobOptions(pr, choice.printer, paper, title);
    if (!OtherPaper::agree(pr, choice.printer, setupPaper(pr, choice.printer, paper), options))
        return fail(error, QString());
    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/tavrin-print-XXXXXX.pdf"));
    if (!pdf.open())
        return fail(error, pdf.errorString());
    pdf.close();
    if (!PageRenderer::writePdfPages(doc, pages, pdf.fileName(), options.cutToPaper))
        return fail(error, QStringLiteral("The pages could not be written for printing."));
    QString refused;
    if (pr.submitPdf(choice.printer, pdf.fileName(), options, &refused) == 0)
        return fail(error, refused.isEmpty() ? QStringLiteral("The print job was not accepted.") : refused);
    return true;
}

bool KitDocumentPrinting::printWithDialog(const QTextDocument& doc, const CDocument& paper, const QString& title)
{
    const int pages = PageRenderer::pageCount(doc);
    const auto choice = prompt().choosePrint(initialChoice(paper, pages), 1, pages);
    if (!choice)
        return false;
    QString error;
    if (print(doc, paper, *choice, title, &error))
        return true;
    if (!error.isEmpty())   // else the user stopped it
        prompt().message(printFailedText(), MsgIcon::Warning);
    return false;
}

QString KitDocumentPrinting::printFailedText()
{
    return QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.");
}

} // namespace tavrin
