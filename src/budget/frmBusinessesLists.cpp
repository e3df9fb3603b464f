// The categories panel and the Contacts and Journal pages of the Businesses screen.
#include "BusinessContactsGrid.h"
#include "BusinessDirectory.h"
#include "BusyCursor.h"
#include "Clock.h"
#include "GridDelegates.h"
#include "NewRow.h"
#include "GridLook.h"
#include "Prompt.h"
#include "SaveOnLeave.h"
#include "RecordGridModel.h"
#include "UniqueNameDelegate.h"
#include "frmBusinesses.h"
#include "frmMemo.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace tavrin {

namespace {
// Column positions in grdCategories; they must agree with the three columns made in the
// constructor and with the order of the heading labels.
enum CategoryColumn { ccId = 0, ccAssign = 1, ccName = 2 };

// Looks through the records from the top and gives the first row whose field equals value, or -1
// when there is none.
int rowWith(const RecordGridModel* model, const QString& field, const QVariant& value)
{
    for (int r = 0; r < model->recordCount(); ++r)
        if (model->value(r, field) == value) return r;
    return -1;
}
} // namespace

void frmBusinesses::wireLists()
{
    grdCategories->setObjectName(QStringLiteral("grdCategories"));
    grdCategories->setHorizontalHeaderLabels({QStringLiteral("CategoryID"), QStringLiteral("Assign"), QStringLiteral("Category Name")});
    // Hidden, but the column is still filled: the handlers read the category id of a row from its
    // text.
    grdCategories->setColumnHidden(ccId, true);
    grdCategories->verticalHeader()->hide();
    // The tick column is as wide as its heading; the names take the rest of the panel.
    grdCategories->horizontalHeader()->setSectionResizeMode(ccAssign, QHeaderView::ResizeToContents);
    grdCategories->horizontalHeader()->setStretchLastSection(true);
    // A blank or taken name is refused as the category is renamed; the typing stays to be corrected.
    grdCategories->setItemDelegateForColumn(ccName, new UniqueNameDelegate([this](const QModelIndex& index, const QString& typed) {
        // An empty result accepts the typed name, and a text refuses it with that message. The id
        // of the row goes along with the name to tell the edited category from the others.
        const QString name = typed.trimmed();
        if (name.isEmpty()) return QStringLiteral("A Business Category Name cannot be blank.");
        const long categoryId = grdCategories->item(index.row(), ccId)->text().toLong();
        if (BusinessDirectory(cnn_).categoryNameTaken(name, categoryId))
            return QStringLiteral("A Business Category named ") + name + QStringLiteral(" already exists.");
        return QString();
    }, this));
    // cellChanged also fires for changes made in code. Whatever fills or ticks this grid has to
    // block its signals, or the handler would write to the database.
    connect(grdCategories, &QTableWidget::cellChanged, this, &frmBusinesses::categoryCellChanged);
    connect(addCategoryLink, &QPushButton::clicked, this, &frmBusinesses::addCategory);
    connect(deleteCategoryLink, &QPushButton::clicked, this, &frmBusinesses::deleteCategory);

    grdContacts->setObjectName(QStringLiteral("grdContacts"));
    contacts_ = new BusinessContactsGrid(cnn_, grdContacts, QStringLiteral("E-Mail Address"), this);
    // A contact taken back may have been the last one, so the count decides anew about the link.
    connect(contacts_, &BusinessContactsGrid::takenBack, this, [this] { deleteContactLink->setEnabled(contacts_->count() > 0); });
    connect(addContactLink, &QPushButton::clicked, this, &frmBusinesses::addContact);
    connect(deleteContactLink, &QPushButton::clicked, this, &frmBusinesses::deleteContact);

    grdJournal->setObjectName(QStringLiteral("grdJournal"));
    // Written cells go to BusinessJournal, with EntryID identifying the record.
    journal_->setUpdateTable(QStringLiteral("BusinessJournal"), {QStringLiteral("EntryID")});
    GridColumn entry{QStringLiteral("Entry"), QStringLiteral("Journal Entry"), ValueKind::Ellipsis, true};
    // EditMemo works on a local copy of the text. When it returns false, nullopt is given back in
    // place of a new value.
    entry.ellipsis = [this](int, const QVariant& current) -> std::optional<QVariant> {
        QString text = current.toString();
        if (!frmMemo::EditMemo(text, QStringLiteral("Journal Entry"), this)) return std::nullopt;
        return text;
    };
    // BusinessID and EntryID have no heading, but EntryID is needed: it is the update key, and
    // adding and deleting entries look it up by field name.
    journal_->setColumns({
        {QStringLiteral("BusinessID"), {}, ValueKind::Int, false, {}, {}, true},
        {QStringLiteral("EntryID"), {}, ValueKind::Int, false, {}, {}, true},
        {QStringLiteral("EntryDate"), QStringLiteral("Entry Date"), ValueKind::DateTime, true},
        {QStringLiteral("Subject"), QStringLiteral("Subject"), ValueKind::Text, true},
        entry,
    });
    journal_->attach(grdJournal);
    grdJournal->setModel(journal_);
    // An entry written takes the room the grid has, as far as its text needs.
    connect(journal_, &RecordGridModel::cellWritten, this, [this] { GridLook::fitToWidth(*grdJournal); });
    connect(addJournalLink, &QPushButton::clicked, this, &frmBusinesses::addJournalEntry);
    connect(deleteJournalLink, &QPushButton::clicked, this, &frmBusinesses::deleteJournalEntry);
}

// Rebuilds the filter and the category grid together, then the business list, and tries to return
// to the category and business shown before. It is used for the first fill and again after
// categories are added, renamed or deleted.
void frmBusinesses::RefreshBusinessCategories()
{
    const QList<NamedId> categories = BusinessDirectory(cnn_).categories();
    // The filter and the selected name are read before the lists are cleared below, which would
    // lose both.
    const long remembered = cboShowCategory->currentIndex() >= 0 ? filterCategory() : 0;
    const QString listText = lstBusinesses->currentItem() ? lstBusinesses->currentItem()->text() : QString();
    {
        // Without this block each tick set below would reach categoryCellChanged and be written as
        // a link of the current business, and each name would queue another refresh.
        const QSignalBlocker blockGrid(grdCategories);
        const QSignalBlocker blockFilter(cboShowCategory);
        grdCategories->setRowCount(0);
        cboShowCategory->clear();
        cboShowCategory->addItem(QStringLiteral("All Businesses"), -1);
        for (const NamedId& c : categories) {
            cboShowCategory->addItem(c.name, qlonglong(c.id));
            const int row = grdCategories->rowCount();
            grdCategories->insertRow(row);
            grdCategories->setItem(row, ccId, new QTableWidgetItem(QString::number(c.id)));
            auto* assign = new QTableWidgetItem;
            // The flags leave out ItemIsEditable, so the cell can be ticked but not typed into.
            assign->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            assign->setCheckState(Qt::Unchecked);
            grdCategories->setItem(row, ccAssign, assign);
            grdCategories->setItem(row, ccName, new QTableWidgetItem(c.name));
        }
    }
    // If category 7 was chosen and now sits at index 3, index 3 is selected. If it was deleted,
    // findData gives -1 and the filter falls back to "All Businesses" at index 0; the same happens
    // with 0, when nothing was chosen before.
    const int position = cboShowCategory->findData(qlonglong(remembered));
    cboShowCategory->setCurrentIndex(position > 0 ? position : 0);
    // Has to follow the filling of the grid: selecting a business leads to
    // RefreshBusinessCategoryAssignments, which ticks the rows that exist by then.
    RefreshBusinessList(filterCategory(), QString());
    if (grdCategories->rowCount() > 0) grdCategories->setCurrentCell(0, ccName);
    deleteCategoryLink->setEnabled(grdCategories->rowCount() > 0);
    // The call above selected the first business; this one goes back to the business selected
    // before, looking for it by name.
    if (!listText.trimmed().isEmpty()) RefreshBusinessList(filterCategory(), listText);
}

void frmBusinesses::RefreshBusinessCategoryAssignments(long BusinessID)
{
    const BusyCursor busy;
    const QList<long> links = BusinessDirectory(cnn_).categoryLinks(BusinessID);
    // Showing the links must not store them again, so the handler is kept out. For links 2 and 5,
    // the rows with ids 1, 2 and 5 become unticked, ticked and ticked.
    const QSignalBlocker block(grdCategories);
    for (int row = 0; row < grdCategories->rowCount(); ++row) {
        const long id = grdCategories->item(row, ccId)->text().toLong();
        grdCategories->item(row, ccAssign)->setCheckState(links.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
}

// Stores an edit made in the grid. A tick is written at once and needs no refresh; a new name, or
// a failure of either kind, ends in a refresh that shows what the database holds.
void frmBusinesses::categoryCellChanged(int row, int column)
{
    const long categoryId = grdCategories->item(row, ccId)->text().toLong();
    BusinessDirectory directory(cnn_);
    try {
        if (column == ccAssign) {
            // Links belong to a business, so with none loaded the tick is not stored.
            if (currentBusiness_ != 0)
                directory.setCategoryLink(currentBusiness_, categoryId, grdCategories->item(row, ccAssign)->checkState() == Qt::Checked);
            return;
        }
        if (column != ccName) return;
        const QString name = grdCategories->item(row, ccName)->text().trimmed();
        try {
            directory.renameCategory(categoryId, name);
        } catch (const DbError& e) {
            // A duplicate name gets its own message here. Other errors are passed on to the outer
            // handler, which reports them.
            if (e.kind != DbError::Kind::DuplicateKey) throw;
            prompt().message(QStringLiteral("A Business Category named ") + name + QStringLiteral(" already exists."), MsgIcon::Warning);
        }
    } catch (const DbError& e) {
        reportUnexpected(e);
    }
    // Queued: the grid is still inside its own edit when this runs.
    QMetaObject::invokeMethod(this, &frmBusinesses::RefreshBusinessCategories, Qt::QueuedConnection);
}

void frmBusinesses::addCategory()
{
    // Closes an edit under way in the grid before the rows are counted and rebuilt.
    commitOpenEditor(grdCategories);
    // Compared with the count after the refresh to learn whether a row was really added: 4 rows
    // becoming 5 means a new category, 4 staying 4 means that a waiting one was returned.
    const int before = grdCategories->rowCount();
    long id = 0;
    try {
        id = BusinessDirectory(cnn_).addCategory();
    } catch (const DbError& e) {
        reportUnexpected(e);
        return;
    }
    RefreshBusinessCategories();
    // The "New Category" waiting for its name stays; one added now goes again with Esc.
    const bool added = grdCategories->rowCount() > before;
    for (int row = 0; row < grdCategories->rowCount(); ++row) {
        // The row is found by its id, since its place depends on the order in which the categories
        // are read.
        if (grdCategories->item(row, ccId)->text().toLong() != id) continue;
        // The function that deletes the category is passed on for a row added now. For a category
        // that already existed it is empty, so leaving the edit does not remove it.
        enterNewRow(grdCategories, grdCategories->model()->index(row, ccName), added ? std::function<void()>([this, id] {
            try {
                BusinessDirectory(cnn_).deleteCategory(id);
            } catch (const DbError& e) {
                reportUnexpected(e);
            }
            RefreshBusinessCategories();
        }) : std::function<void()>());
    }
    deleteCategoryLink->setEnabled(true);
}

void frmBusinesses::deleteCategory()
{
    const int row = grdCategories->currentRow();
    // currentRow() is -1 when the grid has no current cell.
    if (row < 0) return;
    try {
        BusinessDirectory(cnn_).deleteCategory(grdCategories->item(row, ccId)->text().toLong());
    } catch (const DbError& e) {
        reportUnexpected(e);
        return;
    }
    // The filter lists the same categories, so both are rebuilt; if the deleted one was the
    // filter, it returns to "All Businesses".
    RefreshBusinessCategories();
}

void frmBusinesses::RefreshContacts(long BusinessID)
{
    contacts_->load(BusinessID);
    // The link follows the number of contacts, so it is disabled for a business without one.
    deleteContactLink->setEnabled(contacts_->count() > 0);
}

void frmBusinesses::addContact()
{
    commitOpenEditor(grdContacts);
    // Pending edits are stored before a row is added; a refused edit or the lack of a current
    // business ends the command.
    if (!SaveOnLeave::commitFocused(this) || currentBusiness_ == 0) return;
    try {
        contacts_->add(currentBusiness_);
    } catch (const DbError& e) {
        reportUnexpected(e);
        return;
    }
    deleteContactLink->setEnabled(true);
}

void frmBusinesses::deleteContact()
{
    try {
        // The link is looked at again when deleteCurrent reports true; otherwise it keeps its
        // state.
        if (contacts_->deleteCurrent(currentBusiness_)) deleteContactLink->setEnabled(contacts_->count() > 0);
    } catch (const DbError&) {
        // Contacts are deleted one at a time; a failure ends the command quietly.
    }
}

// Loads the entries of one business, newest first, and fits the columns to what was read. The
// delete link is enabled when there is at least one entry.
void frmBusinesses::RefreshJournal(long BusinessID)
{
    journal_->setQuery(QStringLiteral("SELECT BusinessJournal.BusinessID, BusinessJournal.EntryID, BusinessJournal.EntryDate, "
                                      "BusinessJournal.Subject, BusinessJournal.Entry FROM BusinessJournal "
                                      "WHERE BusinessID = ? ORDER BY EntryDate DESC"),
                       {qlonglong(BusinessID)});
    GridLook::fitToWidth(*grdJournal);
    deleteJournalLink->setEnabled(journal_->recordCount() > 0);
}

void frmBusinesses::addJournalEntry()
{
    if (currentBusiness_ == 0) return;
    try {
        const long id = BusinessDirectory(cnn_).addJournalEntry(currentBusiness_, Clock::now());
        // The new entry has to be read back before the grid has a row for it.
        RefreshJournal(currentBusiness_);
        // Found by id and not assumed to be on top, because the rows are sorted by EntryDate.
        const int row = rowWith(journal_, QStringLiteral("EntryID"), qlonglong(id));
        if (row >= 0)
            enterNewRow(grdJournal, journal_->index(row, journal_->columnIndex(QStringLiteral("Subject"))), [this, id] {
                try {
                    // Undoes the addition. The id was captured by value, so the right entry is
                    // deleted whichever row is current by then.
                    BusinessDirectory(cnn_).deleteJournalEntry(id);
                    RefreshJournal(currentBusiness_);
                } catch (const DbError&) {
                    // As for the addition: the entry stays, quietly.
                }
            });
        deleteJournalLink->setEnabled(true);
    } catch (const DbError&) {
        // As for contacts: the addition ends quietly.
    }
}

void frmBusinesses::deleteJournalEntry()
{
    const QModelIndex current = grdJournal->currentIndex();
    // The index may be invalid, or lie past the last record, where there is no EntryID to read.
    if (!current.isValid() || current.row() >= journal_->recordCount()) return;
    try {
        BusinessDirectory(cnn_).deleteJournalEntry(long(journal_->value(current.row(), QStringLiteral("EntryID")).toLongLong()));
        RefreshJournal(currentBusiness_);
    } catch (const DbError&) {
    }
}

} // namespace tavrin
