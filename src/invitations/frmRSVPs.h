#pragma once
#include "AttendanceSummary.h"
#include "CDBConnection.h"
#include "GuestCategory.h"
#include "RsvpStore.h"
#include "Screen.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableView;

namespace tavrin {

class RecordGridModel;
class RsvpTravelPages;
class TitleBand;

// "RSVPs for:": one party's invited households by category with the attendance totals; for the
// chosen household whether its reply came and, guest by guest, attendance, role and meal.
// Everything is stored as it is changed. The tab pages below the grid hold the household's
// travel, hotel and note.
class frmRSVPs : public Screen {
    Q_OBJECT
public:
    explicit frmRSVPs(QWidget* parent = nullptr);
    ~frmRSVPs() override;

    // DateFormat is accepted and not used; TimeFormat is the format of the pages' time fields.
    void setScreenProperty(const QString& name, const QString& value) override;
    QString timeFormat() const { return timeFormat_; }
    bool commitPending() override;

    void MenuSelections() override;
    void TimeLine() override;
    // The "Options" link: the party list's order and filter.
    void ViewOptions();

    long shownParty() const { return partyId_; }
    long shownHousehold() const { return partyGroupId_; }
    QTabWidget* pages() const { return tabRSVPInfo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void firstShown() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildGuestGrid();
    void load();
    void fillCategories();
    void partyChosen();
    void categoryChosen();
    void LoadParty(long partyId);
    void householdChosen();
    void bindGuests();
    void setGuestColumns();
    void sizeGuestColumns();
    void replyClicked(bool received);
    void guestWritten(int row, const QString& name);
    // The role a name typed into a Role cell stands for, added to the party's kind when new.
    std::optional<QVariant> typedRole(const QString& typed);
    void refreshTotals();
    void ShowTotals(const AttendanceResults& results);
    GuestCategory chosenCategory() const;
    bool moveHousehold(int step);
    void noParties();
    void setPartyControlsEnabled(bool on);
    void setPartyTools(bool on);

    CDBConnection cnn_;
    RsvpStore store_{cnn_};
    QString timeFormat_;

    long partyId_ = 0;
    long eventTypeId_ = 0;
    bool menuRequired_ = false;
    RsvpStore::Choices roles_, menu_;
    int nameWidth_ = 0;   // the widest ordinary guest name of the party, in pixels
    long partyGroupId_ = 0;

    TitleBand* titleBand_ = nullptr;
    QComboBox* cboParties_ = nullptr;
    QComboBox* cboShowCtgry_ = nullptr;
    QListWidget* lstInvitees_ = nullptr;
    QLabel* lblInvitees_ = nullptr;
    QCheckBox* chkRSVP_ = nullptr;
    QTableView* vsfRSVPDetail_ = nullptr;
    RecordGridModel* guests_ = nullptr;
    QTabWidget* tabRSVPInfo_ = nullptr;
    RsvpTravelPages* travel_ = nullptr;
    std::array<QLabel*, 2> lblSummary_{};
    std::array<QLabel*, 7> lblValue_{};
    QList<QWidget*> partyControls_;   // what is disabled while no party is listed
};

} // namespace tavrin
