#pragma once
#include "ReportApi.h"
#include "ReportRowSet.h"
#include "ReportSection.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tavrin { class CDBConnection; }

namespace tavrin::reports {

struct PageSettings {
    int PaperSize = 1;                  // printer paper-size code; 256 and up (or 0) use the dimensions
    int PaperWidth = 12240, PaperHeight = 15840;
    int TopMargin = 720, BottomMargin = 720, LeftMargin = 720, RightMargin = 720;
    reports::Orientation Orientation = reports::Orientation::Portrait;

    QSize paperTwips() const;           // after orientation
};

// A banded report: sections holding controls, run over rows into pages of display lists.
// Event order: ReportStart, data open, NoData (when empty; Cancel gives no pages), then per
// page PageStart and per section Format, BeforePrint, AfterPrint; ReportEnd last.
class ActiveReport {
public:
    ActiveReport();
    virtual ~ActiveReport();
    ActiveReport(const ActiveReport&) = delete;
    ActiveReport& operator=(const ActiveReport&) = delete;

    reports::PageSettings PageSettings;
    int PrintWidth = 10800;
    ReportPrinter Printer;

    // Data: the database file (a bare path or "...;Data Source=path;...") and a statement,
    // or rows given directly.
    QString ConnectionString;
    QString Source;
    QVariantList SourceValues;          // bound to the statement's "?" in order
    void setRows(RowSet rows);
    const RowSet& rows() const { return rows_; }
    int currentRow() const { return current_; }
    bool atEnd() const { return current_ >= rows_.rowCount(); }
    // A field of the current row; invalid when the rows have no such field.
    QVariant Fields(const QString& name) const;
    QString databaseFile() const;

    // Sections. The detail always exists; the others are added by the document.
    Section& addSection(SectionKind kind, const QString& name);
    // Adds a group inside the groups added before; returns its header.
    Section& addGroup(const QString& headerName, const QString& footerName, const QString& dataField = QString());
    Section& Detail() { return *detail_; }
    Section* section(const QString& name) const;
    Section& sectionNamed(const QString& name) const;   // throws ReportError when missing
    int groupCount() const { return int(groupHeaders_.size()); }

    std::function<void()> ReportStart, ReportEnd, NoData, PageStart;

    void Run();                         // throws ReportError; pages are empty after a failure
    void Cancel() { cancelled_ = true; }
    void Stop() { stopped_ = true; }
    bool hasRun() const { return hasRun_; }
    int pageNumber() const { return int(pages_.size()); }   // the page being laid out, from 1
    const QList<ReportPage>& pages() const { return pages_; }
    const QList<OutlineEntry>& outline() const { return outline_; }

    // Runs as a subreport: no page header or footer, one band as tall as the content.
    // Returns the items with their height.
    struct Embedded { QList<PageItem> items; int height = 0; };
    Embedded runEmbedded(int widthTwips);

private:
    friend class ReportRunner;
    void runBody(bool embedded, int embeddedWidth);
    void openData();

    std::vector<std::unique_ptr<Section>> sections_;
    Section* detail_ = nullptr;
    Section* reportHeader_ = nullptr;
    Section* reportFooter_ = nullptr;
    Section* pageHeader_ = nullptr;
    Section* pageFooter_ = nullptr;
    std::vector<Section*> groupHeaders_, groupFooters_;

    RowSet rows_;
    bool rowsGiven_ = false;
    // Kept between runs: a subreport runs once per record of its parent.
    std::unique_ptr<CDBConnection> data_;
    int current_ = 0;
    bool cancelled_ = false, stopped_ = false, hasRun_ = false;
    QList<ReportPage> pages_;
    QList<OutlineEntry> outline_;
    Embedded embedded_;
};

} // namespace tavrin::reports
