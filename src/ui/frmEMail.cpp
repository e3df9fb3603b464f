/*
 * Collects recipients for an e-mail and hands them to the desktop as a mailto address.
 * loadCategories fills both category lists and then calls refill for each tab; after that a change
 * of category refills that tab's grid from the database, and a typed name moves its current row.
 * Picking rows, by button or double click, appends their addresses to To, Cc or Bcc, and
 * cmdCreate_Click passes on what the boxes then hold, edits by hand included. A tab number picks
 * the grid, search box and category list, and a number from 0 to 2 the recipient box.
 */
#include "frmEMail.h"
#include "CDBConnection.h"
#include "Desktop.h"
#include "GridLook.h"
#include "MailtoAddress.h"
#include "Prompt.h"
#include "Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {

// One grid column. The key finds it from code, the header is what the user reads, and a hidden
// column still holds its text for cellText.
struct GridSpec {
    const char* key;
    const char* header;
    int widthTwips;
    bool hidden;
};

// The order must match the SELECT lists behind refill, which puts values into cells by position;
// moving a column in one place only would put values under the wrong header.
const GridSpec kFamilyColumns[] = {{"GuestID", "GuestID", 960, true},
                                   {"Name", "Name", 2205, false},
                                   {"EMail", "E-Mail Address", 3360, false},
                                   {"AccountType", "Account Type", 960, false}};
// Shares the keys Name and EMail with the family columns, so search and the recipient buttons
// serve both tabs. Name is the contact here, so typing looks for a contact and not for a business.
const GridSpec kBusinessColumns[] = {{"BusinessID", "BusinessID", 960, true},
                                     {"BusinessName", "Business Name", 2205, false},
                                     {"Name", "Contact Name", 3360, false},
                                     {"EMail", "E-Mail Address", 960, false}};

// N comes from the array itself, so the key list follows the length of the table.
template <size_t N>
QStringList keysOf(const GridSpec (&columns)[N])
{
    QStringList keys;
    for (const GridSpec& c : columns) keys << QString::fromLatin1(c.key);
    return keys;
}

// One half of the family statement: members with an address of one kind.
QString familyPart(const QString& addressColumn, const QString& accountType, bool byCategory)
{
    // The name is the last name and suffix, a comma and the first name: "Hill", "Jr" and "Ann"
    // give "Hill Jr, Ann". ifnull is needed because joining a null with || makes the whole result
    // null. A null address fails the <> '' test just as an empty one does. The column and account
    // type become part of the SQL text, so they must be fixed words from the code; the category is
    // bound to the ? instead.
    return QStringLiteral("SELECT GuestNames.GuestID, "
                          "trim(trim(ifnull(GLName, '') || ' ' || ifnull(GSuffix, '')) || ', ' || ifnull(GFName, '')) AS Name, "
                          "%1 AS EMail, '%2' AS AccountType "
                          "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                          "WHERE %1 <> '' %3")
        .arg(addressColumn, accountType, byCategory ? QStringLiteral("AND Category = ?") : QString());
}

// Item data of the "All" entry in both category lists, which refill compares with the current
// entry.
const long kAll = -1;

} // namespace

// A key's position here is its column number in the grid. Each list is built once, on the first
// call, and then shared. A tab other than FamilyAndFriends gets the business keys.
const QStringList& frmEMail::gridKeys(int tab)
{
    static const QStringList family = keysOf(kFamilyColumns);
    static const QStringList business = keysOf(kBusinessColumns);
    return tab == FamilyAndFriends ? family : business;
}

// The dialog lives on the stack: exec returns when it is closed, and the recipients picked go with
// it.
void frmEMail::CreateEMail(long DefaultTab, long BusinessID, QWidget* parent)
{
    frmEMail dialog(DefaultTab, BusinessID, parent);
    dialog.exec();
}

frmEMail::frmEMail(long DefaultTab, long BusinessID, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      tabEMail(new QTabWidget(this)), txtSubject(new QLineEdit(this)), businessId_(BusinessID)
{
    setObjectName(QStringLiteral("frmEMail"));
    setWindowTitle(QStringLiteral("Create an E-Mail"));
    tabEMail->setObjectName(QStringLiteral("tabEMail"));
    // cmdEMail_Click uses the tab widget's index as the tab number, so the pages must be added in
    // the order of the two constants.
    tabEMail->addTab(makeTab(FamilyAndFriends), QStringLiteral("&Family and Friends"));
    tabEMail->addTab(makeTab(BusinessContacts), QStringLiteral("&Business Contacts"));
    txtSubject->setObjectName(QStringLiteral("txtSubject"));

    cmdButton[0] = new QPushButton(QStringLiteral("&Create E-Mail"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmEMail::cmdCreate_Click);
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);

    auto* subject = new QHBoxLayout;
    subject->addWidget(new QLabel(QStringLiteral("Subject:"), this));
    subject->addWidget(txtSubject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabEMail);
    layout->addLayout(subject);
    layout->addWidget(makeRecipients());
    layout->addLayout(buttons);

    // Uses the grids and category lists of both tabs, so it has to come after both makeTab calls.
    loadCategories();
    // A DefaultTab other than BusinessContacts opens the family page.
    tabEMail->setCurrentIndex(DefaultTab == BusinessContacts ? BusinessContacts : FamilyAndFriends);
}

QWidget* frmEMail::makeTab(int tab)
{
    auto* page = new QWidget;
    txtSearch[tab] = new QLineEdit(page);
    txtSearch[tab]->setObjectName(QStringLiteral("txtSearch%1").arg(tab));
    cboCategory[tab] = new QComboBox(page);
    cboCategory[tab]->setObjectName(QStringLiteral("cboCategory%1").arg(tab));
    QTableWidget* grid = grdEMail[tab] = new QTableWidget(page);
    grid->setObjectName(QStringLiteral("grdEMail%1").arg(tab));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridLook::useRowSelectors(*grid);
    const GridSpec* specs = tab == FamilyAndFriends ? kFamilyColumns : kBusinessColumns;
    grid->setColumnCount(4);
    for (int c = 0; c < 4; ++c) {
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(specs[c].header)));
        // A width of 2205 twips becomes 2205 / 15 = 147 pixels.
        grid->setColumnWidth(c, specs[c].widthTwips / kTwipsPerPixel);
        grid->setColumnHidden(c, specs[c].hidden);
    }

    // Connected while the list is still empty, which is why loadCategories blocks the list's
    // signals as it fills it.
    connect(cboCategory[tab], &QComboBox::currentIndexChanged, this, [this, tab] { refill(tab); });
    connect(txtSearch[tab], &QLineEdit::textChanged, this, [this, tab](const QString& t) { search(tab, t); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, tab] { grdEMail_DblClick(tab); });

    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Type Name or Select from List:"), page), 0, 0);
    layout->addWidget(new QLabel(tab == FamilyAndFriends ? QStringLiteral("Show Category:")
                                                         : QStringLiteral("Show Business in Category:"),
                                 page),
                      0, 1);
    layout->addWidget(txtSearch[tab], 1, 0);
    layout->addWidget(cboCategory[tab], 1, 1);
    layout->addWidget(grid, 2, 0, 1, 2);
    return page;
}

QWidget* frmEMail::makeRecipients()
{
    auto* frame = new QGroupBox(QStringLiteral("E-Mail Recipients"), this);
    txtTo = new QPlainTextEdit(frame);
    txtTo->setObjectName(QStringLiteral("txtEMailRecipients0"));
    // Room for three lines and a little over: with a line spacing of 16 pixels, 16 * 3 + 12 = 60.
    txtTo->setFixedHeight(txtTo->fontMetrics().lineSpacing() * 3 + 12);
    txtCc = new QLineEdit(frame);
    txtCc->setObjectName(QStringLiteral("txtEMailRecipients1"));
    txtBcc = new QLineEdit(frame);
    txtBcc->setObjectName(QStringLiteral("txtEMailRecipients2"));
    // Captions, boxes and buttons share one index, 0 for To, 1 for Cc and 2 for Bcc, which
    // recipients and appendRecipient use too.
    const QString captions[3] = {QStringLiteral("To ->"), QStringLiteral("Cc ->"), QStringLiteral("Bcc ->")};
    auto* layout = new QGridLayout(frame);
    QWidget* boxes[3] = {txtTo, txtCc, txtBcc};
    for (int k = 0; k < 3; ++k) {
        cmdEMail[k] = new QPushButton(captions[k], frame);
        connect(cmdEMail[k], &QPushButton::clicked, this, [this, k] { cmdEMail_Click(k); });
        layout->addWidget(cmdEMail[k], k, 0, Qt::AlignTop);
        layout->addWidget(boxes[k], k, 1);
    }
    return frame;
}

void frmEMail::loadCategories()
{
    try {
        CDBConnection cnn;
        {
            // The first item added to an empty list becomes its current one and would otherwise
            // set off refill before the list is complete.
            const QSignalBlocker quiet(cboCategory[FamilyAndFriends]);
            cboCategory[FamilyAndFriends]->clear();
            // UNION joins the picklist to the categories in use and drops doubles, so a category
            // that a group has but the picklist lacks can still be chosen.
            for (const QSqlRecord& r : cnn.select(QStringLiteral(
                     "SELECT Value FROM Picklists WHERE ListType = 'Category' "
                     "UNION SELECT DISTINCT Category FROM GroupIDs")))
                cboCategory[FamilyAndFriends]->addItem(r.value(0).toString(), 0);
            // Has to be the last entry, as it is selected below by count() - 1. The entries before
            // it carry 0, which need only differ from kAll, because the family query filters by
            // the text.
            cboCategory[FamilyAndFriends]->addItem(QStringLiteral("All"), qlonglong(kAll));
        }
        {
            const QSignalBlocker quiet(cboCategory[BusinessContacts]);
            cboCategory[BusinessContacts]->clear();
            for (const QSqlRecord& r : cnn.select(QStringLiteral(
                     "SELECT BusinessCategoryID, BusinessCategoryName FROM BusinessCategories "
                     "ORDER BY BusinessCategoryName COLLATE NAMES")))
                cboCategory[BusinessContacts]->addItem(r.value(1).toString(), r.value(0));
            cboCategory[BusinessContacts]->addItem(QStringLiteral("All"), qlonglong(kAll));
        }
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmEMail.Form_Load: ") + e.text,
                         MsgIcon::Critical);
    }
    // Selecting "All" fills each grid, family first.
    for (int tab : {FamilyAndFriends, BusinessContacts}) {
        // Blocked so that each grid is filled once, by the calls below, and not also by the change
        // of index.
        const QSignalBlocker quiet(cboCategory[tab]);
        // A list left empty by a failed read gets the index 0 - 1 = -1, which refill takes as
        // "All".
        cboCategory[tab]->setCurrentIndex(cboCategory[tab]->count() - 1);
    }
    refill(FamilyAndFriends);
    refill(BusinessContacts);
}

void frmEMail::refill(int tab)
{
    QComboBox* combo = cboCategory[tab];
    const QVariant data = combo->currentData();
    // The index is tested as well, because an empty list gives an invalid value, which converts to
    // 0 and not to kAll.
    const bool all = combo->currentIndex() < 0 || data.toLongLong() == kAll;
    QString sql;
    QVariantList values;
    if (tab == FamilyAndFriends) {
        // A person with both addresses gets two rows, told apart by the account type. The ORDER BY
        // after the second half sorts both halves together.
        sql = familyPart(QStringLiteral("PersonalEMail"), QStringLiteral("Personal"), !all) +
              QStringLiteral(" UNION ") + familyPart(QStringLiteral("BusinessEMail"), QStringLiteral("Business"), !all) +
              QStringLiteral(" ORDER BY Name COLLATE NAMES");
        // Each half has its own ?, so the category is bound twice.
        if (!all) values = {combo->currentText(), combo->currentText()};
    } else {
        sql = QStringLiteral(
            "SELECT Businesses.BusinessID, Businesses.BusinessName, BusinessContacts.ContactName, BusinessContacts.EMail "
            "FROM (Businesses INNER JOIN BusinessContacts ON Businesses.BusinessID = BusinessContacts.BusinessID) "
            "INNER JOIN CategoriesToBusinesses ON Businesses.BusinessID = CategoriesToBusinesses.BusinessID "
            "WHERE BusinessContacts.EMail <> '' %1 ORDER BY BusinessName COLLATE NAMES, ContactName COLLATE NAMES")
                  .arg(all ? QString() : QStringLiteral("AND CategoriesToBusinesses.BusinessCategoryID = ?"));
        if (!all) values = {data};
    }

    QTableWidget* grid = grdEMail[tab];
    grid->clearSelection();
    // Emptied before the query, so that a failure does not leave the rows of the former category
    // under the new one.
    grid->setRowCount(0);
    try {
        CDBConnection cnn;
        const QList<QSqlRecord> rows = cnn.select(sql, values);
        // The rows must exist before setItem can place a cell in them.
        grid->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r].value(c).toString()));
        GridLook::fitToWidth(*grid);
        GridLook::askForContentsWidth(*grid);
    } catch (const DbError& e) {
        prompt().message(QStringLiteral("An unexpected error has occurred in frmEMail.FillGrid: ") + e.text,
                         MsgIcon::Critical);
    }
    // Refilling loses the current row, so the business asked for has to be found again. After a
    // failed read there are no rows and nothing is selected.
    preselectBusiness();
}

void frmEMail::preselectBusiness()
{
    // With -1 the dialog was opened for no particular business.
    if (businessId_ == -1) return;
    for (int r = 0; r < grdEMail[BusinessContacts]->rowCount(); ++r)
        if (cellText(BusinessContacts, r, QStringLiteral("BusinessID")).toLongLong() == businessId_) {
            // The rows are sorted by business and then contact, so this is the business's first
            // contact. The current cell goes to BusinessName because the BusinessID column is
            // hidden.
            grdEMail[BusinessContacts]->setCurrentCell(r, columnOf(BusinessContacts, QStringLiteral("BusinessName")));
            return;
        }
}

// Gives -1 for a key the tab does not have; cellText then finds no item and returns an empty
// string.
int frmEMail::columnOf(int tab, const QString& key) const { return int(gridKeys(tab).indexOf(key)); }

QString frmEMail::cellText(int tab, int row, const QString& key) const
{
    const QTableWidgetItem* item = grdEMail[tab]->item(row, columnOf(tab, key));
    return item ? item->text() : QString();
}

QString frmEMail::recipients(int k) const
{
    if (k == 0) return txtTo->toPlainText();
    return k == 1 ? txtCc->text() : txtBcc->text();
}

void frmEMail::appendRecipient(int k, const QString& address)
{
    // Each address is closed with a semicolon so that the next can follow directly: "a;" and "b"
    // give "a;b;".
    const QString text = recipients(k) + address + QLatin1Char(';');
    if (k == 0)
        txtTo->setPlainText(text);
    else
        (k == 1 ? txtCc : txtBcc)->setText(text);
}

void frmEMail::search(int tab, const QString& text)
{
    // Stops at the first name that begins with the text, in either case. An empty text matches the
    // first row, and without a match the current row stays where it was.
    for (int r = 0; r < grdEMail[tab]->rowCount(); ++r)
        if (cellText(tab, r, QStringLiteral("Name")).startsWith(text, Qt::CaseInsensitive)) {
            grdEMail[tab]->setCurrentCell(r, columnOf(tab, QStringLiteral("Name")));
            return;
        }
}

void frmEMail::cmdEMail_Click(int k)
{
    const int tab = tabEMail->currentIndex();
    QList<int> rows;
    for (const QModelIndex& index : grdEMail[tab]->selectionModel()->selectedRows()) rows << index.row();
    // The selection may list rows in the order they were picked. Sorting appends the addresses
    // from top to bottom: row 5 picked before row 2 still gives 2, 5.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) appendRecipient(k, cellText(tab, row, QStringLiteral("EMail")));
}

void frmEMail::grdEMail_DblClick(int tab)
{
    const int row = grdEMail[tab]->currentRow();
    // The press that begins a double click has already made the clicked row current; currentRow is
    // -1 when there is none.
    if (row >= 0) appendRecipient(0, cellText(tab, row, QStringLiteral("EMail")));
}

void frmEMail::cmdCreate_Click()
{
    // Nothing here closes the dialog, so the recipients stay in their boxes after the address is
    // opened.
    desktop().openUrl(buildMailtoAddress(recipients(0), recipients(1), recipients(2), txtSubject->text()), {});
}

} // namespace tavrin
