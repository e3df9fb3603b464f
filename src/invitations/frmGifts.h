#pragma once
#include "CDBConnection.h"
#include "GiftStore.h"
#include "Screen.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tavrin {

class DateField;
class MoneyField;
class RecordGridModel;
class TitleBand;

// "Gifts Received for the:": per invited household of a party whether a gift came and when,
// the thank-you, a money gift, notes and the gift items. Every field is stored when left.
class frmGifts : public Screen {
    Q_OBJECT
public:
    explicit frmGifts(QWidget* parent = nullptr);

    bool commitPending() override;
    void ViewOptions();

    long shownParty() const { return partyId_; }
    long shownHousehold() const { return partyGroupId_; }

protected:
    void firstShown() override;

private:
    void buildLayout();
    void buildGrid();
    void load();
    void partyChosen();
    void LoadHouseholds(long partyId);
    void householdChosen();
    void bindItems();
    void EnableGiftFields(bool on);
    void addItem();
    int rowOfItem(long otherGiftId) const;
    void RemoveGridRow();
    void tickReceived();
    bool storeMoney(const QVariant& amount);

    CDBConnection cnn_;
    GiftStore store_{cnn_};
    long partyId_ = 0;
    long partyGroupId_ = 0;
    QStringList manufacturers_, stores_;

    TitleBand* titleBand_ = nullptr;
    QComboBox* cboParties_ = nullptr;
    QListWidget* lstInvitees_ = nullptr;
    QLabel* lblInvitees_ = nullptr;
    std::array<QCheckBox*, 2> chkGifts_{};    // received, thank-you sent
    std::array<DateField*, 2> dtmGifts_{};
    MoneyField* cncMonetaryGift_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QTableView* vsfOtherGifts_ = nullptr;
    RecordGridModel* items_ = nullptr;
    QPlainTextEdit* txtNotes_ = nullptr;
    QList<QWidget*> householdControls_;
};

} // namespace tavrin
