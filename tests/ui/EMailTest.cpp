/*
 * Tests the building of mailto addresses, first alone and then through the e-mail dialog. The
 * table test feeds texts to buildMailtoAddress() and compares the encoded result letter for
 * letter. The dialog tests share a small set of households and businesses that SetUp() writes to
 * the database, and they open the dialog on it, choose rows and read the grids back. What the
 * dialog would show in a prompt or hand to the desktop is read from promptStandIn and
 * desktopStandIn. The expected row numbers and names depend on the exact people added in SetUp().
 */
#include "MailtoAddress.h"
#include "TestEnvironment.h"
#include "frmEMail.h"
#include "ParamNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace tavrin;

namespace {

// The inputs in the order buildMailtoAddress() takes them, then the address expected in its fully
// encoded form. The texts are read as UTF-8.
struct MailtoCase {
    const char* to;
    const char* cc;
    const char* bcc;
    const char* subject;
    const char* url;
};

// GoogleTest finds this by the argument's type and prints the case with it when a check fails.
inline void PrintTo(const MailtoCase& c, std::ostream* os) { *os << '"' << c.subject << "\" to " << c.to; }

class MailtoTable : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(MailtoTable, BuildsTheExactAddress)
{
    const MailtoCase& c = GetParam();
    const QUrl url = buildMailtoAddress(QString::fromUtf8(c.to), QString::fromUtf8(c.cc), QString::fromUtf8(c.bcc),
                                        QString::fromUtf8(c.subject));
    EXPECT_TRUE(url.isValid());
    // The encoded form is compared because a decoded one could hide whether a character such as &
    // was escaped.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url));
}

// An empty or blank subject becomes a single %20, and spaces around the recipients are dropped.
// Empty Cc and Bcc parts are left out, and the order is subject, cc, bcc. In a subject, & turns
// into %26, # into %23 and % into %25, since they would otherwise end the value or start an
// escape; ü becomes its two UTF-8 bytes, %C3%BC.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailtoTable,
    ::testing::Values(
        MailtoCase{"ann@example.com;", "", "", "", "mailto:ann@example.com;?subject=%20"},
        MailtoCase{"ann@example.com;", "", "", "Fish & Chips", "mailto:ann@example.com;?subject=Fish%20%26%20Chips"},
        MailtoCase{"  a@x.org;b@y.org;  ", "c@z.org;", "", "Party plans",
                   "mailto:a@x.org;b@y.org;?subject=Party%20plans&cc=c@z.org;"},
        MailtoCase{"a@x.org;", "", "d@w.org;", "Q&A #2 100%", "mailto:a@x.org;?subject=Q%26A%20%232%20100%25&bcc=d@w.org;"},
        MailtoCase{"a@x.org;", "c@z.org;", "d@w.org;", "   ", "mailto:a@x.org;?subject=%20&cc=c@z.org;&bcc=d@w.org;"},
        MailtoCase{"", "", "", "Grüße", "mailto:?subject=Gr%C3%BC%C3%9Fe"}),
    [](const auto& info) { return test::caseName(std::string("subject ") + info.param.subject, info.index); });

class EMailDialogTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        // Comes first because the rows below are written through db().
        TavrinTest::SetUp();
        const qint64 smiths = addHousehold(QStringLiteral("Family"));
        addMember(smiths, 0, QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr."),
                  QStringLiteral("john@home.org"), QStringLiteral("john@work.com"));
        addMember(smiths, 1, QStringLiteral("Mary"), QStringLiteral("Smith"), QString(), QStringLiteral("mary@home.org"),
                  QString());
        // The quotation marks in the category name test that the filter takes the name as a plain
        // value.
        const qint64 adams = addHousehold(QStringLiteral("Friends \"Inner\""));
        addMember(adams, 0, QStringLiteral("Ann"), QStringLiteral("Adams"), QString(), QStringLiteral("ann@adams.net"),
                  QString());
        addMember(adams, 2, QStringLiteral("Tim"), QStringLiteral("Adams"), QString(), QString(), QString());
        // A household without members: its category is offered in the box, but choosing it must
        // give an empty list.
        addHousehold(QStringLiteral("Neighbors"));

        // The two categories are looked up by name and not inserted, so the test database must
        // already contain them.
        florists_ = db().scalar(QStringLiteral("SELECT BusinessCategoryID FROM BusinessCategories "
                                               "WHERE BusinessCategoryName = 'Florists'"))
                        .toLongLong();
        const qint64 venues = db().scalar(QStringLiteral("SELECT BusinessCategoryID FROM BusinessCategories "
                                                         "WHERE BusinessCategoryName = 'Venues'"))
                                  .toLongLong();
        // Two categories and two contacts, one of them without an address. This makes Rita appear
        // twice under "All" and Bob not at all.
        roses_ = addBusiness(QStringLiteral("Roses Inc"), {florists_, venues},
                             {{QStringLiteral("Rita"), QStringLiteral("rita@roses.com")},
                              {QStringLiteral("Bob"), QString()}});
        hall_ = addBusiness(QStringLiteral("Town Hall"), {venues}, {{QStringLiteral("Zed"), QStringLiteral("zed@hall.org")}});
        // Its one contact has no address, so the business has no row to select in the grid.
        quiet_ = addBusiness(QStringLiteral("Quiet Co"), {venues}, {{QStringLiteral("Nobody"), QString()}});
    }

    qint64 addHousehold(const QString& category)
    {
        return db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (?)"), {category});
    }
    void addMember(qint64 group, int type, const QString& first, const QString& last, const QString& suffix,
                   const QString& personal, const QString& business)
    {
        db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName, GSuffix, PersonalEMail, "
                                   "BusinessEMail) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {group, type, first, last, suffix.isNull() ? QStringLiteral("") : suffix, personal, business});
    }
    // Inserts the business first, because its ID goes into the links to its categories and into
    // its contacts. Returns that ID.
    qint64 addBusiness(const QString& name, const QList<qint64>& categories, const QList<QPair<QString, QString>>& contacts)
    {
        const qint64 id = db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)"), {name});
        for (qint64 c : categories)
            db().execute(QStringLiteral("INSERT INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) VALUES (?, ?)"),
                         {id, c});
        for (const auto& [contact, mail] : contacts)
            db().insert(QStringLiteral("INSERT INTO BusinessContacts (BusinessID, ContactName, EMail) VALUES (?, ?, ?)"),
                        {id, contact, mail});
        return id;
    }
    // Reads one column from top to bottom as the grid shows it, so comparing the result checks the
    // order of the rows too.
    static QStringList column(const frmEMail& d, int tab, const QString& key)
    {
        QStringList out;
        for (int r = 0; r < d.grdEMail[tab]->rowCount(); ++r) out << d.cellText(tab, r, key);
        return out;
    }
    static void chooseCategory(frmEMail& d, int tab, const QString& text)
    {
        // findText() gives -1 for a text that is not in the box, which would leave the box without
        // a choice, so the text must match an entry.
        d.cboCategory[tab]->setCurrentIndex(d.cboCategory[tab]->findText(text));
    }

    qint64 florists_ = 0, roses_ = 0, hall_ = 0, quiet_ = 0;
};

TEST_F(EMailDialogTest, LoadsBothListsWithAllSelected)
{
    frmEMail dialog(frmEMail::FamilyAndFriends, -1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create an E-Mail"));
    EXPECT_EQ(dialog.tabEMail->currentIndex(), 0);
    EXPECT_EQ(dialog.cboCategory[0]->currentText(), QStringLiteral("All"));
    EXPECT_EQ(dialog.cboCategory[0]->currentData().toLongLong(), -1);
    EXPECT_NE(dialog.cboCategory[0]->findText(QStringLiteral("Neighbors")), -1);
    EXPECT_EQ(dialog.cboCategory[1]->currentText(), QStringLiteral("All"));

    // A member with both addresses gives two rows; the child without an address none.
    EXPECT_EQ(column(dialog, 0, QStringLiteral("Name")),
              (QStringList{"Adams, Ann", "Smith Jr., John", "Smith Jr., John", "Smith, Mary"}));
    // Ties addresses to their account types. John's two rows have the same name, so the list is
    // sorted before the comparison and the test does not depend on which of them comes first.
    QStringList kinds;
    for (int r = 0; r < dialog.grdEMail[0]->rowCount(); ++r)
        kinds << dialog.cellText(0, r, QStringLiteral("EMail")) + QLatin1Char(' ') +
                     dialog.cellText(0, r, QStringLiteral("AccountType"));
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"ann@adams.net Personal", "john@home.org Personal", "john@work.com Business",
                                  "mary@home.org Personal"}));
    // With "All", a contact is listed once per category of its business; no address, no row.
    EXPECT_EQ(column(dialog, 1, QStringLiteral("Name")), (QStringList{"Rita", "Rita", "Zed"}));
}

TEST_F(EMailDialogTest, CategoryFiltersAreBoundValues)
{
    frmEMail dialog(frmEMail::FamilyAndFriends, -1);
    chooseCategory(dialog, 0, QStringLiteral("Friends \"Inner\""));
    EXPECT_EQ(column(dialog, 0, QStringLiteral("EMail")), QStringList{QStringLiteral("ann@adams.net")});
    chooseCategory(dialog, 0, QStringLiteral("Neighbors"));
    EXPECT_EQ(dialog.grdEMail[0]->rowCount(), 0);
    // Roses Inc is listed once here although "All" shows it twice, since just one of its two
    // categories matches.
    chooseCategory(dialog, 1, QStringLiteral("Florists"));
    EXPECT_EQ(column(dialog, 1, QStringLiteral("BusinessName")), QStringList{QStringLiteral("Roses Inc")});
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(EMailDialogTest, BusinessTabPreselectsTheBusiness)
{
    frmEMail dialog(frmEMail::BusinessContacts, hall_);
    EXPECT_EQ(dialog.tabEMail->currentIndex(), 1);
    EXPECT_EQ(dialog.cellText(1, dialog.grdEMail[1]->currentRow(), QStringLiteral("BusinessName")),
              QStringLiteral("Town Hall"));

    // The dialog still opens on the business tab, but without a matching row no row becomes
    // current.
    frmEMail noAddress(frmEMail::BusinessContacts, quiet_);
    EXPECT_EQ(noAddress.tabEMail->currentIndex(), 1);
    EXPECT_EQ(noAddress.grdEMail[1]->currentRow(), -1);
}

TEST_F(EMailDialogTest, SearchMovesToFirstNameStartingWithText)
{
    frmEMail dialog(frmEMail::FamilyAndFriends, -1);
    // The rows are Ann, John twice and Mary, so Mary is row 3. The search ignores case and
    // compares from the start of the name: "Smith Jr., John" does not begin with "smith, m".
    dialog.txtSearch[0]->setText(QStringLiteral("smith, m"));
    EXPECT_EQ(dialog.grdEMail[0]->currentRow(), 3);
    // A text that matches nothing leaves the current row where it was.
    dialog.txtSearch[0]->setText(QStringLiteral("zzz"));
    EXPECT_EQ(dialog.grdEMail[0]->currentRow(), 3);
}

TEST_F(EMailDialogTest, RecipientButtonsAppendEverySelectedRowAndCreateHandsOverTheAddress)
{
    frmEMail dialog(frmEMail::FamilyAndFriends, -1);
    QTableWidget* grid = dialog.grdEMail[0];
    grid->selectRow(3);
    // selectRow() replaces the selection, while this adds row 0 to it. Mary was selected first,
    // yet Ann comes first in the result, so the addresses follow the order of the rows.
    grid->selectionModel()->select(grid->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialog.cmdEMail_Click(0);
    // The second click shows that addresses already in the box are added again, not dropped as
    // duplicates.
    dialog.cmdEMail_Click(0);
    EXPECT_EQ(dialog.recipients(0),
              QStringLiteral("ann@adams.net;mary@home.org;ann@adams.net;mary@home.org;"));
    // The row is found by its address because both of John's rows carry the same name. Selecting
    // it drops the two rows chosen before, so one address goes to Bcc, the box with index 2.
    grid->selectRow(column(dialog, 0, QStringLiteral("EMail")).indexOf(QStringLiteral("john@work.com")));
    dialog.cmdEMail_Click(2);
    dialog.txtSubject->setText(QStringLiteral("Fish & Chips"));
    dialog.cmdCreate_Click();

    // Must hold before the first address is read below, as an empty list has no element 0.
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls[0].toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:ann@adams.net;mary@home.org;ann@adams.net;mary@home.org;"
                             "?subject=Fish%20%26%20Chips&bcc=john@work.com;"));
}

TEST_F(EMailDialogTest, DoubleClickAppendsToTheToBoxOnEitherTab)
{
    frmEMail dialog(frmEMail::BusinessContacts, hall_);
    // The dialog was opened for Town Hall, so Zed's row is already current and the double click
    // takes his address. The argument is the tab; the address goes to the To box, index 0.
    dialog.grdEMail_DblClick(1);
    EXPECT_EQ(dialog.recipients(0), QStringLiteral("zed@hall.org;"));
}

} // namespace
