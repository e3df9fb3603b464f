#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavrin {

class DateField;

// "Add a Holiday Card": the new occasion's name (typed or picked from the names used before)
// and date. OK stores it with its default envelope and label setups, appends it to the
// occasions list and selects it; a name and date already taken keep the dialog open.
class frmAddCard : public QDialog {
    Q_OBJECT
public:
    explicit frmAddCard(QListWidget* lstOccasions, QWidget* parent = nullptr);

    // Shows the dialog; the new occasion's PartyID, or 0 when none was stored.
    static long Add(QListWidget* lstOccasions, QWidget* parent = nullptr);

    long newPartyId() const { return newPartyId_; }
    // The OK button's work; the dialog closes only when the occasion was stored.
    void cmdOK_Click();

private:
    void updateOk();

    QListWidget* lstOccasions_;
    QComboBox* cboOccasion_ = nullptr;
    DateField* dtmDate_ = nullptr;
    QLabel* lblMsg_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    long newPartyId_ = 0;
};

} // namespace tavrin
