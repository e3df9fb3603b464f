#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace tavrin {

// The import table as the import screen shows it: row 0 the "Column n" headers, row 1 the
// mapping row, then one row per line of the file; column 0 holds the row numbers. The couple
// and name splitting checks run here so that they can be tested without a window; questions go
// through the prompt seam.
class ImportGrid {
public:
    static const QStringList& targetTexts();   // the 23 household fields, in drop-down order

    ImportGrid();

    // Replaces the table by the file's rows (the load clears the flags and split marks).
    void load(QList<QStringList> fileRows);
    void clear();   // just the fixed corner, as after a load of nothing

    int rowCount() const { return int(cells_.size()); }
    int columnCount() const { return columns_; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);   // no checks; use cellEdited after a user edit

    bool firstRowNames() const { return firstRowNames_; }
    void setFirstRowNames(bool on);   // renumbers
    int firstDataRow() const { return firstRowNames_ ? 3 : 2; }
    int dataRowCount() const { return dataRowCount_; }
    bool splitMark(int row) const { return row < splitMarks_.size() && splitMarks_[row] != NotSplit; }

    // The drop-down of a mapping cell: a blank, the targets no other column holds, an empty entry.
    QStringList mappingChoices(int column) const;

    // After a committed edit of (row, column): couple splitting and first/last name moving. True
    // when names were split or moved, so that the columns are fitted to them again.
    bool cellEdited(int row, int column);

    // Deletes exactly the selected rows (the current one when none is selected). The mapping
    // row is refused once for each selected row while it is current, and once when it is
    // selected beside others. Returns the new current row.
    int deleteRows(int current, QList<int> selected);
    // Deletes exactly the given columns; the others close up and are headed "Column n" again.
    void deleteColumns(QList<int> selected);

    // The file rows as they stand now (data rows and, when ticked, the names row).
    QList<QStringList> fileRows() const;

private:
    int columnMapped(const QString& target) const;   // rightmost column, -1 when none
    int appendColumn(const QString& mapping, bool withHeader);
    void numberRows();
    bool anyDataCellHasCouple(int column) const;
    void splitTitles(int column);
    void splitFirstNames(int column);
    void ensureSignificantLastNames(int lastColumn, bool headed);
    // A whole name in `firstColumn` of the primary (`partnerLastColumn` given) or of the partner.
    bool holdsWholeName(int row, int firstColumn, int lastColumn, bool partner) const;
    bool anyRowHoldsWholeName(int firstColumn, int lastColumn, bool partner) const;
    void moveLastNames(int firstColumn, int lastColumn, int partnerLastColumn, bool partner);
    bool askToMoveLastNames();   // true when names were moved

    QList<QStringList> cells_;
    // How a row was split into a couple: a first-name split has given the family name to the
    // primary already, so the partner's cell holds first names only.
    enum SplitMark : quint8 { NotSplit, TitleSplit, FirstNameSplit };
    QList<SplitMark> splitMarks_;
    int columns_ = 1;
    bool firstRowNames_ = false;
    bool secondNames_ = false;
    bool firstLast_ = false;
    bool partnerFirstLast_ = false;
    int dataRowCount_ = 0;
};

// Splits a couple written in one cell ("Mr. and Mrs.", "John & Mary") at its first " and " or
// " & "; false when the text holds neither.
bool splitCouple(const QString& text, QString* left, QString* right);

} // namespace tavrin
