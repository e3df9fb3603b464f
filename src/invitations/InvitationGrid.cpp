/*
 * Holds the invitation grid in memory: fill turns a flat list of members into one row per
 * household, sorts the rows and counts invitations and invitees. Lookups take the user's row and
 * column numbers and go through cellAt, which answers null for headers, the last name column and
 * cells a short row does not have. After that, toggle keeps the counters and the row mark in step
 * with each change, while setInvited and setCounts set their values directly.
 */
#include "InvitationGrid.h"
#include "NameOrder.h"

#include <algorithm>

namespace tavrin {

namespace {

QString joinedName(const GuestListRecord& r)
{
    return QStringList{r.title, r.first, r.last, r.suffix}.join(QLatin1Char(' ')).trimmed();
}

// Of two rows with the same last name, the one whose guest columns come first in name order.
bool guestsBefore(const InvitationGrid::Row& a, const InvitationGrid::Row& b)
{
    // A missing cell compares as empty text, so rows of different length can be compared. Full
    // equality answers false, as a strict ordering requires.
    const qsizetype n = std::max(a.cells.size(), b.cells.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString left = i < a.cells.size() ? a.cells[i].text : QString();
        const QString right = i < b.cells.size() ? b.cells[i].text : QString();
        const int c = compareNames(left, right);
        if (c != 0) return c < 0;
    }
    return false;
}

} // namespace

void InvitationGrid::clear()
{
    rows_.clear();
    columns_ = kMinColumns;
    invitations_ = invitees_ = 0;
}

void InvitationGrid::fill(const QList<GuestListRecord>& records)
{
    clear();
    int needed = 1;
    // The inner loop advances i; it takes at least the record that gave the groupId, so the outer
    // loop always moves on. Records of one household must be adjacent, or it would get several
    // rows.
    for (qsizetype i = 0; i < records.size();) {
        Row household;
        household.groupId = records[i].groupId;
        // The caption comes from the primary person, or from the first member when the
        // household has none, so every row can be saved.
        household.lastName = records[i].last;
        int column = kFirstGuest;
        bool counted = false;
        for (; i < records.size() && records[i].groupId == household.groupId; ++i) {
            const GuestListRecord& r = records[i];
            // Skips instead of leaving the loop, so that i still passes the surplus members;
            // otherwise they would start another row for the same household.
            if (column >= kMaxColumns) continue;
            // A primary guest followed by a child gives cells for columns 2, 3 and 4, the middle
            // one blank. A child who comes first in the household still takes column 2.
            if (!r.type.isNull() && r.type.toInt() == 2 && column == kAccompaniedBy) {
                household.cells.append(Cell{});   // "Accompanied By" never holds a child
                ++column;
            }
            if (column >= kMaxColumns) continue;
            household.cells.append(Cell{r.guestId, joinedName(r), r.invited});
            // Three invited members of one household add 3 to invitees_ but only 1 to
            // invitations_.
            if (r.invited) {
                ++invitees_;
                if (!counted) ++invitations_;
                counted = true;
            }
            needed = std::max(needed, column + 1);
            ++column;
        }
        rows_.append(household);
    }
    // Keeps the "Accompanied By" column in place even when no household fills it.
    columns_ = std::max(needed, kMinColumns);
    // Last name first, then each guest column breaking ties.
    sortByName(rows_, [](const Row& r) { return r.lastName; }, guestsBefore);
}

QString InvitationGrid::header(int column)
{
    switch (column) {
    case 0: return {};
    case kLastName: return QStringLiteral("Last Name");
    case kFirstGuest: return QStringLiteral("Primary Guest");
    case kAccompaniedBy: return QStringLiteral("Accompanied By");
    default: return QStringLiteral("Child");
    }
}

const InvitationGrid::Cell* InvitationGrid::cellAt(int row, int column) const
{
    if (row < 1 || row > householdCount() || column < kFirstGuest) return nullptr;
    const QList<Cell>& cells = rows_[row - 1].cells;
    // Cells start at column 2, so column 4 is cells[2].
    const int i = column - kFirstGuest;
    return i < cells.size() ? &cells[i] : nullptr;
}

// Has no bounds check: call it only once isGuestCell has accepted the position.
InvitationGrid::Cell& InvitationGrid::cell(int row, int column) { return rows_[row - 1].cells[column - kFirstGuest]; }

QString InvitationGrid::text(int row, int column) const
{
    if (row == 0) return header(column);
    if (row > householdCount()) return {};
    if (column == kLastName) return rows_[row - 1].lastName;
    const Cell* c = cellAt(row, column);
    return c ? c->text : QString();
}

bool InvitationGrid::isGuestCell(int row, int column) const
{
    const Cell* c = cellAt(row, column);
    // The blank cell put in before a child is not a guest cell, so it can be neither ticked nor
    // counted by invitedCount.
    return c && !c->text.trimmed().isEmpty();
}

bool InvitationGrid::isInvited(int row, int column) const
{
    const Cell* c = cellAt(row, column);
    return c && c->invited;
}

long InvitationGrid::guestId(int row, int column) const
{
    const Cell* c = cellAt(row, column);
    return c ? c->guestId : 0;
}

int InvitationGrid::invitedCount(int row) const
{
    int n = 0;
    for (int column = kFirstGuest; column < columns_; ++column)
        if (isGuestCell(row, column) && isInvited(row, column)) ++n;
    return n;
}

bool InvitationGrid::anyMarked() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.mark == kChanged; });
}

void InvitationGrid::clearMarks()
{
    for (Row& r : rows_) r.mark = 0;
}

void InvitationGrid::setCounts(long invitations, long invitees)
{
    invitations_ = invitations;
    invitees_ = invitees;
}

void InvitationGrid::setInvited(int row, int column, bool invited)
{
    // Positions without a guest are ignored.
    if (isGuestCell(row, column)) cell(row, column).invited = invited;
}

void InvitationGrid::toggle(int row, int column)
{
    if (!isGuestCell(row, column)) return;
    Cell& c = cell(row, column);
    c.invited = !c.invited;
    // The mark stays even when a second toggle restores the first state.
    rows_[row - 1].mark = kChanged;
    if (c.invited) {
        ++invitees_;
        // The count is taken after the flip, so 1 means this guest is the household's first. Going
        // from two invited to one lowers only invitees_; going from one to none lowers
        // invitations_ as well.
        if (invitedCount(row) == 1) ++invitations_;
    } else {
        --invitees_;
        if (invitedCount(row) == 0) --invitations_;
    }
}

} // namespace tavrin
