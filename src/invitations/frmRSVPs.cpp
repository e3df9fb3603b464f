/*
 * Records the replies of a party's invited households: whether a reply came, who attends, and each
 * guest's role and menu, with travel details on further pages. Party and category lead to
 * LoadParty, which reads the lists and the households; choosing a household then binds the guest
 * grid, the reply box and the travel pages to it. These steps share partyId_ and partyGroupId_,
 * where 0 means nothing is shown. The reply box and the attending column affect one another
 * through replyClicked and guestWritten, and the totals are refreshed after either.
 */
#include "frmRSVPs.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "GridLook.h"
#include "ListHelpers.h"
#include "NamedFormats.h"
#include "PartyLists.h"
#include "RecordGridModel.h"
#include "ReportFailure.h"
#include "RsvpTravelPages.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "frmMenu.h"
#include "frmTimeLine.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

namespace tavrin {

namespace {
constexpr int kShowAllEntry = 1;   // item data of "All"; a category's entry has 0
const QString kAttending = QStringLiteral("Attending");
const QString kRole = QStringLiteral("RoleID");
const QString kMenu = QStringLiteral("MenuID");
} // namespace

frmRSVPs::frmRSVPs(QWidget* parent) : Screen(QStringLiteral("frmRSVPs"), parent)
{
    // The layout comes first: the guest grid and the travel pages are built on widgets it creates.
    buildLayout();
    buildGuestGrid();
    travel_ = new RsvpTravelPages(tabRSVPInfo_, cnn_, this);
    connect(cboParties_, &QComboBox::activated, this, &frmRSVPs::partyChosen);
    connect(cboShowCtgry_, &QComboBox::activated, this, &frmRSVPs::categoryChosen);
    connect(lstInvitees_, &QListWidget::currentRowChanged, this, &frmRSVPs::householdChosen);
    // clicked comes from the user and not from setChecked, so code that sets the box calls
    // replyClicked itself where the reply's steps should run.
    connect(chkRSVP_, &QCheckBox::clicked, this, &frmRSVPs::replyClicked);
    connect(titleBand_, &TitleBand::optionsClicked, this, &frmRSVPs::ViewOptions);
}

frmRSVPs::~frmRSVPs()
{
    // hideEvent normally removes the filter; this covers destruction without it, and Qt ignores
    // the removal of a filter that is not installed.
    qApp->removeEventFilter(this);
    // Qt commits a grid editor still open as the grid goes, after this screen's lists and
    // connection are gone; leaving the screen has committed it already, so it is dropped.
    vsfRSVPDetail_->itemDelegate()->blockSignals(true);
    // A column's own delegate is used in place of the table's general one, so both kinds have to
    // be silenced.
    for (int c = 0; c < guests_->columnCount(); ++c)
        if (QAbstractItemDelegate* delegate = vsfRSVPDetail_->itemDelegateForColumn(c)) delegate->blockSignals(true);
}

// The time format is kept until load hands it to the travel pages, so it has to be set before the
// screen is first shown. DateFormat is accepted and dropped here; other names go to the base
// class.
void frmRSVPs::setScreenProperty(const QString& name, const QString& value)
{
    if (name == QLatin1String("TimeFormat")) timeFormat_ = value;
    else if (name != QLatin1String("DateFormat")) Screen::setScreenProperty(name, value);
}

// The filter sits on the whole application while the screen is shown, so Alt+Up and Alt+Down work
// from whichever of its fields has the focus. Installing it again does not make it run twice, as
// Qt keeps one entry per filter object.
void frmRSVPs::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    Screen::showEvent(event);
}

void frmRSVPs::firstShown()
{
    load();
}

void frmRSVPs::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    Screen::hideEvent(event);
}

void frmRSVPs::buildGuestGrid()
{
    guests_ = new RecordGridModel(cnn_, this);
    // A row is identified by guest and party together, since the same guest can be invited to
    // several parties.
    guests_->setUpdateTable(QStringLiteral("Invitees"), {QStringLiteral("GuestID"), QStringLiteral("PartyID")});
    guests_->setShadeReadOnly(true);
    guests_->setErrorPlace(QStringLiteral("vsfRSVPDetail"));
    connect(guests_, &RecordGridModel::cellWritten, this, &frmRSVPs::guestWritten);
    setGuestColumns();
    // Zero ids give the grid a query to stand on before any household is chosen.
    guests_->setQuery(RsvpStore::guestRowsSql(), RsvpStore::guestRowsValues(0, 0));
    vsfRSVPDetail_->viewport()->installEventFilter(this);   // the columns share each new width
}

// Builds the columns anew from roles_, menu_ and menuRequired_, so it must run after these change.
// The view does not own its column delegates, so the old ones are released here, and deleteLater
// lets any event still using one finish first.
void frmRSVPs::setGuestColumns()
{
    GridColumn guestId{QStringLiteral("GuestID"), QStringLiteral("GuestID")};
    guestId.hidden = true;
    GridColumn name{QStringLiteral("GuestName"), QStringLiteral("Guest's name")};
    GridColumn attending{kAttending, QStringLiteral("Attending?"), ValueKind::Bool, true};
    GridColumn role{kRole, QStringLiteral("Role"), ValueKind::Choice, true};
    role.choices = roles_;
    // A role typed rather than picked is turned into an id by typedRole.
    role.typed = [this](const QString& typed) { return typedRole(typed); };
    GridColumn menu{kMenu, QStringLiteral("Menu Selection"), ValueKind::Choice, true};
    menu.choices = menu_;
    // The menu column is hidden rather than left out, so the model has the same columns for every
    // party.
    menu.hidden = !menuRequired_;
    // The lists change with the party: the old editors go with the old columns.
    for (int c = 0; c < guests_->columnCount(); ++c)
        if (QAbstractItemDelegate* old = vsfRSVPDetail_->itemDelegateForColumn(c)) old->deleteLater();
    guests_->setColumns({guestId, name, attending, role, menu});
    guests_->attach(vsfRSVPDetail_);
}

// The time format is set before the travel lists are filled. The categories come last: LoadParty
// returns while no category is chosen, so the party is first loaded when fillCategories makes its
// choice.
void frmRSVPs::load()
{
    const BusyCursor busy;
    travel_->setTimeFormat(timeFormat_);
    travel_->fillValueLists();
    reportFailure(QStringLiteral("Form_Load"), [this] {
        FillPartyCombo(cboParties_, 2);
        if (cboParties_->count() == 0) noParties();
        else setPartyTools(true);
        fillCategories();
    });
}

void frmRSVPs::fillCategories()
{
    const QStringList categories = store_.categories();
    int all = 0;
    {
        const QSignalBlocker quiet(cboShowCtgry_);
        cboShowCtgry_->clear();
        for (const QString& c : categories) insertSorted(cboShowCtgry_, c, 0);
        // "All" is sorted in among the categories, so its position has to be taken from the
        // insertion: beside "Adults" it lands at index 1. It goes in last, so nothing shifts that
        // index afterwards.
        all = insertSorted(cboShowCtgry_, QStringLiteral("All"), kShowAllEntry);
    }
    selectAsUser(cboShowCtgry_, all);
}

// Decides by the item data and not by the text, so a category that happens to be called "All" is
// still treated as a category.
GuestCategory frmRSVPs::chosenCategory() const
{
    if (cboShowCtgry_->currentData().toInt() == kShowAllEntry) return GuestCategory::all();
    return GuestCategory::named(cboShowCtgry_->currentText());
}

void frmRSVPs::partyChosen()
{
    if (cboParties_->currentIndex() < 0) return;
    const long partyId = long(cboParties_->currentData().toLongLong());
    AppContext& context = AppContext::current();
    context.setEventID(partyId);
    if (partyId == 0) return;
    context.setCurrentParty(cboParties_->currentText());
    LoadParty(partyId);
}

void frmRSVPs::categoryChosen()
{
    if (cboParties_->currentIndex() >= 0) LoadParty(long(cboParties_->currentData().toLongLong()));
    // The totals are counted for the chosen category, so their headings carry its name.
    for (QLabel* heading : lblSummary_) heading->setText(cboShowCtgry_->currentText());
}

// Reads what belongs to the party, rebuilds the guest columns, fills the household list and shows
// its first household. A party without households in the category goes to the else branch, which
// empties and disables the household's controls.
void frmRSVPs::LoadParty(long partyId)
{
    const BusyCursor busy;
    // No category is chosen yet while the screen is loading; categoryChosen calls again once there
    // is one.
    if (cboShowCtgry_->currentIndex() < 0) return;
    partyId_ = partyId;
    QList<RsvpStore::Household> households;
    QStringList guestNames;
    const bool read = reportFailure(QStringLiteral("LoadParty"), [&] {
        eventTypeId_ = AppContext::current().GetEventTypeIDForPartyID(partyId);
        menuRequired_ = store_.menuRequired(partyId);
        menu_ = menuRequired_ ? store_.menuChoices(partyId) : RsvpStore::Choices{};
        roles_ = store_.roleChoices(eventTypeId_);
        households = store_.households(partyId, chosenCategory());
        guestNames = store_.guestNames(partyId);
    });
    // The widest ordinary name of the party's guests, whichever household is shown.
    const QFontMetrics metrics(vsfRSVPDetail_->font());
    // Overlong names are skipped so that a single one cannot take the room of the choice columns.
    nameWidth_ = 0;
    for (const QString& guest : guestNames)
        if (guest.trimmed().size() <= GridLook::kOrdinaryTextChars) nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(guest));
    // After a failed read the lists may be partly from the former party, so the columns are left
    // as they were.
    if (read) setGuestColumns();
    {
        // Keeps clear and the insertions from running householdChosen for rows that are only
        // passing through.
        const QSignalBlocker quiet(lstInvitees_);
        lstInvitees_->clear();
        for (const RsvpStore::Household& h : households) insertSorted(lstInvitees_, h.entry, qlonglong(h.partyGroupId));
    }
    if (lstInvitees_->count() > 0) {
        lstInvitees_->setCurrentRow(0);
        // Called directly because setCurrentRow sends no signal when row 0 is already current.
        householdChosen();
        chkRSVP_->setEnabled(true);
        tabRSVPInfo_->setEnabled(true);
        tabRSVPInfo_->setCurrentIndex(0);
        lstInvitees_->setEnabled(true);
    } else {
        // The grid lets go of the last household's guests before the reply box is cleared,
        // so that clearing it cannot touch their attendance.
        partyGroupId_ = 0;
        bindGuests();
        travel_->showHousehold(0);
        if (chkRSVP_->isChecked()) {
            chkRSVP_->setChecked(false);
            // partyGroupId_ is 0 by now, so this stores nothing and merely refreshes the totals.
            replyClicked(false);
        }
        chkRSVP_->setEnabled(false);
        tabRSVPInfo_->setCurrentIndex(0);
        tabRSVPInfo_->setEnabled(false);
        lblInvitees_->clear();
        lstInvitees_->setEnabled(false);
    }
    refreshTotals();
}

// Shows the household's names, guests and stored reply, in that order; a failure skips what is
// left of these, but the travel pages still change to the household.
void frmRSVPs::householdChosen()
{
    const BusyCursor busy;
    QListWidgetItem* item = lstInvitees_->currentItem();
    partyGroupId_ = item ? long(item->data(Qt::UserRole).toLongLong()) : 0;
    reportFailure(QStringLiteral("lstInvitees_Click"), [this] {
        lblInvitees_->setText(partyGroupId_ ? GetPartyGroupNames(partyGroupId_, cnn_) : QString());
        bindGuests();
        // Showing the stored reply runs none of the reply's steps.
        const QSignalBlocker quiet(chkRSVP_);
        // Without a household the box is cleared and the store is not asked.
        chkRSVP_->setChecked(partyGroupId_ && store_.replied(partyGroupId_));
    });
    travel_->showHousehold(partyGroupId_);
}

// Also used with zero ids to empty the grid. The current cell is set to Attending in the first
// row, so keyboard entry starts at the answer and not at the name.
void frmRSVPs::bindGuests()
{
    reportFailure(QStringLiteral("BindGuests"), [this] {
        guests_->setQuery(RsvpStore::guestRowsSql(), RsvpStore::guestRowsValues(partyId_, partyGroupId_));
    });
    vsfRSVPDetail_->verticalHeader()->setFixedWidth(vsfRSVPDetail_->horizontalHeader()->sizeHint().height());
    sizeGuestColumns();
    if (guests_->recordCount() > 0) vsfRSVPDetail_->setCurrentIndex(guests_->index(0, guests_->columnIndex(kAttending)));
}

// The columns stand in the same places from household to household. The names come first: the
// name column keeps room for the party's ordinary names on one line and takes what the choice
// columns leave; these are as wide as their headings or widest choices where there is room, and
// otherwise give it up, the widest first (a long choice cut, whole on hover and in its open list).
void frmRSVPs::sizeGuestColumns()
{
    QHeaderView* header = vsfRSVPDetail_->horizontalHeader();
    const QFontMetrics metrics(vsfRSVPDetail_->font());
    // Room beside the text in a cell. At 96 dpi 30 twips are 2 pixels; with a focus margin of 3
    // the second part adds 2 * (3 + 1) = 8, so the padding is 10.
    const int padding = GridLook::twipsToPixels(*vsfRSVPDetail_, 30) +
                        2 * (vsfRSVPDetail_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vsfRSVPDetail_) + 1);
    // Gives 0 for an empty list, in which case the heading's width decides below.
    const auto widest = [&](const RsvpStore::Choices& choices) {
        int width = 0;
        for (const auto& choice : choices) width = std::max(width, metrics.horizontalAdvance(choice.first) + padding);
        return width;
    };
    const int name = guests_->columnIndex(QStringLiteral("GuestName"));
    QList<int> columns, least, wanted;
    for (int c = 0; c < guests_->columnCount(); ++c) {
        // The name column is left out because it is stretched over the remainder further down.
        if (vsfRSVPDetail_->isColumnHidden(c) || c == name) continue;
        const QString column = guests_->columnAt(c).name;
        const int choices = column == kRole ? widest(roles_) : column == kMenu ? widest(menu_) : 0;
        columns << c;
        // The least width is the heading's, the wanted one the larger of heading and choices: a
        // heading of 70 with a widest role of 140 gives 70 and 140.
        least << header->sectionSizeHint(c);
        wanted << std::max(least.last(), choices);
    }
    // The room for the other columns is the viewport less the name and its padding: 600 - 150 - 10
    // leaves 440 to share.
    const QList<int> widths = GridLook::shareWidths(least, wanted, vsfRSVPDetail_->viewport()->width() - nameWidth_ - padding);
    for (qsizetype i = 0; i < columns.size(); ++i) vsfRSVPDetail_->setColumnWidth(columns[i], widths[i]);
    header->setSectionResizeMode(name, QHeaderView::Stretch);
    vsfRSVPDetail_->setWordWrap(false);
    GridLook::showWholeOnHover(*vsfRSVPDetail_);
}

// Stores the reply if a household is shown. When a reply is taken back the guests are read again,
// so that the grid shows what the store holds after the change. The totals are refreshed in either
// case.
void frmRSVPs::replyClicked(bool received)
{
    const BusyCursor busy;
    if (partyGroupId_) {
        reportFailure(QStringLiteral("chkRSVP_Click"), [&] { store_.setReply(partyId_, partyGroupId_, received); });
        if (!received) bindGuests();
    }
    refreshTotals();
}

// Runs after a cell of the guest grid was written. With the reply box clear, ticking the first
// guest sets the box and stores the reply; ticking a second one then just refreshes the totals.
void frmRSVPs::guestWritten(int row, const QString& name)
{
    if (name.compare(kAttending, Qt::CaseInsensitive) == 0) {
        // A guest marked attending means the reply has come.
        if (guests_->value(row, kAttending).toLongLong() != 0 && !chkRSVP_->isChecked() && partyGroupId_) {
            chkRSVP_->setChecked(true);
            replyClicked(true);
            // replyClicked has already refreshed the totals.
            return;
        }
        if (guests_->value(row, kAttending).toLongLong() == 0)
            reportFailure(QStringLiteral("vsfRSVPDetail_AfterEdit"), [this] { store_.freeSeatsOfAbsentGuests(partyId_); });
        refreshTotals();
    } else if (name.compare(kRole, Qt::CaseInsensitive) == 0) {
        // The newly chosen role may be wider than the column.
        GridLook::widenToText(*vsfRSVPDetail_, guests_->columnIndex(kRole));
    }
}

// Turns typed text into a role id for this event type. An empty result means that the lookup
// failed and was reported, so there is no value to store.
std::optional<QVariant> frmRSVPs::typedRole(const QString& typed)
{
    long roleId = 0;
    if (!reportFailure(QStringLiteral("vsfRSVPDetail_Error"), [&] { roleId = store_.resolveRole(eventTypeId_, typed); }))
        return std::nullopt;
    const QString name = typed.trimmed();
    // An id not yet in roles_ is added under the typed name, so sizeGuestColumns measures it and
    // the next setGuestColumns offers it. An id of 0 is returned but not listed.
    if (roleId && std::none_of(roles_.begin(), roles_.end(), [&](const auto& r) { return r.second.toLongLong() == roleId; }))
        roles_.append({name, qlonglong(roleId)});
    return QVariant(qlonglong(roleId));
}

void frmRSVPs::refreshTotals()
{
    // Starts as zeros, so a read that fails at once shows zeros and not the figures of the former
    // party.
    AttendanceResults results{};
    reportFailure(QStringLiteral("RefreshTotals"), [&] { AttendanceSummary(partyId_, results, cnn_, chosenCategory()); });
    ShowTotals(results);
}

void frmRSVPs::ShowTotals(const AttendanceResults& results)
{
    // There are seven value labels, matched to the results by position. The format groups
    // thousands and shows an empty count as 0.
    for (int i = 0; i < 7; ++i) lblValue_[i]->setText(formatNamed(qlonglong(results[i]), QStringLiteral("#,##0")));
}

// Moves by step rows in the household list and puts the focus back where it was. Returns false
// when the focused field could not be committed, and the household then stays.
bool frmRSVPs::moveHousehold(int step)
{
    QWidget* focused = QApplication::focusWidget();
    // An open grid editor commits as it loses the focus.
    if (focused && vsfRSVPDetail_->viewport()->isAncestorOf(focused)) {
        // The editor may be gone once it loses the focus, so the table takes its place as the
        // widget to return to.
        vsfRSVPDetail_->setFocus(Qt::OtherFocusReason);
        focused = vsfRSVPDetail_;
    }
    if (!SaveOnLeave::commitFocused(this)) return false;
    const int row = lstInvitees_->currentRow() + step;
    // Beyond either end nothing moves: from row 4 of five, step 1 gives 5, which is out of range.
    // A valid row reaches householdChosen through currentRowChanged.
    if (row >= 0 && row < lstInvitees_->count()) lstInvitees_->setCurrentRow(row);
    // The next household may have left this widget disabled or hidden, and then the focus is not
    // forced back.
    if (focused && focused->isEnabled() && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
    return true;
}

bool frmRSVPs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vsfRSVPDetail_->viewport() && event->type() == QEvent::Resize) sizeGuestColumns();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter sees key presses from the whole application. isAncestorOf holds just within
        // one window, so keys typed in a dialog opened over this screen are left alone.
        if ((key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && w &&
            (w == this || isAncestorOf(w))) {
            moveHousehold(key->key() == Qt::Key_Up ? -1 : 1);
            // Swallowed even when there was no household to move to, because Alt+Down would
            // otherwise open a combo box that has the focus.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

bool frmRSVPs::commitPending()
{
    // The travel pages have an editor of their own, committed before the focused field is checked.
    travel_->commitRoomEditor();
    return SaveOnLeave::commitFocused(this);
}

// After the dialog the menu lists are read again, then the columns are rebuilt from them, and last
// the guests are bound to the new columns.
void frmRSVPs::MenuSelections()
{
    if (cboParties_->currentIndex() < 0) return;
    reportFailure(QStringLiteral("MenuSelections"), [this] {
        frmMenu::EditSelections(cboParties_->currentText(), long(cboParties_->currentData().toLongLong()), cnn_, this);
        menuRequired_ = store_.menuRequired(partyId_);
        menu_ = menuRequired_ ? store_.menuChoices(partyId_) : RsvpStore::Choices{};
    });
    setGuestColumns();
    // The editor may have taken meal choices away from guests.
    bindGuests();
}

void frmRSVPs::TimeLine()
{
    if (cboParties_->currentIndex() < 0) return;
    AppContext& context = AppContext::current();
    reportFailure(QStringLiteral("TimeLine"), [&] {
        frmTimeLine dialog(this);
        // Both formats are set before Edit, which opens the dialog with them.
        dialog.setTimeFormat(context.TimeFormat());
        dialog.setGridTimeFormat(context.GridTimeFormat());
        dialog.Edit(long(cboParties_->currentData().toLongLong()), cboParties_->currentText(), cnn_);
    });
}

void frmRSVPs::ViewOptions()
{
    // Moving the focus to the party combo makes the field being left commit. If something still
    // cannot be committed, the options are not opened.
    if (cboParties_->isEnabled()) cboParties_->setFocus(Qt::OtherFocusReason);
    if (!SaveOnLeave::commitFocused(this)) return;
    if (!frmViewOptions::SetOptions(2, this)) return;
    // A disabled party combo is the sign that noParties ran before.
    const bool hadParties = cboParties_->isEnabled();
    // Enabled before the list is filled: loading a party without households disables some controls
    // again, and enabling afterwards could undo that.
    if (!hadParties) setPartyControlsEnabled(true);
    reportFailure(QStringLiteral("lblViewOptions_Click"), [this] { FillPartyCombo(cboParties_, 2); });
    if (cboParties_->count() == 0) noParties();
    else setPartyTools(true);
}

// Puts the screen in its state without any party. The ids are cleared first, because bindGuests
// queries with them and has to find nobody.
void frmRSVPs::noParties()
{
    partyId_ = 0;
    partyGroupId_ = 0;
    {
        // Clearing the list must not run householdChosen while the screen is being emptied.
        const QSignalBlocker quiet(lstInvitees_);
        lstInvitees_->clear();
    }
    bindGuests();
    {
        const QSignalBlocker quiet(chkRSVP_);
        chkRSVP_->setChecked(false);
    }
    lblInvitees_->clear();
    setPartyControlsEnabled(false);
    setPartyTools(false);
    ShowTotals(AttendanceResults{});
}

void frmRSVPs::setPartyControlsEnabled(bool on)
{
    for (QWidget* w : partyControls_) w->setEnabled(on);
}

void frmRSVPs::setPartyTools(bool on)
{
    // Without a shell there is no toolbar to switch.
    if (!shell()) return;
    for (const char* tool : {"btnMenu", "btnTimeLine"}) {
        if (on) shell()->EnableTool(QLatin1String(tool));
        else shell()->DisableTool(QLatin1String(tool));
    }
}

} // namespace tavrin
