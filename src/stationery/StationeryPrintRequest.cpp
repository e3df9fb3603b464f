/*
 * Collects what a report document needs to print one item on its label stock: a list of named
 * values and an orientation. read fills it from two rows, the item and the label definition its
 * LabelID points to. applyTo then hands the values over in list order and needs no database
 * connection, since the request carries them itself.
 */
#include "StationeryPrintRequest.h"

#include "CDBConnection.h"
#include "ReportApi.h"

#include <QSqlRecord>

namespace tavrin {

StationeryPrintRequest StationeryPrintRequest::read(CDBConnection& cnn, long stationeryId,
                                                    const QString& connectionString)
{
    const auto item = cnn.selectOne(QStringLiteral("SELECT Document, LabelID FROM StationerySetup WHERE StationeryID = ?"),
                                    {qlonglong(stationeryId)});
    if (!item)
        throw DbError::noRow(QStringLiteral("StationerySetup"));
    // A null LabelID equals no row in SQL, so an item without a stock ends in the DbError below.
    const auto stock = cnn.selectOne(
        QStringLiteral("SELECT Width, Height, TopMargin, LeftMargin, NumberAcross, NumberDown, LabelWidth, LabelHeight, "
                       "HPitch, VPitch, TentCard, Orientation FROM LabelDefinitions WHERE LabelID = ?"),
        {item->value(1)});
    if (!stock)
        throw DbError::noRow(QStringLiteral("LabelDefinitions"));

    StationeryPrintRequest request;
    request.members = {{QStringLiteral("StationeryID"), qlonglong(stationeryId)},
                       {QStringLiteral("ConnectionString"), connectionString},
                       {QStringLiteral("Text"), item->value(0).isNull() ? QString() : item->value(0).toString()},
                       {QStringLiteral("MultiplePerPage"), true}};
    // Names and stock columns pair up by position: PaperWidth takes column 0 (Width) and VPitch
    // column 9. TentCard and Orientation are read below as columns 10 and 11, so a column added to
    // the SELECT has to go at the end or shift these indexes.
    const QStringList names{"PaperWidth", "PaperHeight", "TopMargin", "LeftMargin", "NumberAcross",
                            "NumberDown", "LabelWidth", "LabelHeight", "HPitch", "VPitch"};
    for (int i = 0; i < names.size(); ++i)
        request.members.append({names[i], stock->value(i)});
    // Folded cards carry each copy on the face that stands up.
    request.members.append({QStringLiteral("TentCard"), stock->value(10).toInt() != 0});
    request.orientation = stock->value(11).toInt() == 2 ? 2 : 1;
    return request;
}

void StationeryPrintRequest::applyTo(reports::IReportDocument& document) const
{
    for (const auto& [name, value] : members)
        document.setMember(name, value);
    document.setPageOrientation(orientation == 2 ? reports::Orientation::Landscape : reports::Orientation::Portrait);
}

} // namespace tavrin
