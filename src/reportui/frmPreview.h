#pragma once
#include "ReportApi.h"
#include "ReportViewer.h"

#include <QDialog>

class QAction;
class QMenu;
class QMenuBar;

namespace tavrin {

// The one window every printed document is shown, printed and exported in.
// Callers: RunReport(document, paper id), then exec(); the caller keeps the document.
class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* parent = nullptr);

    // With a paper id the envelope setup's printer, bin and paper are applied first.
    void RunReport(reports::IReportDocument* rpt, long PaperID);

    ReportViewer* arvPreview;
    QMenuBar* menuBar;
    QMenu* mnuFile;
    QMenu* mnuView;
    QAction* miFTextExport;
    QAction* miFPDFExport;
    QAction* miFRTFExport;
    QAction* miFExcelExport;
    QAction* miFHTMLExport;
    QAction* miFPrint;
    QAction* miFExit;
    QAction* miVToolbar;
    QAction* miVTOC;

    void arvPreview_ToolClick(QAction* tool);
    void miFPDFExport_Click();
    void miFRTFExport_Click();
    void miFExcelExport_Click();
    void miFHTMLExport_Click();
    void miFTextExport_Click();
    void miFPrint_Click();
    void miVToolbar_Click();
    void miVTOC_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyEnvelopeSetup(long paperId);
    // The common pattern of the file exports: ask for the file, then write the pages.
    void fileExport(reports::ExportFormat format, const QString& title, const QString& filter, bool keepLastName);
    bool hasPages() const;
    bool confirmReplace(const QString& path);

    QString lastExportName_;   // the export dialog's file name, kept for the window's life
};

} // namespace tavrin
