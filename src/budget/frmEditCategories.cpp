/*
 * Runs a modal dialog that creates one expense category for a party. The static Add() builds the
 * dialog on the stack, and exec() blocks until a button slot calls accept() or reject(). The OK
 * slot tests the trimmed name for blankness, then for a duplicate, and only then inserts. The new
 * id travels back through categoryId_, which is set before accept(). A refused name leaves the
 * dialog open, while a database error closes it as rejected.
 */
#include "frmEditCategories.h"
#include "BusyCursor.h"
#include "ExpenseCategoryStore.h"
#include "Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

bool frmEditCategories::Add(long PartyID, long& CategoryID, QWidget* parent)
{
    frmEditCategories dialog(PartyID, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    CategoryID = dialog.categoryId();
    return true;
}

frmEditCategories::frmEditCategories(long partyId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      txtCtgry(new QLineEdit(this)),
      chkVRqrd(new QCheckBox(QStringLiteral("Check here if  you want to evaluate  party professionals for this expense category. "), this)),
      cmdOK(new QPushButton(QStringLiteral("&OK"), this)), cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      partyId_(partyId)
{
    setObjectName(QStringLiteral("frmEditCategories"));
    setWindowTitle(QStringLiteral("Add Expense Category"));
    txtCtgry->setObjectName(QStringLiteral("txtCtgry"));
    chkVRqrd->setObjectName(QStringLiteral("chkVRqrd"));
    chkVRqrd->setChecked(true);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Expense Category:"), this));
    layout->addWidget(txtCtgry);
    layout->addWidget(chkVRqrd);
    auto* buttons = new QDialogButtonBox(this);
    // The roles matter only for placing the buttons: the box's own accepted and rejected signals
    // stay unconnected, and the two click connections below drive the dialog.
    buttons->addButton(cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &frmEditCategories::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEditCategories::cmdCancel_Click);
}

QString frmEditCategories::blankMessage()
{
    return QStringLiteral("An expense category may not be blank.  Please enter ") +
           QStringLiteral("an expense category or select cancel to stop adding.");
}

QString frmEditCategories::duplicateMessage(const QString& name)
{
    return QStringLiteral("You already have an expense category named ") + name + QStringLiteral(". ");
}

void frmEditCategories::cmdOK_Click()
{
    // The trimmed text is what gets checked and stored, so " Cake " is saved as "Cake" and a name
    // of spaces counts as blank.
    const QString name = txtCtgry->text().trimmed();
    if (name.isEmpty()) {
        prompt().message(blankMessage(), MsgIcon::Warning);
        txtCtgry->setFocus();
        return;
    }
    ExpenseCategoryStore store(cnn_);
    try {
        // Stack unwinding destroys this before the catch block runs, so the error message appears
        // outside its scope.
        const BusyCursor busy;
        if (store.nameTaken(partyId_, name)) {
            prompt().message(duplicateMessage(name), MsgIcon::Warning);
            txtCtgry->setFocus();
            return;
        }
        categoryId_ = store.addCategory(partyId_, name, chkVRqrd->isChecked());
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmEditCategories.Add: ") + e.text, MsgIcon::Critical);
        // Makes exec() return Rejected, so Add() reports false and leaves the caller's id alone.
        reject();
        return;
    }
    accept();
}

void frmEditCategories::cmdCancel_Click() { reject(); }

} // namespace tavrin
