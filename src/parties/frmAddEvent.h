#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrin {

// "Add Event \ Party": the new party's event type (chosen or typed) and name. OK creates and
// seeds the party in one transaction, then appends it to the Parties list and selects it.
class frmAddEvent : public QDialog {
    Q_OBJECT
public:
    explicit frmAddEvent(QListWidget* lstParties, QWidget* parent = nullptr);

    // Shows the dialog; true when a party was created.
    static bool Add(QListWidget* lstParties, QWidget* parent = nullptr);

    long newPartyId() const { return newPartyId_; }
    // The OK button's work; the dialog closes only when the party was stored.
    void cmdOK_Click();

private:
    void updateOk();

    QListWidget* lstParties_;
    QComboBox* cboEventType_ = nullptr;
    QLineEdit* txtPartyName_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    long newPartyId_ = 0;
};

} // namespace tavrin
