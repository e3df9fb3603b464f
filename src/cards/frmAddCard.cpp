/*
 * Collects a name and a date, stores them as a new occasion and shows it in the caller's list. The
 * name box is filled from the database before the change signals are connected; from then on each
 * edit re-evaluates the OK button. A click on OK checks the date, creates the row and only then
 * touches the list, so a failure leaves both the list and the dialog as they were.
 */
#include "frmAddCard.h"
#include "BusyCursor.h"
#include "CDBConnection.h"
#include "CardScreenParts.h"
#include "DateField.h"
#include "DialogButtons.h"
#include "FieldMessages.h"
#include "OccasionStore.h"
#include "PartyLists.h"
#include "Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tavrin {

frmAddCard::frmAddCard(QListWidget* lstOccasions, QWidget* parent) : QDialog(parent), lstOccasions_(lstOccasions)
{
    setObjectName(QStringLiteral("frmAddCard"));
    setWindowTitle(QStringLiteral("Add a Holiday Card"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Holiday Name:"), this), 0, 0);
    cboOccasion_ = newTypeAheadCombo(this, QStringLiteral("cboOccasion"));
    grid->addWidget(cboOccasion_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Date:"), this), 0, 1);
    dtmDate_ = new DateField(this);
    dtmDate_->setObjectName(QStringLiteral("dtmDate"));
    grid->addWidget(dtmDate_, 1, 1);
    lblMsg_ = new QLabel(QStringLiteral("Note:  It is reccomended that you use just the name of the holiday and not include the "
                                        "year.  This will allow Tavrin to show yearly history about the holiday card."),
                         this);
    lblMsg_->setObjectName(QStringLiteral("lblMsg"));
    lblMsg_->setWordWrap(true);
    grid->addWidget(lblMsg_, 2, 0, 1, 2);
    const OkCancelButtons buttons = addOkCancelButtons(this, QStringLiteral("cmdOK"), QStringLiteral("cmdCancel"), false);
    cmdOK_ = buttons.ok;
    grid->addLayout(buttons.row, 3, 0, 1, 2);

    try {
        CDBConnection cnn;
        const QSignalBlocker quiet(cboOccasion_);
        cboOccasion_->addItems(OccasionStore(cnn).occasionNames());
        // Filling an empty combo box can make its first entry current, so index and text are reset
        // and the user starts with a blank name.
        cboOccasion_->setCurrentIndex(-1);
        cboOccasion_->setEditText(QString());
    } catch (const DbError& e) {
        // The dialog stays usable without the earlier names, since a name can also be typed.
        reportUnexpected(QStringLiteral("frmAddCard.Form_Load"), e);
    }
    connect(cboOccasion_, &QComboBox::editTextChanged, this, &frmAddCard::updateOk);
    connect(dtmDate_, &QLineEdit::textChanged, this, &frmAddCard::updateOk);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAddCard::cmdOK_Click);
}

long frmAddCard::Add(QListWidget* lstOccasions, QWidget* parent)
{
    frmAddCard dialog(lstOccasions, parent);
    dialog.exec();
    // Read while the dialog still exists. The id starts at 0 and is set only when create returns,
    // so Cancel gives 0.
    return dialog.newPartyId();
}

// Asks only that both fields hold something other than spaces. Whether the text is a real date is
// decided on the click, where a message can explain it.
void frmAddCard::updateOk()
{
    cmdOK_->setEnabled(!cboOccasion_->currentText().trimmed().isEmpty() && !dtmDate_->text().trimmed().isEmpty());
}

void frmAddCard::cmdOK_Click()
{
    const QString name = cboOccasion_->currentText().trimmed();
    // Only a date is stored: the lists and the history order occasions by it.
    if (dtmDate_->isInvalid() || dtmDate_->isEmpty()) {
        prompt().message(invalidDateMessage(), MsgIcon::Warning);
        dtmDate_->setFocus();
        return;
    }
    const QDate date = dtmDate_->date();
    // Built by the same function as OccasionEntry::entryText, so the added line reads like the
    // loaded ones.
    const QString entry = partyEntryText(name, date.toString(Qt::ISODate));
    {
        const BusyCursor busy;
        try {
            CDBConnection cnn;
            // Setup errors are shown one at a time by the callback while the occasion itself stays
            // stored; only a failure to store the row arrives as an exception.
            newPartyId_ = OccasionStore(cnn).create(name, date, [](const QString& error) { prompt().message(error, MsgIcon::None); });
        } catch (const DbError& e) {
            if (e.kind == DbError::Kind::DuplicateKey)
                prompt().message(entry + QStringLiteral(" already exists."), MsgIcon::Warning);
            else
                prompt().message(e.text, MsgIcon::None);
            return;
        }
    }
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(entry, lstOccasions_);
    // The id must be in place before the item becomes current: selecting it signals the card
    // manager, whose occasionChosen reads this value at once.
    item->setData(Qt::UserRole, qlonglong(newPartyId_));
    lstOccasions_->setCurrentItem(item);
    accept();
}

} // namespace tavrin
