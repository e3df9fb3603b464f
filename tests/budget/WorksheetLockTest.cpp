#include "BudgetFixtures.h"
#include "DbError.h"
#include "OtherWriter.h"
#include "ScreenTestKit.h"
#include "frmQuote.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace tavrin;
using namespace std::chrono_literals;
using test::OtherWriter;

namespace {

using test::kHuge;
using test::kRefusal;

// The worksheet editor opened as Party Finances opens it, while another program writes to the
// database through a connection of its own.
class WorksheetLockTest : public test::BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        music = addCategory(QStringLiteral("Music"), false);
        budget = sheet(music, wtBudget);
        setSheet(budget, QStringLiteral("Tax"), 8.25);
        addItem(budget, QStringLiteral("Band"), 100, 1, true);
    }
    bool editBudget() { return frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0); }
    double storedTax() { return sheetValue(budget, QStringLiteral("Tax")).toDouble(); }

    static QLineEdit* field(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(QLatin1String(name)); }
    // Retypes the field and leaves it with Tab, as the user does.
    static void retype(QWidget* window, const char* name, const QString& text)
    {
        test::activateWindowOf(window);
        QLineEdit* edit = field(window, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Waits, the events handled, until the other program's write is stored.
    static bool storedInTime(const OtherWriter& other)
    {
        QElapsedTimer clock;
        clock.start();
        while (!other.committed() && clock.elapsed() < 30000) QTest::qWait(20);
        return other.committed();
    }

    long music = 0, budget = 0;
};

enum class LockTaken { AtOpening, WhileOpenAndUntouched, Never };
enum class Closing { OK, Cancel, CloseBox };

void PrintTo(LockTaken l, std::ostream* os)
{
    *os << (l == LockTaken::AtOpening ? "AtOpening" : l == LockTaken::WhileOpenAndUntouched ? "WhileOpen" : "Never");
}

class WorksheetLockRows : public WorksheetLockTest, public ::testing::WithParamInterface<std::tuple<LockTaken, Closing>> {};

// Tax 8.25 becomes 9 and the editor is closed: what OK or the close box's Yes keeps is stored,
// what Cancel gives up is not, and a program that writes meanwhile is held up by none of it.
TEST_P(WorksheetLockRows, KeepsWhatTheUserKeptAndHoldsUpNoOne)
{
    const auto [lock, closing] = GetParam();
    std::unique_ptr<OtherWriter> other;
    if (lock == LockTaken::AtOpening) other = std::make_unique<OtherWriter>(databaseFile(), 1000ms);   // a short import
    bool shown = false;
    test::whenModal([&](QWidget* window) {
        shown = true;
        if (lock == LockTaken::WhileOpenAndUntouched) {
            other = std::make_unique<OtherWriter>(databaseFile(), 200ms);
            EXPECT_TRUE(storedInTime(*other));
        }
        retype(window, "dblTax", QStringLiteral("9"));
        if (closing == Closing::OK) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        } else if (closing == Closing::Cancel) {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        } else {
            promptStandIn.answers.enqueue(Yes);
            window->close();
        }
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    const bool saved = editBudget();
    ASSERT_TRUE(shown);
    if (other) {
        EXPECT_TRUE(other->holding());
        EXPECT_TRUE(storedInTime(*other));
    }
    EXPECT_EQ(saved, closing != Closing::Cancel);
    EXPECT_DOUBLE_EQ(storedTax(), closing == Closing::Cancel ? 8.25 : 9);
    EXPECT_EQ(promptStandIn.messages(), closing == Closing::CloseBox ? QStringList{frmQuote::closeQuestion()} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Rows, WorksheetLockRows,
                         ::testing::Combine(::testing::Values(LockTaken::AtOpening, LockTaken::WhileOpenAndUntouched, LockTaken::Never),
                                            ::testing::Values(Closing::OK, Closing::Cancel, Closing::CloseBox)),
                         [](const auto& info) {
                             const LockTaken l = std::get<0>(info.param);
                             const Closing c = std::get<1>(info.param);
                             return std::string(l == LockTaken::AtOpening ? "AtOpening"
                                                : l == LockTaken::WhileOpenAndUntouched ? "WhileOpen" : "Never")
                                    + (c == Closing::OK ? "OK" : c == Closing::Cancel ? "Cancel" : "CloseBox");
                         });

// Another program keeps the lock past the wait: the user is told in the program's words, and no
// editor opens whose changes could not be undone.
TEST_F(WorksheetLockTest, ALockOutlastingTheWaitOpensNothing)
{
    const OtherWriter other(databaseFile(), 6500ms);
    ASSERT_TRUE(other.holding());
    bool shown = false;
    // Drives an editor should one open anyway; the watch ends with the test.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) return;
        watch.stop();
        shown = true;
        retype(window, "dblTax", QStringLiteral("9"));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    watch.start();
    EXPECT_FALSE(editBudget());
    EXPECT_FALSE(shown);
    EXPECT_EQ(promptStandIn.messages(), QStringList{DbError::busyText()});
    EXPECT_TRUE(storedInTime(other));
    EXPECT_DOUBLE_EQ(storedTax(), 8.25);
}

// The first change meets another program's lock: it is refused in the program's words, the
// typed value stays in its field, and once the lock is free leaving the field stores it.
TEST_F(WorksheetLockTest, AChangeMeetingAnotherProgramsLockKeepsWhatWasTyped)
{
    std::unique_ptr<OtherWriter> other;
    test::whenModal([&](QWidget* window) {
        other = std::make_unique<OtherWriter>(databaseFile(), 6500ms);
        EXPECT_TRUE(other->holding());
        retype(window, "dblTax", QStringLiteral("9"));
        EXPECT_EQ(promptStandIn.messages(), QStringList{DbError::busyText()});
        EXPECT_EQ(QApplication::focusWidget(), field(window, "dblTax"));
        EXPECT_EQ(QLocale().toDouble(field(window, "dblTax")->text()), 9);
        EXPECT_TRUE(storedInTime(*other));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(editBudget());
    EXPECT_EQ(promptStandIn.messages(), QStringList{DbError::busyText()});
    EXPECT_DOUBLE_EQ(storedTax(), 9);
}

// A quote whose payments already add up past what money holds; a raised deposit is refused.
class RefusedDepositTest : public WorksheetLockTest {
protected:
    void SetUp() override
    {
        WorksheetLockTest::SetUp();
        hall = addCategory(QStringLiteral("Hall"), true);
        quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
        addItem(quote, QStringLiteral("Room"), 100, 1);
        setSheet(quote, QStringLiteral("Deposit"), kHuge);
        setSheet(quote, QStringLiteral("Pay1"), kHuge);
    }
    bool editPayments() { return frmQuote::Edit(party, QStringLiteral("Hall"), hall, true, QStringLiteral("Payments"), 0); }

    long hall = 0, quote = 0;
};

// After the refusal the close box gives the worksheet up, as Cancel does, without judging the
// entry again.
TEST_F(RefusedDepositTest, TheCloseBoxAfterARefusedEntryIsCancel)
{
    bool closed = false;
    test::whenModal([&](QWidget* window) {
        retype(window, "cncPayment0", QStringLiteral("910000000000000"));
        EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
        window->close();
        closed = !window->isVisible();
        if (window->isVisible()) static_cast<QDialog*>(window)->done(0);
    });
    EXPECT_FALSE(editPayments());
    EXPECT_TRUE(closed);
    EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Deposit")).toDouble(), kHuge);
}

// Escape puts the refused amount back; nothing is changed, so a second Escape closes the
// editor without asking about changes.
TEST_F(RefusedDepositTest, ASecondEscapeAfterARefusedEntryAsksNothing)
{
    bool closed = false;
    test::whenModal([&](QWidget* window) {
        retype(window, "cncPayment0", QStringLiteral("910000000000000"));
        EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
        test::keyToFocus(Qt::Key_Escape);
        EXPECT_FALSE(field(window, "cncPayment0")->isModified());
        promptStandIn.answers.enqueue(No);
        test::keyToFocus(Qt::Key_Escape);
        closed = !window->isVisible();
        if (window->isVisible()) static_cast<QDialog*>(window)->done(0);
    });
    EXPECT_FALSE(editPayments());
    EXPECT_TRUE(closed);
    EXPECT_EQ(promptStandIn.messages(), QStringList{kRefusal});
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Deposit")).toDouble(), kHuge);
}

// A worksheet whose sums were beyond money before it was opened: Cancel closes it and nothing
// is said after.
TEST_F(WorksheetLockTest, CancelOnSumsAlreadyBeyondMoneySaysNothingAfter)
{
    addItem(budget, QStringLiteral("Orchestra"), kHuge, 1000.5);
    setCategory(music, QStringLiteral("Budget"), 12);
    test::whenModal([](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->done(0);
    });
    EXPECT_FALSE(editBudget());
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_DOUBLE_EQ(categoryValue(music, QStringLiteral("Budget")), 12);
}

} // namespace
