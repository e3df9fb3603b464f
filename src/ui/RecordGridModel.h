#pragma once
#include "CellLook.h"
#include "GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStringList>
#include <functional>

class QTableView;

namespace tavrin {

class CDBConnection;
class DbError;

// A table over one SELECT, fully fetched. Each committed cell of a writable column is stored
// at once by one bound UPDATE of that column, keyed by the row's key fields. An optional
// totals row at the bottom adds up the summed columns.
class RecordGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordGridModel(CDBConnection& cnn, QObject* parent = nullptr);

    // The table written and its key: each key field of the statement names the stored column
    // of the same name (`keyColumns` may give other stored names, in the same order).
    void setUpdateTable(const QString& table, const QStringList& keyFields, const QStringList& keyColumns = {});
    // Columns shown, in order; without any, every field of the statement is shown read-only.
    void setColumns(const QList<GridColumn>& columns);
    void setTotalsRow(bool on, const QString& label = QStringLiteral("Total"));
    // The column whose totals-row cell holds the label; by default the first.
    void setTotalsLabelColumn(const QString& name) { totalsLabelColumn_ = name; }
    // Read-only cells get the button-face background, as the user knows locked cells.
    void setShadeReadOnly(bool on) { shadeReadOnly_ = on; }
    // Where a failed write is reported: "An unexpected error has occurred in " + place + ": " + text.
    void setErrorPlace(const QString& place) { errorPlace_ = place; }
    // Replaces the report of a failed write; answers whether it was handled.
    void setWriteErrorHandler(std::function<void(const DbError&, int row, const QString& name)> handler)
    {
        errorHandler_ = std::move(handler);
    }

    // Values worked out from each row as it is read, before it is shown (figures made from
    // other figures of the row).
    void setRowValues(std::function<void(QSqlRecord&)> derive) { derive_ = std::move(derive); }
    // Runs the statement and loads every row; throws DbError when it fails.
    void setQuery(const QString& sql, const QVariantList& values = {});
    void refresh();

    int recordCount() const { return int(rows_.size()); }
    bool isTotalsRow(int row) const { return totals_ && row == recordCount(); }
    int columnIndex(const QString& name) const;        // -1 when not shown
    const GridColumn& columnAt(int column) const { return columns_.at(column); }
    QVariant value(int row, const QString& name) const;   // any field of the statement
    // Writes one cell as a commit from the grid would; false when refused or failed.
    bool setValue(int row, const QString& name, const QVariant& stored);
    QVariant total(const QString& name) const;
    // Styles a column's data rows (never the totals row); a later call replaces the earlier.
    void setColumnLook(const QString& name, const CellLook& look);
    CellLook columnLook(const QString& name) const { return looks_.value(name); }
    // Back to the grid's own look on every column.
    void clearColumnLooks();
    // Adds an entry to a Choice column's list (a value typed into an editable drop-down).
    void addChoice(const QString& name, const QString& text, const QVariant& value);

    // Puts the editors of each column's kind on the view and hides hidden columns.
    void attach(QTableView* view);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

signals:
    void cellWritten(int row, const QString& name);

private:
    bool write(int row, const GridColumn& column, const QVariant& stored);
    QString choiceText(const GridColumn& column, const QVariant& stored) const;
    void reportFailure(const DbError& error, int row, const QString& name);
    void findFields();
    QVariant stored(int row, int column) const;

    CDBConnection& cnn_;
    QString table_;
    QStringList keyFields_, keyColumns_;
    QList<GridColumn> columns_;
    bool declaredColumns_ = false;
    bool totals_ = false;
    bool shadeReadOnly_ = false;
    Qt::Alignment headingAlignment_ = Qt::AlignCenter;
    QString totalsLabel_;
    QString totalsLabelColumn_;
    QString errorPlace_;
    std::function<void(const DbError&, int, const QString&)> errorHandler_;
    std::function<void(QSqlRecord&)> derive_;
    QString sql_;
    QVariantList values_;
    QList<QSqlRecord> rows_;
    QSqlRecord shape_;           // the columns the query gives
    QList<int> fields_;          // each column's place in the rows, -1 when not given
    QHash<QString, CellLook> looks_;
};

} // namespace tavrin
