#pragma once
#include <optional>

class QTextCursor;
class QTextTable;

namespace tavrin {

// The table format the table properties dialog shows and sets, in twips: the border
// (0: none, the grid lines show on screen only), the room between a cell's border and its
// text, and the width of the chosen columns (nullopt: they share the line as they do now).
struct TableSettings {
    int borderWidth = 0;
    int cellPadding = 0;
    std::optional<int> columnWidth;

    bool operator==(const TableSettings&) const = default;

    // The caret's table, with the width of the caret's column when that is fixed.
    static TableSettings read(const QTextTable& table, int column);
    // Sets the settings on `table`, the width on columns first .. first + count - 1, as
    // one edit.
    static void apply(QTextTable& table, int firstColumn, int columnCount, const TableSettings& settings);
    // The columns the cursor's selection covers in its table (or the caret's column).
    static void selectedColumns(const QTextCursor& cursor, int* first, int* count);
};

} // namespace tavrin
