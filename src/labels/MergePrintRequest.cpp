/*
 * Builds the named settings for a label or envelope sheet from the database and the caller's
 * choices, then puts them on a report document. Both builders find the setup row by party and
 * type, and throw instead of returning a list when it is missing. Neither touches the document;
 * applyTo does that afterwards, so a failed read leaves it unchanged. They differ in where the
 * fonts come from: labels take the caller's font, envelopes the stored columns.
 */
#include "MergePrintRequest.h"

#include "CDBConnection.h"
#include "DbError.h"
#include "PaperStore.h"
#include "Printing.h"
#include "ReportApi.h"

#include <QSqlRecord>

namespace tavrin::MergePrintRequest {

namespace {
// 0 left; anything else, a missing value too, centred.
qlonglong alignmentOf(const QVariant& justification) { return justification.toLongLong() == 0 && !justification.isNull() ? 0 : 2; }
// Without the null test a missing value would convert to 0 and pass: 0 gives true, 1 false, NULL
// false. An envelope with no stored position kind therefore goes out with automatic positioning
// off.
bool isZero(const QVariant& value) { return !value.isNull() && value.toLongLong() == 0; }
} // namespace

DocumentMembers labels(CDBConnection& cnn, const LabelChoice& choice)
{
    // The inner join brings the setup and its stock's measures in one row. A setup whose LabelID
    // matches no definition yields no row and ends in the same error as a missing setup.
    const auto row = cnn.selectOne(
        QStringLiteral("SELECT LabelSetup.LabelSetupID, LabelSetup.ContentJustification, LabelDefinitions.LabelHeight, "
                       "LabelDefinitions.LabelWidth, LabelDefinitions.NumberAcross, LabelDefinitions.NumberDown, "
                       "LabelDefinitions.TopMargin, "
                       "LabelDefinitions.LeftMargin, LabelDefinitions.HPitch, LabelDefinitions.VPitch, "
                       "LabelDefinitions.Width, LabelDefinitions.Height, LabelDefinitions.TentCard "
                       "FROM LabelDefinitions INNER JOIN LabelSetup ON LabelDefinitions.LabelID = LabelSetup.LabelID "
                       "WHERE LabelSetup.PartyID = ? AND LabelSetup.LabelTypeID = ?"),
        {qlonglong(choice.partyId), qlonglong(choice.labelTypeId)});
    if (!row) throw DbError::noRow(QStringLiteral("LabelSetup"));
    // QSqlRecord gives an invalid value for a name it lacks, not an exception, so the names used
    // below must match the SELECT list.
    const auto column = [&](const char* name) { return row->value(QLatin1String(name)); };
    // Width and Height of the definition go out as PaperWidth and PaperHeight, while LabelWidth
    // and LabelHeight measure the single label. The names on the left are the document's and can
    // differ from the column's, as TMargin does from TopMargin.
    return {
        {QStringLiteral("Envelopes"), false},
        {QStringLiteral("StartRow"), qlonglong(choice.startRow)},
        {QStringLiteral("StartCol"), qlonglong(choice.startColumn)},
        {QStringLiteral("PaperSetupID"), column("LabelSetupID")},
        {QStringLiteral("ConnectionString"), cnn.filePath()},
        {QStringLiteral("PaperWidth"), column("Width")},
        {QStringLiteral("PaperHeight"), column("Height")},
        {QStringLiteral("TMargin"), column("TopMargin")},
        {QStringLiteral("LMargin"), column("LeftMargin")},
        {QStringLiteral("NumberAcross"), column("NumberAcross")},
        {QStringLiteral("NumberDown"), column("NumberDown")},
        {QStringLiteral("LabelWidth"), column("LabelWidth")},
        {QStringLiteral("LabelHeight"), column("LabelHeight")},
        {QStringLiteral("HPitch"), column("HPitch")},
        {QStringLiteral("VPitch"), column("VPitch")},
        {QStringLiteral("TentCard"), column("TentCard").toLongLong() != 0},
        {QStringLiteral("LAlignment"), alignmentOf(column("ContentJustification"))},
        {QStringLiteral("FontName"), choice.font.name},
        {QStringLiteral("FontBold"), choice.font.bold},
        {QStringLiteral("FontItalic"), choice.font.italic},
        {QStringLiteral("FontSize"), float(choice.font.size)},
        {QStringLiteral("FontColor"), qlonglong(choice.font.colour)},
    };
}

// Combines the setup row, the paper loaded for it and the caller's return address. Fonts,
// justification and positions come from the row, so a choice must be stored before this call to
// show on the sheet, while the return address may still be unstored.
DocumentMembers envelopes(CDBConnection& cnn, const EnvelopeChoice& choice)
{
    const auto row = cnn.selectOne(
        QStringLiteral("SELECT EnvelopeID, ContentPosition, ContentTopMargin, ContentLeftMargin, ContentJustification, "
                       "ReturnAddressPosition, ReturnTopMargin, ReturnLeftMargin, PrinterName, "
                       "TextAngle, FontName, FontSize, FontBold, FontItalic, FontColor, ReturnFontName, ReturnFontSize, "
                       "ReturnFontBold, ReturnFontItalic, ReturnFontColor "
                       "FROM EnvelopeSetup WHERE EnvelopeTypeID = ? AND PartyID = ?"),
        {qlonglong(choice.envelopeTypeId), qlonglong(choice.partyId)});
    if (!row) throw DbError::noRow(QStringLiteral("EnvelopeSetup"));
    const auto column = [&](const char* name) { return row->value(QLatin1String(name)); };
    // A NULL flag converts to 0 and so reads as false.
    const auto flag = [&](const char* name) { return column(name).toLongLong() != 0; };
    // The paper as Page Setup shows it, an envelope nothing was chosen for on the one it starts on.
    CDocument paper;
    // The paper is looked up by the EnvelopeID just read. The position settings in the list use
    // the row's columns, not this object.
    EnvelopePositions positions;
    if (!PaperStore(cnn).loadEnvelope(long(column("EnvelopeID").toLongLong()), paper, positions))
        throw DbError::noRow(QStringLiteral("EnvelopeSetup"));
    // The document gets the name printerToOffer returns, not the stored one directly; a NULL name
    // goes in as an empty string.
    const QString printer = printing().printerToOffer(column("PrinterName").toString());
    // The same paper measures go out under two pairs of names, PaperWidth with PaperHeight and
    // Width with Height, so a change to one pair belongs in the other too.
    return {
        {QStringLiteral("Envelopes"), true},
        {QStringLiteral("TextAngle"), column("TextAngle")},
        {QStringLiteral("Orientation"), qlonglong(paper.Orientation())},
        {QStringLiteral("PaperSetupID"), qlonglong(choice.envelopeId)},
        {QStringLiteral("ConnectionString"), cnn.filePath()},
        {QStringLiteral("PrinterName"), printer},
        {QStringLiteral("PaperSize"), qlonglong(paper.PaperSize())},
        {QStringLiteral("PaperWidth"), double(paper.Width())},
        {QStringLiteral("PaperHeight"), double(paper.Height())},
        {QStringLiteral("NumberAcross"), 1},
        {QStringLiteral("Width"), double(paper.Width())},
        {QStringLiteral("Height"), double(paper.Height())},
        {QStringLiteral("LAlignment"), alignmentOf(column("ContentJustification"))},
        {QStringLiteral("AutoPositionContent"), isZero(column("ContentPosition"))},
        {QStringLiteral("ContentTopPosition"), column("ContentTopMargin")},
        {QStringLiteral("ContentLeftPosition"), column("ContentLeftMargin")},
        {QStringLiteral("AutoPositionReturn"), isZero(column("ReturnAddressPosition"))},
        {QStringLiteral("ReturnTopPosition"), column("ReturnTopMargin")},
        {QStringLiteral("ReturnLeftPosition"), column("ReturnLeftMargin")},
        {QStringLiteral("ReturnAddress"), choice.returnAddress},
        {QStringLiteral("FontName"), column("FontName").toString()},
        {QStringLiteral("FontBold"), flag("FontBold")},
        {QStringLiteral("FontItalic"), flag("FontItalic")},
        {QStringLiteral("FontSize"), column("FontSize").toFloat()},
        {QStringLiteral("FontColor"), column("FontColor").toLongLong()},
        {QStringLiteral("ReturnFontName"), column("ReturnFontName").toString()},
        {QStringLiteral("ReturnFontBold"), flag("ReturnFontBold")},
        {QStringLiteral("ReturnFontItalic"), flag("ReturnFontItalic")},
        {QStringLiteral("ReturnFontSize"), column("ReturnFontSize").toFloat()},
        {QStringLiteral("ReturnFontColor"), column("ReturnFontColor").toLongLong()},
    };
}

// Sets the members in list order, so if a name stood in the list twice its later value would be
// set last.
void applyTo(reports::IReportDocument& document, const DocumentMembers& members)
{
    for (const DocumentMember& m : members) document.setMember(m.name, m.value);
}

} // namespace tavrin::MergePrintRequest
