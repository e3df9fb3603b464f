#pragma once
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>

namespace tavrin {

struct PaperSize {
    int code = 0;           // QPageSize::windowsId(); driver-only sizes from 257; 256 = custom
    QString name;           // as the user sees it
    QString media;          // the printer's own media name (PPD / IPP keyword)
    int widthTwips = 0;
    int heightTwips = 0;
};

struct PaperBin {
    int code = 0;           // a well-known slot's code, else 257 + position (cups::binCode)
    QString name;           // as the user sees it
    QString media;          // the printer's InputSlot / media-source keyword
};

struct PrintJobOptions {
    QString title;
    int copies = 1;
    QString pageRanges;     // "1-3,5"; empty = all
    QString paperMedia;     // PaperSize::media; empty = the printer's default
    QString binMedia;       // PaperBin::media; empty = the printer's default
    // A page larger than the paper: as the printer does by itself, shrunk to fit the paper, or
    // at its own size, cut at the paper's edges.
    enum class Scaling { Printers, ShrinkToFit, OwnSize } scaling = Scaling::Printers;
    // OwnSize on smaller paper: that paper (twips, as listed). The pages are written on sheets of
    // it (OtherPaper::sheetFor), each keeping its top-left corner on the paper's; a printer
    // given a larger page would centre it and cut it on every side. Empty: pages at their size.
    QSize cutToPaper;
};

// An installed printer that could not be asked for its paper: the print system's status number
// and its description.
struct PrinterError : std::exception {
    int number = 0;
    QString description;

    PrinterError(int n, QString text) : number(n), description(std::move(text)), utf8_(description.toStdString()) {}
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::string utf8_;
};

// Printers, their paper and bins, and print jobs. paperSizes() and bins() throw PrinterError
// when an installed printer cannot answer.
class Printing {
public:
    virtual ~Printing() = default;
    virtual QStringList printers() = 0;
    virtual QString defaultPrinter() = 0;
    virtual bool isAvailable(const QString& printer) = 0;
    virtual QList<PaperSize> paperSizes(const QString& printer) = 0;
    virtual QList<PaperBin> bins(const QString& printer) = 0;
    // Sends a PDF as a job; returns the job id, or 0 with `error` set.
    // The job media of a custom size (twips, width x height) on this printer.
    virtual QString customPaperMedia(const QString& printer, int widthTwips, int heightTwips);
    // Whether the printer takes a job's own size besides the sizes it lists.
    virtual bool takesCustomPaper(const QString& printer);
    virtual int submitPdf(const QString& printer, const QString& pdfPath, const PrintJobOptions& options,
                          QString* error = nullptr) = 0;
    // The paper the default printer takes when a job names none; nothing without a default
    // printer, or when it does not say.
    virtual std::optional<PaperSize> defaultPaper();

    // Names in `options` the paper that pages of `pageTwips` (width x height as laid out) were
    // made for: with `paperCode` 256 a custom size in the pages' own shape, otherwise the
    // printer's size of the pages' dimensions, either way up. The pages carry their shape to
    // the printer themselves, so no orientation is asked for on top and a page comes out
    // upright whatever the print dialog shows; a wide page goes onto paper the printer lists
    // upright (Letter, a #10 envelope fed narrow edge first) a quarter turned, as printers
    // print landscape.
    void setJobPaper(PrintJobOptions& options, const QString& printer, int paperCode, QSize pageTwips);

    // The code of the printer's size of pages of `pageTwips`, either way up, as setJobPaper
    // finds it (`current` first when it fits); 256 (custom) when the printer lists none. A
    // printer that lists nothing or cannot answer gives the standard size's code.
    int paperCodeFor(const QString& printer, QSize pageTwips, int current = 0);

    // The listed paper pages of `pageTwips` go onto on a printer that neither lists their size
    // nor takes a size of its own: the smallest that holds them either way up, else the
    // largest. Nothing where the page's own size is taken, or the printer cannot answer.
    std::optional<PaperSize> paperInstead(const QString& printer, QSize pageTwips);

    // The printer a print dialog opens on and a setup without one takes: `chosen` (a setup's
    // own), else the default printer, else the first queue; empty only without any queue.
    QString printerToOffer(const QString& chosen);
};

// The listed size of pages of `pageTwips`, either way up, within a driver's rounding (half a
// millimetre): `current` first when it fits, else the first in the list; nothing when none fits.
const PaperSize* listedSizeOf(const QList<PaperSize>& sizes, QSize pageTwips, int current = 0);

// A print job's title: what it prints and for which party, the party's date (ISO, may be empty)
// before its name ("Address Labels: 2026-10-03 Harvest Dinner"), so that a printer's queue shows
// what is waiting and a PDF queue, which keeps only a title's first 64 characters for the file's
// name, keeps each job's file: the document and the date come before a long or repeated name,
// and a name too long for what is left is shortened in its middle, keeping its end.
QString printJobTitle(const QString& what, const QString& party, const QString& partyDate = {});

Printing& printing();
void setPrinting(Printing* p);   // nullptr restores the CUPS printing

} // namespace tavrin
