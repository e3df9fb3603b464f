/*
 * Declares a screen built around a single current business. The Refresh methods load from the
 * database, going from categories to the business list to one business and its three lists, while
 * the private save methods write edits back. Their code is split between two source files, with
 * the category, contact and journal handling kept apart from the rest.
 */
#pragma once
#include "CDBConnection.h"
#include "Screen.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace tavrin {

class BusinessContactsGrid;
class RecordGridModel;

// "Businesses": the business directory by category, the selected business's details, its
// categories, contacts and journal. The rules live in BusinessDirectory.
class frmBusinesses : public Screen {
    Q_OBJECT
public:
    explicit frmBusinesses(QWidget* parent = nullptr);

    void Add() override;
    void Delete() override;
    void email() override;
    void VisitWebSite() override;

    // A non-empty BusinessName is matched as the beginning of a name, ignoring case.
    void RefreshBusinessList(long CategoryID, const QString& BusinessName);
    void RefreshBusiness(long BusinessID);
    void RefreshBusinessCategories();
    void RefreshBusinessCategoryAssignments(long BusinessID);
    void RefreshContacts(long BusinessID);
    void RefreshJournal(long BusinessID);

    void addCategory();
    void deleteCategory();
    void addContact();
    void deleteContact();
    void addJournalEntry();
    void deleteJournalEntry();

    long currentBusiness() const { return currentBusiness_; }
    static QString duplicateNameMessage(const QString& name);

    QComboBox* cboShowCategory;
    QListWidget* lstBusinesses;
    QLineEdit* txtBusinessName;
    QLineEdit* phoneBox;
    QLineEdit* faxBox;
    QPlainTextEdit* addressBox;
    QComboBox* cityBox;
    QComboBox* stateBox;
    QLineEdit* postalCodeBox;
    QComboBox* countryBox;
    QLineEdit* webSiteBox;
    QPlainTextEdit* notesBox;
    QTableWidget* grdCategories;
    QTabWidget* tabAddInfo;
    QTableView* grdContacts;
    QTableView* grdJournal;
    QPushButton* addCategoryLink;
    QPushButton* deleteCategoryLink;
    QPushButton* addContactLink;
    QPushButton* deleteContactLink;
    QPushButton* addJournalLink;
    QPushButton* deleteJournalLink;

protected:
    void firstShown() override;

private:
    void buildLayout();
    void wireDetails();
    void wireLists();
    void EnableControls(bool enabled);
    void businessChosen();
    bool saveName();
    // The result answers SaveOnLeave: true lets the edit go.
    bool saveDetail(QWidget* box, const QString& column, const QString& text);
    void categoryCellChanged(int row, int column);
    long filterCategory() const;
    void setTool(const char* tool, bool on);
    void reportUnexpected(const DbError& e);

    // Must stay declared above journal_: members are initialized in this order, and the model is
    // built with the connection.
    CDBConnection cnn_;
    // Created in wireLists, null until then.
    BusinessContactsGrid* contacts_ = nullptr;
    RecordGridModel* journal_;
    // 0 while no business is loaded.
    long currentBusiness_ = 0;
    // The name as last read or saved, restored when a rename fails.
    QString storedName_;
};

} // namespace tavrin
