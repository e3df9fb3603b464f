#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tavrin { class CDBConnection; }

namespace tavrin::reports {

// Rows read at once, with their field names in order; the data behind a report.
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList fields) : fields_(std::move(fields)) {}

    // Runs a statement with its bound values on the database file; throws ReportError with the
    // database's text.
    static RowSet fromQuery(const QString& databaseFile, const QString& sql, const QVariantList& values = {});
    // The same on an open connection (a report that runs often keeps its connection).
    static RowSet fromQuery(CDBConnection& connection, const QString& sql, const QVariantList& values = {});

    const QStringList& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const;          // -1 when the rows have no such field
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    void append(QVariantList row) { rows_.append(std::move(row)); }
    const QVariantList& row(int i) const { return rows_.at(i); }
    // A field of a row; an invalid QVariant for a field the rows do not have.
    QVariant value(int row, const QString& name) const;

private:
    QStringList fields_;
    QList<QVariantList> rows_;
};

// A crosstab: one row per distinct row key, one column per pivot value (as text, ascending,
// a Null value headed "<>" first), cells Null where no source row falls.
struct PivotSpec {
    QStringList rowFields;     // copied to the output first, in order
    QString pivotField;
    QString valueField;        // summed; empty = count rows
    bool countAsOne = false;   // with no value field: 1 instead of the count
};
RowSet pivot(const RowSet& source, const PivotSpec& spec);

// A data field: a column name, a dotted alias, or "=Left(col, n)".
QVariant evaluateDataField(const RowSet& rows, int row, const QString& dataField);

} // namespace tavrin::reports
