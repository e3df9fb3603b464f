/*
 * Drives the RSVP screen as a user would, through clicks, typed keys, combo picks and modal
 * dialogs, and checks the result in the widgets, in the database and in the shell's record of
 * enabled buttons. A test stores its parties, households and guests first and then calls open(),
 * because the screen reads what it shows from the database. Small accessors look the screen's
 * widgets up by object name, and the guest grid is addressed by column name. Where several parties
 * exist, the event id in the shared context is usually set before opening to decide which one is
 * shown. The last part runs one drop-down test once per Tab gesture.
 */
#include "DefaultLocale.h"
#include "InvitationFixtures.h"
#include "ListHelpers.h"
#include "RecordGridModel.h"
#include "DropDownCells.h"
#include "PaintedText.h"
#include "ScreenTestKit.h"
#include "Settings.h"
#include "frmMenu.h"
#include "frmRSVPs.h"
#include "frmTimeLine.h"
#include "frmTablesAssign.h"
#include "SeatingDrag.h"
#include "SeatingPlan.h"
#include "../reportlib/ReportFixtures.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

using namespace tavrin;

namespace {

// Holds one screen and one recording shell per test. The helpers go through `screen`, so open()
// must have run before any of them that touches a widget; attending() and rsvpd() need only the
// database.
class frmRSVPsTest : public test::InvitationTest {
protected:
    // The screen is destroyed before the base class tears down, so that it does not outlive what
    // the base provides, such as the database and the context.
    void TearDown() override
    {
        screen.reset();
        InvitationTest::TearDown();
    }

    // Can be called again within a test: the assignment builds the new screen first and then
    // deletes the old one, so pointers and model indexes taken from the old screen are dead
    // afterwards. The shell is attached before show(), so the buttons the screen switches are
    // recorded from the start.
    frmRSVPs& open()
    {
        screen = std::make_unique<frmRSVPs>();
        screen->setShell(&shell);
        screen->setScreenProperty(QStringLiteral("DateFormat"), QStringLiteral("anything at all"));
        screen->setScreenProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:mm AP"));
        screen->resize(1100, 700);
        screen->show();
        // Makes the window active without relying on a window manager; keyboard focus, and with it
        // the key tests below, depends on an active window.
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    // Both the object name and the widget class must match, otherwise the result is null, and the
    // callers dereference it at once. Renaming a widget on the screen therefore means changing the
    // string here too.
    template <typename T> T* child(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QListWidget* households() { return child<QListWidget>("lstInvitees"); }
    QCheckBox* reply() { return child<QCheckBox>("chkRSVP"); }
    QTableView* guests() { return child<QTableView>("vsfRSVPDetail"); }
    auto* guestModel() { return qobject_cast<RecordGridModel*>(guests()->model()); }
    // Reads the label lblValue0 to lblValue6. As the tests below show, 0 counts households, 1
    // households that replied, 3 invited guests, 4 those attending, 5 those whose household
    // replied but who do not attend, and 6 guests still without a reply. The result is text, with
    // the locale's thousands separators.
    QString total(int i) { return child<QLabel>(qPrintable(QStringLiteral("lblValue%1").arg(i)))->text(); }
    QStringList entries(QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i) texts.append(combo->itemText(i));
        return texts;
    }
    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < households()->count(); ++i) texts.append(households()->item(i)->text());
        return texts;
    }
    // Goes through selectAsUser rather than only setting the index, so that the screen reacts as
    // it does to a user's pick. The text must match an entry exactly, case included; a missing one
    // gives index -1.
    void chooseCategory(const QString& text)
    {
        auto* combo = child<QComboBox>("cboShowCtgry");
        selectAsUser(combo, combo->findText(text));
    }
    // Looks the column up by its field name, so the tests hold when columns are reordered. The
    // index also works for hidden columns.
    QModelIndex guestCell(int row, const QString& column) { return guestModel()->index(row, guestModel()->columnIndex(column)); }
    // The click goes to the viewport, not to the table itself, because visualRect() is given in
    // viewport coordinates. The cell has to be scrolled into view, as the click lands on a real
    // screen position.
    void clickCheck(const QModelIndex& index)
    {
        const QRect r = guests()->visualRect(index);
        // The check box sits at the left of the cell.
        QTest::mouseClick(guests()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 10, r.center().y()));
    }
    // Opens the cell's editor and returns it while it is still open. The result is null when the
    // cell has no open editor or the editor is not a combo box, so callers assert on it before
    // typing.
    QComboBox* openEditor(const QModelIndex& index)
    {
        guests()->setFocus();
        guests()->setCurrentIndex(index);
        guests()->edit(index);
        return qobject_cast<QComboBox*>(guests()->indexWidget(index));
    }
    // Reads the database, not the grid, so it shows what was really stored. Any non-zero Attending
    // counts.
    long attending(long partyId)
    {
        return count(QStringLiteral("SELECT Count(1) FROM Invitees WHERE PartyID = ? AND Attending <> 0"), {qlonglong(partyId)});
    }
    // Takes the id that invite() returns, which identifies one household's invitation to one
    // party, not the household id.
    QVariant rsvpd(long partyGroup)
    {
        return value(QStringLiteral("SELECT RSVPd FROM PartyDetails WHERE PartyGroupID = ?"), {qlonglong(partyGroup)});
    }

    // Declared before `screen` so that it is destroyed after it: members go in reverse order, and
    // the screen holds a pointer to this shell.
    test::RecordingShell shell;
    std::unique_ptr<frmRSVPs> screen;
};

// A household exists but no party does, so nothing is listed although there are guests on file.
// The household list stays enabled here, unlike in the case of a party that has no households.
TEST_F(frmRSVPsTest, WithoutPartiesEverythingButTheListsAndOptionsIsOff)
{
    addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}});
    open();
    EXPECT_EQ(child<QComboBox>("cboParties")->count(), 0);
    EXPECT_FALSE(child<QComboBox>("cboParties")->isEnabled());
    EXPECT_FALSE(child<QComboBox>("cboShowCtgry")->isEnabled());
    EXPECT_EQ(child<QComboBox>("cboShowCtgry")->currentText(), "All");
    EXPECT_FALSE(reply()->isEnabled());
    EXPECT_FALSE(guests()->isEnabled());
    EXPECT_FALSE(child<QTabWidget>("tabRSVPInfo")->isEnabled());
    EXPECT_TRUE(households()->isEnabled());
    EXPECT_EQ(households()->count(), 0);
    EXPECT_TRUE(child<QLabel>("lblViewOptions")->isEnabled());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(total(i), "0");
    EXPECT_EQ(child<QLabel>("lblSummary0")->text(), "All");
    EXPECT_EQ(child<QLabel>("lblSummary1")->text(), "All");
    // The fallback of true makes the check strict: it passes only if the screen itself switched
    // the button off, not if it never mentioned the button.
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnMenu"), true));
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnTimeLine"), true));
}

// "All" is sorted in among the categories by name instead of being pinned to the top, so
// "Acquaintances" comes directly before it. Code that expects "All" at index 0 would pick the
// wrong entry.
TEST_F(frmRSVPsTest, CategoriesSortAroundAllWhichIsChosen)
{
    addParty(QStringLiteral("Gala"));
    addHousehold(QStringLiteral("Acquaintances"), {{0, "Ann", "Lee"}});
    open();
    const QStringList categories = entries(child<QComboBox>("cboShowCtgry"));
    ASSERT_GE(categories.size(), 3);
    EXPECT_EQ(categories.indexOf(QStringLiteral("Acquaintances")) + 1, categories.indexOf(QStringLiteral("All")));
    EXPECT_EQ(child<QComboBox>("cboShowCtgry")->currentText(), "All");
    // Here the fallback is false, so the check passes only if the screen explicitly enabled the
    // button.
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnMenu")));
}

// A household is listed under its guest of type 0 as "Last Suffix, First". The suffix belongs to
// the last name for sorting: "Smith Jr., John" comes before "Smith, Ann" because a space sorts
// before a comma.
TEST_F(frmRSVPsTest, HouseholdsAreListedByPrimaryInviteeAndFirstIsOpen)
{
    const long party = addParty(QStringLiteral("Gala"));
    long a = 0, b = 0;
    const QList<long> smiths = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Smith"}, {1, "Bob", "Smith"}}, &a);
    invite(party, a, smiths);
    invite(party, b, addHousehold(QStringLiteral("Family"), {{0, "John", "Smith", "", "Jr."}}, &b));
    long c = 0;
    invite(party, c, addHousehold(QStringLiteral("Family"), {{0, "John", "Smith"}}, &c));
    open();
    EXPECT_EQ(entries(), (QStringList{"Smith Jr., John", "Smith, Ann", "Smith, John"}));
    EXPECT_EQ(households()->currentRow(), 0);
    households()->setCurrentRow(1);
    // The heading above the grid joins the couple's names, while the list shows only Ann, the
    // primary invitee.
    EXPECT_EQ(child<QLabel>("lblInvitees")->text(), "Ann and Bob Smith");
    EXPECT_EQ(guestModel()->recordCount(), 2);
    // Opening with no event chosen beforehand picks the only party and writes its id to the shared
    // context, where other screens find it.
    EXPECT_EQ(context().EventID(), party);
}

TEST_F(frmRSVPsTest, EmptyCategoryListsAndCountsOnlyUncategorisedHouseholds)
{
    const long party = addParty(QStringLiteral("Gala"));
    long a = 0, b = 0, c = 0;
    invite(party, a, addHousehold(QVariant(QString()), {{0, "Nu", "Null"}}, &a));
    invite(party, b, addHousehold(QStringLiteral(""), {{0, "Em", "Empty"}}, &b));
    invite(party, c, addHousehold(QStringLiteral("Family"), {{0, "Fa", "Family"}}, &c));
    open();
    EXPECT_EQ(total(0), "3");
    chooseCategory(QString());
    EXPECT_EQ(entries(), (QStringList{"Empty, Em", "Null, Nu"}));
    // The totals follow the category filter: they fall from 3 to 2 when the "Family" household
    // drops out. Households and guests agree here because each household has a single guest.
    EXPECT_EQ(total(0), "2");
    EXPECT_EQ(total(3), "2");
    chooseCategory(QStringLiteral("Family"));
    EXPECT_EQ(entries(), QStringList{"Family, Fa"});
    EXPECT_EQ(child<QLabel>("lblSummary0")->text(), "Family");
}

// With a party but no households the list itself is disabled too, and the reply box must be
// unticked as well as disabled, since there is no household whose reply it could show.
TEST_F(frmRSVPsTest, PartyWithoutHouseholdsDisablesTheReply)
{
    addParty(QStringLiteral("Gala"));
    open();
    EXPECT_EQ(households()->count(), 0);
    EXPECT_FALSE(households()->isEnabled());
    EXPECT_FALSE(reply()->isEnabled());
    EXPECT_FALSE(reply()->isChecked());
    EXPECT_FALSE(child<QTabWidget>("tabRSVPInfo")->isEnabled());
    EXPECT_EQ(child<QTabWidget>("tabRSVPInfo")->tabText(0), "&Travel Info.");
    EXPECT_EQ(guestModel()->recordCount(), 0);
    EXPECT_TRUE(child<QLabel>("lblInvitees")->text().isEmpty());
}

// Showing an empty list unticks the reply box. That must count as a display change only: if it ran
// the same path as a user's click, it would clear the reply and the attendance of the household
// just left.
TEST_F(frmRSVPsTest, LeavingForAnEmptyCategoryKeepsTheLastHouseholdsAttendance)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group), true);
    db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1"));
    // A picklist entry that no household uses, which makes "Golf" selectable while its list is
    // empty.
    db().execute(QStringLiteral("INSERT INTO Picklists (ListType, Value) VALUES ('Category', 'Golf')"));
    open();
    EXPECT_TRUE(reply()->isChecked());
    chooseCategory(QStringLiteral("Golf"));
    EXPECT_FALSE(reply()->isChecked());
    EXPECT_EQ(attending(party), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT RSVPd FROM PartyDetails")), 1);
}

TEST_F(frmRSVPsTest, TotalsUseThousandsSeparators)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group);
    invite(party, group, ids);
    // The recursive query yields 1 to 1233, so with Ann the household has 1,234 guests, just
    // enough to need a separator. One statement replaces more than a thousand single inserts.
    db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1233) "
                                "INSERT INTO GuestNames (GroupID, Type, GFName, GLName) SELECT ?, 2, 'Kid' || i, 'Lee' FROM n"),
                 {qlonglong(group)});
    // Only type 2 is selected here because invite() has already added Ann; without the filter she
    // would be invited twice and the total would be 1,235.
    db().execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID) SELECT ?, GuestID FROM GuestNames "
                                "WHERE GroupID = ? AND Type = 2"),
                 {qlonglong(party), qlonglong(group)});
    // Each locale its own separator, whatever the locale of the pass.
    for (const auto& [locale, shown] : {std::pair{"en_US", "1,234"}, std::pair{"de_DE", "1.234"}}) {
        // The locale must be in force before open(), so that the totals are formatted under it,
        // and the object has to live until the end of the pass.
        const test::DefaultLocale inForce{QLocale(QString::fromLatin1(locale))};
        open();
        EXPECT_EQ(total(3), shown) << locale;
        EXPECT_EQ(total(6), shown) << locale;
    }
}

// The two directions are not symmetrical. Clearing the reply sets Attending to 0 for the whole
// household, while ticking it only records the reply and leaves attendance as it is stored.
TEST_F(frmRSVPsTest, ClearingTheReplyClearsAttendanceTickingKeepsIt)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    const long partyGroup = invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group), true);
    db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1"));
    open();
    EXPECT_EQ(total(4), "2");
    // A click five pixels from the left at half height lands on the box itself, whatever the width
    // of the widget.
    QTest::mouseClick(reply(), Qt::LeftButton, Qt::NoModifier, QPoint(5, reply()->height() / 2));
    EXPECT_FALSE(reply()->isChecked());
    EXPECT_EQ(rsvpd(partyGroup).toInt(), 0);
    EXPECT_EQ(attending(party), 0);
    EXPECT_EQ(total(4), "0");
    EXPECT_EQ(guestCell(0, QStringLiteral("Attending")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Marks the guest with the lowest id as attending directly in the database while the reply is
    // off. If ticking cleared attendance the count below would be 0, and if it set everyone it
    // would be 2; it stays 1.
    db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1 WHERE GuestID = (SELECT MIN(GuestID) FROM GuestNames)"));
    QTest::mouseClick(reply(), Qt::LeftButton, Qt::NoModifier, QPoint(5, reply()->height() / 2));
    EXPECT_EQ(rsvpd(partyGroup).toInt(), 1);
    EXPECT_EQ(attending(party), 1);
    EXPECT_EQ(total(1), "1");
}

// Attendance implies a reply, but absence does not cancel one. The guest therefore moves from
// total 4 (attending) to total 5 (replied, not attending) on the second click, and does not return
// to those awaiting a reply.
TEST_F(frmRSVPsTest, TickingAttendingRecordsTheReply)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    const long partyGroup = invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group));
    open();
    EXPECT_FALSE(reply()->isChecked());
    clickCheck(guestCell(0, QStringLiteral("Attending")));
    EXPECT_EQ(attending(party), 1);
    EXPECT_TRUE(reply()->isChecked());
    EXPECT_EQ(rsvpd(partyGroup).toInt(), 1);
    EXPECT_EQ(total(4), "1");

    clickCheck(guestCell(0, QStringLiteral("Attending")));
    EXPECT_EQ(attending(party), 0);
    EXPECT_TRUE(reply()->isChecked()) << "unticking leaves the reply";
    EXPECT_EQ(total(5), "1");
}

// A guest who no longer attends holds no seat, whether her Attending box is unticked or her
// household's reply is cleared.
TEST_F(frmRSVPsTest, ClearedAttendanceFreesTheSeat)
{
    for (const bool byReply : {false, true}) {
        // Both passes share one database, so the second one adds its own party and household, and
        // the queries below filter by PartyID.
        const long party = addParty(byReply ? QStringLiteral("Picnic") : QStringLiteral("Gala"));
        long group = 0;
        const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
        invite(party, group, ids, true);
        // Turns guest ids into seats 1 and 2. If Ann has id 5 and Bo id 6, the parameter is 4,
        // which gives Ann seat 1 and Bo seat 2. It relies on the two ids being consecutive.
        db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1, TableID = 1, Seat = GuestID - ? WHERE PartyID = ?"),
                     {qlonglong(ids[0] - 1), qlonglong(party)});
        // From the second pass on there are two parties, so the one to show has to be named before
        // the screen opens.
        context().setEventID(party);
        open();
        if (byReply)
            QTest::mouseClick(reply(), Qt::LeftButton, Qt::NoModifier, QPoint(5, reply()->height() / 2));
        else
            clickCheck(guestCell(0, QStringLiteral("Attending")));
        // Joins table and seat of each guest into one string in guest order; the ordered subquery
        // fixes that order. "0:0 1:2" means Ann lost her seat and Bo keeps seat 2 at table 1,
        // while "0:0 0:0" means the cleared reply freed both.
        const QString seats = QStringLiteral("SELECT group_concat(TableID || ':' || Seat, ' ') FROM "
                                             "(SELECT TableID, Seat FROM Invitees WHERE PartyID = ? ORDER BY GuestID)");
        EXPECT_EQ(value(seats, {qlonglong(party)}).toString(), byReply ? "0:0 0:0" : "0:0 1:2") << byReply;
        screen.reset();
    }
}

// Ann stops attending: the seating screen gives her seat to Bo. When she attends again she is
// not seated, and the seating plan and "Table Assignments By Table" show Bo alone on it.
TEST_F(frmRSVPsTest, AFreedSeatGoesToAnotherGuestAndTheReturningGuestWaitsUnseated)
{
    const long party = addParty(QStringLiteral("Gala"));
    db().execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Rose', 8)"), {qlonglong(party)});
    long lees = 0, rays = 0;
    // Ann and Bo are in separate households, so each has a reply of their own and only Ann's
    // attendance is touched by the clicks below.
    const long ann = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &lees).first();
    const long bo = addHousehold(QStringLiteral("Work"), {{0, "Bo", "Ray"}}, &rays).first();
    invite(party, lees, {ann}, true);
    invite(party, rays, {bo}, true);
    db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1"));
    db().execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = 1 WHERE GuestID = ?"), {qlonglong(ann)});
    context().setEventID(party);
    // Steps through the list until the first guest in the grid is Ann, so the test does not depend
    // on how the two households are sorted. FAIL() leaves only this lambda; the test itself goes
    // on after it.
    auto showAnn = [this, ann] {
        for (int row = 0; row < households()->count(); ++row) {
            households()->setCurrentRow(row);
            if (guestModel()->value(0, QStringLiteral("GuestID")).toLongLong() == ann) return;
        }
        FAIL() << "Ann's household is not listed";
    };
    open();
    showAnn();
    clickCheck(guestCell(0, QStringLiteral("Attending")));
    // The pending changes are committed before the screen is closed, since the seating screen
    // opened next reads attendance from the database.
    ASSERT_TRUE(screen->commitPending());
    screen.reset();

    auto seating = std::make_unique<frmTablesAssign>();
    seating->setShell(&shell);
    seating->show();
    SeatingBoard& board = seating->board();
    // A guest who does not attend is absent from the unseated list as well, so she cannot be
    // dragged to a table while she is away.
    EXPECT_EQ(board.unseated().node(guestKey(ann)), nullptr);
    SeatingDrag drag(board);
    // Tree 0 holds the unseated guests and tree 1 the tables. Bo is dropped on the table, not on a
    // given seat, and still ends up on seat 1, which shows that Ann's old seat counts as free.
    drag.press(0, guestKey(bo));
    ASSERT_TRUE(drag.move(0, true));
    drag.over(1, tableKey(1));
    drag.drop(1);
    EXPECT_EQ(board.seated().node(seatKey(1, 1))->text, QStringLiteral("01: Bo Ray"));
    ASSERT_TRUE(seating->commitPending());
    seating.reset();

    open();
    showAnn();
    clickCheck(guestCell(0, QStringLiteral("Attending")));
    ASSERT_TRUE(screen->commitPending());
    screen.reset();

    const QStringList page = reports::test::documentLines(*reports::test::runReport(
        QStringLiteral("Table Assignments By Table"), databaseFile(), QStringLiteral(" Where Parties.PartyID = %1 ").arg(party)));
    const QString text = page.join('\n');
    // Filters out the lines for seat 01 and requires exactly one, so a second guest printed on the
    // same seat would fail as well as a wrong name.
    EXPECT_EQ(page.filter(QRegularExpression("\\|01\\|")), QStringList({"Bo Ray|01|"})) << text.toStdString();
    // The search gives -1 when the report has no such group, which the assertion catches before
    // the value is used as a start position. Ann must appear after that heading, with her seat
    // column blank.
    const int notSeated = int(page.indexOf(QRegularExpression("^Table:\\|Not Seated.*")));
    ASSERT_GE(notSeated, 0) << text.toStdString();
    EXPECT_TRUE(page.mid(notSeated).contains(QStringLiteral("Ann Lee||"))) << text.toStdString();

    seating = std::make_unique<frmTablesAssign>();
    seating->setShell(&shell);
    seating->show();
    EXPECT_NE(seating->board().unseated().node(guestKey(ann)), nullptr);
    EXPECT_TRUE(seating->board().seated().node(seatKey(1, 1))->text.endsWith(QStringLiteral("Bo Ray")));
}

// Bo Brown attends on file although his household has no reply. Moving to him unticks the reply
// box, and if that ran the clearing path his attendance would be lost and the count would drop
// from 2 to 1.
TEST_F(frmRSVPsTest, ShowingAnotherHouseholdStoresNothing)
{
    const long party = addParty(QStringLiteral("Gala"));
    long a = 0, b = 0;
    invite(party, a, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Adams"}}, &a), true);
    invite(party, b, addHousehold(QStringLiteral("Family"), {{0, "Bo", "Brown"}}, &b));
    db().execute(QStringLiteral("UPDATE Invitees SET Attending = 1"));
    open();
    EXPECT_TRUE(reply()->isChecked());
    households()->setCurrentRow(1);
    EXPECT_FALSE(reply()->isChecked());
    EXPECT_EQ(attending(party), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE RSVPd <> 0")), 1);
}

TEST_F(frmRSVPsTest, GuestNameCannotBeEdited)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group));
    open();
    const QModelIndex name = guestCell(0, QStringLiteral("GuestName"));
    // The name comes with a blank on either side, so comparisons elsewhere trim it first.
    EXPECT_EQ(name.data().toString(), " Ann Lee ");
    EXPECT_FALSE(guestModel()->flags(name) & Qt::ItemIsEditable);
    // The id column is hidden but remains in the model, where code can still read it.
    EXPECT_TRUE(guests()->isColumnHidden(guestModel()->columnIndex(QStringLiteral("GuestID"))));
}

// Roles belong to the event type, not to the party. Both parties are reunions, so a role typed at
// the first must be offered at the second.
TEST_F(frmRSVPsTest, TypedRoleIsAddedToTheEventTypeAndStored)
{
    const long party = addParty(QStringLiteral("Gala"), QStringLiteral("Reunion"));
    const long other = addParty(QStringLiteral("Picnic"), QStringLiteral("Reunion"));
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    invite(party, group, ids);
    invite(other, group, ids);
    context().setEventID(party);
    open();
    QComboBox* editor = openEditor(guestCell(0, QStringLiteral("RoleID")));
    ASSERT_NE(editor, nullptr);
    // The blanks around the word are typed on purpose: the stored role is plain "Usher", so the
    // text is trimmed before it is looked up or added.
    QTest::keyClicks(editor->lineEdit(), QStringLiteral(" Usher "));
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();   // the grid commits an edit ended by Enter just after the key
    // A new role is added without asking the user; any prompt would show up in this list.
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.messages().join(QLatin1Char('\n')).toStdString();
    const long reunion = eventType(QStringLiteral("Reunion"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypeRoles WHERE RoleName = 'Usher' AND EventTypeID = ?"),
                    {qlonglong(reunion)}), 1);
    const QVariant usher = value(QStringLiteral("SELECT RoleID FROM EventTypeRoles WHERE RoleName = 'Usher' AND EventTypeID = ?"),
                                 {qlonglong(reunion)});
    EXPECT_EQ(value(QStringLiteral("SELECT RoleID FROM Invitees WHERE PartyID = ? AND GuestID = ?"),
                    {qlonglong(party), qlonglong(ids[0])}), usher);
    EXPECT_EQ(guestCell(0, QStringLiteral("RoleID")).data().toString(), "Usher");

    editor = openEditor(guestCell(1, QStringLiteral("RoleID")));
    ASSERT_NE(editor, nullptr);
    // Quotation marks in a name must survive storing, display and the reloaded list unchanged.
    QTest::keyClicks(editor->lineEdit(), QStringLiteral("Best \"Man\""));
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(guestCell(1, QStringLiteral("RoleID")).data().toString(), "Best \"Man\"");

    selectAsUser(child<QComboBox>("cboParties"), child<QComboBox>("cboParties")->findData(qlonglong(other)));
    editor = openEditor(guestCell(0, QStringLiteral("RoleID")));
    ASSERT_NE(editor, nullptr);
    EXPECT_GE(editor->findText(QStringLiteral("Usher")), 0) << "another party of the kind offers it";
    EXPECT_GE(editor->findText(QStringLiteral("Best \"Man\"")), 0);
}

// The menu column is shown only for a party that requires a menu selection, which is the third
// argument of addParty(). The same guest is invited to both parties, so switching between them
// changes nothing but that setting.
TEST_F(frmRSVPsTest, MenuColumnFollowsThePartyAndAPickIsStoredAtOnce)
{
    const long plain = addParty(QStringLiteral("Alpha"));
    const long dinner = addParty(QStringLiteral("Beta"), QStringLiteral("Wedding"), true);
    for (const char* item : {"Salmon", "Beef", "Chicken"})
        db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {qlonglong(dinner), QString::fromUtf8(item)});
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group);
    invite(plain, group, ids);
    invite(dinner, group, ids);
    context().setEventID(plain);
    open();
    EXPECT_TRUE(guests()->isColumnHidden(guestModel()->columnIndex(QStringLiteral("MenuID"))));

    selectAsUser(child<QComboBox>("cboParties"), child<QComboBox>("cboParties")->findData(qlonglong(dinner)));
    EXPECT_FALSE(guests()->isColumnHidden(guestModel()->columnIndex(QStringLiteral("MenuID"))));
    auto* editor = openEditor(guestCell(0, QStringLiteral("MenuID")));
    ASSERT_NE(editor, nullptr);
    // The choices were inserted as Salmon, Beef, Chicken and are listed by name, so index 1 below
    // is "Chicken".
    EXPECT_EQ(entries(editor), (QStringList{"Beef", "Chicken", "Salmon"}));
    editor->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(); Qt sends that only for a user's choice, so the
    // test emits it itself. The database is then read with the editor still open, because the pick
    // is stored without waiting for the edit to end.
    emit editor->activated(1);
    EXPECT_EQ(value(QStringLiteral("SELECT MenuItem FROM Menu WHERE MenuID = (SELECT MenuID FROM Invitees WHERE PartyID = ?)"),
                    {qlonglong(dinner)}).toString(),
              "Chicken");
}

// The texts `view` paints, each run as drawn.
QStringList paintedRuns(QWidget* view)
{
    // Trimmed because guest names are drawn with the blanks they carry at both ends.
    QStringList runs;
    for (const test::PaintedText& p : test::paintedTexts(view)) runs << p.text.trimmed();
    return runs;
}

// A party of twelve menu choices, the longest of 37 characters, in the room a 1024-wide window
// gives the screen: the guests' names show whole on one line, the long choice is cut with "…"
// and shown whole on hover, and an open list shows its entries whole.
TEST_F(frmRSVPsTest, ManyMenuChoicesLeaveTheNamesWholeAndTheListsWide)
{
    const long gala = addParty(QStringLiteral("Gala"), QStringLiteral("Wedding"), true);
    const QString longest = QStringLiteral("Pan-Seared Sea Bass with Lemon Butter");
    ASSERT_EQ(longest.size(), 37);
    long chosen = 0;
    for (const QString& item : {longest, QStringLiteral("Beef"), QStringLiteral("Chicken"), QStringLiteral("Duck"),
                                QStringLiteral("Fish"), QStringLiteral("Gnocchi"), QStringLiteral("Halibut"), QStringLiteral("Lasagne"),
                                QStringLiteral("Risotto"), QStringLiteral("Salmon"), QStringLiteral("Tofu"), QStringLiteral("Venison")}) {
        const long id = long(db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {qlonglong(gala), item}));
        if (item == longest) chosen = id;
    }
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Edward", "Adams", "Mr."}, {1, "Margaret", "Adams", "Mrs."},
                                                                    {2, "Thomas", "Adams"}, {2, "Charlotte", "Adams"}}, &group);
    invite(gala, group, ids);
    db().execute(QStringLiteral("UPDATE Invitees SET MenuID = ?, RoleID = 9 WHERE GuestID = ?"), {qlonglong(chosen), qlonglong(ids[0])});
    context().setEventID(gala);
    open();
    screen->resize(880, 620);
    // Lets the pending resize and layout run, so that the text is captured at the new column
    // widths.
    QApplication::processEvents();

    QTableView* grid = guests();
    const QStringList runs = paintedRuns(grid->viewport());
    for (int row = 0; row < 4; ++row) {
        const QString name = guestCell(row, QStringLiteral("GuestName")).data().toString().trimmed();
        EXPECT_TRUE(runs.contains(name)) << name.toStdString() << " is not painted whole on one line: " << runs.join(QLatin1Char('|')).toStdString();
    }
    // Accepts a painted run that ends in the ellipsis and is otherwise the beginning of the full
    // name. "Pan-Seared Sea…" loses its last character and "Pan-Seared Sea" is a prefix, so it
    // matches; the uncut text would not.
    const auto cutChoice = std::find_if(runs.cbegin(), runs.cend(), [&](const QString& r) {
        return r.endsWith(QChar(0x2026)) && longest.startsWith(r.chopped(1));
    });
    EXPECT_NE(cutChoice, runs.cend()) << "the long choice is cut with \"…\": " << runs.join(QLatin1Char('|')).toStdString();

    const QModelIndex menu = guestCell(0, QStringLiteral("MenuID"));
    // Sends the tooltip event directly instead of waiting for the hover delay. It needs the point
    // twice: in viewport coordinates to find the cell, and in global ones to place the tip.
    QHelpEvent hover(QEvent::ToolTip, grid->visualRect(menu).center(), grid->viewport()->mapToGlobal(grid->visualRect(menu).center()));
    QApplication::sendEvent(grid->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), longest) << "whole on hover";
    QToolTip::hideText();

    for (const char* column : {"MenuID", "RoleID"}) {
        QComboBox* editor = openEditor(guestCell(0, QString::fromLatin1(column)));
        ASSERT_NE(editor, nullptr) << column;
        editor->showPopup();
        QApplication::processEvents();
        const QStringList listed = paintedRuns(editor->view()->viewport());
        // Blank entries are skipped because they paint no text. Only painted texts are compared,
        // so an entry that is scrolled out of the open list fails just like one that is cut.
        for (int i = 0; i < editor->count(); ++i)
            if (!editor->itemText(i).isEmpty())
                EXPECT_TRUE(listed.contains(editor->itemText(i))) << column << ": \"" << editor->itemText(i).toStdString()
                                                                 << "\" is cut in the open list: " << listed.join(QLatin1Char('|')).toStdString();
        editor->hidePopup();
        // The list is closed first, so that Escape reaches the editor and ends the edit before the
        // next column is opened.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

TEST_F(frmRSVPsTest, AltDownStoresTheOpenEditThenMoves)
{
    const long party = addParty(QStringLiteral("Gala"));
    long a = 0, b = 0;
    const QList<long> adams = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Adams"}}, &a);
    invite(party, a, adams);
    invite(party, b, addHousehold(QStringLiteral("Family"), {{0, "Bo", "Brown"}}, &b));
    open();
    QComboBox* editor = openEditor(guestCell(0, QStringLiteral("RoleID")));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->lineEdit(), QStringLiteral("usher"));
    // The key goes to the line edit inside the open editor, not to the grid, so the shortcut has
    // to work while a cell is being edited. The typed role must be stored before the household
    // changes, or it would be lost or land on the next one.
    test::pressKey(editor->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(value(QStringLiteral("SELECT RoleName FROM EventTypeRoles WHERE RoleID = "
                                   "(SELECT RoleID FROM Invitees WHERE GuestID = ?)"), {qlonglong(adams[0])}).toString(),
              "Usher") << "the wedding's listed role, case ignored";
    EXPECT_EQ(households()->currentRow(), 1);

    households()->setFocus();
    test::pressKey(households(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(households()->currentRow(), 1) << "nothing below the last";
    test::pressKey(households(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(households()->currentRow(), 0);
}

TEST_F(frmRSVPsTest, MenuEditorTurnsTheMenuColumnOnAndGuestsAreReadAgain)
{
    const long party = addParty(QStringLiteral("Gala"));
    const long fish = long(db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish')"), {qlonglong(party)}));
    db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Duck')"), {qlonglong(party)});
    long group = 0;
    invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group));
    db().execute(QStringLiteral("UPDATE Invitees SET MenuID = ?"), {qlonglong(fish)});
    open();
    const int menu = guestModel()->columnIndex(QStringLiteral("MenuID"));
    EXPECT_TRUE(guests()->isColumnHidden(menu));
    QString title;
    // Armed before MenuSelections() is called, because that call does not return until the dialog
    // is closed; the handler runs inside it. The title is copied out so that it can be checked
    // after the dialog is gone.
    test::whenModal([&title](QWidget* modal) {
        auto* editor = qobject_cast<frmMenu*>(modal);
        ASSERT_TRUE(editor);
        title = editor->windowTitle();
        editor->findChild<QCheckBox*>(QStringLiteral("chkSelectionRequired"))->setChecked(true);
        editor->cmdOK_Click();
    });
    screen->MenuSelections();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Edit Menu for Gala - ")));
    EXPECT_FALSE(guests()->isColumnHidden(menu));
    // Ann's stored choice is still shown once the editor has saved the menu, so her MenuID still
    // refers to an existing row.
    EXPECT_EQ(guestCell(0, QStringLiteral("MenuID")).data().toString(), "Fish");
    auto* editor = openEditor(guestCell(0, QStringLiteral("MenuID")));
    ASSERT_NE(editor, nullptr);
    // The editor's default rows, a blank and "Undecided", are ordinary choices.
    EXPECT_EQ(entries(editor), (QStringList{"", "Duck", "Fish", "Undecided"}));
}

TEST_F(frmRSVPsTest, TimeLineEditsOnTheScreensConnection)
{
    const long party = addParty(QStringLiteral("Gala"));
    // Three formats are passed and the dialog's grid must use the third, "hh:mm", not the "h:mm
    // AP" given second.
    context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("hh:mm"));
    open();
    QString gridFormat;
    test::whenModal([&gridFormat](QWidget* modal) {
        auto* editor = qobject_cast<frmTimeLine*>(modal);
        ASSERT_TRUE(editor);
        gridFormat = editor->gridTimeFormat();
        editor->cmdAdd_Click();
        editor->cmdOK_Click();
    });
    screen->TimeLine();
    EXPECT_EQ(gridFormat, "hh:mm");
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Music WHERE PartyID = ?"), {qlonglong(party)}), 1);
}

TEST_F(frmRSVPsTest, OptionsHidingEveryPartyAndBringingThemBack)
{
    const long party = addParty(QStringLiteral("Gala"));
    long group = 0;
    invite(party, group, addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}}, &group));
    // Moves the party into the past, which is what the hide option filters on.
    db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = '2020-01-01' WHERE PartyID = ?"), {qlonglong(party)});
    open();
    // Only arms the handler for the next dialog, so it must be called before each ViewOptions().
    // `hide` is captured by value because the inner lambda runs after this one has returned.
    const auto setHidePast = [](bool hide) {
        test::whenModal([hide](QWidget* modal) {
            auto* options = qobject_cast<frmViewOptions*>(modal);
            options->chkHide->setChecked(hide);
            options->cmdOK_Click();
        });
    };
    setHidePast(true);
    screen->ViewOptions();
    // With its only party hidden the screen must fall back to the state it has without parties,
    // and leave nothing of the old one behind.
    EXPECT_EQ(child<QComboBox>("cboParties")->count(), 0);
    EXPECT_EQ(households()->count(), 0) << "the old party's households go";
    EXPECT_FALSE(guests()->isEnabled());
    EXPECT_FALSE(shell.enabled.value(QStringLiteral("btnMenu"), true));
    EXPECT_EQ(total(0), "0");

    setHidePast(false);
    screen->ViewOptions();
    EXPECT_EQ(child<QComboBox>("cboParties")->count(), 1);
    // Bringing the party back must enable again everything that was switched off, not merely
    // refill the lists.
    EXPECT_TRUE(guests()->isEnabled());
    EXPECT_TRUE(child<QComboBox>("cboShowCtgry")->isEnabled());
    EXPECT_TRUE(reply()->isEnabled());
    EXPECT_EQ(entries(), QStringList{"Lee, Ann"});
    EXPECT_TRUE(shell.enabled.value(QStringLiteral("btnMenu")));
    EXPECT_EQ(total(0), "1");
}

// Tab in the last guest's open Role list takes the role marked there and leaves the grid at
// once, the current cell unchanged.
TEST_F(frmRSVPsTest, OneTabLeavesTheLastCellWithItsListOpen)
{
    const long party = addParty(QStringLiteral("Gala"), QStringLiteral("Reunion"));
    for (const char* role : {"Host", "Usher"})
        db().execute(QStringLiteral("INSERT INTO EventTypeRoles (EventTypeID, RoleName) VALUES (?, ?)"),
                     {qlonglong(eventType(QStringLiteral("Reunion"))), QString::fromLatin1(role)});
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    invite(party, group, ids);
    context().setEventID(party);
    open();
    const QModelIndex role = guestCell(1, QStringLiteral("RoleID"));
    // Returns the text of the entry it marked, or an empty string when no list opened, so the test
    // does not depend on how the roles are sorted.
    const QString marked = test::openCellListAndMarkNext(guests(), role);
    ASSERT_FALSE(marked.isEmpty()) << "the list opens on F4";
    test::keyToFocus(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Where the window's focus is (offscreen, a closed list leaves no window active).
    QWidget* focus = screen->focusWidget();
    // An open cell editor is a child of the grid, so the check excludes the grid and everything
    // inside it: one Tab must both close the editor and leave the grid.
    EXPECT_TRUE(focus && focus != guests() && !guests()->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "nothing");
    EXPECT_EQ(guests()->currentIndex(), role);
    EXPECT_EQ(guestCell(1, QStringLiteral("RoleID")).data().toString(), marked);
}

} // namespace

namespace {

// Adds the gesture as a parameter to the same fixture, so the test below runs once for each
// gesture with a fresh screen and shell.
class frmRSVPsDropDownTab : public frmRSVPsTest, public ::testing::WithParamInterface<test::DropDownTabGesture> {};

// Role (which takes typed roles) and Menu Selection (which does not): Tab takes an entry of the
// list only when the user moved to it with the keys.
TEST_P(frmRSVPsDropDownTab, EveryDropDownCellKeepsWhatTheUserTypedOrChose)
{
    const long party = addParty(QStringLiteral("Gala"), QStringLiteral("Reunion"));
    const qlonglong reunion = eventType(QStringLiteral("Reunion"));
    for (const char* role : {"Host", "Usher", "Speaker"})
        db().execute(QStringLiteral("INSERT INTO EventTypeRoles (EventTypeID, RoleName) VALUES (?, ?)"), {reunion, QString::fromLatin1(role)});
    // Without this setting the menu column stays hidden; with it the row has the two drop-down
    // cells the assertion below expects.
    db().execute(QStringLiteral("UPDATE Parties SET MenuSelectionRequired = 1 WHERE PartyID = ?"), {qlonglong(party)});
    for (const char* dish : {"Beef", "Fish", "Pasta"})
        db().execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {qlonglong(party), QString::fromLatin1(dish)});
    long group = 0;
    const QList<long> ids = addHousehold(QStringLiteral("Family"), {{0, "Ann", "Lee"}, {1, "Bo", "Lee"}}, &group);
    invite(party, group, ids);
    // Both cells start with a value, so a gesture that must leave the cell alone can be told from
    // one that empties it or takes another entry.
    db().execute(QStringLiteral("UPDATE Invitees SET RoleID = (SELECT RoleID FROM EventTypeRoles WHERE RoleName = 'Usher' AND EventTypeID = ?), "
                                "MenuID = (SELECT MenuID FROM Menu WHERE MenuItem = 'Fish')"),
                 {reunion});
    context().setEventID(party);
    open();
    const QList<QModelIndex> cells = test::dropDownCells(guests(), 0);
    ASSERT_EQ(cells.size(), 2) << "Role and Menu Selection";
    // A persistent index follows its cell if the model moves rows or columns while the first
    // cell's value is stored.
    for (const QPersistentModelIndex cell : cells) {
        const std::string column = guestModel()->columnAt(cell.column()).name.toStdString();
        // Performs the gesture on the cell and returns the text that must be there afterwards, so
        // the expectation varies with the parameter.
        const QString expected = test::leaveDropDownWithTab(GetParam(), guests(), cell);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << column;
        EXPECT_EQ(cell.data().toString(), expected) << column;
    }
    // The left joins return the guest's row even if a role or menu choice is missing; such a value
    // reads as empty text instead of making the whole lookup fail.
    const auto stored = db().selectOne(QStringLiteral("SELECT r.RoleName, m.MenuItem FROM Invitees i LEFT JOIN EventTypeRoles r ON r.RoleID = i.RoleID "
                                                      "LEFT JOIN Menu m ON m.MenuID = i.MenuID WHERE i.GuestID = ?"),
                                       {qlonglong(ids.first())});
    ASSERT_TRUE(stored);
    // Compares the database with what the grid shows. This depends on the role cell coming before
    // the menu cell in `cells`, in the order of the selected columns.
    EXPECT_EQ(stored->value(0).toString(), cells.at(0).data().toString());
    EXPECT_EQ(stored->value(1).toString(), cells.at(1).data().toString());
}

// Each run is named after its gesture. GoogleTest requires these names to be unique and made of
// letters, digits and underscores, which a new gesture's name must respect.
INSTANTIATE_TEST_SUITE_P(Gestures, frmRSVPsDropDownTab, ::testing::ValuesIn(test::dropDownTabGestures()),
                         [](const auto& info) { return info.param.name; });

} // namespace
