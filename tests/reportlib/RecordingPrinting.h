#pragma once
#include "PdfQueue.h"
#include "Printing.h"

#include <QProcess>

namespace tavrin::reports::test {

// Output of a poppler tool on a PDF: pdftotext's text or pdfinfo's summary.
inline QString pdfText(const QString& path, const QString& tool = QStringLiteral("pdftotext"))
{
    QProcess p;
    p.start(tool, tool == QLatin1String("pdftotext") ? QStringList{path, "-"} : QStringList{path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Two printers with Letter and A4 and two bins; keeps each job with its PDF's text.
class RecordingPrinting final : public Printing {
public:
    struct Job { QString printer; PrintJobOptions options; QString text; };
    QList<Job> jobs;
    QString defaultName = "Office";   // empty: no default printer is set
    QStringList printers() override { return {"Office", "TavrinPDF"}; }
    QString defaultPrinter() override { return defaultName; }
    bool isAvailable(const QString& printer) override { return printers().contains(printer); }
    QList<PaperSize> paperSizes(const QString&) override
    {
        return {{1, "Letter", "na_letter_8.5x11in", 12240, 15840}, {9, "A4", "iso_a4_210x297mm", 11906, 16838}};
    }
    QList<PaperBin> bins(const QString&) override { return {{1, "Upper", "Upper"}, {2, "Envelope feed", "Envelope"}}; }
    int submitPdf(const QString& printer, const QString& pdfPath, const PrintJobOptions& options, QString*) override
    {
        jobs.append({printer, options, pdfText(pdfPath)});
        return int(jobs.size());
    }
};

// While it lives, jobs go to a RecordingPrinting and the PDF of the last one stays at `path`, as
// a printer receives it.
class KeptPrintout {
public:
    explicit KeptPrintout(const QString& path) : keeping_(printer_, path) { setPrinting(&keeping_); }
    ~KeptPrintout() { setPrinting(nullptr); }
    KeptPrintout(const KeptPrintout&) = delete;
    KeptPrintout& operator=(const KeptPrintout&) = delete;

private:
    RecordingPrinting printer_;
    tavrin::test::KeepingPrinting keeping_;
};

} // namespace tavrin::reports::test
