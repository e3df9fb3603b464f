/*
 * Drives the party screen and its Add dialog as a user would, and checks fields, list, messages
 * and stored rows together. A screen test first adds its rows, then calls open(), changes
 * something with typeAndLeave() or a click, and reads the database back. Messages end up in
 * promptStandIn, which records them and hands out the answers queued beforehand, while tool states
 * go to the recording shell. A dialog that blocks its caller is worked by a function given to
 * whenModal() before the call that opens it.
 */
#include "DateField.h"
#include "DefaultLocale.h"
#include "EventTypeCatalogue.h"
#include "NumberFields.h"
#include "ParamNames.h"
#include "PartyTask.h"
#include "SaveOnLeave.h"
#include "PartyScreens.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Settings.h"
#include "TimeField.h"
#include "frmAddEvent.h"
#include "frmEvents.h"
#include "frmViewOptions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace tavrin;

namespace {

class frmEventsTest : public test::PartyTest {
protected:
    void TearDown() override
    {
        // The screen goes first, while the things the base fixture set up are still there for it.
        screen.reset();
        PartyTest::TearDown();
    }

    // Rows, settings and the current party must be in place before this call, because the tests
    // expect to see them right after it. Shell and formats are set before the screen is shown. The
    // date format applies to the date field, which shows 09/02/2026 where the list writes
    // 9/2/2026.
    frmEvents& open()
    {
        screen = std::make_unique<frmEvents>();
        screen->setShell(&shell);
        screen->setScreenProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
        screen->setScreenProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:mm AP"));
        screen->show();
        // Widgets get the keyboard focus only in the active window, and the tests rely on
        // setFocus() taking effect.
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    // Finds a widget by object name and type. The result is null if either does not match, so a
    // renamed widget makes the test crash where it uses the pointer.
    template <typename T> T* field(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QListWidget* list() { return field<QListWidget>("lstParties"); }
    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) texts.append(list()->item(i)->text());
        return texts;
    }
    QString current() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }

    // Types into a field and leaves it the way the screen sees a user leave it.
    bool typeAndLeave(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        // setText() resets the modified flag, so it is raised again to look like typing.
        // commitPending() then answers false when the screen refuses the text.
        edit->setModified(true);
        return screen->commitPending();
    }

    long attendTasks(long partyId)
    {
        return count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ? AND Task LIKE 'Attend %'"), {qlonglong(partyId)});
    }

    // Declared ahead of the screen, which is handed its address, so that it is destroyed later
    // than the screen.
    test::RecordingShell shell;
    std::unique_ptr<frmEvents> screen;
};

TEST_F(frmEventsTest, EmptyScreenDisablesFieldsAndTools)
{
    open();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(field<QLineEdit>("txtParty")->isEnabled());
    EXPECT_FALSE(field<QLineEdit>("txtPInfo0")->isEnabled());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(field<QLabel>("lblViewOptions")->isEnabled());
    // The default of true makes a tool that was never reported fail here, since only an explicit
    // "disabled" counts.
    for (const char* tool : {"btnDelete", "btnMenu", "btnTimeLine"}) EXPECT_FALSE(shell.enabled.value(tool, true)) << tool;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(field<QLabel>(qPrintable(QStringLiteral("lblValue%1").arg(i)))->text(), QStringLiteral("0"));
}

TEST_F(frmEventsTest, LoadListsPartiesAndSelectsTheCurrentParty)
{
    addParty(QStringLiteral("Gala"), QDate(2026, 9, 1));
    const long picnic = addParty(QStringLiteral("Picnic"));
    addParty(QStringLiteral("Cards"), QDate(2026, 12, 1), long(context().HolidayCardEventTypeID()));
    // Written with SQL and not through the store, so the test covers just the loading and display
    // of these columns.
    db().execute(QStringLiteral("UPDATE Parties SET GivenBy = 'Ann', City = 'Austin', EstGuests = 40, \"Time\" = '18:30:00' "
                                "WHERE PartyID = ?"), {qlonglong(picnic)});
    // Names the party to be selected. Picnic is also first in the list as it has no date, and the
    // row added for the holiday card type does not appear.
    context().setEventID(picnic);
    open();
    EXPECT_EQ(entries(), (QStringList{"Picnic - (No Date)", "Gala - 9/1/2026"}));
    EXPECT_EQ(current(), QStringLiteral("Picnic - (No Date)"));
    EXPECT_EQ(field<QLineEdit>("txtParty")->text(), QStringLiteral("Picnic"));
    EXPECT_EQ(field<QLineEdit>("txtPInfo0")->text(), QStringLiteral("Ann"));
    EXPECT_EQ(field<QComboBox>("cboPInfo0")->currentText(), QStringLiteral("Austin"));
    EXPECT_EQ(field<IntField>("lngEstNumGuests")->number(), 40);
    // The stored 18:30:00 is shown in the format h:mm AP that open() set.
    EXPECT_EQ(field<TimeField>("dtmEventTime")->text(), QStringLiteral("6:30 PM"));
    EXPECT_TRUE(field<DateField>("dtmEventDate")->isEmpty());
    EXPECT_EQ(context().CurrentParty(), QStringLiteral("Picnic - (No Date)"));
    for (const char* tool : {"btnDelete", "btnMenu", "btnTimeLine"}) EXPECT_TRUE(shell.enabled.value(tool)) << tool;

    // Row 1 is Gala. Choosing it must update both the fields and the current party in the context,
    // which other code reads.
    list()->setCurrentRow(1);   // the user's choice
    EXPECT_EQ(context().EventID(), screen->CurrentPartyID());
    EXPECT_EQ(field<QLineEdit>("txtParty")->text(), QStringLiteral("Gala"));
}

TEST_F(frmEventsTest, SortByNameAndHidePastFromTheSettings)
{
    // With the clock at 15 June, Old falls on the 14th and is hidden, while Zoo on the 15th stays.
    // Art on the 18th comes first because the order is by name; by date it would be last.
    addParty(QStringLiteral("Zoo"), fixedNow().date());
    addParty(QStringLiteral("Old"), fixedNow().date().addDays(-1));
    addParty(QStringLiteral("Art"), fixedNow().date().addDays(3));
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("SortEvents"), QStringLiteral("1"));
    open();
    EXPECT_EQ(entries(), (QStringList{"Art - 6/18/2026", "Zoo - 6/15/2026"}));
}

TEST_F(frmEventsTest, TotalsShowEveryHouseholdWithThousandsSeparators)
{
    const long party = addParty(QStringLiteral("Huge"));
    // Makes 1234 households in one statement, enough to need a thousands separator in the totals.
    db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234) "
                                "INSERT INTO GroupIDs (Category) SELECT CASE WHEN i % 2 = 0 THEN 'Family' ELSE 'Friends' END FROM n"));
    // Every household whose id divides by 3 has replied. How many that is depends on the ids
    // handed out, so the number is counted below and not written into the test.
    db().execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) SELECT ?, GroupID, GroupID % 3 = 0 FROM GroupIDs"),
                 {qlonglong(party)});
    // One guest per household, which is why the total of guests equals the total of households.
    db().execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) SELECT GroupID, 0, 'A', 'B' FROM GroupIDs"));
    db().execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT ?, GuestID, 1 FROM GuestNames"),
                 {qlonglong(party)});
    const long households = count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ?"), {qlonglong(party)});
    // Guards the numbers below: a household already in the database would be invited too and shift
    // each total.
    ASSERT_EQ(households, 1234);
    const long replied = count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ? AND RSVPd <> 0"), {qlonglong(party)});
    open();
    auto value = [this](int i) { return field<QLabel>(qPrintable(QStringLiteral("lblValue%1").arg(i)))->text(); };
    EXPECT_EQ(value(0), QStringLiteral("1,234"));
    EXPECT_EQ(value(1), QLocale().toString(qlonglong(replied)));
    EXPECT_EQ(value(2), QLocale().toString(qlonglong(1234 - replied)));
    EXPECT_EQ(value(3), QStringLiteral("1,234"));
    // Each guest is marked as attending, yet this total equals the households that replied. With
    // one guest each, that means guests of a household without a reply are not counted.
    EXPECT_EQ(value(4), QLocale().toString(qlonglong(replied)));
    EXPECT_EQ(value(5), QStringLiteral("0"));
    EXPECT_EQ(value(6), QStringLiteral("0"));
}

TEST_F(frmEventsTest, DetailsAreStoredAsTheyAreLeft)
{
    const long id = addParty(QStringLiteral("Gala"));
    open();
    EXPECT_TRUE(typeAndLeave(field<QLineEdit>("txtPInfo1"), QStringLiteral("  Bob's \"Blue\" Night ")));
    EXPECT_EQ(partyValue(id, "Theme").toString(), QStringLiteral("Bob's \"Blue\" Night"));
    EXPECT_TRUE(typeAndLeave(field<QLineEdit>("txtPInfo1"), QString()));
    EXPECT_EQ(partyValue(id, "Theme").toString(), QString());
    // An emptied text is stored as empty and not as NULL, which the comparison above cannot tell
    // apart.
    EXPECT_FALSE(partyValue(id, "Theme").isNull());

    auto* style = field<QComboBox>("cboPInfo2");
    const int before = style->count();
    style->setFocus();
    style->setEditText(QStringLiteral("  Black Tie "));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(partyValue(id, "Style").toString(), QStringLiteral("Black Tie"));
    // A style not offered so far joins the list in its trimmed form. Formal, entered next, is
    // already offered, so the count stays the same.
    EXPECT_EQ(style->count(), before + 1);
    style->setEditText(QStringLiteral("Formal"));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(style->count(), before + 1);

    auto* city = field<QComboBox>("cboPInfo0");
    city->setFocus();
    city->setEditText(QStringLiteral("Chicago"));
    ASSERT_TRUE(screen->commitPending());
    // Replaces Chicago before it was used by any other party. Both cities stay on offer, and
    // Austin, entered second, is placed first in alphabetical order.
    city->setEditText(QStringLiteral(" Austin"));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(partyValue(id, "City").toString(), QStringLiteral("Austin"));
    QStringList cities;
    for (int i = 0; i < city->count(); ++i) cities.append(city->itemText(i));
    EXPECT_EQ(cities, (QStringList{"Austin", "Chicago"}));

    auto* guests = field<IntField>("lngEstNumGuests");
    EXPECT_TRUE(typeAndLeave(guests, QStringLiteral("75")));
    EXPECT_EQ(partyValue(id, "EstGuests").toInt(), 75);
    EXPECT_TRUE(typeAndLeave(guests, QString()));
    // An emptied guest count reads back as 0.
    EXPECT_EQ(partyValue(id, "EstGuests").toInt(), 0);
}

TEST_F(frmEventsTest, LocationTakesAtMost255Characters)
{
    const long id = addParty(QStringLiteral("Gala"));
    open();
    auto* location = field<QPlainTextEdit>("txtPInfo2");
    location->setFocus();
    test::typeInto(location, QString(200, QLatin1Char('a')));
    test::pressKey(location, Qt::Key_Return);
    test::typeInto(location, QString(100, QLatin1Char('b')));
    // The line break counts as one character: 200 a's, the break and 54 b's make 255, so the other
    // 46 b's are dropped.
    EXPECT_EQ(location->toPlainText(), QString(200, QLatin1Char('a')) + QLatin1Char('\n') + QString(54, QLatin1Char('b')));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(partyValue(id, "Address").toString().size(), 255);

    // A paste keeps only what fits.
    location->selectAll();
    QApplication::clipboard()->setText(QString(300, QLatin1Char('c')));
    // The selected text is replaced by the paste, so the full 255 characters are free and the last
    // 45 of the 300 are cut.
    location->paste();
    EXPECT_EQ(location->toPlainText(), QString(255, QLatin1Char('c')));
    ASSERT_TRUE(screen->commitPending());
    EXPECT_EQ(partyValue(id, "Address").toString(), QString(255, QLatin1Char('c')));
}

TEST_F(frmEventsTest, EmptiedNameIsRefusedAndRestored)
{
    const long id = addParty(QStringLiteral("Gala"));
    open();
    auto* name = field<QLineEdit>("txtParty");
    // Three blanks count as an empty name. The field goes back to the stored name, so screen and
    // database agree after the refusal.
    EXPECT_FALSE(typeAndLeave(name, QStringLiteral("   ")));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("Please enter a name for this party."));
    EXPECT_EQ(name->text(), QStringLiteral("Gala"));
    EXPECT_EQ(partyValue(id, "PartyName").toString(), QStringLiteral("Gala"));
}

TEST_F(frmEventsTest, RenameOntoAnotherPartysNameAndDateIsRefused)
{
    addParty(QStringLiteral("Gala"), QDate(2026, 9, 1));
    const long id = addParty(QStringLiteral("Dinner"), QDate(2026, 9, 1));
    context().setEventID(id);
    open();
    auto* name = field<QLineEdit>("txtParty");
    // Differs from the other party's name in letter case alone and has the same date, so it counts
    // as taken.
    EXPECT_FALSE(typeAndLeave(name, QStringLiteral("gala")));
    // Exactly one message is allowed; this also makes sure that calls[0] exists before it is read.
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text,
              QStringLiteral("You already have a party with this name.  You cannot have two parties with the same name."));
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_EQ(name->text(), QStringLiteral("Dinner"));
    EXPECT_EQ(partyValue(id, "PartyName").toString(), QStringLiteral("Dinner"));
}

TEST_F(frmEventsTest, TaskFollowsTickRenameDateAndTime)
{
    const long id = addParty(QStringLiteral("Gala"), QDate(2026, 9, 1));
    open();
    // A task of the user's own, which must follow a change of the party's name in its subject but
    // is not an attend task.
    const long userTask = addTask(id, QStringLiteral("Gala"), QStringLiteral("Book the band"));
    // Ticking the box stores the flag and creates the attend task in one go.
    field<QCheckBox>("chkAddTask")->click();
    EXPECT_EQ(partyValue(id, "AddToTaskList").toInt(), 1);
    ASSERT_EQ(attendTasks(id), 1);

    EXPECT_TRUE(typeAndLeave(field<QLineEdit>("txtParty"), QStringLiteral("O'Brien \"Gala\"")));
    EXPECT_EQ(current(), QStringLiteral("O'Brien \"Gala\" - 9/1/2026"));
    // Reads one column of the attend task afresh at each call, so the same helper serves before
    // and after a change.
    auto task = [&](const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM TaskList WHERE PartyID = ? AND Task LIKE 'Attend %'").arg(QLatin1String(column)),
                           {qlonglong(id)});
    };
    EXPECT_EQ(task("Task").toString(), QStringLiteral("Attend O'Brien \"Gala\""));
    EXPECT_EQ(task("TaskSubject").toString(), QStringLiteral("O'Brien \"Gala\""));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TaskSubject FROM TaskList WHERE TaskID = ?"), {qlonglong(userTask)}).toString(),
              QStringLiteral("O'Brien \"Gala\""));

    // A new date that hides the party still moves its task.
    Settings::setValue(QStringLiteral("Options"), QStringLiteral("HidePastEvents"), QStringLiteral("-1"));
    // 1 June lies before the clock's 15 June, so the party drops out of the list as soon as the
    // date is stored. The option is set after open(), so it must be read again when the list is
    // reloaded.
    EXPECT_TRUE(typeAndLeave(field<DateField>("dtmEventDate"), QStringLiteral("06/01/2026")));
    EXPECT_EQ(task("DueDate").toString(), QStringLiteral("2026-06-01"));
    EXPECT_EQ(partyValue(id, "Date").toString(), QStringLiteral("2026-06-01"));
    EXPECT_EQ(list()->count(), 0);
}

TEST_F(frmEventsTest, TimeIsStoredAndTheTaskRetimed)
{
    const long id = addParty(QStringLiteral("Gala"));
    open();
    field<QCheckBox>("chkAddTask")->click();
    // Midnight must arrive as 00:00:00 in both the party and its task, and not be taken for an
    // empty time.
    EXPECT_TRUE(typeAndLeave(field<TimeField>("dtmEventTime"), QStringLiteral("12:00 AM")));
    EXPECT_EQ(partyValue(id, "Time").toString(), QStringLiteral("00:00:00"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TimeDue FROM TaskList WHERE PartyID = ?"), {qlonglong(id)}).toString(),
              QStringLiteral("00:00:00"));
    // Neither 25 hours nor 99 minutes exist. The refusal leaves the midnight stored before
    // untouched.
    EXPECT_FALSE(typeAndLeave(field<TimeField>("dtmEventTime"), QStringLiteral("25:99")));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You did not enter a valid time.  Please re-enter a valid time."));
    EXPECT_EQ(partyValue(id, "Time").toString(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(typeAndLeave(field<TimeField>("dtmEventTime"), QString()));   // cleared: no time
    EXPECT_TRUE(partyValue(id, "Time").isNull());
    // There is no month 13 and no day 45. The party had no date, and a refused entry must leave it
    // that way.
    EXPECT_FALSE(typeAndLeave(field<DateField>("dtmEventDate"), QStringLiteral("13/45/2026")));
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You did not enter a valid date.  Please re-enter a valid date."));
    EXPECT_TRUE(partyValue(id, "Date").isNull());
}

TEST_F(frmEventsTest, UntickingDeletesOnlyTheAttendTask)
{
    const long id = addParty(QStringLiteral("Gala"));
    open();
    auto* box = field<QCheckBox>("chkAddTask");
    box->click();
    // Added while the box is ticked, so the party has two tasks when the box is cleared and just
    // the attend task may go.
    const long userTask = addTask(id, QStringLiteral("Gala"), QStringLiteral("Order flowers"));
    box->click();
    EXPECT_EQ(partyValue(id, "AddToTaskList").toInt(), 0);
    EXPECT_EQ(attendTasks(id), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE TaskID = ?"), {qlonglong(userTask)}), 1);
    box->click();   // back on the list although the party has another task
    EXPECT_EQ(attendTasks(id), 1);
}

TEST_F(frmEventsTest, DeleteAsksWithTheNameAndShowsTheEntryAbove)
{
    addParty(QStringLiteral("Art"), QDate(2026, 7, 1));
    // The middle of three entries by date, so there is one above and one below to choose from
    // after the delete.
    const long id = addParty(QStringLiteral("Bash"), QDate(2026, 8, 1));
    addParty(QStringLiteral("Cake"), QDate(2026, 9, 1));
    db().insert(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, 'Fish')"), {qlonglong(id)});
    addTask(id, QStringLiteral("Bash"), QStringLiteral("Attend Bash"));
    context().setEventID(id);
    open();
    field<QLineEdit>("txtParty")->setText(QStringLiteral("Bash!"));   // not saved yet: still quoted

    // Answers are queued before Delete(), since it asks and reads the answer within the same call.
    // After No the list must still hold 3 entries.
    promptStandIn.answers.enqueue(No);
    screen->Delete();
    const QString question = QStringLiteral("Are you sure that you want to delete Event \\ Party named Bash!?  Doing so will also "
                                            "permanently delete all information (i.e. invited guests, gifts received)  about the Bash!.");
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].text, question);
    EXPECT_EQ(promptStandIn.calls[0].buttons, int(YesNo));
    EXPECT_EQ(list()->count(), 3);

    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(entries(), (QStringList{"Art - 7/1/2026", "Cake - 9/1/2026"}));
    // The entry above the deleted one becomes current, which is Art and not Cake.
    EXPECT_EQ(current(), QStringLiteral("Art - 7/1/2026"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyID = ?"), {qlonglong(id)}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Menu WHERE PartyID = ?"), {qlonglong(id)}), 0);
    // The menu row went with the party, but its task stays on the task list.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM TaskList WHERE PartyID = ?"), {qlonglong(id)}), 1);

    promptStandIn.answers.enqueue(Yes);
    screen->Delete();   // the first entry: the new first one is shown
    EXPECT_EQ(current(), QStringLiteral("Cake - 9/1/2026"));
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(list()->count(), 0);
    // Removing the last party disables the list itself, whereas a screen opened without parties
    // leaves it enabled.
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
}

TEST_F(frmEventsTest, AddCreatesTheSeededPartyAndListsItLast)
{
    addParty(QStringLiteral("Art"), QDate(2026, 7, 1));
    open();
    // Must be set up before Add(), which does not return until the dialog is closed.
    test::whenModal([](QWidget* dialog) {
        // Typed in lower case, it has to find the existing Wedding type, as the type id checked
        // below shows.
        dialog->findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("wedding"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("  Our Day "));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    screen->Add();
    // The new party is put at the end under its bare name. It is not sorted in, and it lacks the
    // "(No Date)" that a loaded undated party shows.
    EXPECT_EQ(entries(), (QStringList{"Art - 7/1/2026", "Our Day"}));
    EXPECT_EQ(current(), QStringLiteral("Our Day"));
    EXPECT_EQ(context().CurrentParty(), QStringLiteral("Our Day"));
    const long id = screen->CurrentPartyID();
    EXPECT_EQ(partyValue(id, "EventTypeID").toLongLong(), ordinaryTypeId(QStringLiteral("Wedding")));
    EXPECT_EQ(field<QLineEdit>("txtParty")->text(), QStringLiteral("Our Day"));
    // Creating a party also fills its setup tables; the envelope rows stand as a sample of that.
    EXPECT_GT(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(id)}), 0);
}

// Parties > Add as a newcomer does it: the keys go wherever the focus is. However the type box
// gets the focus, its prompt is selected and the first key replaces it.
struct PromptFocus {
    const char* name;
    std::function<void(QComboBox*)> focus;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const PromptFocus& f, std::ostream* os) { *os << f.name; }

const PromptFocus kPromptFocus[] = {
    {"AsTheDialogOpens", [](QComboBox*) {}},
    {"BackFromTheNameBox",
     [](QComboBox*) {
         test::keyToFocus(Qt::Key_Tab);
         test::keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
     }},
    {"ClickAtItsEnd",
     [](QComboBox* type) {
         // Moves the focus away first, so that the click is what brings it back.
         test::keyToFocus(Qt::Key_Tab);
         QLineEdit* edit = type->lineEdit();
         // Clicks three pixels from the right edge. A plain click there would set the cursor and
         // drop the selection, which is the case this entry is about.
         QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
     }},
};

class frmEventsAddTyped : public frmEventsTest, public ::testing::WithParamInterface<PromptFocus> {};

TEST_P(frmEventsAddTyped, TheFirstKeyReplacesTheTypePrompt)
{
    open();
    const long types = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    bool typed = false;
    test::whenModal([&typed](QWidget* dialog) {
        // An ASSERT macro returns from the function it stands in. The inner lambda confines that
        // return to these steps, so the line after it can still close the dialog; left open, it
        // would keep Add() from returning.
        [&] {
            test::activateWindowOf(dialog);
            auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cboEventType"));
            // Focus arrives through events and may take a while, so the test waits up to 30
            // seconds instead of checking once.
            ASSERT_TRUE(QTest::qWaitFor([type] { return QApplication::focusWidget() == type; }, 30000));
            GetParam().focus(type);
            // The selection follows the focus once the events in hand are handled.
            ASSERT_TRUE(QTest::qWaitFor(
                [type] { return type->lineEdit()->selectedText() == EventTypeCatalogue::promptText(); }, 30000));
            // If the prompt were not selected, these keys would be added to it and the mixture
            // would be stored as a new type. The last two checks look for exactly that.
            test::typeToFocus(QStringLiteral("Wedding"));
            test::keyToFocus(Qt::Key_Tab);
            test::typeToFocus(QStringLiteral("Smith Wedding"));
            test::keyToFocus(Qt::Key_Return);
            typed = true;
        }();
        if (dialog->isVisible()) dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    screen->Add();
    // Shows that the steps ran to their end, as an ASSERT that fails inside the lambda does not
    // stop this function.
    ASSERT_TRUE(typed);
    EXPECT_EQ(current(), QStringLiteral("Smith Wedding"));
    EXPECT_EQ(partyValue(screen->CurrentPartyID(), "EventTypeID").toLongLong(), ordinaryTypeId(QStringLiteral("Wedding")));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), types);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes WHERE EventType LIKE '%Enter the type%'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Focus, frmEventsAddTyped, ::testing::ValuesIn(kPromptFocus),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmEventsTest, AddWithATakenNameStoresNothingAndCancelReturnsFalse)
{
    addParty(QStringLiteral("Art"));
    open();
    const long parties = count(QStringLiteral("SELECT Count(1) FROM Parties"));
    test::whenModal([this](QWidget* dialog) {
        // A type that does not exist yet, to show that a refused party name does not leave its new
        // type behind in the table.
        dialog->findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("Brand New Kind"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtPartyName"));
        name->setText(QStringLiteral("art"));
        dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // EXPECT and not ASSERT, so that the steps go on to Cancel even when a check fails. The
        // refusal keeps the dialog open and empties the name.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(name->text().isEmpty());
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    screen->Add();
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You already have a party named art.  Please enter another name for this party."));
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties")), parties);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes WHERE EventType = 'Brand New Kind'")), 0);
}

TEST_F(frmEventsTest, SavedViewOptionsReloadTheList)
{
    addParty(QStringLiteral("Zoo"), QDate(2026, 7, 1));
    addParty(QStringLiteral("Art"), QDate(2026, 8, 1));
    open();
    EXPECT_EQ(entries(), (QStringList{"Zoo - 7/1/2026", "Art - 8/1/2026"}));
    test::whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        ASSERT_TRUE(options);
        // Index 1 is the order by name, the same value as the stored SortEvents option. Zoo is
        // first by date and Art by name, so the list must turn round.
        options->cboSortBy->setCurrentIndex(1);
        options->cmdOK_Click();
    });
    // A label has no click signal, so the mouse release is sent to it by hand. sendEvent()
    // delivers it directly, and the list can be compared as soon as it returns.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field<QLabel>("lblViewOptions"), &click);
    EXPECT_EQ(entries(), (QStringList{"Art - 8/1/2026", "Zoo - 7/1/2026"}));
}

TEST_F(frmEventsTest, AltDownMovesThroughTheList)
{
    addParty(QStringLiteral("Art"), QDate(2026, 7, 1));
    addParty(QStringLiteral("Bash"), QDate(2026, 8, 1));
    open();
    auto* given = field<QLineEdit>("txtPInfo0");
    given->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    // Sent to a text field and not to the list: the screen must catch the key wherever the focus
    // is.
    QApplication::sendEvent(given, &down);
    EXPECT_EQ(current(), QStringLiteral("Bash - 8/1/2026"));
    // At the last entry the same key changes nothing and does not wrap round to Art.
    QApplication::sendEvent(given, &down);
    EXPECT_EQ(current(), QStringLiteral("Bash - 8/1/2026"));
}

// A party's name and date are taken case-blind in every script, however the second party gets
// them: added (a new party has no date), renamed or given a date.
enum class NameStep { Add, Rename, Redate };

// One row of the table below: which step brings the name and date together, the two spellings, and
// whether the dates meet as well.
struct NameAndDateCase {
    const char* label;
    NameStep step;
    QString stored, typed;
    bool sameDate;   // whether the typed name would share the stored party's date
};

inline void PrintTo(const NameAndDateCase& c, std::ostream* os) { *os << c.label << ' ' << c.typed.toStdString(); }

// Runs the one test with each row, on top of the screen fixture.
class PartyNameAndDateTest : public frmEventsTest, public ::testing::WithParamInterface<NameAndDateCase> {};

TEST_P(PartyNameAndDateTest, ATakenNameAndDateIsRefusedAndAnotherDateAllowed)
{
    const NameAndDateCase& c = GetParam();
    const QDate taken(2026, 9, 1);
    const QDate other(2026, 9, 2);
    const QString renamingMessage =
        QStringLiteral("You already have a party with this name.  You cannot have two parties with the same name.");
    switch (c.step) {
    case NameStep::Add: {
        // A new party starts without a date, so a stored party clashes if it is undated too and
        // does not if it has 1 September.
        addParty(c.stored, c.sameDate ? QDate() : taken);
        open();
        const long before = count(QStringLiteral("SELECT Count(1) FROM Parties"));
        test::whenModal([&c](QWidget* dialog) {
            dialog->findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("Wedding"));
            dialog->findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(c.typed);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // A refused name leaves the dialog open, and it must be closed for Add() to return.
            if (dialog->isVisible()) dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        screen->Add();
        const long typedParties =
            count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyName = ? AND \"Date\" IS NULL"), {c.typed});
        if (c.sameDate) {
            EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("You already have a party named ") + c.typed
                                                    + QStringLiteral(".  Please enter another name for this party."));
            EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties")), before);
            EXPECT_EQ(list()->count(), 1);
        } else {
            // Where the dates differ, the party must be stored under the typed spelling without a
            // message.
            EXPECT_TRUE(promptStandIn.calls.empty());
            EXPECT_EQ(typedParties, 1);
            EXPECT_EQ(current(), c.typed);
        }
        break;
    }
    case NameStep::Rename: {
        addParty(c.stored, taken);
        // The party to be renamed has the same date as the stored one for a clash, and the day
        // after otherwise.
        const long id = addParty(QStringLiteral("Dinner"), c.sameDate ? taken : other);
        context().setEventID(id);
        open();
        auto* name = field<QLineEdit>("txtParty");
        EXPECT_EQ(typeAndLeave(name, c.typed), !c.sameDate);
        EXPECT_EQ(partyValue(id, "PartyName").toString(), c.sameDate ? QStringLiteral("Dinner") : c.typed);
        EXPECT_EQ(name->text(), c.sameDate ? QStringLiteral("Dinner") : c.typed);
        // Without a refusal no message was recorded, and the last text is then empty.
        EXPECT_EQ(promptStandIn.lastText(), c.sameDate ? renamingMessage : QString());
        break;
    }
    case NameStep::Redate: {
        addParty(c.stored, taken);
        // Already bears the typed name, which is allowed as long as it has no date. The clash
        // comes when it is given 1 September; 2 September is accepted.
        const long id = addParty(c.typed);
        context().setEventID(id);
        open();
        auto* date = field<DateField>("dtmEventDate");
        EXPECT_EQ(typeAndLeave(date, c.sameDate ? QStringLiteral("09/01/2026") : QStringLiteral("09/02/2026")), !c.sameDate);
        const QVariant stored = partyValue(id, "Date");
        // The word Null stands for a missing date, so one comparison of strings serves both
        // outcomes and a failure prints clearly.
        EXPECT_EQ(stored.isNull() ? QStringLiteral("Null") : stored.toString(),
                  c.sameDate ? QStringLiteral("Null") : other.toString(Qt::ISODate));
        // After a refusal the field returns to the stored state, which is no date.
        EXPECT_EQ(date->text(), c.sameDate ? QString() : QStringLiteral("09/02/2026"));
        if (c.sameDate) {
            ASSERT_EQ(promptStandIn.calls.size(), 1);
            EXPECT_EQ(promptStandIn.calls[0].text, renamingMessage);
            EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
        } else {
            EXPECT_TRUE(promptStandIn.calls.empty());
        }
        break;
    }
    }
}

// Crosses three steps with seven name pairs, giving 21 cases. Some pairs need more than lower
// case: the one with a combining accent compares é as one character with e followed by U+0301, and
// the sharp s pair compares ß with its capital form.
std::vector<NameAndDateCase> nameAndDateCases()
{
    const struct {
        const char* label;
        QString stored, typed;
        bool sameDate;
    } names[] = {
        {"ascii case", QStringLiteral("Rehearsal Dinner"), QStringLiteral("rehearsal dinner"), true},
        {"accented case", QStringLiteral("Café Party"), QStringLiteral("CAFÉ PARTY"), true},
        {"cyrillic case", QStringLiteral("Свадьба"), QStringLiteral("СВАДЬБА"), true},
        {"dotted capital i", QStringLiteral("İzmir Party"), QStringLiteral("İZMİR PARTY"), true},
        {"capital sharp s", QStringLiteral("Straße Fest"), QStringLiteral("STRAẞE FEST"), true},
        {"combining accent", QStringLiteral("Caf\u00e9 Fest"), QStringLiteral("Cafe\u0301 Fest"), true},
        {"another date", QStringLiteral("Café Party"), QStringLiteral("CAFÉ PARTY"), false},
    };
    const std::pair<const char*, NameStep> steps[] = {{"add", NameStep::Add}, {"rename", NameStep::Rename}, {"redate", NameStep::Redate}};
    std::vector<NameAndDateCase> cases;
    // The label of a case is that of its step. The label in the name table just says what the row
    // is about and is not copied.
    for (const auto& [stepLabel, step] : steps)
        for (const auto& n : names) cases.push_back({stepLabel, step, n.stored, n.typed, n.sameDate});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, PartyNameAndDateTest, ::testing::ValuesIn(nameAndDateCases()),
                         [](const ::testing::TestParamInfo<NameAndDateCase>& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // while the typed names contain blanks and accents. The index is
                             // passed along because several rows share label and outcome.
                             return test::caseName(std::string(info.param.label) + " "
                                                       + info.param.typed.toStdString() + (info.param.sameDate ? " taken" : " free"),
                                                   info.index);
                         });

TEST_F(frmEventsTest, RegisteredAsTheFormOfTheEventsTool)
{
    // Fills a registry that outlives this test, which is why it is cleared again at the end.
    registerPartyScreens();
    std::unique_ptr<Screen> made(ScreenRegistry::create(QStringLiteral("frmEvents")));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->formName(), QStringLiteral("frmEvents"));
    ScreenRegistry::clear();
}

} // namespace

namespace {

// Adds nothing of its own, but gives the dialog tests a fixture name. They build the dialog
// directly on a plain list, without the party screen behind it.
class frmAddEventTest : public test::PartyTest {};

// The dialog opens wide enough to show its whole title.
TEST_F(frmAddEventTest, OpensWideEnoughForItsTitle)
{
    QListWidget list;
    frmAddEvent dialog(&list);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Event \\ Party"));
    EXPECT_GE(dialog.width(), 340);
    // This bound grows with the dialog's font, while the one above holds for small fonts.
    EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 2 + 120);
}

TEST_F(frmAddEventTest, OkNeedsATypeAndAName)
{
    QListWidget list;
    frmAddEvent dialog(&list);
    auto* type = dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    EXPECT_EQ(type->currentText(), QStringLiteral("Enter the type of event"));
    // The prompt is mere text in the edit box and not a chosen entry, hence the index of -1.
    EXPECT_EQ(type->currentIndex(), -1);
    EXPECT_EQ(type->findText(QStringLiteral("Holiday Card")), -1);   // special types are not offered
    EXPECT_GE(type->findText(QStringLiteral("Wedding")), 0);
    EXPECT_FALSE(ok->isEnabled());
    name->setText(QStringLiteral("Gala"));
    // With a name given, OK stays disabled because the prompt still in the type box does not count
    // as a type.
    EXPECT_FALSE(ok->isEnabled());
    type->setEditText(QStringLiteral("  "));
    EXPECT_FALSE(ok->isEnabled());
    type->setEditText(QStringLiteral("Wedding"));
    EXPECT_TRUE(ok->isEnabled());
    // The type is valid now, so this shows that a name of blanks alone is enough to disable OK
    // again.
    name->setText(QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
}

TEST_F(frmAddEventTest, ASpecialTypesNameIsRefusedWithAMessage)
{
    QListWidget list;
    frmAddEvent dialog(&list);
    // Special types are not offered in the list but can still be typed, here in other letter case,
    // so the refusal has to come on OK. The message repeats the text as typed.
    dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("greeting card"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Gala"));
    const long parties = count(QStringLiteral("SELECT Count(1) FROM Parties"));
    dialog.cmdOK_Click();
    EXPECT_EQ(promptStandIn.lastText(),
              QStringLiteral("You cannot use greeting card as a type of event.  Please enter another type of event."));
    // 0 means that no party was created.
    EXPECT_EQ(dialog.newPartyId(), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties")), parties);
}

class TypedEventTypeTest : public frmAddEventTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// A kind typed as another writer would write a listed kind is that kind, not a second one.
TEST_P(TypedEventTypeTest, IsTheListedTypeWrittenAnotherWay)
{
    const QString listed = QString::fromUtf8(GetParam().first);
    const QString typed = QString::fromUtf8(GetParam().second);
    // Adds the type in its first spelling before the dialog is built; the id is kept to compare
    // with the new party's.
    const qint64 listedId = db().insert(QStringLiteral("INSERT INTO EventTypes (EventType, IncludeOnCalendar) VALUES (?, 1)"), {listed});
    const long types = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    QListWidget list;
    frmAddEvent dialog(&list);
    dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(typed);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Gala"));
    dialog.cmdOK_Click();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), types);
    // count() returns the single number a query yields, which here is the party's type id and not
    // a count.
    EXPECT_EQ(count(QStringLiteral("SELECT EventTypeID FROM Parties WHERE PartyID = ?"), {qlonglong(dialog.newPartyId())}), listedId);
}

// Each pair is one word in two spellings: other case for accented letters, dotted İ and ẞ for ß,
// and in the last pair other case plus an accent written as a separate character.
INSTANTIATE_TEST_SUITE_P(Written, TypedEventTypeTest,
                         ::testing::Values(std::pair{"Fête", "FÊTE"}, std::pair{"İzmir Düğünü", "İZMİR DÜĞÜNÜ"},
                                           std::pair{"Straßenfest", "STRAẞENFEST"}, std::pair{"Café", "CAFE\u0301"}));

TEST_F(frmAddEventTest, ASpecialTypesNameWrittenAnotherWayIsRefused)
{
    const QString special = QStringLiteral("Geburtstagsgrüße");
    // Gives the greeting card type another name, so the refusal has to follow the type's flag and
    // its current name rather than a fixed English word.
    db().execute(QStringLiteral("UPDATE EventTypes SET EventType = ? WHERE IsGreetingCard <> 0"), {special});
    QListWidget list;
    frmAddEvent dialog(&list);
    dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("GEBURTSTAGSGRÜẞE"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Gala"));
    const long types = count(QStringLiteral("SELECT Count(1) FROM EventTypes"));
    dialog.cmdOK_Click();
    EXPECT_EQ(promptStandIn.lastText(),
              QStringLiteral("You cannot use GEBURTSTAGSGRÜẞE as a type of event.  Please enter another type of event."));
    EXPECT_EQ(list.count(), 0);
    // The refused spelling must not have been added as a new type either.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EventTypes")), types);
}

TEST_F(frmAddEventTest, AFaultWhileSeedingListsNothingAndStoresNothing)
{
    // Makes the database fail while the label settings of the new party are written, at a point
    // where other rows may already have been inserted.
    db().execute(QStringLiteral("CREATE TRIGGER failLabels BEFORE INSERT ON LabelSetup "
                                "BEGIN SELECT RAISE(ABORT, 'label stock jammed'); END"));
    QListWidget list;
    frmAddEvent dialog(&list);
    dialog.findChild<QComboBox*>(QStringLiteral("cboEventType"))->setEditText(QStringLiteral("Wedding"));
    dialog.findChild<QLineEdit*>(QStringLiteral("txtPartyName"))->setText(QStringLiteral("Doomed"));
    dialog.cmdOK_Click();
    // The user sees the database's own text, and nothing is listed.
    EXPECT_EQ(promptStandIn.lastText(), QStringLiteral("label stock jammed"));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyName = 'Doomed'")), 0);
    // Looks for setup rows whose party does not exist. Together with the check above it shows that
    // party and setup rows are undone as one.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID NOT IN (SELECT PartyID FROM Parties)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM StationerySetup WHERE PartyID NOT IN (SELECT PartyID FROM Parties)")), 0);

    db().execute(QStringLiteral("DROP TRIGGER failLabels"));
    dialog.cmdOK_Click();   // the same OK again succeeds
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Doomed"));
    // The list item carries the party's id as user data, which ties the shown name to the stored
    // row.
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toLongLong(), dialog.newPartyId());
}

// Estimated # of Guests reads a count as every count field does, typed with real keys under the
// desktop's locale: "3,0", "3.0", " 3 " and "03" are 3, a count in the desktop's own grouping is
// read as meant; a fraction, a mark that could be a thousand grouped elsewhere, an exponent and a
// count beyond the range are refused by the field's name and range, and the guests stored before
// stay.
struct GuestsCase {
    const char* locale;
    const char* typed;
    qint64 count;   // -1: refused
};

void PrintTo(const GuestsCase& c, std::ostream* os) { *os << c.locale << " \"" << c.typed << '"'; }

class EstimatedGuestsTest : public frmEventsTest, public ::testing::WithParamInterface<GuestsCase> {};

TEST_P(EstimatedGuestsTest, ACountIsReadAsMeantOrRefusedByName)
{
    const GuestsCase& c = GetParam();
    // Replaces the US English of SetUp() before the screen is opened, so the fields work under the
    // locale of the case.
    const test::DefaultLocale locale{QLocale(QLatin1String(c.locale))};
    const long id = addParty(QStringLiteral("Gala"));
    open();
    auto* guests = field<IntField>("lngEstNumGuests");
    // Stores 40 first, so that a refused entry can be seen to leave it in place.
    ASSERT_TRUE(typeAndLeave(guests, QStringLiteral("40")));
    test::activateWindowOf(guests);
    guests->setFocus(Qt::TabFocusReason);
    // Empties the field by keys as well, so the typed text does not mix with the 40.
    test::keyToFocus(Qt::Key_A, Qt::ControlModifier);
    test::keyToFocus(Qt::Key_Backspace);
    // The table holds UTF-8, and some rows contain special blanks such as U+202F that must reach
    // the field as one character.
    test::typeToFocus(QString::fromUtf8(c.typed));
    EXPECT_EQ(screen->commitPending(), c.count >= 0);
    if (c.count >= 0) {
        EXPECT_EQ(promptStandIn.messages(), QStringList());
        EXPECT_EQ(partyValue(id, "EstGuests").toLongLong(), c.count);
    } else {
        // The upper bound is the largest 32-bit integer, written in the grouping of the current
        // locale, so the expected message changes with the row.
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Estimated # of Guests must be a whole number from 0 to %1, such as 3.")
                                                            .arg(QLocale().toString(2147483647))});
        EXPECT_EQ(partyValue(id, "EstGuests").toInt(), 40);
    }
}

// The same mark can be read differently by locale: 1.500 is 1500 in de_DE, but 1.000 is refused in
// en_US, where the point is no grouping mark. The last row enters the upper bound itself, which
// must still be accepted.
INSTANTIATE_TEST_SUITE_P(Typed, EstimatedGuestsTest,
                         ::testing::Values(GuestsCase{"C", "3", 3}, GuestsCase{"C", "3,0", 3}, GuestsCase{"C", "3.0", 3},
                                           GuestsCase{"C", " 3 ", 3}, GuestsCase{"C", "03", 3}, GuestsCase{"C", "120", 120},
                                           GuestsCase{"C", "0", 0}, GuestsCase{"C", "3,5", -1}, GuestsCase{"C", "3e0", -1},
                                           GuestsCase{"en_US", "1,200", 1200}, GuestsCase{"en_US", "1.000", -1},
                                           GuestsCase{"de_DE", "1.500", 1500}, GuestsCase{"de_DE", "1,000", -1},
                                           GuestsCase{"fr_FR", "1 234", 1234}, GuestsCase{"fr_FR", "1\u202f234", 1234},
                                           GuestsCase{"fr_CA", "1\u00a0234", 1234}, GuestsCase{"fr_FR", "1.234", -1},
                                           GuestsCase{"en_US", "-1", -1}, GuestsCase{"en_US", "99,999,999,999", -1},
                                           GuestsCase{"en_US", "99999999999940072", -1}, GuestsCase{"en_US", "2,147,483,647", 2147483647}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

} // namespace
