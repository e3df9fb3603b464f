#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

struct WholeName;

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

    // A column a split added for a target that the file's own `column` now maps (-1 when none):
    // the drop-down offers that target to the file's column, and mapping it takes the added
    // column over: its values fill the file's empty cells, and it goes. A row where the file
    // gives another value than the split did goes back to what the file wrote, so neither is lost.
    int columnTakenOver(int column) const;
    void takeOverAddedColumn(int column);

    // The column mapped to `target` (the rightmost, should two be), -1 when none.
    int columnMapped(const QString& target) const;

private:
    int appendColumn(const QString& mapping, bool withHeader);
    bool takesOverFrom(int column, int other) const;   // `other` was added, `column` is the file's
    void numberRows();
    bool holdsCouple(int row, int column) const;
    bool anyDataCellHasCouple(int column) const;
    void splitTitles(int column);
    void splitFirstNames(int column);
    // The column mapped to `target`; when none is, one is added for it (headed when `headed`).
    int columnFor(const QString& target, bool headed);
    // Whether a split may write `part` where the file's cell holds `given`: the cell is empty,
    // or says the same or its first words ("Luc" of "Luc Gagnon").
    static bool leftForSplit(const QString& given, const QString& part);
    // "Mr. and Mrs. John": titles of both and the primary's first name; false when not so written.
    bool splitTitledCouple(int row, int column, const QString& left, const QString& right);
    void remember(int row);   // the row as the file gave it, before the checks first change it
    void restore(int row);
    void settlePartnerFirstName(int row, int firstColumn, int partnerFirstColumn, int lastColumn, bool headed);
    void settlePartnerFirstNames(int lastColumn);
    void ensureSignificantLastNames(int lastColumn, bool headed);
    // The whole name in `firstColumn` of the primary or of the partner, when it may be split
    // without overwriting a last name or suffix the row already has.
    std::optional<WholeName> wholeNameIn(int row, int firstColumn, int lastColumn, bool partner) const;
    bool anyRowHoldsWholeName(int firstColumn, int lastColumn, bool partner) const;
    // Over every data row, or just `rows` when given.
    void moveLastNames(int firstColumn, int lastColumn, int partnerLastColumn, bool partner, const QList<int>& rows = {});
    bool askToMoveLastNames();   // true when names were moved

    QList<QStringList> cells_;
    // How a row was split into a couple: a first-name split has settled the partner's part
    // against the row's last name, so the partner's cell holds first names only; until a last
    // name is mapped it is unsettled.
    enum SplitMark : quint8 { NotSplit, TitleSplit, FirstNameSplit, PartnerNameUnsettled };
    QList<SplitMark> splitMarks_;
    QList<bool> addedColumns_;   // columns the splits added, not the file's
    // Per row: its cells before the checks first changed them (empty when they have not), and
    // what each split put in the partner's columns, by target.
    struct RowHistory {
        QStringList before;
        QHash<QString, QString> parts;
    };
    QList<RowHistory> history_;
    int columns_ = 1;
    bool firstRowNames_ = false;
    bool secondNames_ = false;
    bool firstLast_ = false;
    bool partnerFirstLast_ = false;
    int dataRowCount_ = 0;
};

// Splits a couple written in one cell ("Mr. and Mrs.", "John & Mary", "Anna und Marco" on a German
// desktop) at its first " and ", else the desktop language's own word, else " & "; false when
// the text holds none.
bool splitCouple(const QString& text, QString* left, QString* right);

} // namespace tavrin
