#include "frmMergeList.h"
#include "MergeFormatPanel.h"

#include "DbError.h"
#include "Prompt.h"
#include "ReportDocuments.h"
#include "frmPreview.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace tavrin {

void frmMergeList::PrintLabels()
{
    if (!isLabels_) return;
    commitPending();
    printSheet(
        [this] {
            MergePrintRequest::LabelChoice choice;
            choice.partyId = partyId_;
            choice.labelTypeId = typeId_;
            choice.startRow = startRow_->value();
            choice.startColumn = startColumn_->value();
            choice.font = store_.labelFormat(setupId_).font;
            return MergePrintRequest::labels(cnn_, choice);
        },
        0);
}

void frmMergeList::PrintEnvelope()
{
    if (isLabels_) return;
    commitPending();
    printSheet(
        [this] {
            MergePrintRequest::EnvelopeChoice choice;
            choice.partyId = partyId_;
            choice.envelopeTypeId = typeId_;
            choice.envelopeId = setupId_;
            choice.returnAddress = format_->returnAddress();
            return MergePrintRequest::envelopes(cnn_, choice);
        },
        setupId_);
}

namespace {
// A label sheet prints on the stock's own sheet, whatever paper the printer takes by default:
// on other paper the labels would land beside the stock's.
void askForTheSheetsSize(reports::ReportPrinter& printer, const DocumentMembers& members)
{
    for (const DocumentMember& m : members) {
        if (m.name == QLatin1String("PaperWidth")) printer.paperWidth = qRound(m.value.toDouble());
        if (m.name == QLatin1String("PaperHeight")) printer.paperHeight = qRound(m.value.toDouble());
    }
    printer.paperSize = 256;   // custom: the width and height above
}
} // namespace

// The sheet document is composed before the preview opens. A run the document cancelled
// (it has told the user no row is marked) leaves nothing to preview.
void frmMergeList::printSheet(const std::function<DocumentMembers()>& readMembers, long paperId)
{
    try {
        const DocumentMembers members = readMembers();
        const std::unique_ptr<reports::IReportDocument> sheet = GetReportDocument(QStringLiteral("rptLabels"));
        if (!sheet) return;
        MergePrintRequest::applyTo(*sheet, members);
        sheet->Run();
        if (sheet->pageCount() == 0) return;
        frmPreview preview(this);
        if (paperId == 0) askForTheSheetsSize(preview.arvPreview->printer(), members);
        preview.RunReport(sheet.get(), paperId);
        preview.exec();
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
    } catch (const std::exception& e) {
        prompt().message(QString::fromUtf8(e.what()), MsgIcon::None);
    }
}

} // namespace tavrin
