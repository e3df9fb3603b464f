/*
 * Shows a finished report one page at a time, with a toolbar, a contents tree and a scrolling
 * page. Toolbar clicks and contents entries change the page index or the zoom, and refresh then
 * passes report, page and zoom to the page widget and updates the page label. The viewer keeps a
 * plain pointer to the report and never deletes it, so the report must stay alive until another,
 * or nullptr, is set.
 */
#include "ReportViewer.h"
#include "Prompt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrin {

// One page drawn at the viewer's zoom.
class PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) {}
    // Hides QWidget::show() and does not make the widget visible; it sets what is drawn.
    void show(const reports::IReportDocument* doc, int page, int zoom)
    {
        doc_ = doc, page_ = page, zoom_ = zoom;
        QSize size(1, 1);
        if (doc_ && page_ < doc_->pageCount()) {
            const reports::ReportPage& p = doc_->page(page_);
            // A twip is 1/1440 inch. At 96 dpi and 100 percent a page 12240 twips wide becomes 816
            // pixels, at 50 percent 408.
            const double scale = logicalDpiX() / 1440.0 * zoom_ / 100.0;
            size = QSize(qRound(p.widthTwips * scale), qRound(p.heightTwips * scale));
        }
        // A fixed size makes the scroll area offer scroll bars once the page outgrows it.
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().dark());
        if (doc_ && page_ < doc_->pageCount()) doc_->drawPage(page_, p, QRectF(rect()));
    }

private:
    const reports::IReportDocument* doc_ = nullptr;
    int page_ = 0, zoom_ = 100;
};

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tbrViewer"));
    tool(tr("Table of Contents"), ContentsTool)->setCheckable(true);
    toolbar_->addSeparator();
    tool(tr("Print"), PrintTool);
    toolbar_->addSeparator();
    tool(tr("Zoom Out"), ZoomOutTool);
    tool(tr("Zoom In"), ZoomInTool);
    toolbar_->addSeparator();
    tool(tr("First Page"), FirstPageTool);
    tool(tr("Previous Page"), PreviousPageTool);
    tool(tr("Next Page"), NextPageTool);
    tool(tr("Last Page"), LastPageTool);
    pageLabel_ = new QLabel(this);
    toolbar_->addWidget(pageLabel_);
    // One connection serves all buttons, those added later through addTool as well.
    connect(toolbar_, &QToolBar::actionTriggered, this, &ReportViewer::onTool);

    contents_ = new QTreeWidget(this);
    contents_->setHeaderHidden(true);
    contents_->setObjectName(QStringLiteral("tvwContents"));
    contents_->hide();
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        goToPage(item->data(0, Qt::UserRole).toInt());
    });
    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        goToPage(item->data(0, Qt::UserRole).toInt());
    });

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView(scroll_);
    scroll_->setWidget(view_);

    auto* split = new QSplitter(this);
    split->addWidget(contents_);
    split->addWidget(scroll_);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(split);
    // Comes last, since refresh uses both the page widget and the label.
    refresh();
}

QAction* ReportViewer::tool(const QString& caption, int id)
{
    QAction* a = toolbar_->addAction(caption);
    setToolId(a, id);
    return a;
}

// Separators and the page label are actions of the toolbar too; they carry no id, so toolId gives
// 0 for them.
QList<QAction*> ReportViewer::tools() const { return toolbar_->actions(); }
int ReportViewer::toolId(const QAction* tool) { return tool ? tool->property("toolId").toInt() : 0; }
void ReportViewer::setToolId(QAction* tool, int id) { tool->setProperty("toolId", id); }

QAction* ReportViewer::addTool(const QString& caption)
{
    QAction* a = toolbar_->addAction(caption);
    setToolId(a, nextToolId_++);
    return a;
}

// The viewer acts first and emits toolClicked afterwards for every tool, so listeners find the
// page or zoom already changed. Tools from addTool have no case here and are handled by those
// listeners alone.
void ReportViewer::onTool(QAction* tool)
{
    switch (toolId(tool)) {
    // The click has already toggled the checkable action, so isChecked is the wanted state.
    case ContentsTool: setContentsShown(tool->isChecked()); break;
    // Steps of 25 stop at the lower limit: 100 goes to 75, and 25 goes to 10 rather than 0.
    case ZoomOutTool: setZoom(zoom_ <= 25 ? 10 : zoom_ - 25); break;
    case ZoomInTool: setZoom(zoom_ + 25); break;
    case FirstPageTool: goToPage(0); break;
    case PreviousPageTool: goToPage(page_ - 1); break;
    case NextPageTool: goToPage(page_ + 1); break;
    case LastPageTool: goToPage(pageCount() - 1); break;
    case PrintTool: printWithPrompt(); break;
    default: break;
    }
    emit toolClicked(tool);
}

void ReportViewer::printWithPrompt()
{
    if (!report_) return;
    try {
        report_->PrintReport(true);
    } catch (const reports::ReportError& e) {
        // ReportError is caught ahead of the general handler because its kind decides between the
        // printer hint and the general text.
        const bool printerFailed = e.kind() == reports::ReportError::Kind::PrintingFailed;
        prompt().message(printerFailed ? printFailedText() : unexpectedErrorText(e.description()), MsgIcon::Warning);
    } catch (const std::exception& e) {
        prompt().message(unexpectedErrorText(QString::fromUtf8(e.what())), MsgIcon::Warning);
    }
}

QString ReportViewer::unexpectedErrorText(const QString& description)
{
    return QStringLiteral("An unexpected error has occurred: ") + description;
}

QString ReportViewer::printFailedText()
{
    return QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.");
}

// When Run throws, the tree and page are still brought in line with the new report before the
// exception goes on to the caller, so nothing of the previous report stays on screen.
void ReportViewer::setReport(reports::IReportDocument* report)
{
    report_ = report;
    page_ = 0;
    try {
        // A report that has already run is shown as it is, not run again.
        if (report_ && !report_->hasRun()) report_->Run();
    } catch (...) {
        fillContents();
        refresh();
        throw;
    }
    fillContents();
    refresh();
}

int ReportViewer::pageCount() const { return report_ ? report_->pageCount() : 0; }

void ReportViewer::setZoom(int percent)
{
    zoom_ = qBound(10, percent, 800);
    refresh();
}

void ReportViewer::goToPage(int index)
{
    if (pageCount() == 0) return;
    // Lets the tools pass page_ - 1 or page_ + 1 unchecked: -1 becomes 0, and going past the end
    // stays on the last page.
    page_ = qBound(0, index, pageCount() - 1);
    refresh();
}

// isHidden tells the widget's own setting; isVisible would also be false while the viewer itself
// is not yet shown.
bool ReportViewer::toolbarShown() const { return !toolbar_->isHidden(); }
void ReportViewer::setToolbarShown(bool shown) { toolbar_->setHidden(!shown); }
bool ReportViewer::contentsShown() const { return !contents_->isHidden(); }

void ReportViewer::setContentsShown(bool shown)
{
    contents_->setHidden(!shown);
    // Keeps the button in step when the call comes from code. setChecked does not emit triggered,
    // so onTool is not entered again.
    for (QAction* a : tools())
        if (toolId(a) == ContentsTool) a->setChecked(shown);
}

void ReportViewer::fillContents()
{
    contents_->clear();
    if (!report_) return;
    // Holds the chain of open entries, one per level. For levels 0, 1, 1, 0 the third entry first
    // drops the second and lands under the first, and the fourth empties the chain and starts at
    // the top.
    QList<QTreeWidgetItem*> parents;
    for (const reports::OutlineEntry& e : report_->outline()) {
        while (parents.size() > e.level) parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.last());
        item->setText(0, e.caption);
        item->setData(0, Qt::UserRole, e.page);
        parents << item;
    }
}

void ReportViewer::refresh()
{
    view_->show(report_, page_, zoom_);
    const int n = pageCount();
    // page_ counts from 0, so the first of five pages reads "1 of 5"; without pages the label is
    // blank.
    pageLabel_->setText(n ? tr("%1 of %2").arg(page_ + 1).arg(n) : QString());
}

} // namespace tavrin
