#pragma once
#include "CDBConnection.h"
#include "Screen.h"
#include "ThankYouGiftStore.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTableView;

namespace tavrin {

class RecordGridModel;

// "Thank You Gifts for the:": the thank-you gifts given at a party to each guest holding a
// role there. Gifts are added through "Add a Thank You Gift" and edited in place.
class frmGiftsGiven : public Screen {
    Q_OBJECT
public:
    explicit frmGiftsGiven(QWidget* parent = nullptr);

    bool commitPending() override;
    void Add() override;
    void Delete() override;

    long shownParty() const { return partyId_; }
    long shownGuest() const { return guestId_; }

protected:
    void firstShown() override;

private:
    void buildLayout();
    void load();
    void partyChosen();
    void LoadGuests(long partyId);
    void guestChosen();
    void LoadGifts();
    void updateTools();

    CDBConnection cnn_;
    ThankYouGiftStore store_{cnn_};
    long partyId_ = 0;
    long guestId_ = 0;

    QComboBox* cboParties_ = nullptr;
    QListWidget* lstInvitees_ = nullptr;
    QLabel* lblInvitees_ = nullptr;
    QTableView* vsfGifts_ = nullptr;
    RecordGridModel* gifts_ = nullptr;
};

} // namespace tavrin
