// The party vendors screen's tree, its two pages and its commands.
#include "BusyCursor.h"
#include "Currency.h"
#include "GridLook.h"
#include "OpenURL.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "frmAddPartyBusiness.h"
#include "frmEMail.h"
#include "frmEditCategories.h"
#include "frmQuote.h"
#include "frmWedPros.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace tavrin {

namespace {
// Page 0 is the summary, which the code below addresses with a plain 0.
constexpr int kBusinessTab = 1;

// The open picture is added for the Selected mode, so the tree swaps pictures by itself as the
// selection moves and no handler has to change an icon.
QIcon nodeIcon(QStyle::StandardPixmap closed, QStyle::StandardPixmap open)
{
    QIcon icon = QApplication::style()->standardIcon(closed);
    icon.addPixmap(QApplication::style()->standardIcon(open).pixmap(16), QIcon::Selected);
    return icon;
}
} // namespace

// A null item gives an empty key, so callers can pass currentItem() without testing it first.
QString frmWedPros::keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

// Walks categories and their vendors from the top and returns the first match. The pointer is good
// only until the tree is refilled, because clear() deletes the items.
QTreeWidgetItem* frmWedPros::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(tvwVendors); *it; ++it)
        if (keyOf(*it) == key) return *it;
    return nullptr;
}

// Works for both kinds of node: a vendor's key leads to the category it stands under.
// contractChosen takes 0 as no category.
long frmWedPros::selectedCategory() const { return tree_.categoryOf(keyOf(tvwVendors->currentItem())); }

// Draws the nodes from tree_ as it stands, so Add and Delete load tree_ again before they call
// this. With an empty name, or when lastVendorNamed finds no key, the first category is shown.
void frmWedPros::BuildVendorTree(const QString& name)
{
    const BusyCursor busy;
    // Past this line the tree is not empty, which first() below depends on.
    if (!fillTree()) return;
    const QString key = name.isEmpty() ? QString() : tree_.lastVendorNamed(name);
    showNode(key.isEmpty() ? PartyVendorTree::categoryKey(tree_.categories().first().id) : key);
}

bool frmWedPros::fillTree()
{
    if (tree_.isEmpty()) {
        // While filling_ is set, tabSwitched returns at once, so moving to page 0 here does not
        // start a summary for a category that is going away.
        filling_ = true;
        vstWeddingPros->setCurrentIndex(0);
        vstWeddingPros->setTabEnabled(kBusinessTab, false);
        tvwVendors->clear();
        filling_ = false;
        setTool("btnAdd", false);
        setTool("btnDetail", false);
        setTool("btnInternet", false);
        vsfCompare->setRowCount(0);
        EnableDetails(false);
        return false;
    }
    // A party whose categories need vendors takes input again after one without them.
    EnableDetails(true);
    setTool("btnAdd", true);
    filling_ = true;
    tvwVendors->clear();
    const QIcon categoryIcon = nodeIcon(QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon);
    const QIcon vendorIcon = nodeIcon(QStyle::SP_FileIcon, QStyle::SP_FileLinkIcon);
    for (const PartyVendorTree::Category& c : tree_.categories()) {
        // Giving the parent to the constructor both appends the node and hands it to the tree,
        // which deletes it at the next clear().
        auto* category = new QTreeWidgetItem(tvwVendors, {c.name});
        // The key in column 0's UserRole is what keyOf reads. Nodes are found by it and not by
        // their text, since two nodes may carry the same name.
        category->setData(0, Qt::UserRole, PartyVendorTree::categoryKey(c.id));
        category->setIcon(0, categoryIcon);
        for (const VendorQuote& q : c.vendors) {
            auto* vendor = new QTreeWidgetItem(category, {q.name});
            vendor->setData(0, Qt::UserRole, PartyVendorTree::vendorKey(q.quoteId));
            vendor->setIcon(0, vendorIcon);
        }
        category->setExpanded(!c.vendors.isEmpty());
    }
    filling_ = false;
    return true;
}

// Selects the node with filling_ set and then calls nodeChosen directly, so its page is filled
// even if the item was already current and no change signal comes. An unknown key changes nothing.
void frmWedPros::showNode(const QString& key)
{
    QTreeWidgetItem* item = node(key);
    if (!item) return;
    filling_ = true;
    tvwVendors->setCurrentItem(item);
    filling_ = false;
    nodeChosen(item);
}

// A vendor node opens the business page through showVendor; a category node goes back to the
// summary and closes the business page.
void frmWedPros::nodeChosen(QTreeWidgetItem* item)
{
    const BusyCursor busy;
    const QString key = keyOf(item);
    try {
        if (PartyVendorTree::isVendorKey(key)) {
            showVendor(PartyVendorTree::idOf(key));
        } else {
            filling_ = true;
            vstWeddingPros->setCurrentIndex(0);
            vstWeddingPros->setTabEnabled(kBusinessTab, false);
            tvwVendors->setCurrentItem(item);
            filling_ = false;
            // RefreshSummary reports its own database errors, so the two tools below are switched
            // off even when the summary can't be read.
            RefreshSummary(PartyVendorTree::idOf(key));
            setTool("btnInternet", false);
            setTool("btnDetail", false);
        }
    } catch (const DbError& e) {
        // The flag must not stay set after a failure, or tabSwitched would ignore later page
        // changes.
        filling_ = false;
        reportFailure(e);
    }
}

void frmWedPros::showVendor(long quoteId)
{
    vstWeddingPros->setTabEnabled(kBusinessTab, true);
    // contractClicked and Details work on this id, so it has to follow the shown node.
    currentQuote_ = quoteId;
    const std::optional<VendorDetails> shown = store_.details(quoteId);
    if (!shown) {
        // Business 0 stands for none: Details returns early on it.
        currentBusiness_ = 0;
        setTool("btnInternet", false);
        setTool("btnDetail", false);
    } else {
        currentBusiness_ = shown->quote.businessId;
        storedName_ = shown->quote.name;
        chkContractSigned->setChecked(shown->quote.contracted);
        txtCoName->setText(shown->quote.name);
        addressBox->setPlainText(shown->address);
        cityBox->setEditText(shown->city);
        stateBox->setEditText(shown->state);
        postalCodeBox->setText(shown->postalCode);
        countryBox->setText(shown->country);
        webSiteBox->setText(shown->webSite);
        notesBox->setPlainText(shown->notes);
        setTool("btnInternet", !webSiteBox->text().isEmpty());
        setTool("btnDetail", true);
        setTool("btnEMail", true);
    }
    LoadContacts(currentBusiness_);
    filling_ = true;
    vstWeddingPros->setCurrentIndex(kBusinessTab);
    filling_ = false;
}

void frmWedPros::RefreshSummary(long CategoryID)
{
    try {
        const QList<VendorQuote> quotes = store_.quotesOf(CategoryID);
        cboSelect->clear();
        cboSelect->addItem(QStringLiteral("Undecided"), 0);
        // This is a position in the list, not a quote id; 0 is "Undecided". With quotes A, B and C
        // and B contracted, B is the third entry, the count is then 3 and the position 2. If
        // several were marked, the last would be chosen.
        int contracted = 0;
        for (const VendorQuote& q : quotes) {
            cboSelect->addItem(q.name, qlonglong(q.quoteId));
            if (q.contracted) contracted = cboSelect->count() - 1;
        }
        cboSelect->setCurrentIndex(contracted);
        fillComparison(CompareVendors(cnn_, CategoryID));
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("Error ocurred in RefreshSummary") + QLatin1Char('\n') + e.text, MsgIcon::Critical);
    }
}

// Column 0 holds the items and vendor k stands in column k + 1. Two vendors and five items give
// three columns and six rows, with the totals in row 5.
void frmWedPros::fillComparison(const VendorComparison& comparison)
{
    vsfCompare->setUpdatesEnabled(false);
    const QStringList vendors = comparison.vendorNames();
    // clear() removes cells and headers but keeps the table's size, so both counts are set anew.
    vsfCompare->clear();
    vsfCompare->setColumnCount(1 + int(vendors.size()));
    vsfCompare->setHorizontalHeaderLabels(QStringList{QStringLiteral("Item")} + vendors);
    const bool totals = !vendors.isEmpty() && !comparison.rows.isEmpty();
    vsfCompare->setRowCount(int(comparison.rows.size()) + (totals ? 1 : 0));
    const QLocale locale;
    // The table owns each item passed to setItem; the returned pointer is only for further
    // styling.
    const auto cell = [&](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        vsfCompare->setItem(row, column, item);
        return item;
    };
    for (int r = 0; r < comparison.rows.size(); ++r) {
        const VendorComparison::Row& row = comparison.rows[r];
        cell(r, 0, row.item);
        // A vendor without an amount for the item gets an empty cell, which keeps it apart from an
        // amount of zero.
        for (int k = 0; k < row.amounts.size(); ++k) cell(r, k + 1, row.amounts[k] ? row.amounts[k]->toString(locale) : QString());
    }
    if (totals) {
        const int r = int(comparison.rows.size());
        const QList<Currency> sums = comparison.totals();
        const QPalette palette = vsfCompare->palette();
        QFont bold = vsfCompare->font();
        bold.setBold(true);
        for (int column = 0; column < vsfCompare->columnCount(); ++column) {
            // totals() must give one sum for each vendor column, as column 1 reads sums[0].
            QTableWidgetItem* item = cell(r, column, column == 0 ? QString() : sums[column - 1].toString(locale));
            item->setBackground(palette.color(QPalette::Button));
            item->setForeground(palette.color(QPalette::ButtonText));
            item->setFont(bold);
        }
    }
    // Column 0 is the narrow fixed column: the row header, without numbers.
    for (int row = 0; row < vsfCompare->rowCount(); ++row) vsfCompare->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    GridLook::fitToWidth(*vsfCompare);
    vsfCompare->setUpdatesEnabled(true);
}

// Coming back to the summary reads the quotes again, because contractClicked changes only the
// store and not the list or the table.
void frmWedPros::tabSwitched(int index)
{
    if (filling_ || index != 0 || !tvwVendors->currentItem()) return;
    RefreshSummary(selectedCategory());
}

// The "Undecided" entry carries 0 and is passed on like a quote id. An index below 0 means that
// the list has no current entry.
void frmWedPros::contractChosen()
{
    const long category = selectedCategory();
    if (category == 0 || cboSelect->currentIndex() < 0) return;
    SetContractedVendor(long(cboSelect->currentData().toLongLong()), category);
}

void frmWedPros::contractClicked()
{
    const QString key = keyOf(tvwVendors->currentItem());
    if (!PartyVendorTree::isVendorKey(key)) return;
    // Clearing the box passes 0, the same value as choosing "Undecided" on the summary.
    SetContractedVendor(chkContractSigned->isChecked() ? currentQuote_ : 0, selectedCategory());
}

void frmWedPros::SetContractedVendor(long quoteId, long CategoryID)
{
    try {
        store_.setContractedVendor(quoteId, CategoryID);
    } catch (const DbError& e) {
        reportFailure(e);
    }
}

void frmWedPros::Add()
{
    // A false result from commitFocused ends the command before the tree is rebuilt and the fields
    // are filled from another node.
    if (!SaveOnLeave::commitFocused(this) || partyId_ == 0) return;
    QTreeWidgetItem* item = tvwVendors->currentItem();
    if (!item) {
        long categoryId = 0;
        setTool("btnDelete", frmEditCategories::Add(partyId_, categoryId, this));
        return;
    }
    // A selected vendor also leads to its category, so the new vendor joins the same one.
    const long categoryId = selectedCategory();
    const PartyVendorTree::Category* category = tree_.category(categoryId);
    if (!category) return;
    const QString name = frmAddPartyBusiness::Add(categoryId, category->name, cnn_, this);
    if (name.isEmpty()) return;
    try {
        // If the load throws, tree_ keeps its old content and still matches the nodes on screen.
        tree_ = PartyVendorTree::load(store_, partyId_);
    } catch (const DbError& e) {
        reportFailure(e);
        return;
    }
    BuildVendorTree(name);
}

void frmWedPros::Delete()
{
    if (!SaveOnLeave::commitFocused(this)) return;
    const QString key = keyOf(tvwVendors->currentItem());
    const PartyVendorTree::Category* category = tree_.category(tree_.categoryOf(key));
    if (!category) return;
    QString shownAfter;
    try {
        if (!PartyVendorTree::isVendorKey(key)) {
            if (prompt().question(PartyVendorTree::deleteCategoryQuestion(category->name), YesNo, Yes, MsgIcon::Question) != Yes) return;
            const BusyCursor busy;
            store_.deleteCategory(category->id);
        } else {
            const long quoteId = PartyVendorTree::idOf(key);
            // The neighbour must be worked out now, while tree_ still holds the quote.
            shownAfter = tree_.nodeAfterDeleting(quoteId);
            const QString vendor = tvwVendors->currentItem()->text(0);
            if (prompt().question(PartyVendorTree::deleteVendorQuestion(vendor, category->name), YesNo, Yes, MsgIcon::Question) != Yes)
                return;
            store_.deleteQuote(quoteId);
        }
        // The category pointer came from the old tree_ and must not be used after this assignment.
        tree_ = PartyVendorTree::load(store_, partyId_);
    } catch (const DbError& e) {
        reportFailure(e);
        return;
    }
    // Deleting a category leaves shownAfter empty, so the first remaining category is shown. After
    // deleting a vendor the nodes are refilled and the neighbour is selected by its key.
    if (shownAfter.isEmpty()) {
        BuildVendorTree(QString());
    } else if (fillTree()) {
        showNode(shownAfter);
    }
}

void frmWedPros::Details()
{
    if (!SaveOnLeave::commitFocused(this)) return;
    const QString key = keyOf(tvwVendors->currentItem());
    if (!PartyVendorTree::isVendorKey(key) || currentBusiness_ == 0) return;
    const PartyVendorTree::Category* category = tree_.category(tree_.categoryOf(key));
    if (!category) return;
    try {
        frmQuote::Edit(partyId_, category->name, category->id, true, QString(), currentQuote_, this);
    } catch (const DbError& e) {
        reportFailure(e);
    }
}

void frmWedPros::email() { frmEMail::CreateEMail(1, currentBusiness_, this); }

void frmWedPros::VisitWebSite() { OpenURL(webSiteBox->text()); }

} // namespace tavrin
