#pragma once
#include "CDBConnection.h"
#include "PartyVendorStore.h"
#include "PartyVendorTree.h"
#include "Screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrin {

class BusinessContactsGrid;

// "Party Vendors for:": one party's vendor-bought expense categories and the vendors asked for
// a quote in each, the comparison of a category's quotes with the choice of the contracted
// vendor, and the chosen vendor's business details and contacts. The rules live in
// PartyVendorStore, PartyVendorTree and BusinessDirectory.
class frmWedPros : public Screen {
    Q_OBJECT
public:
    explicit frmWedPros(QWidget* parent = nullptr);
    ~frmWedPros() override;

    void Add() override;
    void Delete() override;
    void Details() override;
    void email() override;
    void VisitWebSite() override;

    // The "Options" link: the party list's view options, then the list filled again.
    void ViewOptions();
    // Rebuilds the tree for the current party and shows the vendor node with that text (the
    // last one), or with "" the selected node, else the first.
    void BuildVendorTree(const QString& name);
    void RefreshSummary(long CategoryID);
    void SetContractedVendor(long quoteId, long CategoryID);
    void LoadContacts(long BusinessID);
    void addContact();
    void deleteContact();

    long currentParty() const { return partyId_; }
    long currentQuote() const { return currentQuote_; }
    long currentBusiness() const { return currentBusiness_; }
    // The tree node with this key ("C" or "V" and the id), or null.
    QTreeWidgetItem* node(const QString& key) const;
    static QString keyOf(const QTreeWidgetItem* item);

    QComboBox* cboParty;
    QLabel* lblViewOptions = nullptr;
    QTreeWidget* tvwVendors;
    QTabWidget* vstWeddingPros;
    QComboBox* cboSelect;
    QTableWidget* vsfCompare;
    QCheckBox* chkContractSigned;
    QLineEdit* txtCoName;
    QPlainTextEdit* addressBox;
    QComboBox* cityBox;
    QComboBox* stateBox;
    QLineEdit* postalCodeBox;
    QLineEdit* countryBox;
    QLineEdit* webSiteBox;
    QPlainTextEdit* notesBox;
    QGroupBox* szrContacts;
    QTableView* grdContacts;
    QPushButton* lblAdd;
    QPushButton* lblDelete;

protected:
    void firstShown() override;

private:
    QWidget* buildSummaryPage();
    QWidget* buildBusinessPage();
    void buildLayout();
    void wireDetails();
    void fillParties();
    void partyChosen(int index);
    void nodeChosen(QTreeWidgetItem* item);
    void showVendor(long quoteId);
    bool fillTree();
    void showNode(const QString& key);
    void fillComparison(const VendorComparison& comparison);
    void tabSwitched(int index);
    void contractChosen();
    void contractClicked();
    bool saveName();
    bool saveDetail(const char* column, const QString& text);
    long selectedCategory() const;
    void enableInputs(bool enabled);
    void EnableDetails(bool enabled);
    void setTool(const char* tool, bool on);
    void setTools(bool add, bool del, bool mail);
    void reportFailure(const DbError& e);

    CDBConnection cnn_;
    PartyVendorStore store_;
    PartyVendorTree tree_;
    BusinessContactsGrid* contacts_ = nullptr;
    bool filling_ = false;
    long partyId_ = 0;
    long currentQuote_ = 0;
    long currentBusiness_ = 0;
    QString storedName_;
};

} // namespace tavrin
