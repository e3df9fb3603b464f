/*
 * Shows and edits the thank-you gifts of one guest at one party. Choosing a party fills the guest
 * list, and choosing a guest binds the grid to that guest and party. These steps share partyId_
 * and guestId_; a guest id of 0 means that nobody is shown, which disables the grid and both
 * toolbar buttons. An editor still open in the grid is committed before either id changes, so a
 * typed value goes to the gift it was typed for.
 */
#include "frmGiftsGiven.h"
#include "NewRow.h"
#include "NameViews.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "GridDelegates.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "ReportFailure.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "UserTextLabel.h"
#include "frmAddThankyouGift.h"

#include <QSplitter>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

frmGiftsGiven::frmGiftsGiven(QWidget* parent) : Screen(QStringLiteral("frmGiftsGiven"), parent)
{
    // The widgets must exist before the connections below can name them.
    buildLayout();
    gifts_ = new RecordGridModel(cnn_, this);
    gifts_->setUpdateTable(QStringLiteral("ThankyouGifts"), {QStringLiteral("GiftID")});
    gifts_->setErrorPlace(QStringLiteral("vsfGifts"));
    // QComboBox::activated comes from a user's choice and not from setCurrentIndex, whereas
    // currentRowChanged also comes from changes made in code. That is why LoadGuests blocks the
    // list's signals while it fills it.
    connect(cboParties_, &QComboBox::activated, this, &frmGiftsGiven::partyChosen);
    connect(lstInvitees_, &QListWidget::currentRowChanged, this, &frmGiftsGiven::guestChosen);
    // Whenever the model is refilled the row count may have changed, and Delete depends on it.
    connect(gifts_, &QAbstractItemModel::modelReset, this, &frmGiftsGiven::updateTools);
}

void frmGiftsGiven::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    cboParties_ = new QComboBox;
    cboParties_->setObjectName(QStringLiteral("cboParties"));
    auto* band = new TitleBand(QStringLiteral("Thank You Gifts for the:"), cboParties_, this);
    band->optionsLink()->hide();   // this screen lists every party, whatever the view options
    outer->addWidget(band);
    auto* left = new QVBoxLayout;
    auto* body = new QHBoxLayout;
    outer->addWidget(namesBeside(left, body, this), 1);
    left->addWidget(new QLabel(QStringLiteral("Invited Guests With Roles:"), this));
    lstInvitees_ = new NameList(this);
    lstInvitees_->setObjectName(QStringLiteral("lstInvitees"));
    left->addWidget(lstInvitees_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Gift(s) GivenTo:"), this));
    lblInvitees_ = new UserTextLabel(UserTextLabel::kNameLines, this);
    lblInvitees_->setObjectName(QStringLiteral("lblInvitees"));
    lblInvitees_->setFrameShape(QFrame::Box);
    right->addWidget(lblInvitees_);
    vsfGifts_ = new QTableView(this);
    vsfGifts_->setObjectName(QStringLiteral("vsfGifts"));
    vsfGifts_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With these triggers a cell opens its editor as soon as it becomes current, so an editor is
    // often open. Hence the commitOpenEditor calls before anything that rebinds the grid.
    vsfGifts_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    right->addWidget(vsfGifts_, 1);
    body->addLayout(right, 3);
    SaveOnLeave::guardSwitch(cboParties_);
    // The list is guarded through its viewport, because in a Qt item view that is the widget which
    // receives the mouse presses.
    SaveOnLeave::guardSwitch(lstInvitees_->viewport());
}

void frmGiftsGiven::firstShown()
{
    load();
}

// Sets up the columns, binds and attaches the grid, and then chooses a party. The order matters:
// choosing a party ends in LoadGifts, which looks up columns by name and sizes the attached view.
void frmGiftsGiven::load()
{
    const BusyCursor busy;
    QStringList manufacturers;
    QList<ThankYouGiftStore::Entry> parties;
    AppContext& context = AppContext::current();
    // Both lists are declared outside the lambda, so after a failed read the rest still runs with
    // whatever was filled. With no parties the screen ends in LoadGuests(0).
    reportFailure(QStringLiteral("Form_Load"), [&] {
        manufacturers = store_.manufacturers();
        parties = store_.parties(context.HolidayCardEventTypeID());
    });
    GridColumn id{QStringLiteral("GiftID")}, guest{QStringLiteral("GuestID")}, party{QStringLiteral("PartyID")};
    // The ids stay in the model though hidden: Add and Delete read GiftID back from the rows.
    id.hidden = guest.hidden = party.hidden = true;
    GridColumn manufacturer{QStringLiteral("Manufacturer"), QStringLiteral("Manufacturer"), ValueKind::Choice, true};
    for (const QString& m : manufacturers)
        if (!m.trimmed().isEmpty()) manufacturer.choices.append({m, m});
    // Accepts a manufacturer that is not in the list: the typed text itself becomes the value,
    // without outer blanks, so " abc " is taken as "abc".
    manufacturer.typed = [](const QString& typed) { return std::optional<QVariant>(typed.trimmed()); };
    gifts_->setColumns({id, guest, party, GridColumn{QStringLiteral("Item"), QStringLiteral("Item"), ValueKind::Text, true},
                        GridColumn{QStringLiteral("Description"), QStringLiteral("Description"), ValueKind::Text, true},
                        manufacturer, GridColumn{QStringLiteral("Qty"), QStringLiteral("Qty."), ValueKind::Int, true},
                        GridColumn{QStringLiteral("UnitPrice"), QStringLiteral("Unit Price"), ValueKind::Price, true}});
    reportFailure(QStringLiteral("Form_Load"), [this] { gifts_->setQuery(ThankYouGiftStore::giftsSql(), {qlonglong(0), qlonglong(0)}); });
    gifts_->attach(vsfGifts_);

    // Stays 0 when the current party is not in the list, so the first party is chosen then.
    int chosen = 0;
    {
        const QSignalBlocker quiet(cboParties_);
        cboParties_->clear();
        for (const ThankYouGiftStore::Entry& p : parties) {
            cboParties_->addItem(p.text, qlonglong(p.id));
            if (p.text == context.CurrentParty()) chosen = cboParties_->count() - 1;
        }
    }
    // Setting the index in code would not emit activated, so the choice goes through a helper that
    // acts as the user would.
    if (cboParties_->count() > 0) selectAsUser(cboParties_, chosen);
    else LoadGuests(0);
}

// Remembers the party's name in the shared context, where load looks it up, so the screen opens on
// the same party next time.
void frmGiftsGiven::partyChosen()
{
    if (cboParties_->currentIndex() < 0) return;
    const long partyId = long(cboParties_->currentData().toLongLong());
    AppContext::current().setCurrentParty(cboParties_->currentText());
    if (partyId) LoadGuests(partyId);
}

void frmGiftsGiven::LoadGuests(long partyId)
{
    const BusyCursor busy;
    commitOpenEditor(vsfGifts_);
    partyId_ = partyId;
    QList<ThankYouGiftStore::Entry> guests;
    reportFailure(QStringLiteral("LoadGuests"), [&] { guests = store_.guestsWithRoles(partyId); });
    {
        // Clearing and filling would otherwise emit currentRowChanged and load gifts for rows that
        // are only passing through.
        const QSignalBlocker quiet(lstInvitees_);
        lstInvitees_->clear();
        for (const ThankYouGiftStore::Entry& g : guests) insertSorted(lstInvitees_, g.text, qlonglong(g.id));
    }
    if (lstInvitees_->count() > 0) {
        // The direct call after this one loads the gifts even if row 0 is already current, since
        // no signal comes in that case.
        lstInvitees_->setCurrentRow(0);
        guestChosen();
        return;
    }
    // No guest to give to: the grid lets go of the last guest's gifts.
    lblInvitees_->clear();
    guestId_ = 0;
    LoadGifts();
}

// Without a current item the label is emptied and the guest id becomes 0, which LoadGifts treats
// as nobody.
void frmGiftsGiven::guestChosen()
{
    commitOpenEditor(vsfGifts_);
    QListWidgetItem* item = lstInvitees_->currentItem();
    lblInvitees_->setText(item ? item->text() : QString());
    guestId_ = item ? long(item->data(Qt::UserRole).toLongLong()) : 0;
    LoadGifts();
}

void frmGiftsGiven::LoadGifts()
{
    reportFailure(QStringLiteral("LoadGifts"), [this] {
        // Without a guest the party is passed as 0 too: guest 7 at party 12 gives (7, 12), while
        // guest 0 at party 12 gives (0, 0).
        gifts_->setQuery(ThankYouGiftStore::giftsSql(), {qlonglong(guestId_), qlonglong(guestId_ ? partyId_ : 0)});
    });
    GridLook::fitToWidth(*vsfGifts_);
    vsfGifts_->setEnabled(guestId_ != 0);
    if (gifts_->recordCount() > 0) vsfGifts_->setCurrentIndex(gifts_->index(0, gifts_->columnIndex(QStringLiteral("Item"))));
    // Called directly as well as through modelReset, so the buttons follow guestId_ even when the
    // query failed and no reset came.
    updateTools();
}

// Add needs a guest, while Delete needs a guest and at least one gift. Without a shell there is no
// toolbar to set.
void frmGiftsGiven::updateTools()
{
    if (!shell()) return;
    if (guestId_) shell()->EnableTool(QStringLiteral("btnAdd"));
    else shell()->DisableTool(QStringLiteral("btnAdd"));
    if (guestId_ && gifts_->recordCount() > 0) shell()->EnableTool(QStringLiteral("btnDelete"));
    else shell()->DisableTool(QStringLiteral("btnDelete"));
}

// The dialog stores the gift and returns its id; 0 or less means there is nothing to show. The new
// row is found by that id after the reload, because its position depends on the query's order.
void frmGiftsGiven::Add()
{
    if (!guestId_ || !partyId_) return;
    commitOpenEditor(vsfGifts_);
    const long giftId = frmAddThankyouGift::AddGift(guestId_, partyId_, cnn_, this);
    if (giftId <= 0) return;
    LoadGifts();
    // The item was named in the dialog: the keys go on to its description.
    for (int row = 0; row < gifts_->recordCount(); ++row)
        if (gifts_->value(row, QStringLiteral("GiftID")).toLongLong() == giftId)
            enterNewRow(vsfGifts_, gifts_->index(row, gifts_->columnIndex(QStringLiteral("Description"))));
}

void frmGiftsGiven::Delete()
{
    if (!guestId_ || gifts_->recordCount() == 0) return;
    commitOpenEditor(vsfGifts_);
    if (prompt().question(QStringLiteral("Are you sure that you want to delete this gift?"), YesNo, Yes, MsgIcon::Question) != Yes)
        return;
    // Kept from before the reload, which moves the current cell. An index without a cell has row
    // -1, which becomes 0.
    const int row = std::max(0, vsfGifts_->currentIndex().row());
    reportFailure(QStringLiteral("Delete"), [&] {
        store_.deleteGift(long(gifts_->value(row, QStringLiteral("GiftID")).toLongLong()));
    });
    LoadGifts();
    // Stays at the same position, or goes to the last gift if the last was deleted: deleting row 2
    // of three leaves two, and min(2, 1) gives row 1.
    if (gifts_->recordCount() > 0)
        vsfGifts_->setCurrentIndex(gifts_->index(std::min(row, gifts_->recordCount() - 1), gifts_->columnIndex(QStringLiteral("Item"))));
}

// The grid's editor is committed first, then the field with the focus, whose result tells whether
// the screen may be left.
bool frmGiftsGiven::commitPending()
{
    commitOpenEditor(vsfGifts_);
    return SaveOnLeave::commitFocused(this);
}

} // namespace tavrin
