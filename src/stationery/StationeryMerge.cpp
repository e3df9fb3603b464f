#include "StationeryMerge.h"
#include "CDBConnection.h"
#include "MergeFields.h"
#include "NameOrder.h"
#include "PageRenderer.h"
#include "Prompt.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTextBlock>
#include <QTextCursor>
#include <stdexcept>

namespace tavrin {

namespace {

std::runtime_error fileError(const QFile& file)
{
    return std::runtime_error(
        QStringLiteral("Cannot use the merge file %1: %2").arg(file.fileName(), file.errorString()).toStdString());
}

// The copy's last paragraph ends its page. The room below it would open the next copy's page
// (a page's first paragraph takes the room of the one before it), so it keeps none.
void endPage(QTextDocument& doc)
{
    QTextCursor cursor(doc.lastBlock());
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    format.setBottomMargin(0);
    cursor.setBlockFormat(format);
}

void clearText(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
}

} // namespace

const QString& StationeryMerge::guestNameField()
{
    static const QString name = QStringLiteral("<Guest's Name Here>");
    return name;
}

QString StationeryMerge::workFilePath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("TempMerge"));
}

QStringList StationeryMerge::markedLabels(CDBConnection& cnn, long stationeryId)
{
    QStringList labels;
    const auto rows = cnn.select(QStringLiteral("SELECT Label FROM StationeryText WHERE StationeryID = ? AND Print <> 0")
                                     + mailOutOrder(u"StationeryTextID"),
                                 {qlonglong(stationeryId)});
    for (const QSqlRecord& row : rows)
        labels.append(row.value(0).toString());
    return labels;
}

StationeryMerge::Outcome StationeryMerge::run(QTextDocument& doc, CDBConnection& cnn, long stationeryId,
                                              const QString& dataFolder)
{
    const QStringList labels = markedLabels(cnn, stationeryId);
    if (labels.isEmpty()) {
        const MsgButton answer = prompt().question(
            QStringLiteral("You are printing a document that contains merge fields, but you have not selected "
                           "any names from the Merge Fields.  Would you like to continue?"),
            YesNo, Yes, MsgIcon::Question);
        return answer == No ? Outcome::Declined : Outcome::Unmerged;
    }
    mergeLabels(doc, labels, workFilePath(dataFolder));
    return Outcome::Merged;
}

int StationeryMerge::fillGuestName(QTextDocument& doc, const QString& label)
{
    int filled = 0;
    for (const FieldInfo& field : MergeFields::fields(doc))
        if (field.data == guestNameField() && MergeFields::setFieldText(doc, field.id, label))
            ++filled;
    return filled;
}

void StationeryMerge::mergeLabels(QTextDocument& doc, const QStringList& labels, const QString& workFile)
{
    const qsizetype n = labels.size();
    if (n == 0)
        return;
    QFile file(workFile);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw fileError(file);

    // Each copy starts from the document as given, so a copy's filled or emptied field
    // cannot leak into the next.
    QList<qint64> starts;
    qint64 next = 0;
    for (qsizetype k = 0; k < n; ++k) {
        auto copy = RichDocument::clone(doc);
        fillGuestName(*copy, labels[k]);
        if (k < n - 1)
            endPage(*copy);
        const QByteArray rtf = RtfWriter::write(*copy);
        if (!file.seek(next) || file.write(rtf) != rtf.size())
            throw fileError(file);
        starts.append(next);
        next += rtf.size() + 1;   // the next copy starts one byte after this one's last
    }
    starts.append(next);

    // Text inserted into a paragraph takes that paragraph's format, so each copy's first
    // paragraph gets its own format back, on a new page after the first copy. The document's
    // first paragraph has no room above it on its page; each later copy's starts its page so too.
    const QTextBlockFormat firstFormat = doc.firstBlock().blockFormat();
    clearText(doc);
    QTextCursor cursor(&doc);
    for (qsizetype k = 0; k < n; ++k) {
        if (!file.seek(starts[k]))
            throw fileError(file);
        const QByteArray rtf = file.read(starts[k + 1] - 1 - starts[k]);
        cursor.movePosition(QTextCursor::End);
        if (!cursor.block().text().isEmpty())
            cursor.insertBlock();
        const int copyStart = cursor.blockNumber();
        RtfReader::insert(rtf, cursor);
        QTextBlockFormat format = firstFormat;
        if (k > 0) {
            format.setPageBreakPolicy(firstFormat.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            format.setTopMargin(0);
        }
        QTextCursor(doc.findBlockByNumber(copyStart)).setBlockFormat(format);
    }
}

bool StationeryMerge::writePdf(const QTextDocument& doc, const QString& path)
{
    return PageRenderer::writePdf(doc, path);
}

} // namespace tavrin
