/*
 * Invites and un-invites household members for one party in a grid where a guest is a cell. The
 * party and category combos both lead through showChosen to ChangeView, which loads the session's
 * grid and then refreshes the model, the toolbar and the counters. Clicks and Space are caught by
 * an event filter and passed to toggle. The model displays the grid held by the session, so a
 * change made through the session has to be followed by a reload or a cellChanged call. Leaving
 * the screen refreshes the merge names.
 */
#include "frmInvite.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "GridLook.h"
#include "InvitationGridModel.h"
#include "ListHelpers.h"
#include "NamedFormats.h"
#include "PartyLists.h"
#include "ReportFailure.h"
#include "TitleBand.h"
#include "frmViewOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace tavrin {

namespace {
constexpr int kAllEntry = 1;   // item data of "All Family and Friends"
}

frmInvite::frmInvite(QWidget* parent) : Screen(QStringLiteral("frmInvite"), parent)
{
    buildLayout();
}

frmInvite::~frmInvite() = default;

void frmInvite::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    cboParty_ = new QComboBox;
    cboParty_->setObjectName(QStringLiteral("cboParty"));
    titleBand_ = new TitleBand(QStringLiteral("Invite Family and Friends to:"), cboParty_, this);
    outer->addWidget(titleBand_);

    auto* szrBackGround = new QWidget(this);
    szrBackGround->setObjectName(QStringLiteral("szrBackGround"));
    auto* grid = new QGridLayout(szrBackGround);
    grid->addWidget(new QLabel(QStringLiteral("Show Guest Category:"), szrBackGround), 0, 0);
    cboShow_ = new QComboBox(szrBackGround);
    cboShow_->setObjectName(QStringLiteral("cboShow"));
    grid->addWidget(cboShow_, 0, 1);
    const QString captions[2] = {QStringLiteral("# Invitations:"), QStringLiteral("# Invitees:")};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(captions[i], szrBackGround);
        caption->setObjectName(QStringLiteral("lblStats%1").arg(i));
        lblStatValue_[i] = new QLabel(QStringLiteral("0"), szrBackGround);
        lblStatValue_[i]->setObjectName(QStringLiteral("lblStatValue%1").arg(i));
        // Caption and value take neighbouring columns: 2 and 3 for the invitations, 4 and 5 for
        // the invitees.
        grid->addWidget(caption, 0, 2 + 2 * i);
        grid->addWidget(lblStatValue_[i], 0, 3 + 2 * i);
    }
    // Column 6 is empty in the top row and takes the spare width, which keeps the combo and the
    // counters together at the left. The table below spans columns 0 to 6.
    grid->setColumnStretch(6, 1);

    vsfInvite_ = new QTableView(szrBackGround);
    vsfInvite_->setObjectName(QStringLiteral("vsfInvite"));
    // The cells have no editors; eventFilter does the toggling instead.
    vsfInvite_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfInvite_->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfInvite_->setSelectionBehavior(QAbstractItemView::SelectItems);
    vsfInvite_->setIconSize(QSize(16, 15));
    model_ = new InvitationGridModel(session_.grid(), this);
    vsfInvite_->setModel(model_);
    // The fixed narrow column: as wide as the header row is high.
    vsfInvite_->verticalHeader()->setFixedWidth(vsfInvite_->horizontalHeader()->sizeHint().height());
    // Two filters are needed: mouse presses arrive at the viewport, key presses at the table
    // itself.
    vsfInvite_->viewport()->installEventFilter(this);
    vsfInvite_->installEventFilter(this);
    grid->addWidget(vsfInvite_, 1, 0, 1, 7);
    outer->addWidget(szrBackGround, 1);

    connect(cboParty_, &QComboBox::activated, this, &frmInvite::partyChosen);
    connect(cboShow_, &QComboBox::activated, this, &frmInvite::categoryChosen);
    connect(titleBand_, &TitleBand::optionsClicked, this, &frmInvite::ViewOptions);
}

void frmInvite::firstShown()
{
    load();
}

// The categories come last. showChosen returns while the category combo is empty, so the grid is
// first loaded when fillCategories makes its choice, with the party already known.
void frmInvite::load()
{
    const BusyCursor busy;
    reportFailure(QStringLiteral("Form_Load"), [this] {
        FillPartyCombo(cboParty_, 2);
        if (cboParty_->count() == 0) noParties();
        fillCategories();
    });
}

void frmInvite::fillCategories()
{
    const QStringList categories = session_.categories(pickListEventType_);
    {
        const QSignalBlocker quiet(cboShow_);
        cboShow_->clear();
        for (const QString& c : categories) cboShow_->addItem(c);
        cboShow_->addItem(QLatin1String(kAllCategories), kAllEntry);
    }
    // The entry for all was added last, so count() - 1 is its index: after four categories it
    // stands at index 4.
    selectAsUser(cboShow_, cboShow_->count() - 1);
}

// Puts the party's name and id into the shared context before loading, so code that asks the
// context sees the same party as this screen.
void frmInvite::partyChosen()
{
    if (cboParty_->currentIndex() < 0) return;
    AppContext& context = AppContext::current();
    context.setCurrentParty(cboParty_->currentText());
    context.setEventID(long(cboParty_->currentData().toLongLong()));
    showChosen();
}

void frmInvite::categoryChosen() { showChosen(); }

// Both combos must have a choice, and a party id of 0 counts as none; otherwise the grid stays as
// it is.
void frmInvite::showChosen()
{
    const long partyId = cboParty_->currentIndex() < 0 ? 0 : long(cboParty_->currentData().toLongLong());
    if (cboShow_->currentIndex() < 0 || partyId == 0) return;
    // Category entries were added without item data, which reads as 0, so they cannot be taken for
    // the entry with kAllEntry.
    ChangeView(partyId, cboShow_->currentData().toInt() == kAllEntry ? QLatin1String(kAllCategories) : cboShow_->currentText());
}

// Leaves the combos untouched, so a caller from outside gets the grid without a matching choice in
// them. showGrid runs after a failure too and shows what the session then holds.
void frmInvite::ChangeView(long lngPartyID, const QString& strCategory)
{
    const BusyCursor busy;
    const GuestCategory category =
        strCategory == QLatin1String(kAllCategories) ? GuestCategory::all() : GuestCategory::named(strCategory);
    reportFailure(QStringLiteral("ChangeView"), [&] { session_.ChangeView(lngPartyID, category); });
    showGrid();
}

// The model is reloaded first because the column widths are fitted to its new texts. Without
// households there is nobody to invite, so both toolbar buttons go off.
void frmInvite::showGrid()
{
    model_->reload();
    setTools(session_.grid().householdCount() > 0);
    GridLook::fitToWidth(*vsfInvite_, GridLook::Least::OrdinaryTexts);
    showCounters();
}

void frmInvite::showCounters()
{
    lblStatValue_[0]->setText(QString::number(session_.grid().invitationCount()));
    lblStatValue_[1]->setText(QString::number(session_.grid().inviteeCount()));
}

void frmInvite::setTools(bool on)
{
    if (!shell()) return;
    for (const char* tool : {"btnInviteAll", "btnUnInviteAll"}) {
        if (on) shell()->EnableTool(QLatin1String(tool));
        else shell()->DisableTool(QLatin1String(tool));
    }
}

void frmInvite::noParties()
{
    reportFailure(QStringLiteral("ViewOptions"), [this] { session_.clearView(); });
    showGrid();
}

// Announces a single cell instead of reloading the model, which keeps the table's current cell and
// scroll position. The cell is redrawn from the session even if the change failed.
void frmInvite::toggle(int row, int column)
{
    const BusyCursor busy;
    reportFailure(QStringLiteral("vsfInvite_BeforeMouseDown"), [&] { session_.toggle(row, column); });
    model_->cellChanged(row, column);
    showCounters();
}

bool frmInvite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vsfInvite_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // button() is the one just pressed and buttons() is the set held down, so a left press
        // while the right button is held does not toggle.
        if (press->button() == Qt::LeftButton && press->buttons() == Qt::LeftButton) {
            const QModelIndex index = vsfInvite_->indexAt(press->position().toPoint());
            // The helpers are called before the validity test, so they must accept the invalid
            // index of a click beside the cells.
            const int row = InvitationGridModel::gridRow(index);
            const int column = InvitationGridModel::gridColumn(index);
            if (index.isValid() && session_.grid().isGuestCell(row, column)) {
                toggle(row, column);
                return true;   // the current cell stays where it was
            }
        }
    } else if (watched == vsfInvite_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const QModelIndex index = vsfInvite_->currentIndex();
        const int row = InvitationGridModel::gridRow(index);
        const int column = InvitationGridModel::gridColumn(index);
        if (index.isValid() && session_.grid().isGuestCell(row, column)) {
            toggle(row, column);
            vsfInvite_->setFocus();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void frmInvite::InviteAll()
{
    const BusyCursor busy;
    reportFailure(QStringLiteral("InviteAll"), [this] { session_.InviteAll(); });
    // Many cells may have changed, hence the full reload. The households stay the same, so the
    // toolbar and the column widths need no update.
    model_->reload();
    showCounters();
}

void frmInvite::UnInviteAll()
{
    const BusyCursor busy;
    reportFailure(QStringLiteral("UnInviteAll"), [this] { session_.UnInviteAll(); });
    model_->reload();
    showCounters();
}

// SetOptions and FillPartyCombo get the same number, here and in load, so that the options edited
// are those of the list being filled. Nothing is refilled when the dialog returns false.
void frmInvite::ViewOptions()
{
    cboParty_->setFocus();
    if (!frmViewOptions::SetOptions(2, this)) return;
    reportFailure(QStringLiteral("lblViewOptions_Click"), [this] { FillPartyCombo(cboParty_, 2); });
    if (cboParty_->count() == 0) noParties();
}

// Invitations were already stored as they were toggled, so just the names remain. A failure is
// reported but does not keep the user on the screen.
bool frmInvite::commitPending()
{
    const BusyCursor busy;
    reportFailure(QStringLiteral("Form_Unload"), [this] { session_.RefreshMergeNames(); });
    return true;
}

} // namespace tavrin
