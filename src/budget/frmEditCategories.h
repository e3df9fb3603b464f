#pragma once
#include "CDBConnection.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tavrin {

// "Add Expense Category": a new category's name and whether party professionals (vendors) are
// to be evaluated for it. OK refuses a blank name and one the party already uses and keeps the
// dialog open; otherwise it creates the category with its worksheets.
class frmEditCategories : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog for the party; true when a category was added, its id then in CategoryID
    // (unchanged otherwise).
    static bool Add(long PartyID, long& CategoryID, QWidget* parent = nullptr);

    explicit frmEditCategories(long partyId, QWidget* parent = nullptr);

    static QString blankMessage();
    static QString duplicateMessage(const QString& name);

    void cmdOK_Click();
    void cmdCancel_Click();
    long categoryId() const { return categoryId_; }

    QLineEdit* txtCtgry;
    QCheckBox* chkVRqrd;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    CDBConnection cnn_;
    long partyId_;
    long categoryId_ = 0;
};

} // namespace tavrin
