// The gifts-received screen's controls: title band, the household list, the household's gift
// fields with the items grid, and the notes.
#include "NameViews.h"
#include "DateField.h"
#include "NumberFields.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "UserTextLabel.h"
#include "frmGifts.h"

#include <QSplitter>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

// Creates the widgets and joins them into layouts. Qt parents own them, so the raw pointers in the
// class are not deleted by hand. It must run before any code that uses those pointers.
void frmGifts::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    // Created without a parent because it is handed to the title band, which needs it at
    // construction.
    cboParties_ = new QComboBox;
    cboParties_->setObjectName(QStringLiteral("cboParties"));
    titleBand_ = new TitleBand(QStringLiteral("Gifts Received for the:"), cboParties_, this);
    connect(titleBand_, &TitleBand::optionsClicked, this, &frmGifts::ViewOptions);
    outer->addWidget(titleBand_);

    auto* left = new QVBoxLayout;
    auto* body = new QHBoxLayout;
    // Both layouts are passed on while still empty and are filled further down.
    outer->addWidget(namesBeside(left, body, this), 1);
    left->addWidget(new QLabel(QStringLiteral("Invited Guests:"), this));
    lstInvitees_ = new NameList(this);
    lstInvitees_->setObjectName(QStringLiteral("lstInvitees"));
    left->addWidget(lstInvitees_, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Gift Given by..."), this));
    lblInvitees_ = new UserTextLabel(UserTextLabel::kNameLines, this);
    lblInvitees_->setObjectName(QStringLiteral("lblInvitees"));
    lblInvitees_->setFrameShape(QFrame::Box);
    right->addWidget(lblInvitees_);

    auto* form = new QFormLayout;
    const QString ticks[2] = {QStringLiteral("Gift Received?"), QStringLiteral("Thankyou Sent?")};
    const QString dates[2] = {QStringLiteral("Date Received:"), QStringLiteral("Date Thankyou Sent:")};
    // The index ties the pairs together: 0 is the gift received and 1 the thank-you, for the tick,
    // its date and the object names, such as chkGifts0 with dtmGifts0.
    for (int i = 0; i < 2; ++i) {
        chkGifts_[i] = new QCheckBox(ticks[i], this);
        chkGifts_[i]->setObjectName(QStringLiteral("chkGifts%1").arg(i));
        dtmGifts_[i] = new DateField(this);
        dtmGifts_[i]->setObjectName(QStringLiteral("dtmGifts%1").arg(i));
        form->addRow(QString(), chkGifts_[i]);
        form->addRow(dates[i], dtmGifts_[i]);
    }
    right->addLayout(form);

    // The money field, the buttons and the grid are children of this frame, so disabling the frame
    // disables them too.
    auto* szrGifts = new QFrame(this);
    szrGifts->setObjectName(QStringLiteral("szrGifts"));
    auto* gifts = new QVBoxLayout(szrGifts);
    auto* money = new QFormLayout;
    cncMonetaryGift_ = new MoneyField(szrGifts);
    cncMonetaryGift_->setObjectName(QStringLiteral("cncMonetaryGift"));
    money->addRow(QStringLiteral("Monetary Gift:"), cncMonetaryGift_);
    gifts->addLayout(money);
    auto* buttons = new QHBoxLayout;
    // The two buttons' object names are numbered and differ from their member names; a lookup by
    // object name has to use cmdButton0 and cmdButton1.
    addButton_ = new QPushButton(QStringLiteral("&Add"), szrGifts);
    addButton_->setObjectName(QStringLiteral("cmdButton0"));
    deleteButton_ = new QPushButton(QStringLiteral("&Delete"), szrGifts);
    deleteButton_->setObjectName(QStringLiteral("cmdButton1"));
    buttons->addWidget(addButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch();
    gifts->addLayout(buttons);
    vsfOtherGifts_ = new QTableView(szrGifts);
    vsfOtherGifts_->setObjectName(QStringLiteral("vsfOtherGifts"));
    vsfOtherGifts_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell opens its editor as soon as it becomes current, so an editor may be open whenever the
    // user goes elsewhere.
    vsfOtherGifts_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gifts->addWidget(vsfOtherGifts_, 1);
    // The stretch gives spare height to this frame, and within it to the grid, rather than to the
    // fields above or the notes below.
    right->addWidget(szrGifts, 1);

    auto* notes = new QFormLayout;
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtGift1"));
    txtNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->addRow(QStringLiteral("Notes:"), txtNotes_);
    right->addLayout(notes);
    body->addLayout(right, 3);

    // Filled after the widgets are created, because it copies the pointers as they are now. The
    // party combo and the title band are left out, as they do not belong to a household.
    householdControls_ = {dtmGifts_[0], dtmGifts_[1], txtNotes_, lstInvitees_, lblInvitees_, cncMonetaryGift_,
                           vsfOtherGifts_, szrGifts, chkGifts_[0], chkGifts_[1], addButton_, deleteButton_};

    SaveOnLeave::guardSwitch(cboParties_);
    // The guard sits on the viewport, since mouse presses in the list arrive there and not at the
    // list itself.
    SaveOnLeave::guardSwitch(lstInvitees_->viewport());
    SaveOnLeave::guardSwitch(addButton_);
    SaveOnLeave::guardSwitch(deleteButton_);
}

} // namespace tavrin
