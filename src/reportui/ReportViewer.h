#pragma once
#include "ReportApi.h"

#include <QWidget>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;
class QTreeWidget;

namespace tavrin {

class PageView;

// Shows a report document's pages with its own toolbar (contents, print, zoom, page moves) and
// a contents pane. Tools carry ids; the standard ones act here, every click is signalled.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    enum ToolId { ContentsTool = 1, PrintTool = 2, ZoomOutTool = 3, ZoomInTool = 4, FirstPageTool = 5,
                  PreviousPageTool = 6, NextPageTool = 7, LastPageTool = 8 };

    explicit ReportViewer(QWidget* parent = nullptr);

    // Shows a document, running it first when it has not run; a run failure throws.
    void setReport(reports::IReportDocument* report);
    reports::IReportDocument* report() const { return report_; }
    int pageCount() const;

    int zoom() const { return zoom_; }
    void setZoom(int percent);
    int currentPage() const { return page_; }   // from 0
    void goToPage(int index);

    reports::ReportPrinter& printer() { return printer_; }
    // Prints the document through its print dialog; a failure is reported, not thrown.
    void printWithPrompt();
    // Only a print the printer did not take says so; every other failure says what it was.
    static QString printFailedText();
    static QString unexpectedErrorText(const QString& description);

    // Tools in toolbar order, separators included; the id is the action's "toolId" property.
    QList<QAction*> tools() const;
    static int toolId(const QAction* tool);
    static void setToolId(QAction* tool, int id);
    QAction* addTool(const QString& caption);

    bool toolbarShown() const;
    void setToolbarShown(bool shown);
    bool contentsShown() const;
    void setContentsShown(bool shown);
    QTreeWidget* contentsPane() const { return contents_; }

signals:
    void toolClicked(QAction* tool);

private:
    QAction* tool(const QString& caption, int id);
    void onTool(QAction* tool);
    void refresh();
    void fillContents();

    reports::IReportDocument* report_ = nullptr;
    reports::ReportPrinter printer_;
    int zoom_ = 100;
    int page_ = 0;
    int nextToolId_ = 1000;
    QToolBar* toolbar_;
    QTreeWidget* contents_;
    QScrollArea* scroll_;
    PageView* view_;
    QLabel* pageLabel_;
};

} // namespace tavrin
