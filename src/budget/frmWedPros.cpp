/*
 * Shows the vendors of one party as a tree beside two tabs, a category summary and the details of
 * a business, and writes edits back to the database. Filling the party list leads to
 * partyChosen(), which loads that party's tree; choosing a node goes on to nodeChosen(). Detail
 * fields are registered with SaveOnLeave, and their save functions write to currentBusiness_,
 * where 0 means there is no business to write to. Database errors caught here are shown to the
 * user, and the save functions then return false.
 */
#include "frmWedPros.h"
#include "DialogButtons.h"
#include "AppContext.h"
#include "BusinessContactsGrid.h"
#include "BusinessDirectory.h"
#include "ListHelpers.h"
#include "PartyLists.h"
#include "PlainTextLimit.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "TitleBand.h"
#include "frmBusinesses.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {
// Used in the constructor's initialiser list, where each widget has to be created and named within
// a single expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Takes the name first and the parent second, the reverse of the function it calls.
QComboBox* freeTextCombo(const char* name, QWidget* parent) { return newTypeAheadCombo(parent, QLatin1String(name)); }
} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The widgets start as children of the screen and get their final parents when buildLayout() puts
// them into layouts.
frmWedPros::frmWedPros(QWidget* parent)
    : Screen(QStringLiteral("frmWedPros"), parent), store_(cnn_), tree_({}, {}),
      cboParty(named(new QComboBox(this), "cboParty")),
      tvwVendors(named(new QTreeWidget(this), "tvwVendors")), vstWeddingPros(named(new QTabWidget(this), "vstWeddingPros")),
      cboSelect(named(new QComboBox(this), "cboSelect")), vsfCompare(named(new QTableWidget(this), "vsfCompare")),
      chkContractSigned(named(new QCheckBox(QStringLiteral("Contract Signed"), this), "chkContractSigned")),
      txtCoName(named(new QLineEdit(this), "txtCoName")), addressBox(named(new QPlainTextEdit(this), "addressBox")),
      cityBox(freeTextCombo("cityBox", this)), stateBox(freeTextCombo("stateBox", this)),
      postalCodeBox(named(new QLineEdit(this), "postalCodeBox")), countryBox(named(new QLineEdit(this), "countryBox")),
      webSiteBox(named(new QLineEdit(this), "webSiteBox")), notesBox(named(new QPlainTextEdit(this), "notesBox")),
      szrContacts(named(new QGroupBox(QStringLiteral("Contacts"), this), "szrContacts")),
      grdContacts(named(new QTableView(this), "grdContacts")), lblAdd(newLinkButton(QStringLiteral("Add"), QStringLiteral("lblAdd"), this)),
      lblDelete(newLinkButton(QStringLiteral("Delete"), QStringLiteral("lblDelete"), this))
{
    contacts_ = new BusinessContactsGrid(cnn_, grdContacts, QStringLiteral("E-Mail"), this);
    // Rows may have gone or come back without the Add or Delete link being used, so the link's
    // state is worked out again from the count.
    connect(contacts_, &BusinessContactsGrid::takenBack, this, [this] { lblDelete->setEnabled(contacts_->count() > 0); });
    // The order matters: adding the first tab makes the tab widget emit currentChanged, and
    // tabSwitched() is not connected until wireDetails(), so it does not run while the pages are
    // being built.
    buildLayout();
    wireDetails();
}

frmWedPros::~frmWedPros() = default;

QWidget* frmWedPros::buildSummaryPage()
{
    auto* page = new QWidget(vstWeddingPros);
    auto* note = new QLabel(QStringLiteral("Note: Only one event professional may be selected per category."), page);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    note->setFont(small);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Contract signed with:"), page));
    choice->addWidget(cboSelect, 1);
    // The comparison table is for reading only; the contract is chosen in the combo box above it.
    vsfCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfCompare->verticalHeader()->setFixedWidth(vsfCompare->verticalHeader()->minimumSectionSize());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addLayout(choice);
    layout->addWidget(vsfCompare, 1);
    return page;
}

QWidget* frmWedPros::buildBusinessPage()
{
    auto* page = new QWidget(vstWeddingPros);
    auto* fields = new QFormLayout;
    // With an empty label text the form layout makes no label, and the check box lines up with the
    // fields below it.
    fields->addRow(QString(), chkContractSigned);
    fields->addRow(QStringLiteral("Company Name:"), txtCoName);
    fields->addRow(QStringLiteral("Address:"), addressBox);
    fields->addRow(QStringLiteral("City:"), cityBox);
    fields->addRow(QStringLiteral("State:"), stateBox);
    fields->addRow(QStringLiteral("Postal Code:"), postalCodeBox);
    fields->addRow(QStringLiteral("Country:"), countryBox);
    fields->addRow(QStringLiteral("WEB site:"), webSiteBox);
    fields->addRow(QStringLiteral("Notes:"), notesBox);
    auto* links = new QHBoxLayout;
    links->addWidget(lblAdd);
    links->addWidget(lblDelete);
    links->addStretch();
    auto* contacts = new QVBoxLayout(szrContacts);
    contacts->addWidget(grdContacts);
    contacts->addLayout(links);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addWidget(szrContacts, 1);
    return page;
}

void frmWedPros::buildLayout()
{
    cboParty->setMinimumContentsLength(30);
    auto* header = new TitleBand(QStringLiteral("Party Vendors for:"), cboParty, this);
    lblViewOptions = header->optionsLink();
    connect(header, &TitleBand::optionsClicked, this, &frmWedPros::ViewOptions);

    tvwVendors->setHeaderHidden(true);
    tvwVendors->setRootIsDecorated(true);
    vstWeddingPros->addTab(buildSummaryPage(), QStringLiteral("Category &Summary"));
    vstWeddingPros->addTab(buildBusinessPage(), QStringLiteral("&Business Information"));

    auto* body = new QSplitter(this);
    body->addWidget(tvwVendors);
    body->addWidget(vstWeddingPros);
    // Index 1 is the tab widget. The tree keeps a stretch of 0, so extra width goes to the tabs.
    body->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(body, 1);
}

// Sets the length limits, ties each field to the function that saves it, and connects the signals.
// A save function returns false when its value could not be stored, which lets a caller such as
// ViewOptions() stop before moving on.
void frmWedPros::wireDetails()
{
    // setMaxLength() also cuts text set from code: a postal code of 12 characters would show only
    // its first 10.
    postalCodeBox->setMaxLength(10);
    countryBox->setMaxLength(50);
    webSiteBox->setMaxLength(100);
    limitPlainTextLength(addressBox, 255);

    SaveOnLeave& saver = SaveOnLeave::instance();
    saver.add(txtCoName, [this] { return saveName(); });
    saver.add(addressBox, [this] { return saveDetail("Address", addressBox->toPlainText()); });
    saver.add(postalCodeBox, [this] { return saveDetail("PostalCode", postalCodeBox->text()); });
    saver.add(countryBox, [this] { return saveDetail("Country", countryBox->text()); });
    saver.add(webSiteBox, [this] { return saveDetail("WWW", webSiteBox->text()); });
    saver.add(notesBox, [this] { return saveDetail("Notes", notesBox->toPlainText()); });
    // The inner function outlives this call, so it copies box and column instead of referring to
    // them; column must therefore point to text that lasts, as the literals below do. The entry
    // joins the drop-down list, trimmed, only once it has been saved, so a failed value is not
    // offered again.
    const auto comboBox = [&](QComboBox* box, const char* column) {
        saver.add(box, [this, box, column] {
            if (!saveDetail(column, box->currentText())) return false;
            ComboAddUnique(box, box->currentText().trimmed());
            return true;
        });
    };
    comboBox(cityBox, "City");
    comboBox(stateBox, "State");
    // contractChosen() gives no result to pass on, so leaving this box always counts as dealt
    // with.
    saver.add(cboSelect, [this] {
        contractChosen();
        return true;
    });
    // These are the controls that move the user to another party, node or tab. The tree appears
    // twice because Qt sends mouse events to an item view's viewport and key events to the view
    // itself.
    for (QWidget* control : {static_cast<QWidget*>(tvwVendors), tvwVendors->viewport(), static_cast<QWidget*>(vstWeddingPros->tabBar()),
                             static_cast<QWidget*>(cboParty)})
        SaveOnLeave::guardSwitch(control);

    // textEdited comes from the user's typing and not from setText(), so loading a business does
    // not touch the tree. The node follows each keystroke although the name is saved later, which
    // is why saveName() has to put the node's text back after a refusal.
    connect(txtCoName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (QTreeWidgetItem* item = tvwVendors->currentItem(); item && PartyVendorTree::isVendorKey(keyOf(item))) item->setText(0, text);
    });
    // textChanged, unlike textEdited, also fires when code sets the text, so the tool follows the
    // business being loaded. An address of blanks alone counts as none.
    connect(webSiteBox, &QLineEdit::textChanged, this, [this](const QString& text) { setTool("btnInternet", !text.trimmed().isEmpty()); });
    connect(chkContractSigned, &QCheckBox::clicked, this, &frmWedPros::contractClicked);
    connect(cboParty, &QComboBox::activated, this, &frmWedPros::partyChosen);
    // The signal also comes while the tree is rebuilt, when filling_ holds it off, and with a null
    // item when the tree is emptied.
    connect(tvwVendors, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (!filling_ && current) nodeChosen(current);
    });
    connect(vstWeddingPros, &QTabWidget::currentChanged, this, &frmWedPros::tabSwitched);
    connect(lblAdd, &QPushButton::clicked, this, &frmWedPros::addContact);
    connect(lblDelete, &QPushButton::clicked, this, &frmWedPros::deleteContact);
}

void frmWedPros::firstShown()
{
    fillParties();
}

// Runs at first showing and again after the view options change. When no party is left, the party
// number and the tree are reset here, because no party choice runs to replace what was shown
// before.
void frmWedPros::fillParties()
{
    try {
        FillPartyCombo(cboParty, 2);   // runs the party choice when there are parties
    } catch (const DbError& e) {
        reportFailure(e);
    }
    // Taken from the combo box and not from the success of the call, so after a failure the screen
    // is enabled or disabled by what the list really holds.
    const bool parties = cboParty->count() > 0;
    if (!parties) {
        partyId_ = 0;
        tree_ = PartyVendorTree({}, {});
        BuildVendorTree(QString());
    }
    setTools(parties, parties, parties);
    setTool("btnDetail", false);
    setTool("btnInternet", false);
    enableInputs(parties);
}

// An index below 0 means no choice and gives party 0. The number is also passed to the AppContext,
// so it is set there before the tree is loaded.
void frmWedPros::partyChosen(int index)
{
    partyId_ = index < 0 ? 0 : long(cboParty->itemData(index).toLongLong());
    AppContext::current().setEventID(partyId_);
    try {
        tree_ = PartyVendorTree::load(store_, partyId_);
    } catch (const DbError& e) {
        reportFailure(e);
        // Without this the previous party's vendors would stay in the tree under the new party's
        // name.
        tree_ = PartyVendorTree({}, {});
    }
    if (tree_.isEmpty() && partyId_ != 0) prompt().message(PartyVendorTree::noCategoriesMessage(), MsgIcon::Information);
    BuildVendorTree(QString());
    BusinessDirectory directory(cnn_);
    for (auto [box, column] : {std::pair{cityBox, "City"}, std::pair{stateBox, "State"}}) {
        // clear() on an editable combo box also wipes the text being shown, so it is kept here and
        // put back after the list is filled. The lists are read one by one, and a failure for City
        // still lets State be filled.
        const QString shown = box->currentText();
        box->clear();
        try {
            box->addItems(directory.knownValues(QLatin1String(column)));
        } catch (const DbError&) {
            // The lists only offer earlier entries; the boxes still take typing.
        }
        box->setEditText(shown);
    }
}

// Both levels are needed: Qt keeps a widget that was disabled by its own setEnabled(false)
// disabled when its parent is enabled again, so enabling the tabs alone would not bring the fields
// back.
void frmWedPros::enableInputs(bool enabled)
{
    tvwVendors->setEnabled(enabled);
    vstWeddingPros->setEnabled(enabled);
    EnableDetails(enabled);
}

// Acts on the single fields and leaves the tree and tabs usable. The contacts grid and its links
// are not in the list, so their state is not changed here.
void frmWedPros::EnableDetails(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCoName, addressBox, cityBox, stateBox, postalCodeBox, countryBox, webSiteBox,
                                                      notesBox, cboSelect, chkContractSigned})
        w->setEnabled(enabled);
}

void frmWedPros::setTool(const char* tool, bool on)
{
    // With no shell there are no tools to switch, and the call does nothing.
    if (!shell()) return;
    if (on)
        shell()->EnableTool(QLatin1String(tool));
    else
        shell()->DisableTool(QLatin1String(tool));
}

void frmWedPros::setTools(bool add, bool del, bool mail)
{
    setTool("btnAdd", add);
    setTool("btnDelete", del);
    setTool("btnEMail", mail);
}

void frmWedPros::reportFailure(const DbError& e) { prompt().message(e.text, MsgIcon::None); }

void frmWedPros::ViewOptions()
{
    // The field being edited is saved before the options open; if that is refused, the user stays
    // on this screen. The list is read again only when SetOptions() returns true, and the 2 is the
    // same number fillParties() passes to FillPartyCombo().
    if (!SaveOnLeave::commitFocused(this)) return;
    cboParty->setFocus();
    if (!frmViewOptions::SetOptions(2, this)) return;
    fillParties();
}

// An unchanged name returns true without touching the database. storedName_ moves on only after a
// successful rename, so it can serve both for this comparison and for putting the old name back.
bool frmWedPros::saveName()
{
    if (currentBusiness_ == 0 || txtCoName->text() == storedName_) return true;
    const QString name = txtCoName->text();
    // Setting the field from code does not fire textEdited, so the tree node, which has been
    // following the typing, has to be reset separately. It is looked up by currentQuote_, and may
    // be absent.
    const auto showStored = [this] {
        txtCoName->setText(storedName_);
        if (QTreeWidgetItem* item = node(PartyVendorTree::vendorKey(currentQuote_))) item->setText(0, storedName_);
    };
    try {
        // A false result restores the old name but still counts as dealt with; only an exception
        // makes this function return false.
        if (!store_.renameBusiness(currentBusiness_, name)) {
            showStored();
            return true;
        }
    } catch (const DbError& e) {
        // A name already in use gets a message naming it in place of the database's own text.
        if (e.kind == DbError::Kind::DuplicateKey)
            prompt().message(frmBusinesses::duplicateNameMessage(name), MsgIcon::Information);
        else
            reportFailure(e);
        showStored();
        return false;
    }
    storedName_ = name;
    return true;
}

// Unlike saveName() it does not compare with a stored value, so it writes on each call, and after
// a failure the field keeps what the user typed.
bool frmWedPros::saveDetail(const char* column, const QString& text)
{
    if (currentBusiness_ == 0) return true;
    try {
        BusinessDirectory(cnn_).saveDetail(currentBusiness_, QLatin1String(column), text);
    } catch (const DbError& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

void frmWedPros::LoadContacts(long BusinessID) { contacts_->load(BusinessID); }

// After a failure the Delete link stays as it was; after success there is at least one contact, so
// it can be enabled without counting.
void frmWedPros::addContact()
{
    if (currentBusiness_ == 0) return;
    try {
        contacts_->add(currentBusiness_);
    } catch (const DbError& e) {
        prompt().message(unexpectedErrorText(e), MsgIcon::Warning);
        return;
    }
    lblDelete->setEnabled(true);
}

void frmWedPros::deleteContact()
{
    try {
        contacts_->deleteCurrent(currentBusiness_);
    } catch (const DbError& e) {
        reportFailure(e);
    }
    // Checked after a failure as well, from the rows the grid now holds. This only ever turns the
    // link off; addContact() and the takenBack signal can turn it on.
    if (contacts_->count() == 0) lblDelete->setEnabled(false);
}

} // namespace tavrin
