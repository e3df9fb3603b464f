#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace tavrin {

// One member of a household as the guest list reads it, in household, type, name order.
struct GuestListRecord {
    long groupId = 0;
    long guestId = 0;
    QVariant type;   // 0 primary, 1 significant other, 2 child; may be Null
    QString title, first, last, suffix;
    bool invited = false;
};

// The invitation grid's cells: one row per household, one cell per member. Columns are
// numbered as the user sees them: 0 the fixed narrow column, 1 "Last Name", 2 "Primary Guest",
// 3 "Accompanied By", 4 and on "Child". Rows are numbered from 1; row 0 is the header.
class InvitationGrid {
public:
    static constexpr int kLastName = 1;
    static constexpr int kFirstGuest = 2;
    static constexpr int kAccompaniedBy = 3;
    static constexpr int kMinColumns = 4;
    static constexpr int kMaxColumns = 100;   // so at most 98 guests a household
    static constexpr int kChanged = 2;        // the row mark of a household whose invitations changed

    struct Cell {
        long guestId = 0;
        QString text;
        bool invited = false;
    };
    struct Row {
        long groupId = 0;
        QString lastName;
        QList<Cell> cells;   // cells[i] is column i + 2
        int mark = 0;
    };

    // Builds the rows from records in household order, sorts them and counts the invitations.
    void fill(const QList<GuestListRecord>& records);
    void clear();

    int rowCount() const { return int(rows_.size()) + 1; }   // with the header row
    int householdCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }
    static QString header(int column);

    const Row& row(int row) const { return rows_.at(row - 1); }
    QString text(int row, int column) const;
    bool isGuestCell(int row, int column) const;
    bool isInvited(int row, int column) const;
    long guestId(int row, int column) const;
    bool anyInvited(int row) const { return invitedCount(row) > 0; }
    int invitedCount(int row) const;
    int mark(int row) const { return rows_.at(row - 1).mark; }
    void setMark(int row, int mark) { rows_[row - 1].mark = mark; }
    bool anyMarked() const;
    void clearMarks();

    // Households with an invited guest, and invited guests.
    long invitationCount() const { return invitations_; }
    long inviteeCount() const { return invitees_; }
    void setCounts(long invitations, long invitees);

    // Flips one guest cell, marks the row and keeps both counters.
    void toggle(int row, int column);
    // Shows a guest cell invited or not without touching the counters or the mark.
    void setInvited(int row, int column, bool invited);

private:
    Cell& cell(int row, int column);
    const Cell* cellAt(int row, int column) const;

    QList<Row> rows_;
    int columns_ = kMinColumns;
    long invitations_ = 0;
    long invitees_ = 0;
};

} // namespace tavrin
