#pragma once
#include "ThankYouGiftStore.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace tavrin {

class CDBConnection;

// "Add a Thank You Gift": an item given before (its description, maker and price are copied)
// or a new one typed.
class frmAddThankyouGift : public QDialog {
    Q_OBJECT
public:
    frmAddThankyouGift(CDBConnection& cnn, QWidget* parent = nullptr);

    // Shows the dialog; on OK adds the gift for the guest at the party and answers its
    // GiftID, otherwise -1.
    static long AddGift(long guestId, long partyId, CDBConnection& cnn, QWidget* parent = nullptr);

    // The OK button's work: remembers the item and closes.
    void cmdOK_Click();
    bool accepted() const { return accepted_; }
    // Adds the accepted item's gift; -1 when the dialog was not accepted.
    long addAccepted(long guestId, long partyId);

private:
    void updateOk();

    ThankYouGiftStore store_;
    QList<ThankYouGiftStore::Entry> items_;
    QComboBox* cboItems_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool accepted_ = false;
    QString itemText_;
    int pickedIndex_ = -1;
};

} // namespace tavrin
