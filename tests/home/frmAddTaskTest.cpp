/*
 * Drives the Add Task dialog as a user would and then reads the TaskList table to see what was
 * stored. A test adds its tasks and parties before building the dialog, fills the fields by typing
 * or by setting them, and presses OK or Cancel. The dialog's result ties the two halves together:
 * it is the TaskID of the new row, or 0 when nothing was stored. Messages the dialog shows are
 * caught by promptStandIn, so refusals can be compared word for word.
 */
#include "DateField.h"
#include "DefaultLocale.h"
#include "HomeFixtures.h"
#include "ScreenTestKit.h"
#include "TimeField.h"
#include "frmAddTask.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tavrin;

namespace {

class frmAddTaskTest : public test::HomeTest {};

TEST_F(frmAddTaskTest, OkWaitsForATaskText)
{
    frmAddTask dialog;
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    // Blanks alone do not count as a task, so OK stays off.
    dialog.txtTask->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.txtTask->setPlainText(QStringLiteral(" Book hall "));
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
}

TEST_F(frmAddTaskTest, CompletedSubjectTakesItsPartyNewSubjectNone)
{
    const long party = addParty(QStringLiteral("Gala"), QStringLiteral("2026-09-01"), kWedding);
    addTask(QStringLiteral("Attend Gala"), QStringLiteral("2026-09-01"), {}, 0, party, QStringLiteral("Gala"));
    addTask(QStringLiteral("Old"), QStringLiteral("2020-01-01"), {}, 0, 0, QStringLiteral("Gone by"));
    {
        // The inner block destroys this dialog before the second one below is built, so the two do
        // not share the screen or the focus.
        frmAddTask dialog;
        EXPECT_EQ(dialog.cboSubject->count(), 1);   // past-due subjects are not offered
        // Two typed letters are completed to the whole subject, and that completed subject is what
        // brings the party's ID into the new row.
        test::focusAndType(dialog.cboSubject, QStringLiteral("Ga"));
        EXPECT_EQ(dialog.cboSubject->currentText(), QStringLiteral("Gala"));
        dialog.txtTask->setPlainText(QStringLiteral("  Order flowers "));
        dialog.dtmDate->setText(QStringLiteral("08/30/2026"));
        dialog.cmdOK_Click();
        // The result is used as a TaskID in the lookup below, so the test stops here if no row was
        // stored.
        ASSERT_GT(dialog.result(), 0);
        const auto row = db().selectOne(QStringLiteral("SELECT PartyID, Task, DueDate, TimeDue, Done FROM TaskList "
                                                       "WHERE TaskID = ?"),
                                        {qlonglong(dialog.result())});
        EXPECT_EQ(row->value("PartyID").toLongLong(), party);
        EXPECT_EQ(row->value("Task").toString(), QStringLiteral("Order flowers"));
        // The date went in month first, 08/30/2026, and is stored year first.
        EXPECT_EQ(row->value("DueDate").toString(), QStringLiteral("2026-08-30"));
        // A time left blank is stored as NULL, not as empty text.
        EXPECT_TRUE(row->value("TimeDue").isNull());
        EXPECT_EQ(row->value("Done").toInt(), 0);
    }
    frmAddTask dialog;
    dialog.cboSubject->setEditText(QStringLiteral("Brand new"));
    dialog.txtTask->setPlainText(QStringLiteral("Plan"));
    dialog.cmdOK_Click();
    // count() reads the first value of a query as a number; here that is the PartyID itself, not a
    // number of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT PartyID FROM TaskList WHERE TaskID = ?"), {qlonglong(dialog.result())}), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TaskSubject FROM TaskList WHERE TaskID = ?"), {qlonglong(dialog.result())})
                  .toString(),
              QStringLiteral("Brand new"));
}

// A subject typed at a person's pace beside a party "Straße Fest" and a subject "Picnic" that
// belongs to no party, then OK: the entry completed is stored whole, with its party; what begins
// no entry, or is corrected inside, is stored as typed.
struct SubjectRow {
    const char* name;
    const char* typed;
    const char* correction;   // typed after Home, "" for none
    const char* stored;
    // When false, the stored PartyID must be 0.
    bool withParty;
};

// GoogleTest finds this by the type's namespace and prints the row's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const SubjectRow& r, std::ostream* os) { *os << r.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TypedSubject : public frmAddTaskTest, public ::testing::WithParamInterface<SubjectRow> {};

TEST_P(TypedSubject, IsStoredAsTheEntryOrAsTyped)
{
    const SubjectRow& row = GetParam();
    const long party = addParty(QStringLiteral("Straße Fest"), QStringLiteral("2026-09-01"), kWedding);
    addTask(QStringLiteral("Attend"), QStringLiteral("2026-09-01"), {}, 0, party, QStringLiteral("Straße Fest"));
    addTask(QStringLiteral("Basket"), QStringLiteral("2026-09-02"), {}, 0, 0, QStringLiteral("Picnic"));
    frmAddTask dialog;
    // Filled first because OK stays disabled while the task text is empty, and the mouse click at
    // the end would then do nothing.
    dialog.txtTask->setPlainText(QStringLiteral("Order flowers"));
    // Typing goes to whichever widget has the focus, so the window has to be active before the box
    // is given it.
    test::activateWindowOf(dialog.cboSubject);
    dialog.cboSubject->setFocus(Qt::TabFocusReason);
    test::typeToFocusAtPace(QString::fromUtf8(row.typed));
    // Home puts the caret before the text already there, so "Picnic" followed by "Big " becomes
    // "Big Picnic". That begins no entry, although it contains one.
    if (*row.correction) {
        test::keyToFocus(Qt::Key_Home);
        test::typeToFocusAtPace(QString::fromUtf8(row.correction));
    }
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    ASSERT_GT(dialog.result(), 0);
    const auto stored = db().selectOne(QStringLiteral("SELECT TaskSubject, PartyID FROM TaskList WHERE TaskID = ?"),
                                       {qlonglong(dialog.result())});
    EXPECT_EQ(stored->value("TaskSubject").toString(), QString::fromUtf8(row.stored));
    EXPECT_EQ(stored->value("PartyID").toLongLong(), row.withParty ? party : 0);
}

// The letter ß matches "ss" whatever the case, so "STRASSE" completes to "Straße Fest". "STRAS"
// ends halfway through that pair and matches nothing, while "Straße Festival" starts like the
// entry but runs past its end. The last two rows correct a whole entry from inside, and the party
// of "Straße Fest" must then be dropped as well.
INSTANTIATE_TEST_SUITE_P(Rows, TypedSubject,
                         ::testing::Values(SubjectRow{"DoubleSSmall", "strasse", "", "Straße Fest", true},
                                           SubjectRow{"DoubleSCapitalised", "Strasse", "", "Straße Fest", true},
                                           SubjectRow{"DoubleSCapitals", "STRASSE", "", "Straße Fest", true},
                                           SubjectRow{"HalfASharpS", "STRAS", "", "STRAS", false},
                                           SubjectRow{"PastTheEntry", "Straße Festival", "", "Straße Festival", false},
                                           SubjectRow{"CorrectedBeforeAnEntry", "Picnic", "Big ", "Big Picnic", false},
                                           SubjectRow{"CorrectedBeforeAPartysEntry", "Straße Fest", "Die ", "Die Straße Fest", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmAddTaskTest, AssignedToCompletesAsTheUserTypes)
{
    addTask(QStringLiteral("Call"), {}, {}, 0, 0, QStringLiteral("Calls"));
    db().execute(QStringLiteral("UPDATE TaskList SET AssignedTo = 'Anderson'"));
    frmAddTask dialog;
    test::focusAndType(dialog.cboAssignedTo, QStringLiteral("ande"));
    EXPECT_EQ(dialog.cboAssignedTo->currentText(), QStringLiteral("Anderson"));
    // The caret stays after the four typed letters, so the next key continues "ande" and is not
    // added after "Anderson".
    EXPECT_EQ(dialog.cboAssignedTo->lineEdit()->cursorPosition(), 4);
}

TEST_F(frmAddTaskTest, AnImpossibleDateOrTimeIsRefusedAndTheDialogStaysOpen)
{
    struct Case {
        const char* date;
        const char* time;
        const char* message;
    };
    // February 2027 has 28 days, so the first date cannot exist. The second case has a good date,
    // which leaves the time as the sole cause of its message.
    for (const Case& c : {Case{"02/30/2027", "", "You did not enter a valid date.  Please re-enter a valid date."},
                          Case{"02/27/2027", "25:99", "You did not enter a valid time.  Please re-enter a valid time."}}) {
        promptStandIn.clear();
        frmAddTask dialog;
        dialog.txtTask->setPlainText(QStringLiteral("Order cake"));
        test::focusAndType(dialog.dtmDate, QLatin1String(c.date));
        test::focusAndType(dialog.dtmTime, QLatin1String(c.time));
        dialog.cmdOK->click();
        EXPECT_EQ(promptStandIn.messages(), QStringList{QLatin1String(c.message)}) << c.date;
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(1) FROM TaskList")), 0);
    }
}

// A due date and time typed as the desktop shows them ("16 h 00" in Quebec) are taken by OK.
TEST_F(frmAddTaskTest, ATimeTypedAsTheDesktopShowsItIsTaken)
{
    for (const char* name : {"C", "en_US", "de_DE", "fr_CA", "fr_FR", "ja_JP"}) {
        SCOPED_TRACE(name);
        // The order matters: first the default locale, then the display formats, and after that
        // the fields and the dialog, so that both the sample text and the reading of it follow the
        // same locale.
        const test::DefaultLocale locale{QLocale(QLatin1String(name))};
        context().loadDisplayFormats();
        promptStandIn.clear();
        DateField dateShown;
        TimeField timeShown;
        // The fields turn a stored value into the text this locale shows. Typing that text back
        // into the dialog tests the round trip without a hand-written string for each locale.
        dateShown.setValue(QStringLiteral("2027-02-27"));
        timeShown.setValue(QStringLiteral("16:00:00"));
        frmAddTask dialog;
        dialog.txtTask->setPlainText(QStringLiteral("Order cake"));
        test::focusAndType(dialog.dtmDate, dateShown.text());
        test::focusAndType(dialog.dtmTime, timeShown.text());
        dialog.cmdOK->click();
        EXPECT_EQ(promptStandIn.messages(), QStringList()) << timeShown.text().toStdString();
        ASSERT_GT(dialog.result(), 0) << timeShown.text().toStdString();
        const auto row = db().selectOne(QStringLiteral("SELECT DueDate, TimeDue FROM TaskList WHERE TaskID = ?"), {qlonglong(dialog.result())});
        EXPECT_EQ(row->value("DueDate").toString(), QStringLiteral("2027-02-27"));
        // Compares the last eight characters, the HH:mm:ss part, so anything stored in front of
        // the time does not matter.
        EXPECT_EQ(row->value("TimeDue").toString().right(8), QStringLiteral("16:00:00"));
    }
}

TEST_F(frmAddTaskTest, CancelReturnsZeroAndStoresNothing)
{
    // Must be arranged before Add(), which does not return until its dialog has been closed; the
    // function runs while that dialog is open.
    test::whenModal([](QWidget* w) {
        auto* d = qobject_cast<frmAddTask*>(w);
        d->txtTask->setPlainText(QStringLiteral("Not kept"));
        d->cmdCancel->click();
    });
    EXPECT_EQ(frmAddTask::Add(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(1) FROM TaskList")), 0);
}

} // namespace
