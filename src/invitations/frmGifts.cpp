/*
 * Shows and stores what a household gave for a party: received and thank-you ticks with their
 * dates, a money amount, a note and a grid of items. Choosing a party leads through
 * LoadHouseholds() to the household list, and householdChosen() then fills the fields and binds
 * the grid. All of them share partyGroupId_, where 0 means no household, and the save handlers
 * write to whichever household it names. An open grid cell must therefore be committed before that
 * id or the grid's query changes.
 */
#include "frmGifts.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "GridDelegates.h"
#include "NewRow.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "NumberFields.h"
#include "PartyLists.h"
#include "RecordGridModel.h"
#include "ReportFailure.h"
#include "RsvpStore.h"
#include "SaveOnLeave.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace tavrin {

namespace {
const QString kInvalidAmount = QStringLiteral("You did not enter a valid amount.  Please re-enter a valid amount.");

// A drop-down of the values read, blanks left out; other text may be typed.
GridColumn dropDown(const QString& name, const QStringList& values)
{
    GridColumn column{name, name, ValueKind::Choice, true};
    // The values come from the gifts already stored and can include blanks, which would be useless
    // choices.
    for (const QString& v : values)
        if (!v.trimmed().isEmpty()) column.choices.append({v, v});
    // This answers a value for whatever is typed, so no text is turned down; " Acme " is kept as
    // "Acme".
    column.typed = [](const QString& typed) { return std::optional<QVariant>(typed.trimmed()); };
    return column;
}
} // namespace

frmGifts::frmGifts(QWidget* parent) : Screen(QStringLiteral("frmGifts"), parent)
{
    buildLayout();
    items_ = new RecordGridModel(cnn_, this);
    items_->setUpdateTable(QStringLiteral("OtherGifts"), {QStringLiteral("OtherGiftID")});
    items_->setErrorPlace(QStringLiteral("vsfOtherGifts"));

    SaveOnLeave& saver = SaveOnLeave::instance();
    // Index 0 is "received" and 1 is "thank you" here, in chkGifts_ and in dtmGifts_.
    // householdChosen() fills the fields by the same positions.
    const GiftStore::Flag flags[2] = {GiftStore::Flag::Received, GiftStore::Flag::ThankYou};
    const GiftStore::DateField dates[2] = {GiftStore::DateField::Received, GiftStore::DateField::ThankYou};
    for (int i = 0; i < 2; ++i) {
        QCheckBox* box = chkGifts_[i];
        // The handler runs long after the constructor has returned, so it captures a copy of the
        // flag and not the local array.
        const GiftStore::Flag flag = flags[i];
        saver.add(box, [this, box, flag] {
            if (partyGroupId_)
                reportFailure(QStringLiteral("chkGifts_Validate"), [&] { store_.setFlag(partyGroupId_, flag, box->isChecked()); });
            return true;
        });
        const GiftStore::DateField date = dates[i];
        saver.addField(dtmGifts_[i], [this, date](const QVariant& iso) {
            if (partyGroupId_) reportFailure(QStringLiteral("dtmGifts_Validate"), [&] { store_.setDate(partyGroupId_, date, iso); });
            return true;
        }, invalidDateMessage());
    }
    // Of the handlers registered here, only storeMoney() can answer false; the others answer true
    // even when the write failed and was reported.
    saver.addField(cncMonetaryGift_, [this](const QVariant& amount) { return storeMoney(amount); }, kInvalidAmount);
    saver.add(txtNotes_, [this] {
        // The note is written only if it was edited. The modified mark is lowered only after a
        // successful write, so a failed one is tried again the next time the handler runs.
        if (!partyGroupId_ || !txtNotes_->document()->isModified()) return true;
        if (reportFailure(QStringLiteral("txtGift_Validate"), [this] { store_.setNote(partyGroupId_, txtNotes_->toPlainText()); }))
            txtNotes_->document()->setModified(false);
        return true;
    });

    connect(cboParties_, &QComboBox::activated, this, &frmGifts::partyChosen);
    connect(lstInvitees_, &QListWidget::currentRowChanged, this, &frmGifts::householdChosen);
    connect(addButton_, &QPushButton::clicked, this, &frmGifts::addItem);
    connect(deleteButton_, &QPushButton::clicked, this, &frmGifts::RemoveGridRow);
}

void frmGifts::firstShown()
{
    load();
}

void frmGifts::load()
{
    const BusyCursor busy;
    // The grid's lists come first: filling the party list already shows a household.
    reportFailure(QStringLiteral("Form_Load"), [this] {
        // A failure here only leaves the drop-downs short. The grid is still built and the parties
        // are still read, because those steps lie outside this call.
        manufacturers_ = store_.manufacturers();
        stores_ = store_.stores();
    });
    buildGrid();
    reportFailure(QStringLiteral("Form_Load"), [this] { FillPartyCombo(cboParties_, 2); });
    // With no parties there is nothing to choose, so the screen is emptied and disabled here.
    if (cboParties_->count() == 0) LoadHouseholds(0);
}

void frmGifts::buildGrid()
{
    // The ids are hidden but needed: OtherGiftID is the update key and is what rowOfItem() and
    // RemoveGridRow() read.
    GridColumn id{QStringLiteral("OtherGiftID")};
    id.hidden = true;
    GridColumn group{QStringLiteral("PartyGroupID")};
    group.hidden = true;
    GridColumn manufacturer = dropDown(QStringLiteral("Manufacturer"), manufacturers_);
    GridColumn store = dropDown(QStringLiteral("Store"), stores_);
    items_->setColumns({id, group, GridColumn{QStringLiteral("Item"), QStringLiteral("Item"), ValueKind::Text, true}, manufacturer,
                        GridColumn{QStringLiteral("Description"), QStringLiteral("Description"), ValueKind::Text, true},
                        GridColumn{QStringLiteral("Qty"), QStringLiteral("Qty."), ValueKind::Int, true},
                        GridColumn{QStringLiteral("ReturnQty"), QStringLiteral("Return Qty."), ValueKind::Int, true}, store});
    // Household 0 gives the model its query before the view is attached; bindItems() later runs
    // the same SQL with the real id.
    reportFailure(QStringLiteral("Form_Load"), [this] { items_->setQuery(GiftStore::itemsSql(), {qlonglong(0)}); });
    items_->attach(vsfOtherGifts_);
}

void frmGifts::partyChosen()
{
    // With nothing selected the id stays 0, the remembered current party is left as it was, and
    // LoadHouseholds(0) empties the screen.
    long partyId = 0;
    if (cboParties_->currentIndex() >= 0) {
        partyId = long(cboParties_->currentData().toLongLong());
        AppContext::current().setCurrentParty(cboParties_->currentText());
    }
    LoadHouseholds(partyId);
}

void frmGifts::LoadHouseholds(long partyId)
{
    const BusyCursor busy;
    // The open cell still belongs to the previous household's rows, so it has to be stored before
    // they are replaced.
    commitOpenEditor(vsfOtherGifts_);
    partyId_ = partyId;
    AppContext::current().setEventID(partyId);
    // If the read fails this list stays empty, and the screen ends up as for a party without
    // households.
    QList<RsvpStore::Household> households;
    if (partyId)
        reportFailure(QStringLiteral("LoadHouseholds"),
                      [&] { households = RsvpStore(cnn_).households(partyId, GuestCategory::all()); });
    {
        // Clearing and filling would otherwise fire currentRowChanged and load households from a
        // half-built list.
        const QSignalBlocker quiet(lstInvitees_);
        lstInvitees_->clear();
        for (const RsvpStore::Household& h : households) insertSorted(lstInvitees_, h.entry, qlonglong(h.partyGroupId));
    }
    if (lstInvitees_->count() > 0) {
        EnableGiftFields(true);
        lstInvitees_->setCurrentRow(0);
        // setCurrentRow() signals only when the row really changes. The direct call makes sure the
        // fields are loaded even if row 0 was current already.
        householdChosen();
    } else {
        // The id goes to 0 first, so the grid is bound to no household and a save handler set off
        // while the fields are disabled and cleared writes nothing.
        partyGroupId_ = 0;
        bindItems();
        EnableGiftFields(false);
    }
}

void frmGifts::householdChosen()
{
    const BusyCursor busy;
    commitOpenEditor(vsfOtherGifts_);
    QListWidgetItem* item = lstInvitees_->currentItem();
    partyGroupId_ = item ? long(item->data(Qt::UserRole).toLongLong()) : 0;
    reportFailure(QStringLiteral("lstInvitees_Click"), [this] {
        lblInvitees_->setText(partyGroupId_ ? GetPartyGroupNames(partyGroupId_, cnn_) : QString());
        const std::optional<QSqlRecord> row = store_.details(partyGroupId_);
        // This leaves only the lambda: the fields keep what they showed, and bindItems() below
        // still runs.
        if (!row) return;
        chkGifts_[0]->setChecked(row->value("GReceived").toLongLong() != 0);
        chkGifts_[1]->setChecked(row->value("GThankYou").toLongLong() != 0);
        dtmGifts_[0]->setValue(row->value("GDateReceived"));
        dtmGifts_[1]->setValue(row->value("GDateThankYou"));
        cncMonetaryGift_->setValue(row->value("MonetaryGift"));
        txtNotes_->setPlainText(row->value("GNote").toString());
        // Filling the box is not an edit; with the mark down, leaving the note does not write the
        // same text back.
        txtNotes_->document()->setModified(false);
    });
    bindItems();
}

void frmGifts::bindItems()
{
    reportFailure(QStringLiteral("BindGifts"), [this] { items_->setQuery(GiftStore::itemsSql(), {qlonglong(partyGroupId_)}); });
    // The row header is made as wide as the column header is high, which gives a square corner.
    vsfOtherGifts_->verticalHeader()->setFixedWidth(vsfOtherGifts_->horizontalHeader()->sizeHint().height());
    GridLook::fitToWidth(*vsfOtherGifts_);
    const bool any = items_->recordCount() > 0;
    deleteButton_->setEnabled(any && partyGroupId_);
    if (any) vsfOtherGifts_->setCurrentIndex(items_->index(0, items_->columnIndex(QStringLiteral("Item"))));
}

void frmGifts::EnableGiftFields(bool on)
{
    for (QWidget* w : householdControls_) w->setEnabled(on);
    // Switching on changes no values, since householdChosen() fills them. Only switching off goes
    // on to blank the fields.
    if (on) return;
    for (QCheckBox* box : chkGifts_) box->setChecked(false);
    for (DateField* date : dtmGifts_) date->setValue(QVariant());
    txtNotes_->clear();
    txtNotes_->document()->setModified(false);
    lblInvitees_->clear();
    cncMonetaryGift_->setText(QStringLiteral("0"));
    // The 0 was put in by code, so it must not pass for an amount the user typed.
    cncMonetaryGift_->setModified(false);
}

// Ticking the box from code does not make it lose the focus, so its save handler would not run and
// the flag is written here. A box that is already ticked is left alone.
void frmGifts::tickReceived()
{
    if (chkGifts_[0]->isChecked()) return;
    chkGifts_[0]->setChecked(true);
    reportFailure(QStringLiteral("chkGifts_Validate"), [this] { store_.setFlag(partyGroupId_, GiftStore::Flag::Received, true); });
}

bool frmGifts::storeMoney(const QVariant& amount)
{
    if (!partyGroupId_) return true;
    // Starting from Stored means that a write that threw, and was already reported, brings no
    // second message and answers true.
    auto outcome = GiftStore::MoneyGift::Stored;
    // An emptied amount is no money gift: 0.
    reportFailure(QStringLiteral("cncMonetaryGift_Validate"), [&] {
        outcome = store_.setMonetaryGift(partyGroupId_, Currency::fromVariant(amount), chkGifts_[0]->isChecked());
    });
    // Refused keeps the amount from being accepted: the user is warned and the saver gets false.
    // For StoredAndReceived the box is ticked to match what the store did.
    if (outcome == GiftStore::MoneyGift::Refused) {
        prompt().message(numericValueMessage(), MsgIcon::Warning);
        return false;
    }
    if (outcome == GiftStore::MoneyGift::StoredAndReceived) chkGifts_[0]->setChecked(true);
    return true;
}

void frmGifts::addItem()
{
    if (!partyGroupId_) return;
    commitOpenEditor(vsfOtherGifts_);
    long added = 0;
    if (!reportFailure(QStringLiteral("cmdButton_Click"), [&] {
            added = store_.addItem(partyGroupId_);
            // The grid must be read again before rowOfItem() can find the new row.
            items_->refresh();
        }))
        return;
    // The tick is remembered before it is set, because taking the item back must restore it.
    const bool received = chkGifts_[0]->isChecked();
    chkGifts_[0]->setChecked(true);   // the store marked the gift received
    deleteButton_->setEnabled(true);
    // Esc before anything is typed takes the item back, and the tick Add gave with it.
    enterNewRow(vsfOtherGifts_, firstEditableCell(vsfOtherGifts_, rowOfItem(added)),
                [this, added, received, household = partyGroupId_] {
                    // The undo may run after another household was chosen. The captured id then
                    // differs, and neither the item nor the new household's fields are touched.
                    if (household != partyGroupId_) return;
                    reportFailure(QStringLiteral("cmdButton_Click"), [&] {
                        store_.deleteItem(added);
                        // The flag is withdrawn only if this Add set it; a household already
                        // marked as received stays so.
                        if (!received) store_.setFlag(household, GiftStore::Flag::Received, false);
                        items_->refresh();
                    });
                    chkGifts_[0]->setChecked(received);
                    deleteButton_->setEnabled(items_->recordCount() > 0);
                });
}

// The row is searched by id, so nothing depends on where the query's order puts a new item. If it
// is not found the last row is answered: 2 for three rows, -1 for an empty grid.
int frmGifts::rowOfItem(long otherGiftId) const
{
    for (int row = 0; row < items_->recordCount(); ++row)
        if (items_->value(row, QStringLiteral("OtherGiftID")).toLongLong() == otherGiftId) return row;
    return items_->recordCount() - 1;
}

void frmGifts::RemoveGridRow()
{
    if (items_->recordCount() == 0) return;
    // Committing first keeps a cell edit from being written after its row is gone.
    commitOpenEditor(vsfOtherGifts_);
    // Without a current cell row() is -1, and max() turns that into the first row.
    const int row = std::max(0, vsfOtherGifts_->currentIndex().row());
    if (!reportFailure(QStringLiteral("cmdButton_Click"), [&] {
            store_.deleteItem(long(items_->value(row, QStringLiteral("OtherGiftID")).toLongLong()));
            items_->refresh();
        }))
        return;
    // After a deletion the last remaining row becomes current, whereas bindItems() starts on the
    // first.
    if (items_->recordCount() == 0) deleteButton_->setEnabled(false);
    else vsfOtherGifts_->setCurrentIndex(items_->index(items_->recordCount() - 1, items_->columnIndex(QStringLiteral("Item"))));
}

// The grid cell goes first, then the field that has the focus; the latter's answer tells the
// caller whether it may go on.
bool frmGifts::commitPending()
{
    commitOpenEditor(vsfOtherGifts_);
    return SaveOnLeave::commitFocused(this);
}

void frmGifts::ViewOptions()
{
    // Moving the focus makes the field being edited lose it, so its value is handled before the
    // options open. If commitPending() then answers false, the options stay closed.
    cboParties_->setFocus(Qt::OtherFocusReason);
    if (!commitPending()) return;
    if (!frmViewOptions::SetOptions(2, this)) return;
    // The parties are listed again because the options may have changed, with the same 2 as in
    // load(). An empty list is handled as it is there.
    reportFailure(QStringLiteral("lblViewOptions_Click"), [this] { FillPartyCombo(cboParties_, 2); });
    if (cboParties_->count() == 0) LoadHouseholds(0);
}

} // namespace tavrin
