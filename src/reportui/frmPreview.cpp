/*
 * Builds the preview window around a ReportViewer and turns its menu clicks into exports, prints
 * and view changes. RunReport applies an envelope setup to the viewer's printer, copies that
 * printer to the document and only then hands the document to the viewer, which may run it.
 * Exports fetch the document back from the viewer and write nothing while it has no pages. A
 * std::exception from running or exporting ends in a message here and does not reach the caller.
 * The close event takes the document out of the viewer, since the caller owns it.
 */
#include "frmPreview.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "PaperStore.h"
#include "Printing.h"
#include "Prompt.h"
#include "frmTextExportOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace tavrin {

using reports::ExportFormat;

namespace {
// Lies outside the viewer's standard ids (1 to 8) and below the 1000 at which nextToolId_ starts,
// so the retagged print tool is not mistaken for another one.
constexpr int kWindowPrintTool = 999;

QString describe(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The number a message shows: the database's own code, otherwise the kind of failure.
int errorNumber(const std::exception& e)
{
    // A DbError with code 0 has no database number to show, so its kind stands in; an exception of
    // neither type gets the number of the Report kind.
    if (const auto* report = dynamic_cast<const reports::ReportError*>(&e)) return report->number();
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->code != 0 ? db->code : int(db->kind);
    return int(reports::ReportError::Kind::Report);
}

int defaultPaperCode(const QString& printer)
{
    // A name that matches no installed printer gives a null info, and the paper code is then 0.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    return info.isNull() ? 0 : info.defaultPageSize().windowsId();
}
} // namespace

frmPreview::frmPreview(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Report Preview"));
    setWindowState(Qt::WindowMaximized);

    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    miFTextExport = mnuFile->addAction(QStringLiteral("&Text Export"), this, &frmPreview::miFTextExport_Click);
    miFPDFExport = mnuFile->addAction(QStringLiteral("P&DF Export "), this, &frmPreview::miFPDFExport_Click);
    miFRTFExport = mnuFile->addAction(QStringLiteral("&RTF Export"), this, &frmPreview::miFRTFExport_Click);
    miFExcelExport = mnuFile->addAction(QStringLiteral("&Excel Export"), this, &frmPreview::miFExcelExport_Click);
    miFHTMLExport = mnuFile->addAction(QStringLiteral("&HTML Export"), this, &frmPreview::miFHTMLExport_Click);
    mnuFile->addSeparator();
    miFPrint = mnuFile->addAction(QStringLiteral("&Print"), this, &frmPreview::miFPrint_Click);
    mnuFile->addSeparator();
    miFExit = mnuFile->addAction(QStringLiteral("E&xit"), this, &QDialog::close);
    mnuView = menuBar->addMenu(QStringLiteral("&View"));
    miVToolbar = mnuView->addAction(QStringLiteral("&Toolbar"), this, &frmPreview::miVToolbar_Click);
    miVTOC = mnuView->addAction(QStringLiteral("Table of &Contents"), this, &frmPreview::miVTOC_Click);
    miVToolbar->setCheckable(true);
    miVTOC->setCheckable(true);

    arvPreview = new ReportViewer(this);
    arvPreview->setObjectName(QStringLiteral("arvPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(arvPreview);

    // setChecked does not emit triggered, so copying the viewer's state into the menu does not run
    // the two View handlers.
    miVToolbar->setChecked(arvPreview->toolbarShown());
    miVTOC->setChecked(arvPreview->contentsShown());
    // The viewer's print tool comes to this window instead of printing by itself.
    ReportViewer::setToolId(arvPreview->tools().at(2), kWindowPrintTool);
    // arvPreview_ToolClick knows this tool by its caption, so the text here and the one compared
    // there must stay the same.
    arvPreview->addTool(QStringLiteral("Cancel"));
    connect(arvPreview, &ReportViewer::toolClicked, this, &frmPreview::arvPreview_ToolClick);

    reports::ReportPrinter& printer = arvPreview->printer();
    printer.deviceName = printing().printerToOffer({});
    // Only a starting value: for an envelope, applyEnvelopeSetup replaces it with the stored paper
    // size.
    printer.paperSize = defaultPaperCode(printer.deviceName);
}

void frmPreview::RunReport(reports::IReportDocument* rpt, long PaperID)
{
    BusyCursor busy;
    try {
        if (PaperID != 0) applyEnvelopeSetup(PaperID);
        // A null document has no printer to receive, but it is still passed on to the viewer.
        if (rpt) rpt->setPrinter(arvPreview->printer());
        arvPreview->setReport(rpt);
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred:\r\n%1: %2").arg(errorNumber(e)).arg(describe(e)),
                         MsgIcon::Warning);
        // A failed run returns normally, so a caller that goes on to exec() still opens the
        // window, with its first title and without the 75 percent zoom.
        return;
    }
    arvPreview->setZoom(75);
    setWindowTitle(QStringLiteral("Print Preview"));
}

// Envelopes print on the setup's paper and bin (as Page Setup shows it: an envelope nothing was
// chosen for on the one it starts on), in the envelope's own shape; a stored printer that is
// gone is reported, forgotten in the setup, and the default printer used instead.
void frmPreview::applyEnvelopeSetup(long paperId)
{
    CDBConnection cnn;
    CDocument paper;
    EnvelopePositions positions;
    // Without a stored envelope the printer keeps the device and paper the constructor gave it.
    if (!PaperStore(cnn).loadEnvelope(paperId, paper, positions)) return;
    QString name = paper.PrinterName();
    // An empty name means no printer was chosen and gives no message; the comparison ignores case,
    // so "HP" finds "hp".
    if (!name.isEmpty() && !printing().printers().contains(name, Qt::CaseInsensitive)) {
        prompt().message(QStringLiteral("The printer \"%1\" is not available.").arg(name), MsgIcon::None);
        // Once the stored name is empty, later previews of this envelope skip the check above and
        // its message.
        cnn.execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = '' WHERE EnvelopeID = ?"), {qlonglong(paperId)});
        name.clear();
    }
    reports::ReportPrinter& printer = arvPreview->printer();
    if (!name.isEmpty()) printer.deviceName = name;
    printer.paperBin = int(paper.PaperBin());
    printer.paperSize = int(paper.PaperSize());
    // Orientation is decided on the rounded sides: width 241 and height 105 give Landscape, while
    // 100.4 and 100.2 both become 100 and give Portrait, because equal sides fail the test.
    const int height = qRound(paper.Height());
    const int width = qRound(paper.Width());
    printer.orientation = width > height ? reports::Orientation::Landscape : reports::Orientation::Portrait;
    // Up to 255 only the size code is passed on, and the printer's own height and width stay as
    // they were; from 256 the rounded sides go with it.
    if (printer.paperSize >= 256) {
        printer.paperHeight = height;
        printer.paperWidth = width;
    }
}

void frmPreview::arvPreview_ToolClick(QAction* tool)
{
    const int id = ReportViewer::toolId(tool);
    // An id of 0 is ignored whatever the caption says, so even a tool named Cancel needs an id.
    if (id == 0) return;
    if (id == kWindowPrintTool) {
        arvPreview->printWithPrompt();
        return;
    }
    if (tool->text() == QLatin1String("Cancel") && arvPreview->report()) {
        // Stop has to come before close(): closeEvent clears the viewer's document, and report()
        // would then be null.
        arvPreview->report()->Stop();
        prompt().message(QStringLiteral("Report Canceled"), MsgIcon::Information);
        close();
    }
}

// False without a document as well as with an empty one; the order of the test keeps pageCount()
// from being called on null.
bool frmPreview::hasPages() const { return arvPreview->report() && arvPreview->report()->pageCount() > 0; }

// The text export's path can be typed without a file dialog, so the replace question is asked
// here. The other exports leave it to the dialog through confirmOverwrite. Any answer but Yes
// keeps the file.
bool frmPreview::confirmReplace(const QString& path)
{
    if (!QFileInfo::exists(path)) return true;
    return prompt().question(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), YesNo, No,
                             MsgIcon::Warning)
        == Yes;
}

void frmPreview::fileExport(ExportFormat format, const QString& title, const QString& filter, bool keepLastName)
{
    try {
        FileDialogSpec spec;
        spec.title = title;
        spec.filter = filter;
        // Only the Excel export passes true. The remembered path may come from another format:
        // after a PDF export to out.pdf, the Excel dialog starts with out.pdf.
        spec.fileName = keepLastName ? lastExportName_ : QString();
        spec.confirmOverwrite = true;
        const auto path = prompt().saveFile(spec);
        if (!path) return;
        // Stored before the page check, so the choice is remembered even when there is nothing to
        // write.
        lastExportName_ = *path;
        if (!hasPages()) return;
        reports::ExportTarget target;
        const QFileInfo chosen(*path);
        // HTML goes into the chosen file's folder under the chosen name.
        target.fileName = format == ExportFormat::Html ? QDir(chosen.absolutePath()).filePath(chosen.fileName()) : *path;
        arvPreview->report()->exportTo(format, target);
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An error has occurred : ") + describe(e), MsgIcon::Warning);
    }
}

void frmPreview::miFPDFExport_Click()
{
    fileExport(ExportFormat::Pdf, QStringLiteral("Export to PDF"), QStringLiteral("Portable Document Format (*.PDF *.pdf)"), false);
}

void frmPreview::miFRTFExport_Click()
{
    fileExport(ExportFormat::Rtf, QStringLiteral("Export to RTF"), QStringLiteral("Rich Text Format (*.RTF *.rtf)"), false);
}

void frmPreview::miFExcelExport_Click()
{
    fileExport(ExportFormat::Excel, QStringLiteral("Export to Excel"), QStringLiteral("Excel Format (*.xlsx)"), true);
}

void frmPreview::miFHTMLExport_Click()
{
    fileExport(ExportFormat::Html, QStringLiteral("Export to HTML"),
               QStringLiteral("Hyper Text Mark-Up Language (*.HTM *.htm)"), false);
}

void frmPreview::miFTextExport_Click()
{
    frmTextExportOptions dlg(this);
    dlg.exec();
    // The flag carries the outcome, so exec()'s result is not looked at.
    if (dlg.Cancelled) return;
    try {
        const QString path = dlg.txtFileName->text();
        // Pages are checked first, so nobody is asked to replace a file that would not be written.
        if (!hasPages() || !confirmReplace(path)) return;
        reports::ExportTarget target;
        target.fileName = path;
        // The dialog only insists on a file name, so either delimiter may be empty here.
        target.pageDelimiter = dlg.txtPageDelimiter->text();
        target.fieldDelimiter = dlg.txtFieldDelimiter->text();
        target.suppressBlankLines = dlg.chkSuppressBlank->isChecked();
        arvPreview->report()->exportTo(ExportFormat::Text, target);
    } catch (const std::exception& e) {
        prompt().message(QStringLiteral("An error has occurred : ") + describe(e), MsgIcon::Warning);
    }
}

// No try block is needed, as printWithPrompt reports its failures itself.
void frmPreview::miFPrint_Click() { arvPreview->printWithPrompt(); }

// Qt flips a checkable action before it emits triggered, so isChecked() is already the new state.
void frmPreview::miVToolbar_Click() { arvPreview->setToolbarShown(miVToolbar->isChecked()); }

void frmPreview::miVTOC_Click() { arvPreview->setContentsShown(miVTOC->isChecked()); }

void frmPreview::closeEvent(QCloseEvent* event)
{
    // The caller may destroy its document once exec() returns, so the viewer must not keep the
    // pointer.
    arvPreview->setReport(nullptr);
    event->accept();
}

} // namespace tavrin
