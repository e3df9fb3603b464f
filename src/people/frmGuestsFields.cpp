/*
 * Turns what the user typed into database writes as the focus moves on. A handler returns true to
 * let the focus go and false to hold it in the field; a DbError is shown as a message and goes no
 * further. Handlers that consult marks_ skip a field whose text has not changed. The name handlers
 * also keep shown_ and partner_ in step with the store, because later handlers build on those
 * copies. A partner with no name of their own can be held as a placeholder row, flagged guestOf,
 * which is renamed from the primary person's fields.
 */
#include "frmGuests.h"

#include "AppContext.h"
#include "DateField.h"
#include "FieldMessages.h"
#include "ListHelpers.h"
#include "Prompt.h"
#include "YearlyOccurrences.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

// The leave handlers of the household screen's fields: each stores its field as it is left.

namespace tavrin {

namespace {
// Adds the text to a sorted list unless an entry equal to it, letter case included, is there.
void addUniqueSorted(QComboBox* combo, const QString& text)
{
    if (text.isEmpty()) return;
    const int found = combo->findText(text, Qt::MatchFixedString);
    // The search ignores letter case, so "paris" finds "Paris"; this exact comparison then lets
    // "paris" in as an entry of its own.
    if (found >= 0 && combo->itemText(found) == text) return;
    // Signals stay blocked while the list grows, so handlers attached to the box do not take the
    // insertion or the restored text for a choice by the user.
    const QSignalBlocker quiet(combo);
    const QString shown = combo->currentText();
    const int current = combo->currentIndex();
    const int row = insertSorted(combo, text, 0);
    // An insertion at or above the selected row pushes that row down: with row 2 selected and the
    // new text at row 1, row 3 is selected afterwards. An editable box gets its typed text back
    // instead.
    if (!combo->isEditable()) combo->setCurrentIndex(current >= row ? current + 1 : current);
    else combo->setEditText(shown);
}
} // namespace

// The order is title, first, last, suffix, casual, so the casual name at index 2 comes after the
// suffix. The texts are read from the widgets untrimmed, not from shown_.
PersonNames frmGuests::primaryFields() const
{
    return {cboTitle_[0]->currentText(), txtGName_[0]->text(), txtGName_[1]->text(), cboSuffix_[0]->currentText(),
            txtGName_[2]->text()};
}

// Does nothing unless the partner row is a placeholder, so a real partner's name is never
// overwritten from here. It can throw DbError; callers keep it inside their try block.
void frmGuests::rebuildPlaceholder()
{
    if (partner_ && partner_->guestOf) store_.renamePlaceholder(partner_->guestId, primaryFields());
}

// Dereferences shown_ unchecked: call it only while a household is shown. It mixes the stored
// primary names with the last name and partner names now in the text boxes.
QString frmGuests::partnerEntryText() const
{
    return HouseholdTexts::entryFromFields(shown_->names, txtGName_[1]->text(), txtAGName_[0]->text(), txtAGName_[1]->text());
}

void frmGuests::reportFailure(const DbError& e)
{
    prompt().message(QStringLiteral("%1:%2").arg(e.code).arg(e.text), MsgIcon::None);
}

// The list entry is left alone here, unlike after a suffix or name change. A failed write is
// reported, but the focus may still move on.
bool frmGuests::primaryTitleLeft()
{
    if (!shown_ || !marked(cboTitle_[0])) return true;
    try {
        shown_->names.title = cboTitle_[0]->currentText().trimmed();
        store_.setGuestText(shown_->guestId, GuestColumn::Title, shown_->names.title);
        rebuildPlaceholder();
    } catch (const DbError& e) {
        reportFailure(e);
    }
    return true;
}

// On failure it returns before replaceEntry, so the list keeps its earlier text when the suffix
// was not stored.
bool frmGuests::primarySuffixLeft()
{
    if (!shown_ || !marked(cboSuffix_[0])) return true;
    try {
        shown_->names.suffix = cboSuffix_[0]->currentText().trimmed();
        store_.setGuestText(shown_->guestId, GuestColumn::Suffix, shown_->names.suffix);
        rebuildPlaceholder();
    } catch (const DbError& e) {
        reportFailure(e);
        return true;
    }
    replaceEntry(partnerEntryText());
    return true;
}

bool frmGuests::partnerSuffixLeft()
{
    if (!shown_ || !partner_ || !marked(cboSuffix_[1])) return true;
    try {
        partner_->names.suffix = cboSuffix_[1]->currentText().trimmed();
        store_.setGuestText(partner_->guestId, GuestColumn::Suffix, partner_->names.suffix);
    } catch (const DbError& e) {
        reportFailure(e);
        return true;
    }
    replaceEntry(partnerEntryText());
    return true;
}

// A title alone is enough to create the partner: an empty member is added and read back, because
// the writes below need its guestId.
bool frmGuests::partnerTitleLeft()
{
    if (!shown_ || !marked(cboTitle_[1])) return true;
    try {
        if (!partner_) {
            store_.addMember(currentGroupId_, 1, PersonNames{}, false);
            partner_ = store_.significantOther(currentGroupId_);
        }
        partner_->names.title = cboTitle_[1]->currentText().trimmed();
        store_.setGuestText(partner_->guestId, GuestColumn::Title, partner_->names.title);
        // Only the exact text "Mrs." with an empty partner last name triggers the copy: with
        // "Hill" as the primary last name, the partner's becomes "Hill" and is stored at once.
        if (txtAGName_[1]->text().isEmpty() && cboTitle_[1]->currentText() == QLatin1String("Mrs.")) {
            txtAGName_[1]->setText(txtGName_[1]->text().trimmed());
            partner_->names.last = txtAGName_[1]->text();
            store_.setGuestText(partner_->guestId, GuestColumn::Last, partner_->names.last);
        }
    } catch (const DbError& e) {
        reportFailure(e);
    }
    return true;
}

bool frmGuests::primaryNameLeft(int index)
{
    if (!shown_ || lstPGuests_->count() == 0) return true;
    // This test runs before the check for changes, so leaving any of the three name fields is
    // refused while both first and last name are blank.
    if (txtGName_[0]->text().trimmed().isEmpty() && txtGName_[1]->text().trimmed().isEmpty()) {
        prompt().message(QStringLiteral("A person must have at least a first name or a last name!"), MsgIcon::Information);
        return false;
    }
    QLineEdit* field = txtGName_[index];
    if (!field->isEnabled() || !marked(field)) return true;
    const QString value = field->text().trimmed();
    try {
        if (index == 0) {
            shown_->names.first = value;
            store_.setGuestText(shown_->guestId, GuestColumn::First, value);
            rebuildPlaceholder();
        } else if (index == 1) {
            // The old last name must be saved before it is overwritten, since carryLastName needs
            // both the old and the new one.
            const QString old = shown_->names.last;
            shown_->names.last = value;
            Transaction tx(cnn_);
            store_.setGuestText(shown_->guestId, GuestColumn::Last, value);
            tx.commit();
            const QList<long> changed = store_.carryLastName(currentGroupId_, old, value);
            // carryLastName returns the guests it changed. If the partner is among them the copy
            // in memory follows, but the text box is filled only for a real person, not for a
            // placeholder.
            if (partner_ && changed.contains(partner_->guestId)) {
                partner_->names.last = value;
                if (!partner_->guestOf) txtAGName_[1]->setText(value);
            }
            rebuildPlaceholder();
            // Rows besides the partner's may have been changed by the carry, so the children are
            // loaded again.
            loadChildren();
        } else {
            shown_->names.casual = value;
            store_.setGuestText(shown_->guestId, GuestColumn::Casual, value);
        }
    } catch (const DbError& e) {
        reportFailure(e);
        return true;
    }
    replaceEntry(partnerEntryText());
    return true;
}

// Index 0 is the first name, 1 the last, 2 the casual. With a first or last name present the
// partner is created or updated as a real person. With both blank, a missing partner gets a
// placeholder, a real one is replaced by a placeholder, and an existing placeholder stays as it
// is.
bool frmGuests::partnerNameLeft(int index)
{
    if (!shown_ || !marked(txtAGName_[index])) return true;
    const QString first = txtAGName_[0]->text().trimmed();
    const QString last = txtAGName_[1]->text().trimmed();
    try {
        if (!first.isEmpty() || !last.isEmpty()) {
            if (!partner_) {
                store_.addMember(currentGroupId_, 1, PersonNames{}, false);
                partner_ = store_.significantOther(currentGroupId_);
            }
            const bool wasPlaceholder = partner_->guestOf;
            PersonNames& n = partner_->names;
            if (index == 0) {
                n.first = first;
                // An empty casual name takes the first name, so typing "Ann" as first name gives
                // "Ann" in both.
                if (txtAGName_[2]->text().trimmed().isEmpty()) txtAGName_[2]->setText(first);
                n.casual = txtAGName_[2]->text().trimmed();
                // A placeholder becoming a person takes the last name shown, or the primary
                // person's last name without the suffix, never the placeholder's.
                if (wasPlaceholder) {
                    if (last.isEmpty()) txtAGName_[1]->setText(txtGName_[1]->text().trimmed());
                    n.last = txtAGName_[1]->text().trimmed();
                }
            } else if (index == 1) {
                n.last = last;
                // The placeholder's names were made from the primary person's, so those not typed
                // here are emptied rather than passed on to the real partner.
                if (wasPlaceholder) n.first = n.casual = QString();
            } else {
                n.casual = txtAGName_[2]->text().trimmed();
                if (wasPlaceholder) n.first = n.last = QString();
            }
            if (wasPlaceholder) n.title = cboTitle_[1]->currentText().trimmed(), n.suffix = cboSuffix_[1]->currentText().trimmed();
            // The five name columns and the cleared guestOf flag are committed together, so a new
            // name is not stored on a row still marked as a placeholder.
            Transaction tx(cnn_);
            for (auto [column, value] : {std::pair{GuestColumn::Title, n.title}, std::pair{GuestColumn::First, n.first},
                                         std::pair{GuestColumn::Last, n.last}, std::pair{GuestColumn::Suffix, n.suffix},
                                         std::pair{GuestColumn::Casual, n.casual}})
                store_.setGuestText(partner_->guestId, column, value);
            store_.setGuestOf(partner_->guestId, false);
            tx.commit();
            // Cleared only after the commit: if a write throws, the row still counts as a
            // placeholder in memory.
            partner_->guestOf = false;
            dtmBirthday_[1]->setEnabled(true);
        } else if (!partner_) {
            store_.addPlaceholder(currentGroupId_, primaryFields());
            partner_ = store_.significantOther(currentGroupId_);
        } else if (!partner_->guestOf) {
            // Invitations to the family and friends party do not count here. Only those to other
            // parties bring up the question; any answer but Yes holds the focus and deletes
            // nothing.
            const long familyParty = AppContext::current().FamilyAndFriendsPartyID();
            if (store_.invitationsOutside(partner_->guestId, familyParty) > 0
                && prompt().question(QStringLiteral("A person requires at least a first name or a last name.  "
                                                    "This person has been invited to some of your parties.  You will lose "
                                                    "all RSVP and gift information about this person.  Do you want to continue?"),
                                     YesNo, Yes, MsgIcon::Information)
                       != Yes)
                return false;
            store_.deleteMember(partner_->guestId);
            store_.addPlaceholder(currentGroupId_, primaryFields());
            partner_ = store_.significantOther(currentGroupId_);
            // First and last name are already blank; the title, casual name and suffix left on
            // screen belong to the deleted person and are cleared too.
            setComboText(cboTitle_[1], QString());
            txtAGName_[2]->clear();
            setComboText(cboSuffix_[1], QString());
            dtmBirthday_[1]->setEnabled(false);
        }
    } catch (const DbError& e) {
        reportFailure(e);
        return true;
    }
    const QString text = partnerEntryText();
    if (lstPGuests_->currentItem() && lstPGuests_->currentItem()->text() != text) replaceEntry(text);
    return true;
}

bool frmGuests::householdFieldLeft(HouseholdColumn column)
{
    if (!shown_) return true;
    QString value;
    QObject* field = nullptr;
    bool always = false;
    switch (column) {
    case HouseholdColumn::Address: field = txtStreet_, value = txtStreet_->toPlainText().trimmed(); break;
    case HouseholdColumn::PostalCode: field = txtGAddress_[1], value = txtGAddress_[1]->text().trimmed(); break;
    case HouseholdColumn::Country: field = txtGAddress_[2], value = txtGAddress_[2]->text().trimmed(); break;
    case HouseholdColumn::City: field = cboCity_, value = cboCity_->currentText().trimmed(); break;
    // State and home phone are written each time they are left, changed or not; the other columns
    // need a mark. State and notes are stored untrimmed.
    case HouseholdColumn::State: field = cboState_, value = cboState_->currentText(), always = true; break;
    case HouseholdColumn::Category: field = cboCategory_, value = cboCategory_->currentText().trimmed(); break;
    case HouseholdColumn::HomePhone: field = txtHPhone_, value = txtHPhone_->text().trimmed(), always = true; break;
    case HouseholdColumn::Notes: field = txtGNotes_, value = txtGNotes_->toPlainText(); break;
    }
    if (!always && !marked(field)) return true;
    try {
        store_.setHouseholdText(shown_->groupId, column, value);
    } catch (const DbError& e) {
        // Not stored: the field keeps the focus and the typed text, so nothing is lost.
        reportFailure(e);
        return false;
    }
    // Reached only after a successful write, so the lists offer no value that failed to store. A
    // new category goes into the filter's list as well.
    if (column == HouseholdColumn::City) addUniqueSorted(cboCity_, cboCity_->currentText());
    if (column == HouseholdColumn::State) addUniqueSorted(cboState_, cboState_->currentText());
    if (column == HouseholdColumn::Category) {
        addUniqueSorted(cboCategory_, cboCategory_->currentText());
        addUniqueSorted(cboShowCtgry_, cboCategory_->currentText());
    }
    return true;
}

// A memberGuestId_ of 0 means no member is chosen. After a write the contacts are read again, so
// the cached list matches the store.
bool frmGuests::memberFieldLeft(GuestColumn column, QLineEdit* field)
{
    if (!marked(field) || memberGuestId_ == 0) return true;
    try {
        store_.setGuestText(memberGuestId_, column, field->text().trimmed());
        contacts_ = store_.contacts(currentGroupId_);
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

// True means refused, so callers turn it into false to hold the focus.
bool frmGuests::refuseInvalidDate(const DateField* field)
{
    if (!field->isInvalid()) return false;
    prompt().message(invalidDateMessage(), MsgIcon::Warning);
    return true;
}

bool frmGuests::birthdayLeft(int index)
{
    if (!shown_) return true;
    if (refuseInvalidDate(dtmBirthday_[index])) return false;
    // Without a partner row the id is 0 and the second date has no guest to belong to, so nothing
    // is stored.
    const long guestId = index == 0 ? shown_->guestId : (partner_ ? partner_->guestId : 0);
    if (guestId == 0) return true;
    try {
        if (!YearlyOccurrences(cnn_).setBirthday(guestId, dtmBirthday_[index]->date())) return true;
    } catch (const DbError& e) {
        reportFailure(e);
        return true;
    }
    selectRow(lstPGuests_->currentRow());
    return true;
}

// The date belongs to the household's groupId, not to a guest. It is passed on at every leave, as
// no mark is checked.
bool frmGuests::anniversaryLeft()
{
    if (!shown_) return true;
    if (refuseInvalidDate(dtmAnniversary_)) return false;
    try {
        YearlyOccurrences(cnn_).setAnniversary(shown_->groupId, dtmAnniversary_->date());
    } catch (const DbError& e) {
        reportFailure(e);
    }
    return true;
}

} // namespace tavrin
