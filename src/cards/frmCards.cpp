/*
 * Runs the screen on which holiday card occasions are listed, edited, added and deleted, one
 * database row at a time. Construction builds the controls and registers a save routine for the
 * editable fields; the list is filled when the screen is first shown. Choosing an entry leads to
 * showOccasion, which sets partyId_, publishes it in AppContext and fills the fields from the
 * store. Leaving a field writes its column back under that id, and a changed name or date reloads
 * the list. partyId_ ties this together: while it is 0, the save routines return without touching
 * the database.
 */
#include "frmCards.h"
#include "GridLook.h"
#include "AppContext.h"
#include "BusyCursor.h"
#include "CardScreenParts.h"
#include "CellFormat.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "NumberFields.h"
#include "OpenURL.h"
#include "PictureFields.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "frmAddCard.h"
#include "frmViewOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace tavrin {

namespace {
// Shared by saveName and saveDate, since changing either one can break the unique pair of name and
// date.
const QString kDuplicate = QStringLiteral("You already have a Holiday Card occasion with the same name and date.  ");
} // namespace

// cnn_ is declared before store_ in the class, so it exists when store_ is built on it.
// buildLayout must run before registerFields, which would otherwise hand null widget pointers to
// SaveOnLeave.
frmCards::frmCards(QWidget* parent) : Screen(QStringLiteral("frmCards"), parent), store_(cnn_)
{
    buildLayout();
    registerFields();
}

// The picture label is a child widget, which Qt destroys only after the members cnn_ and store_
// are gone; clearing it here happens while both still exist.
frmCards::~frmCards() { szrCardPic_->clear(); }

// Leaving the occasions turns the main window to holiday cards, unless the program is closing.
void frmCards::handOver(bool closingProgram)
{
    if (!closingProgram) AppContext::current().setEventTypeEnum(1);
}

void frmCards::registerFields()
{
    // A routine answers true to let the field go and false to refuse the entry. Of the routines
    // registered here, only saveName and saveDate can answer false.
    SaveOnLeave& saver = SaveOnLeave::instance();
    // The name is stored, and the list rebuilt, whenever the box is left, changed or not.
    saver.add(txtOccasion_, [this] { return saveName(); });
    saver.addEdit(dtmOccasionDate_, [this] { return saveDate(); });
    saver.addEdit(txtCardDescription_, [this] {
        saveText(OccasionText::CardDescription, txtCardDescription_->text());
        return true;
    });
    saver.add(cboStore_, [this] {
        saveText(OccasionText::Store, cboStore_->currentText());
        return true;
    });
    saver.addField(lngQty_, [this](const QVariant& qty) { return saveQty(qty); }, lngQty_->refusal());
    saver.addField(cncCost_, [this](const QVariant& cost) { return saveCost(cost); },
                   QStringLiteral("You did not enter a valid amount.  Please re-enter a valid amount."));
    saver.add(cboWEBSite_, [this] {
        saveText(OccasionText::WebSite, cboWEBSite_->currentText());
        return true;
    });
    saver.add(txtNote_, [this] {
        // Loading an occasion resets the modified flag, so leaving untouched notes writes nothing.
        // The flag is reset again after a save to keep the next leave from writing the same text.
        if (!txtNote_->document()->isModified()) return true;
        saveText(OccasionText::Notes, txtNote_->toPlainText());
        txtNote_->document()->setModified(false);
        return true;
    });
}

void frmCards::firstShown()
{
    LoadOccasions();
}

bool frmCards::commitPending() { return SaveOnLeave::commitFocused(this); }

// ---- the list

void frmCards::LoadOccasions()
{
    // The result is the row to select; a negative one means there is no occasion to show and leads
    // to the emptied, disabled state.
    const int remembered = fillOccasionList(lstOccasions_, store_);
    if (remembered < 0) {
        setOccasionShown(false);
    } else {
        setOccasionShown(true);
        selectAndShow(remembered);
    }
    lblViewOptions_->setEnabled(true);
    setTool("btnAdd", true);
}

void frmCards::selectAndShow(int row)
{
    {
        // Without the blocker, a row change would reach showOccasion through currentItemChanged
        // and then again through the call below. That direct call is needed anyway, because
        // selecting the row that is already current emits no signal.
        const QSignalBlocker quiet(lstOccasions_);
        lstOccasions_->setCurrentRow(row);
    }
    showOccasion(lstOccasions_->item(row));
}

void frmCards::showOccasion(QListWidgetItem* item)
{
    // QListWidget reports a null current item when its list becomes empty.
    if (!item) return;
    const BusyCursor busy;
    // Set before the fields are filled, because filling cboWEBSite_ can fire updateInternetTool,
    // which reads partyId_.
    partyId_ = long(item->data(Qt::UserRole).toLongLong());
    AppContext::current().setCurrentHolidayCardID(partyId_);
    try {
        const auto occasion = store_.find(partyId_);
        // A row that has vanished since the list was filled takes the same path as a failed read:
        // the message in the catch below.
        if (!occasion) throw DbError::noRow(QStringLiteral("Parties"));
        ShowPictureFromField(szrCardPic_, cnn_, {QStringLiteral("Parties"), QStringLiteral("PartyID"), qlonglong(partyId_)},
                             QStringLiteral("CardImage"), nullptr);
        txtOccasion_->setText(occasion->partyName);
        dtmOccasionDate_->setValue(occasion->date);
        txtCardDescription_->setText(occasion->cardDescription);
        txtCardDescription_->setModified(false);
        cboStore_->setEditText(occasion->store);
        lngQty_->setValue(occasion->qty);
        cncCost_->setValue(occasion->cost);
        cboWEBSite_->setEditText(occasion->webSite);
        txtNote_->setPlainText(occasion->notes);
        txtNote_->document()->setModified(false);
        ShowHistory(txtOccasion_->text());
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
    }
    // Called outright because editTextChanged stays silent when the new address equals the old
    // one, even if partyId_ has just gone from 0 to a real id.
    updateInternetTool();
}

void frmCards::ShowHistory(const QString& name)
{
    // The lookup goes by name, not by partyId_, so after a rename the reload shows the history
    // that belongs to the new name.
    const QList<HistoryLine> lines = store_.history(name);
    // Rows must exist before setItem can fill them. Shrinking also drops leftovers: going from 5
    // lines to 2 removes rows 2 to 4 with their items.
    grdHistory_->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const HistoryLine& line = lines[row];
        const QStringList cells{formatCell(ValueKind::Date, line.date.toString(Qt::ISODate)), QString::number(line.total),
                                QString::number(line.sent), QString::number(line.received)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);   // counts stand to the right
            // The table takes ownership of the item and deletes the one it replaces.
            grdHistory_->setItem(row, c, item);
        }
    }
    GridLook::fitToWidth(*grdHistory_);
}

void frmCards::setOccasionShown(bool shown)
{
    if (!shown) {
        // Zeroed before clearFields, because emptying the web address fires updateInternetTool,
        // which must already see that no occasion is shown.
        partyId_ = 0;
        clearFields();
    }
    for (QWidget* w : QList<QWidget*>{txtOccasion_, dtmOccasionDate_, txtCardDescription_, cboStore_, lngQty_, cncCost_,
                                      cboWEBSite_, grdHistory_, szrContactPicBackGround_, txtNote_})
        w->setEnabled(shown);
    setTool("btnDelete", shown);
    updateInternetTool();
}

void frmCards::clearFields()
{
    txtOccasion_->clear();
    dtmOccasionDate_->setValue(QVariant());
    txtCardDescription_->clear();
    cboStore_->setEditText(QString());
    lngQty_->setValue(qlonglong(0));
    cncCost_->setValue(0.0);
    cboWEBSite_->setEditText(QString());
    txtNote_->clear();
    txtNote_->document()->setModified(false);
    szrCardPic_->clear();
    grdHistory_->setRowCount(0);
}

// Needs both an occasion and a non-blank address: with partyId_ 7 and only spaces in the box, the
// tool is off.
void frmCards::updateInternetTool() { setTool("btnInternet", partyId_ != 0 && !cboWEBSite_->currentText().trimmed().isEmpty()); }

void frmCards::setTool(const char* tool, bool on)
{
    if (!shell()) return;
    if (on) shell()->EnableTool(QLatin1String(tool));
    else shell()->DisableTool(QLatin1String(tool));
}

// ---- the fields

bool frmCards::saveName()
{
    // A blank name is replaced by the stored one and the field may be left. A duplicate is also
    // replaced but returns false. Other database errors are reported, the stored name comes back,
    // and the field is let go.
    if (!partyId_) return true;
    auto showStoredName = [this] {
        const auto stored = store_.find(partyId_);
        txtOccasion_->setText(stored ? stored->partyName : QString());
    };
    // Every occasion is known by its name, as the add dialog insists.
    if (txtOccasion_->text().trimmed().isEmpty()) {
        QApplication::beep();
        showStoredName();
        return true;
    }
    try {
        store_.rename(partyId_, txtOccasion_->text());
    } catch (const DbError& e) {
        const bool duplicate = e.kind == DbError::Kind::DuplicateKey;
        if (duplicate) prompt().message(kDuplicate, MsgIcon::Warning);
        else reportUnexpected(QStringLiteral("txtOccasion_Validate"), e);
        showStoredName();
        return !duplicate;
    }
    // Gives the list entry its new name; the reload also refills the other fields from the row.
    LoadOccasions();
    return true;
}

bool frmCards::saveDate()
{
    if (!partyId_) return true;
    // Every list and the history need a date: an emptied one is refused and shown again.
    if (dtmOccasionDate_->isInvalid() || dtmOccasionDate_->isEmpty()) {
        prompt().message(invalidDateMessage(), MsgIcon::Warning);
        // Text that is not a date stays in the field to be corrected; only an emptied field gets
        // the stored date back. Both cases return false.
        if (dtmOccasionDate_->isEmpty()) {
            const auto stored = store_.find(partyId_);
            dtmOccasionDate_->setValue(stored ? stored->date : QVariant());
        }
        return false;
    }
    try {
        store_.setDate(partyId_, dtmOccasionDate_->date());
    } catch (const DbError& e) {
        // Unlike a duplicate name, a clashing date stays in the field, so the user can alter what
        // was typed.
        if (e.kind == DbError::Kind::DuplicateKey) {
            prompt().message(kDuplicate, MsgIcon::Warning);
            return false;
        }
        reportUnexpected(QStringLiteral("dtmOccasionDate_Validate"), e);
        const auto stored = store_.find(partyId_);
        dtmOccasionDate_->setValue(stored ? stored->date : QVariant());
        return true;
    }
    LoadOccasions();
    return true;
}

void frmCards::saveText(OccasionText column, const QString& text)
{
    if (!partyId_) return;
    try {
        store_.setText(partyId_, column, text);
    } catch (const DbError& e) {
        // The failure is reported but not passed on, so the registered routines still answer true
        // and the field can be left.
        reportUnexpected(QStringLiteral("LostFocus"), e);
    }
}

bool frmCards::saveQty(const QVariant& qty)
{
    if (!partyId_) return true;
    try {
        store_.setQty(partyId_, qty);
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("lngQty_LostFocus"), e);
    }
    // Also reached after a reported failure: a database error does not hold the user in the field.
    return true;
}

bool frmCards::saveCost(const QVariant& cost)
{
    if (!partyId_) return true;
    try {
        store_.setCost(partyId_, cost);
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("cncCost_LostFocus"), e);
    }
    return true;
}

void frmCards::addPicture()
{
    if (!partyId_) return;
    try {
        SelectPictureForField(szrCardPic_, cnn_, {QStringLiteral("Parties"), QStringLiteral("PartyID"), qlonglong(partyId_)},
                              QStringLiteral("CardImage"));
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("lblPicAdd_Click"), e);
    } catch (const PictureError& e) {
        prompt().message(e.description, MsgIcon::None);
    }
}

void frmCards::clearPicture()
{
    if (!partyId_) return;
    szrCardPic_->clear();
    try {
        store_.clearPicture(partyId_);
    } catch (const DbError& e) {
        reportUnexpected(QStringLiteral("lblPicClear_Click"), e);
    }
}

// ---- commands

void frmCards::Add()
{
    // A refused entry cancels the command, so the add dialog does not open over an unsaved field.
    if (!SaveOnLeave::commitFocused(this)) return;
    frmAddCard::Add(lstOccasions_, this);
    // The first occasion is added from the disabled state, and showOccasion fills the fields
    // without enabling them. If the only entry was there before, this call merely repeats the
    // enabled state.
    if (lstOccasions_->count() == 1 && partyId_ != 0) setOccasionShown(true);
}

void frmCards::Delete()
{
    QListWidgetItem* item = lstOccasions_->currentItem();
    if (!item) return;
    const QString name = txtOccasion_->text();
    const QString question = QStringLiteral("Are you sure that you want to delete Holiday Card Occasion named ") + name
        + QStringLiteral("?  Doing so will also permanently delete all information ") + QStringLiteral(" about the ") + name
        + QStringLiteral(".");
    if (prompt().question(question, YesNo, Yes, MsgIcon::Question) != Yes) return;
    // Created after the answer, so the question itself is asked under the normal cursor.
    const BusyCursor busy;
    const int row = lstOccasions_->row(item);
    // The row goes first; the entry only once it is gone.
    try {
        store_.remove(long(item->data(Qt::UserRole).toLongLong()));
    } catch (const DbError& e) {
        prompt().message(e.text, MsgIcon::None);
        return;
    }
    {
        const QSignalBlocker quiet(lstOccasions_);
        // takeItem gives up ownership, so the item is deleted here. The blocker keeps showOccasion
        // from running for whichever entry becomes current in between.
        delete lstOccasions_->takeItem(row);
    }
    if (lstOccasions_->count() == 0) {
        setOccasionShown(false);
        return;
    }
    // Moves to the entry above: deleting row 3 selects row 2, while deleting row 0 selects the
    // entry that moved up into row 0.
    selectAndShow(row == 0 ? 0 : row - 1);
}

void frmCards::VisitWebSite() { OpenURL(cboWEBSite_->currentText()); }

void frmCards::ViewOptions()
{
    if (!SaveOnLeave::commitFocused(this)) return;
    // The reload refills the fields from the database, which is why the focused edit is committed
    // first.
    if (frmViewOptions::SetOptions(1, this)) LoadOccasions();
}

bool frmCards::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no clicked signal, so buildLayout installs this filter on the two picture links
    // and a mouse release serves as the click. Returning true ends the handling of that event.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblPicAdd_) {
            addPicture();
            return true;
        }
        if (watched == lblPicClear_) {
            clearPicture();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace tavrin
