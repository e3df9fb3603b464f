#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace tavrin {

class CDBConnection;
namespace reports { class IReportDocument; }

// What the "Stationery" report document is told to print an item several copies to a sheet.
struct StationeryPrintRequest {
    QList<QPair<QString, QVariant>> members;   // in the order they are set
    int orientation = 1;                        // the stock's: 1 portrait, 2 landscape

    // Reads the item and its stock; throws DbError when either row is missing.
    static StationeryPrintRequest read(CDBConnection& cnn, long stationeryId, const QString& connectionString);
    // Sets the members, then the page orientation.
    void applyTo(reports::IReportDocument& document) const;
};

} // namespace tavrin
