#pragma once
#include "CDBConnection.h"
#include "CSNFunctions.h"
#include "HouseholdStore.h"
#include "Screen.h"

#include <QSet>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTabWidget;
class QWidget;

namespace tavrin {

class ChildrenGrid;
class DateField;
class IntField;

// The "Family and Friends" screen: households by category, the chosen household's people,
// address, contacts, notes, birthdays and anniversary, each field stored as it is left.
// The household's stored name texts are rebuilt when the user leaves the household.
class frmGuests : public Screen {
    Q_OBJECT
public:
    explicit frmGuests(QWidget* parent = nullptr);
    ~frmGuests() override;

    // Closing: writes the pending edit and rebuilds the shown household's name texts.
    bool commitPending() override;

    void Add() override;
    void Delete() override;
    void email() override;

    long CurrentGroupID() const { return currentGroupId_; }
    bool FormalNamesChanged() const { return formalChanged_; }
    bool CasualNamesChanged() const { return casualChanged_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    QWidget* buildHouseholdPanel();
    QWidget* buildTabs();
    void registerFields();
    void watchChanges();
    void loadScreen();
    // Refills the filter and selects the entry whose text is `keep`, else "All".
    void fillCategoryFilter(const QStringList& categories, const std::optional<QString>& keep);
    void refillCategoryFilter();   // just before the filter's list opens

    // Household list and display.
    void categoryChosen();
    void showHousehold(QListWidgetItem* item);
    void fillHousehold(const HouseholdRecord& h);
    void fillPartner();
    void clearPartnerPanel();
    void loadChildren();
    void loadFamilyMembers();
    void memberChosen();
    void tabChanged(int index);
    bool moveSelection(int step);
    void selectRow(int row);
    void replaceEntry(const QString& text);
    void setHouseholdEnabled(bool on);
    void blankHousehold();
    void setTool(const char* tool, bool on);

    // The name-text refresh of a household; `always` rebuilds the label without a flag set.
    void refreshNames(long groupId, bool always);
    void markNames(bool formal, bool casual);

    // Leave handlers (frmGuestsFields.cpp).
    bool primaryTitleLeft();
    bool primarySuffixLeft();
    bool primaryNameLeft(int index);
    bool partnerTitleLeft();
    bool partnerSuffixLeft();
    bool partnerNameLeft(int index);
    bool householdFieldLeft(HouseholdColumn column);
    bool memberFieldLeft(GuestColumn column, QLineEdit* field);
    bool birthdayLeft(int index);
    bool anniversaryLeft();
    // Shows why a date that does not read as one is refused; true when it was.
    static bool refuseInvalidDate(const DateField* field);

    static void setComboText(QComboBox* combo, const QString& text);
    PersonNames primaryFields() const;
    void rebuildPlaceholder();
    QString partnerEntryText() const;
    bool marked(QObject* field) const { return marks_.contains(field); }
    void reportFailure(const DbError& e);

    CDBConnection cnn_;
    HouseholdStore store_;
    CSNFunctions names_;
    long labelConfig_ = 0;
    QString separator_, showChildrenAs_;
    bool loaded_ = false;

    long currentGroupId_ = 0;
    bool formalChanged_ = false;
    bool casualChanged_ = false;
    std::optional<HouseholdRecord> shown_;      // the households recordset's current row
    std::optional<MemberRecord> partner_;       // the significant-other row
    QList<MemberContact> contacts_;
    long memberGuestId_ = 0;                    // the member chosen on the phone and e-mail tab
    QSet<QObject*> marks_;                      // fields whose text changed since opening
    int shownTab_ = 0;

    QLabel* lblCaption_ = nullptr;
    QComboBox* cboShowCtgry_ = nullptr;
    QListWidget* lstPGuests_ = nullptr;
    QComboBox* cboTitle_[2] = {};
    QComboBox* cboSuffix_[2] = {};
    QLineEdit* txtGName_[3] = {};
    QLineEdit* txtAGName_[3] = {};
    DateField* dtmBirthday_[2] = {};
    IntField* lngAge_[2] = {};
    QComboBox* cboCategory_ = nullptr;
    DateField* dtmAnniversary_ = nullptr;
    QLineEdit* txtHPhone_ = nullptr;
    QWidget* szrSignificantOther_ = nullptr;
    QTabWidget* tabGuestInfo_ = nullptr;
    QWidget* fraTabGInfo0_ = nullptr;
    QPlainTextEdit* txtStreet_ = nullptr;       // txtGAddress(0)
    QLineEdit* txtGAddress_[3] = {};            // [1] postal code, [2] country
    QComboBox* cboCity_ = nullptr;
    QComboBox* cboState_ = nullptr;
    ChildrenGrid* children_ = nullptr;
    QListWidget* lstFamily_ = nullptr;
    QLineEdit* txtPhone_[4] = {};
    QLineEdit* txtEMail_[2] = {};
    QPlainTextEdit* txtGNotes_ = nullptr;
};

} // namespace tavrin
