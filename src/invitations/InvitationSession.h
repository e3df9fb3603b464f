#pragma once
#include "GuestCategory.h"
#include "InvitationGrid.h"

#include <QStringList>

namespace tavrin {

class CDBConnection;

// The invitations of one party as the invitation screen edits them: the grid of the shown
// households and the writes of each toggle and command. Every write goes to the database at
// once; database failures are thrown as DbError and leave the household's rows as they were.
class InvitationSession {
public:
    explicit InvitationSession(CDBConnection& cnn) : cnn_(cnn) {}

    // The category list: the suggested categories of the pick-list event type and those in
    // use, an empty entry for households without one, in order.
    QStringList categories(long pickListEventTypeId) const;

    long shownParty() const { return partyId_; }
    const InvitationGrid& grid() const { return grid_; }

    // Regenerates the names of the party being left when it changed, then shows the party's
    // households of the category.
    void ChangeView(long partyId, const GuestCategory& category);
    // Forgets the shown party and its rows (no party left to show).
    void clearView();

    // Toggles a guest cell and saves its household; false when nothing changed (not a guest
    // cell, or the user kept the household's last guest).
    bool toggle(int row, int column);
    void InviteAll();
    // Asks first; false when the user said No.
    bool UnInviteAll();

    // Writes one household row; true when the user refused to remove its last invited guest.
    bool SaveHousehold(int row, bool noWarning);
    // Regenerates the shown party's formal and casual names when any row changed, and
    // forgets the changes.
    void RefreshMergeNames();

private:
    struct Reply {
        bool replied = false;
        bool gifts = false;
    };
    Reply replyOf(long groupId) const;
    bool confirmRemoval(int row, const Reply& reply) const;
    void takeBackGifts(long groupId);

    CDBConnection& cnn_;
    long partyId_ = 0;
    InvitationGrid grid_;
};

} // namespace tavrin
