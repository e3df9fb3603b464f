/*
 * Runs the screen where businesses are chosen, edited, added and deleted. RefreshBusinessList
 * fills the list for the filter category and selects a row; that selection calls businessChosen,
 * which sets currentBusiness_ and has RefreshBusiness load the fields, contacts, category ticks
 * and journal. Edits go back field by field through functions registered with SaveOnLeave.
 * currentBusiness_ is shared by the whole screen, and 0 means that no business is loaded, so the
 * field saves do nothing. storedName_ is the name last read or written, against which a rename is
 * compared.
 */
#include "frmBusinesses.h"
#include "NameViews.h"
#include "DialogButtons.h"
#include "BusinessContactsGrid.h"
#include "BusinessDirectory.h"
#include "BusyCursor.h"
#include "ListHelpers.h"
#include "OpenURL.h"
#include "PlainTextLimit.h"
#include "Prompt.h"
#include "RecordGridModel.h"
#include "SaveOnLeave.h"
#include "TabLeavingTableView.h"
#include "frmAddBusiness.h"
#include "frmEMail.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// The object name goes in with the call, so the constructor body sets none for the city, state and
// country boxes.
QComboBox* freeTextCombo(const QString& name, QWidget* parent) { return newTypeAheadCombo(parent, name); }
} // namespace

// Creates the widgets and the journal model, then lays them out and connects them; the lists are
// filled later, from firstShown. contacts_ stays null until wireLists runs, so RefreshContacts
// must not be reached before that.
frmBusinesses::frmBusinesses(QWidget* parent)
    : Screen(QStringLiteral("frmBusinesses"), parent), cboShowCategory(new QComboBox(this)), lstBusinesses(new NameList(this)),
      txtBusinessName(new QLineEdit(this)), phoneBox(new QLineEdit(this)), faxBox(new QLineEdit(this)),
      addressBox(new QPlainTextEdit(this)), cityBox(freeTextCombo(QStringLiteral("cityBox"), this)),
      stateBox(freeTextCombo(QStringLiteral("stateBox"), this)), postalCodeBox(new QLineEdit(this)),
      countryBox(freeTextCombo(QStringLiteral("countryBox"), this)), webSiteBox(new QLineEdit(this)), notesBox(new QPlainTextEdit(this)),
      grdCategories(new QTableWidget(0, 3, this)), tabAddInfo(new QTabWidget(this)), grdContacts(new TabLeavingTableView(this)),
      grdJournal(new TabLeavingTableView(this)), addCategoryLink(newLinkButton(QStringLiteral("Add"), QStringLiteral("addCategoryLink"), this)),
      deleteCategoryLink(newLinkButton(QStringLiteral("&Delete"), QStringLiteral("deleteCategoryLink"), this)),
      addContactLink(newLinkButton(QStringLiteral("Add"), QStringLiteral("addContactLink"), this)),
      deleteContactLink(newLinkButton(QStringLiteral("&Delete"), QStringLiteral("deleteContactLink"), this)),
      addJournalLink(newLinkButton(QStringLiteral("Add"), QStringLiteral("addJournalLink"), this)),
      deleteJournalLink(newLinkButton(QStringLiteral("&Delete"), QStringLiteral("deleteJournalLink"), this)),
      journal_(new RecordGridModel(cnn_, this))
{
    cboShowCategory->setObjectName(QStringLiteral("cboShowCategory"));
    lstBusinesses->setObjectName(QStringLiteral("lstBusinesses"));
    txtBusinessName->setObjectName(QStringLiteral("txtBusinessName"));
    phoneBox->setObjectName(QStringLiteral("phoneBox"));
    faxBox->setObjectName(QStringLiteral("faxBox"));
    addressBox->setObjectName(QStringLiteral("addressBox"));
    postalCodeBox->setObjectName(QStringLiteral("postalCodeBox"));
    webSiteBox->setObjectName(QStringLiteral("webSiteBox"));
    notesBox->setObjectName(QStringLiteral("notesBox"));
    // QLineEdit applies these limits to setText as well as to typing, so RefreshBusiness shows at
    // most 14 characters of a phone number.
    phoneBox->setMaxLength(14);
    faxBox->setMaxLength(14);
    postalCodeBox->setMaxLength(10);
    webSiteBox->setMaxLength(100);
    buildLayout();
    wireDetails();
    wireLists();
}

void frmBusinesses::firstShown()
{
    BusinessDirectory directory(cnn_);
    // Adding items to an empty combo box can make the first one current and put it in the edit
    // field. The city and state lists are therefore filled before RefreshBusinessCategories, which
    // ends in loading a business and writing its own values over that.
    cityBox->addItems(directory.knownValues(QStringLiteral("City")));
    stateBox->addItems(directory.knownValues(QStringLiteral("State")));
    RefreshBusinessCategories();
}

void frmBusinesses::buildLayout()
{
    auto* header = new QLabel(QStringLiteral("Businesses"), this);
    header->setStyleSheet(QStringLiteral("font-weight: bold; background: palette(highlight); color: palette(highlighted-text); padding: 4px;"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Show by Category:"), this));
    left->addWidget(cboShowCategory);
    left->addWidget(new QLabel(QStringLiteral("Business Names:"), this));
    left->addWidget(lstBusinesses);

    auto* details = new QFormLayout;
    details->addRow(QStringLiteral("Business Name:"), txtBusinessName);
    details->addRow(QStringLiteral("Main Business Phone:"), phoneBox);
    details->addRow(QStringLiteral("Fax:"), faxBox);
    details->addRow(QStringLiteral("Address:"), addressBox);
    details->addRow(QStringLiteral("City:"), cityBox);
    details->addRow(QStringLiteral("State:"), stateBox);
    details->addRow(QStringLiteral("Postal Code:"), postalCodeBox);
    details->addRow(QStringLiteral("Country:"), countryBox);
    details->addRow(QStringLiteral("WEB site:"), webSiteBox);

    auto* categories = new QVBoxLayout;
    categories->addWidget(new QLabel(QStringLiteral("Business Categories"), this));
    categories->addWidget(grdCategories);
    auto* categoryLinks = new QHBoxLayout;
    categoryLinks->addWidget(addCategoryLink);
    categoryLinks->addWidget(deleteCategoryLink);
    categories->addLayout(categoryLinks);

    // Builds one tab page. Adding the grid and links to the page's layout makes the page their
    // parent instead of the screen, so they follow the enabled state of tabAddInfo and are no
    // longer found as direct children in EnableControls.
    const auto page = [this](QTableView* grid, QPushButton* add, QPushButton* del) {
        auto* w = new QWidget(tabAddInfo);
        auto* l = new QVBoxLayout(w);
        l->addWidget(grid);
        auto* links = new QHBoxLayout;
        links->addWidget(add);
        links->addWidget(del);
        links->addStretch();
        l->addLayout(links);
        return w;
    };
    tabAddInfo->addTab(page(grdContacts, addContactLink, deleteContactLink), QStringLiteral("Contacts"));
    tabAddInfo->addTab(page(grdJournal, addJournalLink, deleteJournalLink), QStringLiteral("Journal"));
    tabAddInfo->addTab(notesBox, QStringLiteral("Notes"));

    auto* top = new QHBoxLayout;
    // The stretch factors share spare width 1:2:1, about a quarter each for the lists at the sides
    // and half for the details.
    top->addLayout(left, 1);
    top->addLayout(details, 2);
    top->addLayout(categories, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addLayout(top, 2);
    main->addWidget(tabAddInfo, 1);
}

void frmBusinesses::wireDetails()
{
    // Each box is registered with a function that stores it and reports whether that went through;
    // a false answer comes from saveName when a rename fails.
    SaveOnLeave& saver = SaveOnLeave::instance();
    saver.add(txtBusinessName, [this] { return saveName(); });
    const auto lineBox = [&](QLineEdit* box, const char* column) {
        // box and column are captured by value because they are parameters of lineBox and are gone
        // when it returns. The column pointer stays good since the callers pass string literals.
        saver.add(box, [this, box, column] { return saveDetail(box, QLatin1String(column), box->text()); });
    };
    lineBox(phoneBox, "BusinessPhone");
    lineBox(faxBox, "Fax");
    lineBox(postalCodeBox, "PostalCode");
    lineBox(webSiteBox, "WWW");
    const auto textBox = [&](QPlainTextEdit* box, const char* column) {
        saver.add(box, [this, box, column] { return saveDetail(box, QLatin1String(column), box->toPlainText()); });
    };
    textBox(addressBox, "Address");
    textBox(notesBox, "Notes");
    const auto comboBox = [&](QComboBox* box, const char* column) {
        saver.add(box, [this, box, column] {
            if (!saveDetail(box, QLatin1String(column), box->currentText())) return false;
            // Runs after the save, so a newly entered city, state or country is offered for the
            // next business as well.
            ComboAddUnique(box, box->currentText().trimmed());
            return true;
        });
    };
    comboBox(cityBox, "City");
    comboBox(stateBox, "State");
    comboBox(countryBox, "Country");
    limitPlainTextLength(addressBox, 255);
    // These three widgets replace or hide the fields being edited: the list and the filter bring
    // up another business, the tabs another page.
    SaveOnLeave::guardSwitch(lstBusinesses);
    SaveOnLeave::guardSwitch(cboShowCategory);
    SaveOnLeave::guardSwitch(tabAddInfo->tabBar());
    // activated is silent when code sets the index. RefreshBusinessCategories relies on this and
    // calls RefreshBusinessList itself.
    connect(cboShowCategory, &QComboBox::activated, this, [this] { RefreshBusinessList(filterCategory(), QString()); });
    // Unlike activated, this signal also follows a selection made in code, which is how
    // RefreshBusinessList gets the details loaded.
    connect(lstBusinesses, &QListWidget::itemSelectionChanged, this, &frmBusinesses::businessChosen);
}

// Gives the category id kept with the current item, -1 for "All Businesses", and 0 when the filter
// has no current item, since an empty QVariant converts to 0.
long frmBusinesses::filterCategory() const { return long(cboShowCategory->currentData().toLongLong()); }

void frmBusinesses::setTool(const char* tool, bool on)
{
    // Without a shell there are no tools to switch, and the call does nothing.
    if (!shell()) return;
    if (on)
        shell()->EnableTool(QLatin1String(tool));
    else
        shell()->DisableTool(QLatin1String(tool));
}

void frmBusinesses::reportUnexpected(const DbError& e) { prompt().message(unexpectedErrorText(e), MsgIcon::Warning); }

// Fills the list for one category and selects a row. An empty BusinessName selects the first row;
// otherwise the first row whose name begins with it is taken, whatever the case. With the rows
// Acme, Bolt and Bolton, "bol" selects Bolt, row 1. When no name fits, no row is selected.
void frmBusinesses::RefreshBusinessList(long CategoryID, const QString& BusinessName)
{
    const QList<NamedId> rows = BusinessDirectory(cnn_).businesses(CategoryID);
    {
        // Keeps clearing and filling from reaching businessChosen. The block ends with this scope,
        // before the row is chosen below.
        const QSignalBlocker block(lstBusinesses);
        lstBusinesses->clear();
        for (const NamedId& b : rows) {
            auto* item = new QListWidgetItem(b.name, lstBusinesses);
            item->setData(Qt::UserRole, qlonglong(b.id));
        }
    }
    setTool("btnDelete", !rows.isEmpty());
    // Switched off here but not on: whether a business has a web site is known once
    // RefreshBusiness has read it.
    if (rows.isEmpty()) setTool("btnInternet", false);
    EnableControls(!rows.isEmpty());
    int chosen = rows.isEmpty() ? -1 : 0;
    if (!BusinessName.isEmpty()) {
        chosen = -1;
        for (int i = 0; i < rows.size() && chosen < 0; ++i)
            if (rows[i].name.startsWith(BusinessName, Qt::CaseInsensitive)) chosen = i;
    }
    // Signals are live again, so this selection runs businessChosen and loads the business.
    if (chosen >= 0) lstBusinesses->setCurrentRow(chosen);
}

void frmBusinesses::businessChosen()
{
    const QList<QListWidgetItem*> selected = lstBusinesses->selectedItems();
    // An emptied selection keeps the business loaded before.
    if (selected.isEmpty()) return;
    currentBusiness_ = long(selected.first()->data(Qt::UserRole).toLongLong());
    RefreshBusiness(currentBusiness_);
}

void frmBusinesses::RefreshBusiness(long BusinessID)
{
    const BusyCursor busy;
    // The column names here match those given to the boxes in wireDetails; a further field has to
    // be added in both places.
    const auto row = cnn_.selectOne(QStringLiteral("SELECT BusinessName, Address, City, State, PostalCode, Country, BusinessPhone, Fax, WWW, Notes "
                                                   "FROM Businesses WHERE BusinessID = ?"),
                                    {qlonglong(BusinessID)});
    if (!row) {
        // The record is gone. Setting 0 keeps saveDetail and saveName from writing the boxes back
        // under this id.
        currentBusiness_ = 0;
        setTool("btnInternet", false);
        setTool("btnDetail", false);
        return;
    }
    const auto text = [&](const char* column) { return row->value(QLatin1String(column)).toString(); };
    // Sets the starting point for saveName, which writes when the box differs from this value.
    storedName_ = text("BusinessName");
    txtBusinessName->setText(storedName_);
    addressBox->setPlainText(text("Address"));
    cityBox->setEditText(text("City"));
    stateBox->setEditText(text("State"));
    postalCodeBox->setText(text("PostalCode"));
    countryBox->setEditText(text("Country"));
    phoneBox->setText(text("BusinessPhone"));
    faxBox->setText(text("Fax"));
    webSiteBox->setText(text("WWW"));
    notesBox->setPlainText(text("Notes"));
    setTool("btnInternet", !webSiteBox->text().isEmpty());
    RefreshContacts(BusinessID);
    RefreshBusinessCategoryAssignments(BusinessID);
    RefreshJournal(BusinessID);
}

// Switches the screen between usable and empty; false also blanks the fields. The filter stays
// enabled, so that the user can leave a category without businesses for another one.
void frmBusinesses::EnableControls(bool enabled)
{
    if (!enabled) {
        lstBusinesses->clear();
        for (QLineEdit* box : {txtBusinessName, phoneBox, faxBox, postalCodeBox, webSiteBox}) box->clear();
        addressBox->clear();
        notesBox->clear();
        for (QComboBox* box : {cityBox, stateBox, countryBox}) box->setEditText(QString());
    }
    // Reaches direct children, labels included. The contents of the tab pages follow tabAddInfo,
    // and a link there that was disabled by itself stays so when the tabs are enabled again.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != cboShowCategory) w->setEnabled(enabled);
    tabAddInfo->setEnabled(enabled);
}

bool frmBusinesses::saveDetail(QWidget*, const QString& column, const QString& text)
{
    // With no business loaded there is nothing to store, and true lets the user move on.
    if (currentBusiness_ == 0) return true;
    BusinessDirectory(cnn_).saveDetail(currentBusiness_, column, text);
    return true;
}

QString frmBusinesses::duplicateNameMessage(const QString& name)
{
    return QStringLiteral("A business named ") + name + QStringLiteral(" already exisits.  ") + QStringLiteral("Business names must be unique.");
}

// Renames the current business if the trimmed name differs from storedName_; " Acme " over a
// stored "Acme" writes nothing. On failure the message is shown, the box returns to the stored
// name and the result is false.
bool frmBusinesses::saveName()
{
    const QString name = txtBusinessName->text().trimmed();
    if (currentBusiness_ == 0 || name == storedName_) return true;
    try {
        BusinessDirectory(cnn_).renameBusiness(currentBusiness_, name);
    } catch (const DbError& e) {
        if (e.kind == DbError::Kind::DuplicateKey)
            prompt().message(duplicateNameMessage(name), MsgIcon::Information);
        else
            reportUnexpected(e);
        txtBusinessName->setText(storedName_);
        return false;
    }
    // Set after the rename has gone through, so that a failed one can still be put back.
    storedName_ = name;
    // The renamed business goes to the end of the list until the list is filled again.
    const QSignalBlocker block(lstBusinesses);
    // takeItem hands ownership to the caller, hence the delete. The signals are blocked above, so
    // selecting the replacement does not reload the business and overwrite the boxes.
    delete lstBusinesses->takeItem(lstBusinesses->currentRow());
    auto* item = new QListWidgetItem(name, lstBusinesses);
    item->setData(Qt::UserRole, qlonglong(currentBusiness_));
    lstBusinesses->setCurrentItem(item);
    return true;
}

void frmBusinesses::Add()
{
    // An edit still open is stored first; if it is refused, the command ends and the user stays
    // with it.
    if (!SaveOnLeave::commitFocused(this)) return;
    const QString name = frmAddBusiness::Add(0, QStringLiteral("0"), cnn_, this);
    if (name.isEmpty()) return;
    // Passing the new name makes the list select the added business, provided the current filter
    // shows it.
    RefreshBusinessList(filterCategory(), name);
    phoneBox->setFocus();
}

void frmBusinesses::Delete()
{
    QListWidgetItem* item = lstBusinesses->currentItem();
    if (!item || currentBusiness_ == 0) return;
    BusinessDirectory directory(cnn_);
    const QString question = directory.deleteQuestion(currentBusiness_, item->text());
    if (prompt().question(question, YesNo, Yes, MsgIcon::Question) != Yes) return;
    try {
        directory.deleteBusiness(currentBusiness_);
    } catch (const DbError& e) {
        reportUnexpected(e);
        return;
    }
    // Cleared before the refresh: if the category is now empty, no row is selected and nothing
    // else would replace the deleted id.
    currentBusiness_ = 0;
    RefreshBusinessList(filterCategory(), QString());
}

void frmBusinesses::email() { frmEMail::CreateEMail(1, currentBusiness_, this); }

void frmBusinesses::VisitWebSite() { OpenURL(webSiteBox->text()); }

} // namespace tavrin
