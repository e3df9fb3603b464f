/*
 * Asks for a gift item, picked from those given before or typed, and adds it for a guest at a
 * party. The constructor fills the list, cmdOK_Click() records the choice, and addAccepted() does
 * the insert once the dialog has closed. AddGift() runs these steps in that order.
 */
#include "frmAddThankyouGift.h"
#include "DialogButtons.h"
#include "ReportFailure.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

frmAddThankyouGift::frmAddThankyouGift(CDBConnection& cnn, QWidget* parent) : QDialog(parent), store_(cnn)
{
    setObjectName(QStringLiteral("frmAddThankyouGift"));
    setWindowTitle(QStringLiteral("Add a Thank You Gift"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Gift Item:"), this));
    cboItems_ = new QComboBox(this);
    cboItems_->setObjectName(QStringLiteral("cboItems"));
    cboItems_->setEditable(true);
    cboItems_->setInsertPolicy(QComboBox::NoInsert);
    row->addWidget(cboItems_, 1);
    column->addLayout(row);
    const OkCancelButtons buttons = addOkCancelButtons(this, QStringLiteral("cmdButton0"), QStringLiteral("cmdButton1"), false);
    okButton_ = buttons.ok;
    column->addLayout(buttons.row);

    // If the read fails, the failure is reported and the list stays empty, but an item can still
    // be typed.
    reportFailure(QStringLiteral("frmAddThankyouGift_Load"), [this] { items_ = store_.items(); });
    {
        // Box rows are added in the order of items_, and pickedIndex_ relies on row n being
        // items_[n]. The first item added to an empty combo box becomes current by itself, so the
        // selection and text are cleared afterwards to open with nothing picked.
        const QSignalBlocker quiet(cboItems_);
        for (const ThankYouGiftStore::Entry& item : items_) cboItems_->addItem(item.text, qlonglong(item.id));
        cboItems_->setCurrentIndex(-1);
        cboItems_->setEditText(QString());
    }
    connect(cboItems_, &QComboBox::editTextChanged, this, &frmAddThankyouGift::updateOk);
    connect(cboItems_, &QComboBox::currentIndexChanged, this, &frmAddThankyouGift::updateOk);
    connect(okButton_, &QPushButton::clicked, this, &frmAddThankyouGift::cmdOK_Click);
}

void frmAddThankyouGift::updateOk() { okButton_->setEnabled(!cboItems_->currentText().trimmed().isEmpty()); }

void frmAddThankyouGift::cmdOK_Click()
{
    itemText_ = cboItems_->currentText().trimmed();
    // The method is public and can be called without the button, so the empty check is repeated
    // here.
    if (itemText_.isEmpty()) return;
    // Editing the text does not by itself reset the index. After picking "Vase" and typing on to
    // "Vase blue" it can still point at "Vase"; the texts then differ and -1 is kept.
    const int index = cboItems_->currentIndex();
    // An entry whose text was edited afterwards counts as typed (the store compares the texts).
    pickedIndex_ = index >= 0 && index < items_.size() && cboItems_->itemText(index) == cboItems_->currentText() ? index : -1;
    accepted_ = true;
    accept();
}

long frmAddThankyouGift::addAccepted(long guestId, long partyId)
{
    // The answer is -1 for a failed insert too, since `id` is set only when addGift() returns.
    if (!accepted_) return -1;
    long id = -1;
    reportFailure(QStringLiteral("AddGift"), [&] {
        id = store_.addGift(guestId, partyId, itemText_, pickedIndex_ >= 0 ? &items_[pickedIndex_] : nullptr);
    });
    return id;
}

long frmAddThankyouGift::AddGift(long guestId, long partyId, CDBConnection& cnn, QWidget* parent)
{
    frmAddThankyouGift dialog(cnn, parent);
    // The result of exec() is not needed: closing or cancelling leaves accepted_ false, and
    // addAccepted() then adds nothing.
    dialog.exec();
    return dialog.addAccepted(guestId, partyId);
}

} // namespace tavrin
