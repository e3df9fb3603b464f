/*
 * Prints merged copies of one stationery item, arranged in columns on sheets whose measurements
 * the caller supplies. The constructor registers those settings by name, and reportStart() turns
 * them into page and column geometry, opens a connection, and loads the recipients as the report's
 * rows. formatCopy() then merges the item's text afresh for each row. The connection in own_ is
 * shared by these steps and must stay open until the last copy is formatted.
 */
#include "rptStationery.h"
#include "BusyCursor.h"
#include "DocumentCatalogue.h"
#include "SheetLayout.h"
#include "SheetQueries.h"

namespace tavrin::reports {

using namespace sheet;

namespace {
const DocumentRegistration rptStationeryRegistration("rptStationery", [] { return std::make_unique<rptStationery>(); });
} // namespace

rptStationery::rptStationery() : rtfDocument(report().Detail().add<RichText>(QStringLiteral("rtfDocument")))
{
    Section& d = report().Detail();
    d.Height = 3360;
    d.CanGrow = false;
    rtfDocument.Left = 0, rtfDocument.Top = 0, rtfDocument.Width = 5850, rtfDocument.Height = 2700;

    addTextMember(QStringLiteral("TimeFormat"), timeFormat_);
    addTextMember(QStringLiteral("DateFormat"), dateFormat_);
    addTextMember(QStringLiteral("ConnectionString"), report().ConnectionString);
    addTextMember(QStringLiteral("Text"), text_);
    addLongMember(QStringLiteral("StationeryID"), stationeryId_);
    addBoolMember(QStringLiteral("MultiplePerPage"), multiplePerPage_);
    addTwipsMember(QStringLiteral("PaperWidth"), paperWidth_);
    addTwipsMember(QStringLiteral("PaperHeight"), paperHeight_);
    addTwipsMember(QStringLiteral("TopMargin"), topMargin_);
    addTwipsMember(QStringLiteral("LeftMargin"), leftMargin_);
    addTwipsMember(QStringLiteral("BottomMargin"), bottomMargin_);
    addTwipsMember(QStringLiteral("RightMargin"), rightMargin_);
    addLongMember(QStringLiteral("NumberAcross"), numberAcross_);
    addTwipsMember(QStringLiteral("LabelWidth"), labelWidth_);
    addTwipsMember(QStringLiteral("LabelHeight"), labelHeight_);
    addTwipsMember(QStringLiteral("HPitch"), hPitch_);
    addTwipsMember(QStringLiteral("VPitch"), vPitch_);
    addLongMember(QStringLiteral("NumberDown"), numberDown_);
    addBoolMember(QStringLiteral("TentCard"), tentCard_);
    addTextMember(QStringLiteral("PrinterName"), printerName_);
    addLongMember(QStringLiteral("PaperBin"), paperBin_);
    // Taken and forgotten: the rows come from the item's own merge rows.
    addMember(QStringLiteral("SQL"), [this](const QVariant&) { sql_.clear(); });

    report().ReportStart = [this] { reportStart(); };
    report().ReportEnd = [this] { own_.reset(); };
    d.Format = [this] { formatCopy(); };
}

// The setting is kept as a double and rounded only in reportStart(). The handler holds a reference
// to target, so target must live as long as this object, as the members passed here do.
void rptStationery::addTwipsMember(const QString& name, double& target)
{
    addMember(name, [&target](const QVariant& v) { target = v.toDouble(); });
}

// ReportEnd drops the connection after a normal run. The catch does the same when a run fails part
// way, then passes the error on unchanged.
void rptStationery::Run()
{
    BusyCursor busy;
    try {
        ReportDocument::Run();
    } catch (...) {
        own_.reset();
        throw;
    }
}

void rptStationery::reportStart()
{
    PageSettings& page = report().PageSettings;
    page.PaperSize = 256;
    page.PaperWidth = roundHalfEven(paperWidth_);
    page.PaperHeight = roundHalfEven(paperHeight_);
    page.TopMargin = roundHalfEven(topMargin_);
    page.LeftMargin = roundHalfEven(leftMargin_);
    page.BottomMargin = roundHalfEven(bottomMargin_);
    page.RightMargin = roundHalfEven(rightMargin_);
    // What remains between the side margins: paper 12240 twips wide with margins of 360 leaves
    // 11520.
    report().PrintWidth = page.PaperWidth - page.LeftMargin - page.RightMargin;
    rtfDocument.RTF = text_;
    // The text is searched for merge fields once, so formatCopy() can tell cheaply whether a copy
    // needs guest data at all.
    fields_ = MergeFields::in(text_);

    // Copies fill a column top to bottom, then the next; each is followed by its gap.
    const int height = roundHalfEven(labelHeight_), width = roundHalfEven(labelWidth_);
    Section& d = report().Detail();
    d.Height = height;
    // An unset or negative number across still gives one column.
    d.ColumnCount = int(qMax(1L, numberAcross_));
    d.ColumnWidth = width;
    // Pitch runs from the start of one copy to the start of the next, so the gap is pitch less
    // size: 5940 - 5760 = 180. A pitch smaller than the copy, such as an unset 0, gives no gap
    // instead of a negative one.
    d.ColumnSpacing = qMax(0, roundHalfEven(hPitch_) - width);
    d.GapAfter = qMax(0, roundHalfEven(vPitch_) - height);
    d.RowsPerColumn = sheetRows(paperHeight_, topMargin_, bottomMargin_, labelHeight_, vPitch_, numberDown_);
    // On folded card stock each copy is laid on the face that stands up.
    const CardFace face = cardFace(height, tentCard_);
    rtfDocument.Top = face.top;
    rtfDocument.Width = width;
    rtfDocument.Height = face.height;

    own_.emplace(CDBConnection::onFile(report().databaseFile(), true));
    const SqlStatement party = SheetQueries::stationeryParty(stationeryId_);
    const QVariant partyId = own_->scalar(party.text, party.values);
    // An invalid value means the item was not found. Throwing here leaves through Run(), which
    // closes the connection.
    if (!partyId.isValid()) throw ReportError(QStringLiteral("There is no stationery item %1.").arg(stationeryId_));
    partyId_ = partyId.toLongLong();
    jobTitle_ = sheetJobTitle(report().databaseFile(), SheetQueries::stationeryTitle(stationeryId_), QStringLiteral("%1"),
                              QStringLiteral("Stationery"));

    const SqlStatement recipients = SheetQueries::stationeryRecipients(stationeryId_);
    RowSet rows = RowSet::fromQuery(*own_, recipients.text, recipients.values);
    if (rows.isEmpty()) {   // nobody marked: one copy with its fields emptied
        rows = RowSet(QStringList{QStringLiteral("Copies")});
        rows.append({1});
    }
    report().setRows(std::move(rows));
}

void rptStationery::formatCopy()
{
    const QString ids = report().Fields(QStringLiteral("GuestID")).toString();
    MergeValues values;
    // Guest data is queried only if the row names guests and the text has fields that use them.
    if (!ids.isEmpty() && fields_.needGuests()) values = guestValues(*own_, partyId_, ids, fields_);
    // Set after the guest values, because that assignment replaces the whole structure and would
    // wipe the name.
    values.name = report().Fields(QStringLiteral("Label")).toString();
    // Merging starts from the untouched text_ and not from the control, whose fields were already
    // filled for the copy before.
    rtfDocument.RTF = mergeCopy(text_, values);
}

} // namespace tavrin::reports
