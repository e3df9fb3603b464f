#pragma once
#include "CDBConnection.h"
#include "GuestCategory.h"
#include "InvitationSession.h"
#include "Screen.h"

class QComboBox;
class QLabel;
class QTableView;

namespace tavrin {

class InvitationGridModel;
class TitleBand;

// "Invite Family and Friends to:": one party's households of one category, each member a cell
// that a click or Space invites or un-invites at once; Invite All and Uninvite All on the
// toolbar. The party's formal and casual names are rebuilt once when it is left.
class frmInvite : public Screen {
    Q_OBJECT
public:
    static constexpr const char* kAllCategories = "All Family and Friends";

    explicit frmInvite(QWidget* parent = nullptr);
    ~frmInvite() override;

    // The event type whose suggested categories the category list offers (0 unless set).
    void setEventTypeID(long id) { pickListEventType_ = id; }
    void setEventID(long id) { pickListEventType_ = id; }

    // Shows the party's households of the category ("All Family and Friends" for all).
    void ChangeView(long lngPartyID, const QString& strCategory);
    void InviteAll() override;
    void UnInviteAll() override;
    // Rebuilds the shown party's names when it changed; always lets the screen close.
    bool commitPending() override;
    // The "Options" link: the party list's order and filter.
    void ViewOptions();

    const InvitationSession& session() const { return session_; }

protected:
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void load();
    void fillCategories();
    void partyChosen();
    void categoryChosen();
    void showChosen();
    void toggle(int row, int column);
    void showGrid();
    void showCounters();
    void setTools(bool on);
    void noParties();

    CDBConnection cnn_;
    InvitationSession session_{cnn_};
    long pickListEventType_ = 0;

    TitleBand* titleBand_ = nullptr;
    QComboBox* cboParty_ = nullptr;
    QComboBox* cboShow_ = nullptr;
    QLabel* lblStatValue_[2] = {nullptr, nullptr};
    QTableView* vsfInvite_ = nullptr;
    InvitationGridModel* model_ = nullptr;
};

} // namespace tavrin
