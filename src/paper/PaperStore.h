#pragma once
#include "CDocument.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace tavrin {

class CDBConnection;

// An envelope's placement of the addresses, as its EnvelopeSetup row holds it.
struct EnvelopePositions {
    int ContentPosition = 0;          // 0 centred automatically, 1 at the two distances
    long ContentTopMargin = 0, ContentLeftMargin = 0;
    int ReturnAddressPosition = 0;    // 0 top left automatically, 1 at the two distances
    long ReturnTopMargin = 0, ReturnLeftMargin = 0;
};

struct LabelMaker {
    long id = 0;
    QString name;
};

// The page-setup dialog's reads and writes of the paper tables. Every value is bound; every
// failure throws DbError.
class PaperStore {
public:
    explicit PaperStore(CDBConnection& cnn) : cnn_(cnn) {}

    // Envelopes: the record's part of the row, and the positions stored at once. Every reader of
    // an envelope's paper reads it here, as stored; the row keeps what it holds until the user
    // confirms Page Setup.
    bool loadEnvelope(long envelopeId, CDocument& record, EnvelopePositions& positions);
    void storeEnvelope(long envelopeId, const CDocument& record);
    // `column` is one of the four distances or the two position codes.
    void storeEnvelopePlacement(long envelopeId, const QString& column, long value);

    // Makers, in the table's order.
    QList<LabelMaker> manufacturers();
    long manufacturerOfStock(long labelId);
    // The maker of this name (case and surrounding blanks ignored), added when there is none;
    // 0 for a blank name, which is never stored.
    long findOrAddManufacturer(const QString& name, bool* added = nullptr);

    // Stocks. A stock's row copied into the record: the full load, or the lighter copy the
    // stock list makes while it is filled.
    std::optional<QSqlRecord> stock(long labelId);
    QSqlRecord newStockDefaults();                 // the database's defaults of a new stock
    QList<QSqlRecord> tentCardStocks(long manufacturerId);
    static void copyStock(const QSqlRecord& row, CDocument& record);
    static void copyStockListing(const QSqlRecord& row, CDocument& record);

    // Label stock OK: writes the stock (a new one when labelId is 0); returns its LabelID.
    long storeLabelStock(long labelId, const CDocument& record);
    // Tent-card OK: writes the record's stock as a tent-card stock (a new one when its
    // LabelID is not a stock's); returns its LabelID.
    long storeTentCardStock(const CDocument& record);

private:
    long writeStock(long labelId, const QStringList& columns, const QVariantList& values);
    CDBConnection& cnn_;
};

} // namespace tavrin
