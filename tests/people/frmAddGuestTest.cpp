/*
 * Drives the dialog that adds a household, mostly by setting its fields through their object names
 * and calling store directly, then reading back the rows and the list entry it made. The fixture
 * owns both the dialog and the list that receives the entry, and open must run before any field is
 * looked up. The cancel test instead goes through the static Add call and a modal dialog.
 */
#include "GuestsScreenSupport.h"

#include "frmAddGuest.h"

#include <QGroupBox>
#include <QPushButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// One household, Ann Lee in "Club", exists before each test, so the dialog has a last name and a
// category to offer.
class frmAddGuestTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        addHouseholdRow(db(), QStringLiteral("Club"), {QString(), QStringLiteral("Ann"), QStringLiteral("Lee")});
    }
    frmAddGuest& open(const QString& category, long categoryId)
    {
        // Assigning a new dialog destroys the one before it, so pointers taken from field do not
        // survive a second open.
        dialog = std::make_unique<frmAddGuest>(db(), category, categoryId);
        dialog->show();
        // Focus moves between widgets only in the active window, and the partner's last name is
        // filled in a test that relies on such moves.
        QApplication::setActiveWindow(dialog.get());
        return *dialog;
    }
    template <typename T> T* field(const char* name) { return dialog->findChild<T*>(QLatin1String(name)); }
    QPushButton* ok() { return field<QPushButton>("cmdButton0"); }
    QGroupBox* partnerPanel() { return field<QGroupBox>("szrSignificantOther"); }
    QSqlRecord adult(long groupId, int type)
    {
        // The result is dereferenced unchecked, so the row must exist. Tests read the columns by
        // position: 0 title, 1 first name, 2 last name, 3 suffix, 4 GCName, 5 GuestOf.
        return *db().selectOne(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix, GCName, GuestOf FROM GuestNames "
                                              "WHERE GroupID = ? AND Type = ?"),
                               {qlonglong(groupId), type});
    }
    std::unique_ptr<frmAddGuest> dialog;
    QListWidget list;
};

TEST_F(frmAddGuestTest, OkNeedsAFirstOrLastNameAndTheLastNameOpensThePartnerPanel)
{
    open(QStringLiteral("All"), 1);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add  Family or Friend"));
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_FALSE(partnerPanel()->isEnabled());
    // The spaces matter: GCName must follow as "John", trimmed. Two spaces alone, set further
    // down, must count as no name.
    field<QLineEdit>("txtGFName")->setText(QStringLiteral(" John "));
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_FALSE(partnerPanel()->isEnabled());
    EXPECT_EQ(field<QLineEdit>("txtGCName")->text(), QStringLiteral("John"));
    field<QLineEdit>("txtGFName")->setText(QStringLiteral("  "));
    EXPECT_FALSE(ok()->isEnabled());
    // A last name is enough for OK even with a blank first name, and it alone enables the partner
    // panel.
    field<QComboBox>("cboGLName")->setEditText(QStringLiteral("Smith"));
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_TRUE(partnerPanel()->isEnabled());
    EXPECT_GE(field<QComboBox>("cboGLName")->findText(QStringLiteral("Lee")), 0);
    EXPECT_GE(field<QComboBox>("cboCategory")->findText(QStringLiteral("Club")), 0);
}

TEST_F(frmAddGuestTest, WithoutAPartnerTheGuestOfPlaceholderIsAdded)
{
    open(QStringLiteral("Club"), 0);
    EXPECT_FALSE(field<QComboBox>("cboCategory")->isEnabled());
    field<QComboBox>("cboTitle0")->setEditText(QStringLiteral("Dr."));
    field<QLineEdit>("txtGFName")->setText(QStringLiteral("Ann"));
    field<QComboBox>("cboGLName")->setEditText(QStringLiteral("Lee"));
    field<QComboBox>("cboSuffix0")->setEditText(QStringLiteral("III"));
    // store is called directly, without a click on OK, and returns the new household's GroupID,
    // which the list entry must also carry as its user data.
    const long group = dialog->store(&list);
    ASSERT_GT(group, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Category FROM GroupIDs WHERE GroupID = ?"), {qlonglong(group)}).toString(), QStringLiteral("Club"));
    const QSqlRecord placeholder = adult(group, 1);
    EXPECT_EQ(placeholder.value(0).toString(), QString());
    // Built from the title and first name; last name and suffix stay in their own columns.
    EXPECT_EQ(placeholder.value(1).toString(), QStringLiteral("Guest Of Dr. Ann"));
    EXPECT_EQ(placeholder.value(2).toString(), QStringLiteral("Lee"));
    EXPECT_EQ(placeholder.value(3).toString(), QStringLiteral("III"));
    EXPECT_EQ(placeholder.value(4).toString(), QStringLiteral("Guest"));
    EXPECT_EQ(placeholder.value(5).toInt(), 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Lee III, Ann"));
    EXPECT_EQ(list.currentItem()->data(Qt::UserRole).toLongLong(), group);
}

TEST_F(frmAddGuestTest, MrsFillsThePartnersLastName)
{
    open(QStringLiteral("All"), 1);
    field<QLineEdit>("txtGFName")->setText(QStringLiteral("John"));
    field<QComboBox>("cboGLName")->setEditText(QStringLiteral(" Smith "));
    field<QComboBox>("cboSuffix0")->setEditText(QStringLiteral("Jr."));
    QComboBox* title = field<QComboBox>("cboTitle1");
    // The title box gets the focus, is edited and then loses it, so the partner's last name is
    // checked after the title has been left. The expected "Smith" is trimmed and lacks the suffix
    // "Jr.".
    title->setFocus();
    title->setEditText(QStringLiteral("Mrs."));
    field<QLineEdit>("txtSOName0")->setFocus();
    EXPECT_EQ(field<QLineEdit>("txtSOName1")->text(), QStringLiteral("Smith"));
    field<QLineEdit>("txtSOName0")->setText(QStringLiteral("Mary"));
    EXPECT_EQ(field<QLineEdit>("txtSOName2")->text(), QStringLiteral("Mary"));

    const long group = dialog->store(&list);
    const QSqlRecord partner = adult(group, 1);
    EXPECT_EQ(partner.value(0).toString(), QStringLiteral("Mrs."));
    EXPECT_EQ(partner.value(2).toString(), QStringLiteral("Smith"));
    EXPECT_EQ(partner.value(5).toInt(), 0);
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Smith Jr., John and Mary"));
}

TEST_F(frmAddGuestTest, CancelStoresNothing)
{
    // Registered before Add, which shows the dialog modally and returns only after it closes.
    whenModal([](QWidget* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtGFName"))->setText(QStringLiteral("John"));
        d->findChild<QPushButton*>(QStringLiteral("cmdButton1"))->click();
    });
    EXPECT_FALSE(frmAddGuest::Add(&list, db(), QStringLiteral("All"), 1));
    // The one household left is the one from SetUp.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM GroupIDs")), 1);
    EXPECT_EQ(list.count(), 0);
}

} // namespace
