#pragma once
#include "ReportPage.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtPlugin>
#include <memory>
#include <stdexcept>

class QPainter;

namespace tavrin::reports {

// A failure of a report: an unknown member, a statement that does not run, an error in an
// event, a print that fails. Callers catch std::exception and show what().
class ReportError : public std::runtime_error {
public:
    // What failed; the kind's value is the number a message shows.
    enum class Kind { Report = 1, PrintingFailed = 482, PrinterNotAvailable = 5707 };

    explicit ReportError(const QString& description, Kind kind = Kind::Report)
        : std::runtime_error(description.toStdString()), kind_(kind) {}
    QString description() const { return QString::fromStdString(what()); }
    Kind kind() const { return kind_; }
    int number() const { return int(kind_); }

private:
    Kind kind_;
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// The printer a document prints through; the preview hands it over before the run.
struct ReportPrinter {
    QString deviceName;          // empty = the default printer
    Orientation orientation = Orientation::Portrait;
    int paperSize = 0;           // printer paper-size code; 0 = the printer's default; 256 and up custom
    int paperWidth = 0;          // twips, custom sizes
    int paperHeight = 0;
    int paperBin = 0;            // 0 = the printer's default
};

enum class ExportFormat { Pdf, Rtf, Excel, Html, Text };

struct ExportTarget {
    QString fileName;            // Html: the output folder joined with the base name
    QString fieldDelimiter;      // Text
    QString pageDelimiter;       // Text
    bool suppressBlankLines = false;
};

// A report document: settings put by name, then run into pages.
class IReportDocument {
public:
    virtual ~IReportDocument() = default;

    // Names match without regard to case; an unknown name throws ReportError.
    virtual void setMember(const QString& name, const QVariant& value) = 0;

    virtual void Run() = 0;                       // throws ReportError; pages stay empty then
    virtual bool hasRun() const = 0;
    virtual void Stop() = 0;
    virtual void setPrinter(const ReportPrinter& printer) = 0;
    // The page settings' orientation (the stationery print sets it before running).
    virtual void setPageOrientation(Orientation orientation) = 0;
    virtual ReportPrinter printer() const = 0;

    virtual int pageCount() const = 0;
    virtual const ReportPage& page(int index) const = 0;
    virtual QList<OutlineEntry> outline() const = 0;
    virtual void drawPage(int index, QPainter& painter, const QRectF& target) const = 0;
    virtual QString pageText(int index, const QString& fieldDelimiter = QStringLiteral(" ")) const = 0;

    // Writes the pages in a format; throws ReportError.
    virtual void exportTo(ExportFormat format, const ExportTarget& target) const = 0;
    // Prints through the printing seam; with prompt the print dialog is asked first.
    // Returns false when the dialog was cancelled; throws ReportError on failure.
    virtual bool PrintReport(bool prompt) = 0;
    // The party a report is run for, by name and date (ISO); its print job is then titled by the
    // report, the date and the name (printJobTitle).
    virtual void setJobParty(const QString& partyName, const QString& partyDate = {}) = 0;
    // The document a job prints, by name, where the report chosen runs several documents; a job
    // is titled by the report's shown name otherwise.
    virtual void setJobName(const QString& documentName) = 0;
};

// The library's public class: three stored strings and the name table.
class IReport {
public:
    virtual ~IReport() = default;
    virtual void setConnectionString(const QString& s) = 0;
    virtual void setSQLWhere(const QString& s) = 0;
    virtual void setSQLOrderBy(const QString& s) = 0;
    // A new document, or nullptr for a name the table does not give a document for.
    virtual std::unique_ptr<IReportDocument> GetNewReport(const QString& strReportName) = 0;
};

// The one interface the program loads the library through.
class ReportFactory {
public:
    virtual ~ReportFactory() = default;
    virtual std::unique_ptr<IReport> newReport() = 0;
};

} // namespace tavrin::reports

#define TavrinReportFactory_iid "org.tavrin.ReportFactory/1.0"
Q_DECLARE_INTERFACE(tavrin::reports::ReportFactory, TavrinReportFactory_iid)
