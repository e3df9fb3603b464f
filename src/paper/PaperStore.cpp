/*
 * Moves envelope setups, label makers and label stocks between the database and CDocument. Loading
 * reads a row and copies it column by column through three small converters; saving a stock builds
 * a column list and a matching value list that writeStock turns into an insert or an update.
 * Ordinary labels and tent cards share the LabelDefinitions table and differ by the TentCard flag.
 * A label id of 0 means a stock not stored yet, and updating a stock or envelope row that does not
 * exist throws DbError.
 */
#include "PaperStore.h"
#include "CDBConnection.h"

#include <QSqlField>

namespace tavrin {

namespace {

// Shared by stock and tentCardStocks, so rows from either can go to copyStock or copyStockListing.
// A column removed here would raise no error there: QSqlRecord gives an invalid value for an
// unknown name, which reads as 0 or empty text.
const QString kStockColumns = QStringLiteral(
    "LabelID, ManufacturerID, TentCard, PartNumber, Description, LabelHeight, LabelWidth, NumberAcross, NumberDown, "
    "TopMargin, LeftMargin, HPitch, VPitch, Orientation, PrinterName, PaperSize, PaperBin, Width, Height, UnitsOfMeasure");

// These three turn a database null into 0 or an empty string, so the record cannot tell a null
// from a stored zero.
float single(const QSqlRecord& row, const char* column) { return row.value(QLatin1String(column)).toFloat(); }
long whole(const QSqlRecord& row, const char* column) { return long(row.value(QLatin1String(column)).toLongLong()); }
QString text(const QSqlRecord& row, const char* column) { return row.value(QLatin1String(column)).toString(); }

} // namespace

// The page itself goes into the record and the placement of the two address blocks into positions.
// When the envelope has no row, both are left untouched and the result is false.
bool PaperStore::loadEnvelope(long envelopeId, CDocument& record, EnvelopePositions& positions)
{
    const auto row = cnn_.selectOne(QStringLiteral(
        "SELECT UnitsOfMeasure, Height, Width, ContentPosition, ContentTopMargin, ContentLeftMargin, "
        "ReturnAddressPosition, ReturnTopMargin, ReturnLeftMargin, Orientation, PrinterName, PaperSize, PaperBin, "
        "TextAngle FROM EnvelopeSetup WHERE EnvelopeID = ?"), {qlonglong(envelopeId)});
    if (!row) return false;
    record.setPrinterName(text(*row, "PrinterName"));
    record.setPaperSize(whole(*row, "PaperSize"));
    record.setPaperBin(whole(*row, "PaperBin"));
    record.setUnitsOfMeasure(whole(*row, "UnitsOfMeasure"));
    record.setOrientation(whole(*row, "Orientation"));
    record.setHeight(single(*row, "Height"));
    record.setWidth(single(*row, "Width"));
    record.setTextAngle(whole(*row, "TextAngle"));
    positions.ContentPosition = int(whole(*row, "ContentPosition"));
    positions.ContentTopMargin = whole(*row, "ContentTopMargin");
    positions.ContentLeftMargin = whole(*row, "ContentLeftMargin");
    positions.ReturnAddressPosition = int(whole(*row, "ReturnAddressPosition"));
    positions.ReturnTopMargin = whole(*row, "ReturnTopMargin");
    positions.ReturnLeftMargin = whole(*row, "ReturnLeftMargin");
    return true;
}

// Writes the page values but none of the placement columns that loadEnvelope reads; those are
// saved one at a time by storeEnvelopePlacement.
void PaperStore::storeEnvelope(long envelopeId, const CDocument& r)
{
    const int changed = cnn_.execute(QStringLiteral(
        "UPDATE EnvelopeSetup SET PrinterName = ?, TextAngle = ?, PaperSize = ?, Height = ?, Width = ?, Orientation = ?, "
        "PaperBin = ?, UnitsOfMeasure = ? WHERE EnvelopeID = ?"),
        {r.PrinterName(), qlonglong(r.TextAngle()), qlonglong(r.PaperSize()), r.Height(), r.Width(),
         qlonglong(r.Orientation()), qlonglong(r.PaperBin()), qlonglong(r.UnitsOfMeasure()), qlonglong(envelopeId)});
    // SQLite counts a matched row even if its values stay the same, so 0 means there is no such
    // envelope.
    if (changed == 0) throw DbError::noRow(QStringLiteral("EnvelopeSetup"));
}

void PaperStore::storeEnvelopePlacement(long envelopeId, const QString& column, long value)
{
    // A column name cannot be bound as a parameter and has to go into the SQL text, so it must be
    // one of these six.
    static const QStringList allowed = {"ContentPosition", "ContentTopMargin", "ContentLeftMargin",
                                        "ReturnAddressPosition", "ReturnTopMargin", "ReturnLeftMargin"};
    Q_ASSERT(allowed.contains(column));
    // Q_ASSERT does nothing in a release build; there this line makes an unknown column a call
    // without effect.
    if (!allowed.contains(column)) return;
    cnn_.execute(QStringLiteral("UPDATE EnvelopeSetup SET %1 = ? WHERE EnvelopeID = ?").arg(column),
                 {qlonglong(value), qlonglong(envelopeId)});
}

// Ordered by key, which makes the first entry, the dialog's fallback maker, the one with the
// lowest id.
QList<LabelMaker> PaperStore::manufacturers()
{
    QList<LabelMaker> makers;
    for (const QSqlRecord& r : cnn_.select(QStringLiteral(
             "SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY ManufacturerID")))
        makers.append({whole(r, "ManufacturerID"), text(r, "Manufacturer")});
    return makers;
}

// Gives 0 when the stock does not exist or its maker has no row, because the join then yields
// nothing and an invalid QVariant converts to 0.
long PaperStore::manufacturerOfStock(long labelId)
{
    return long(cnn_.scalar(QStringLiteral(
        "SELECT LabelManufacturers.ManufacturerID FROM LabelManufacturers INNER JOIN LabelDefinitions "
        "ON LabelManufacturers.ManufacturerID = LabelDefinitions.ManufacturerID WHERE LabelDefinitions.LabelID = ?"),
        {qlonglong(labelId)}).toLongLong());
}

// Returns the id of the maker with the trimmed name and inserts one if there is none. Blank text
// gives 0 and stores nothing, and when several rows share the name the lowest id wins. The
// optional flag tells the caller whether the insert path was taken.
long PaperStore::findOrAddManufacturer(const QString& name, bool* added)
{
    if (added) *added = false;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return 0;
    const QVariant found = cnn_.scalar(QStringLiteral(
        "SELECT ManufacturerID FROM LabelManufacturers WHERE Manufacturer = ? ORDER BY ManufacturerID"), {trimmed});
    if (found.isValid()) return long(found.toLongLong());
    if (added) *added = true;
    return long(cnn_.insert(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES (?)"), {trimmed}));
}

std::optional<QSqlRecord> PaperStore::stock(long labelId)
{
    return cnn_.selectOne(QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE LabelID = ?").arg(kStockColumns),
                          {qlonglong(labelId)});
}

// Builds a row from the table's own column defaults, one field per column, so a default changed in
// the schema shows up here without a change to the code.
QSqlRecord PaperStore::newStockDefaults()
{
    QSqlRecord row;
    for (const QSqlRecord& c : cnn_.select(QStringLiteral("PRAGMA table_info(LabelDefinitions)"))) {
        const QString name = text(c, "name");
        QString value = text(c, "dflt_value");
        // SQLite reports a default as SQL source text, so a string arrives quoted with inner
        // quotes doubled: 'It''s' becomes It's. The length check keeps a lone quote mark from
        // counting as both the opening and the closing one. Numbers stay as text and are converted
        // when read.
        if (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')) && value.size() >= 2)
            value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        QSqlField field(name);
        // A column without a default gets a null value, which keeps it distinct from one whose
        // default is an empty string.
        field.setValue(c.value(QStringLiteral("dflt_value")).isNull() ? QVariant() : QVariant(value));
        row.append(field);
    }
    return row;
}

// The order by LabelID decides which stock the dialog loads when the record's own is not among
// them: the one with the lowest id.
QList<QSqlRecord> PaperStore::tentCardStocks(long manufacturerId)
{
    return cnn_.select(QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE ManufacturerID = ? AND TentCard <> 0 "
                                      "ORDER BY LabelID").arg(kStockColumns),
                       {qlonglong(manufacturerId)});
}

// Takes the whole stock including its printer, paper size, orientation and page lengths.
// ManufacturerID and PaperBin are selected with the row but not copied, so the record keeps its
// own.
void PaperStore::copyStock(const QSqlRecord& row, CDocument& record)
{
    record.setPartNumber(text(row, "PartNumber"));
    record.setDescription(text(row, "Description"));
    record.setPrinterName(text(row, "PrinterName"));
    record.setPaperSize(whole(row, "PaperSize"));
    record.setUnitsOfMeasure(whole(row, "UnitsOfMeasure"));
    record.setOrientation(whole(row, "Orientation"));
    record.setHeight(single(row, "Height"));
    record.setWidth(single(row, "Width"));
    record.setLabelID(whole(row, "LabelID"));
    record.setLabelHeight(single(row, "LabelHeight"));
    record.setLabelWidth(single(row, "LabelWidth"));
    record.setTopMargin(single(row, "TopMargin"));
    record.setLeftMargin(single(row, "LeftMargin"));
    record.setNumberAcross(whole(row, "NumberAcross"));
    record.setNumberDown(whole(row, "NumberDown"));
    record.setHPitch(single(row, "HPitch"));
    record.setVPitch(single(row, "VPitch"));
}

// The part of copyStock that describes the labels, without printer, paper size, orientation, page
// height or page width. A stock can thus be listed for the record without changing the page it is
// set to.
void PaperStore::copyStockListing(const QSqlRecord& row, CDocument& record)
{
    record.setPartNumber(text(row, "PartNumber"));
    record.setDescription(text(row, "Description"));
    record.setNumberAcross(whole(row, "NumberAcross"));
    record.setNumberDown(whole(row, "NumberDown"));
    record.setUnitsOfMeasure(whole(row, "UnitsOfMeasure"));
    record.setLabelHeight(single(row, "LabelHeight"));
    record.setLabelWidth(single(row, "LabelWidth"));
    record.setVPitch(single(row, "VPitch"));
    record.setHPitch(single(row, "HPitch"));
    record.setTopMargin(single(row, "TopMargin"));
    record.setLeftMargin(single(row, "LeftMargin"));
    record.setLabelID(whole(row, "LabelID"));
}

long PaperStore::storeLabelStock(long labelId, const CDocument& r)
{
    QStringList columns = {"ManufacturerID", "PrinterName", "PaperSize", "Height", "Width", "PartNumber",
                           "Description", "NumberAcross", "NumberDown", "UnitsOfMeasure", "LabelHeight",
                           "LabelWidth", "VPitch", "HPitch", "TopMargin", "LeftMargin", "Orientation", "PaperBin"};
    // Values are bound by position, so each must stand at the same place as its column above; a
    // new column needs an entry in both lists.
    QVariantList values = {qlonglong(r.ManufacturerID()), r.PrinterName(), qlonglong(r.PaperSize()), r.Height(),
                           r.Width(), r.PartNumber(), r.Description(), qlonglong(r.NumberAcross()),
                           qlonglong(r.NumberDown()), qlonglong(r.UnitsOfMeasure()), r.LabelHeight(), r.LabelWidth(),
                           r.VPitch(), r.HPitch(), r.TopMargin(), r.LeftMargin(), qlonglong(r.Orientation()),
                           qlonglong(r.PaperBin())};
    // TentCard is written just for a new row. An update leaves the flag alone, so a stock already
    // marked as a tent card stays one.
    if (labelId == 0) {
        columns.append(QStringLiteral("TentCard"));
        values.append(0);
    }
    return writeStock(labelId, columns, values);
}

// Always marks the stock as a tent card. PrinterName and PaperBin are not in the list, so an
// update keeps what the row holds for them.
long PaperStore::storeTentCardStock(const CDocument& r)
{
    const QStringList columns = {"TentCard", "PaperSize", "ManufacturerID", "PartNumber", "Description",
                                 "NumberAcross", "NumberDown", "UnitsOfMeasure", "LabelHeight", "LabelWidth", "VPitch",
                                 "HPitch", "TopMargin", "LeftMargin", "Height", "Width", "Orientation"};
    const QVariantList values = {1, qlonglong(r.PaperSize()), qlonglong(r.ManufacturerID()), r.PartNumber(),
                                 r.Description(), qlonglong(r.NumberAcross()), qlonglong(r.NumberDown()),
                                 qlonglong(r.UnitsOfMeasure()), r.LabelHeight(), r.LabelWidth(), r.VPitch(), r.HPitch(),
                                 r.TopMargin(), r.LeftMargin(), r.Height(), r.Width(), qlonglong(r.Orientation())};
    // Both 0 and the -1 that the dialog sets for an unlisted part number become 0 here, which
    // makes writeStock insert a new row.
    return writeStock(r.LabelID() > 0 ? r.LabelID() : 0, columns, values);
}

// Inserts when the id is 0 and updates otherwise. Either way it returns the key of the stored row,
// so callers need not know which happened.
long PaperStore::writeStock(long labelId, const QStringList& columns, const QVariantList& values)
{
    if (labelId == 0) {
        // One mark per column: three columns give "?, ?, ?".
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
        return long(cnn_.insert(QStringLiteral("INSERT INTO LabelDefinitions (%1) VALUES (%2)")
                                    .arg(columns.join(QStringLiteral(", ")), marks), values));
    }
    QVariantList bound = values;
    // The id belongs to the WHERE clause, the last mark in the statement, so it is bound after the
    // column values.
    bound.append(qlonglong(labelId));
    // The separator carries the marks between columns and the template adds the final one: Height
    // and Width become "SET Height = ?, Width = ? WHERE LabelID = ?".
    if (cnn_.execute(QStringLiteral("UPDATE LabelDefinitions SET %1 = ? WHERE LabelID = ?")
                         .arg(columns.join(QStringLiteral(" = ?, "))), bound) == 0)
        throw DbError::noRow(QStringLiteral("LabelDefinitions"));
    return labelId;
}

} // namespace tavrin
