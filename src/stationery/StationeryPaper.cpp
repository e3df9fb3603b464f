/*
 * Looks up the stored paper settings of a stationery item and composes the title of its print job.
 * Both functions find the item by StationeryID, write nothing and keep no state between calls.
 * Each has a fallback for an item without a row.
 */
#include "StationeryPaper.h"
#include "CDBConnection.h"
#include "Printing.h"

#include <QSqlRecord>

namespace tavrin {

bool loadStationeryPaper(CDBConnection& cnn, long stationeryId, CDocument& paper)
{
    // The record is reset first, so nothing the caller had in it survives, even when no row is
    // found.
    paper = CDocument();
    paper.setDocID(stationeryId);
    paper.setOrientation(1);
    const auto row = cnn.selectOne(QStringLiteral("SELECT Orientation, PrinterName, PaperSize, PaperBin, Width, Height "
                                                  "FROM StationerySetup WHERE StationeryID = ?"),
                                   {qlonglong(stationeryId)});
    if (!row)
        return false;
    const int orientation = row->value("Orientation").toInt();
    // Only a stored 2 gives landscape; null, 0 or another number gives 1.
    paper.setOrientation(orientation == 2 ? 2 : 1);
    paper.setPrinterName(row->value("PrinterName").toString());
    paper.setPaperSize(row->value("PaperSize").toInt());
    paper.setPaperBin(row->value("PaperBin").toInt());
    paper.setWidth(row->value("Width").toFloat());
    paper.setHeight(row->value("Height").toFloat());
    return true;
}

QString stationeryJobTitle(CDBConnection& cnn, long stationeryId)
{
    const auto row = cnn.selectOne(QStringLiteral("SELECT StationerySetup.DocumentName, Parties.PartyName, Parties.\"Date\" "
                                                  "FROM StationerySetup "
                                                  "LEFT JOIN Parties ON Parties.PartyID = StationerySetup.PartyID "
                                                  "WHERE StationerySetup.StationeryID = ?"),
                                   {qlonglong(stationeryId)});
    // A name of nothing but blanks becomes empty here and so gets the "Stationery" title. The left
    // join keeps the name of an item that has no party.
    const QString name = row ? row->value(0).toString().simplified() : QString();
    return printJobTitle(name.isEmpty() ? QStringLiteral("Stationery") : name, row ? row->value(1).toString() : QString(),
                         row ? row->value(2).toString() : QString());
}

} // namespace tavrin
