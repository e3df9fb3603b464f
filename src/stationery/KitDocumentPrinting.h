#pragma once
#include "CDocument.h"
#include "Printing.h"
#include "Prompt.h"

#include <QList>
#include <QString>
#include <QTextDocument>

namespace tavrin {

// Printing a kit document's pages as one PDF job through the printing seam, on the paper
// (printer, size, custom size, bin) of a paper record. Shared by the stationery preview and
// the stationery designer.
class KitDocumentPrinting {
public:
    // The print dialog's starting choice for a document of `pageCount` pages on `paper`:
    // its printer (the default when none), its orientation, one copy of every page.
    static PrintChoice initialChoice(const CDocument& paper, int pageCount);

    // The pages (1-based) in the order they are printed: each copy of the range in turn
    // (two copies of 2-3 give 2, 3, 2, 3). fromPage 0 means the whole document.
    static QList<int> sheetOrder(const PrintChoice& choice, int pageCount);

    // Prints the chosen pages and copies as one job on the chosen printer with `paper`'s size
    // and bin. Answers false with `error` set when the printer is missing or refuses the job,
    // and with `error` empty when the user stopped it (asked about a page larger than the paper).
    static bool print(const QTextDocument& doc, const CDocument& paper, const PrintChoice& choice, const QString& title,
                      QString* error = nullptr);

    // The print command: the print dialog from initialChoice(), then print(). A cancelled
    // dialog does nothing; a job that cannot be printed shows printFailedText().
    // Answers whether a job was sent.
    static bool printWithDialog(const QTextDocument& doc, const CDocument& paper, const QString& title);
    static QString printFailedText();
};

} // namespace tavrin
