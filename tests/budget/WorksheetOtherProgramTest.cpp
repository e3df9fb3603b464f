#include "BudgetFixtures.h"
#include "DbError.h"
#include "FieldEdit.h"
#include "OtherWriter.h"
#include "SaveOnLeave.h"
#include "ScriptedPrompt.h"
#include "ScreenTestKit.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmQuote.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

using namespace tavrin;
using namespace std::chrono_literals;
using test::OtherWriter;

namespace {

// What the user does in the open editor after another program has written.
enum class UserDoes { Nothing, RaisesAQuantity, ChangesTaxAndReplaces, ChangesTaxAndKeepsTheirs };

struct OtherProgramCase {
    const char* name;
    UserDoes does;
    double tax, tip;       // stored after OK
    double budget;         // the category's sum stored in the same transaction
    bool asked;            // the user was asked before the other program's tax was replaced
};

void PrintTo(const OtherProgramCase& c, std::ostream* os) { *os << c.name; }

// Music's budget worksheet has Tax 8.25, Tip 3 and five taxed and tipped items of 10.00. While
// the editor stands open, another program (the import utility, a second Tavrin) stores Tax 6.5,
// Tip 4, a delivery note and 401 untaxed items of 1.00: 406 items in all.
class OtherProgramTest : public test::BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        music = addCategory(QStringLiteral("Music"), false);
        budget = sheet(music, wtBudget);
        setSheet(budget, QStringLiteral("Tax"), 8.25);
        setSheet(budget, QStringLiteral("Tip"), 3);
        for (const char* item : {"Band", "Choir", "Drums", "Piano", "Strings"})
            addItem(budget, QLatin1String(item), 10, 1, true, true);
    }
    QStringList otherProgramsWrites() const
    {
        const QString sheetId = QString::number(budget);
        return {QStringLiteral("UPDATE BusinessPartyAssignments SET Tax = 6.5, Tip = 4, Notes = 'Rehearsal at six' "
                               "WHERE BusinessAssignmentID = ") + sheetId,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 401) "
                               "INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty, Tax, Tip, Purchased) "
                               "SELECT ") + sheetId + QStringLiteral(", 'Imported ' || i, 1, 1, 0, 0, 0 FROM n")};
    }
    static bool storedInTime(const OtherWriter& other)
    {
        QElapsedTimer clock;
        clock.start();
        while (!other.committed() && clock.elapsed() < 30000) QTest::qWait(20);
        return other.committed();
    }
    static void retypeTax(QWidget* window, const QString& text)
    {
        test::activateWindowOf(window);
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("dblTax"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    long music = 0, budget = 0;
};

class WorksheetOtherProgramTest : public OtherProgramTest, public ::testing::WithParamInterface<OtherProgramCase> {};

// OK writes only what the user changed; a worked-out value only where it differs from the rows
// as they are; and the user decides before another program's value of a field they changed is
// replaced. Every value the other program wrote is read back after OK.
TEST_P(WorksheetOtherProgramTest, TheOtherProgramsValuesSurviveOK)
{
    const OtherProgramCase& c = GetParam();
    bool shown = false;
    test::whenModal([&](QWidget* window) {
        shown = true;
        const OtherWriter other(databaseFile(), 0ms, otherProgramsWrites());
        EXPECT_TRUE(other.holding());
        EXPECT_TRUE(storedInTime(other));
        auto& quote = *static_cast<frmQuote*>(window);
        switch (c.does) {
        case UserDoes::Nothing: break;
        case UserDoes::RaisesAQuantity: {
            WorksheetItemsModel& items = *quote.items();
            test::retypeCell(window->findChild<QTableView*>(QStringLiteral("vsfItems")),
                             items.index(items.rowOfItem(QStringLiteral("Band")), items.columnIndex(QStringLiteral("Qty"))),
                             QStringLiteral("2"));
            break;
        }
        case UserDoes::ChangesTaxAndReplaces:
        case UserDoes::ChangesTaxAndKeepsTheirs:
            promptStandIn.answers.enqueue(c.does == UserDoes::ChangesTaxAndReplaces ? Yes : No);
            retypeTax(window, QStringLiteral("9"));
            EXPECT_DOUBLE_EQ(window->findChild<FieldEdit*>(QStringLiteral("dblTax"))->value().toDouble(), c.tax)
                << "the tax rate field shows what will be kept";
            break;
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    ASSERT_TRUE(shown);

    EXPECT_EQ(promptStandIn.messages(), c.asked ? QStringList{WorksheetSession::replaceQuestion(QStringLiteral("Tax"))} : QStringList());
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Tax")).toDouble(), c.tax);
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Tip")).toDouble(), 4);
    EXPECT_EQ(sheetValue(budget, QStringLiteral("Notes")).toString(), QStringLiteral("Rehearsal at six"));
    EXPECT_EQ(itemCount(budget), 406);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseItems WHERE BusinessAssignmentID = ? AND Item LIKE 'Imported %' "
                                   "AND Price = 1 AND Qty = 1"),
                    {qlonglong(budget)}),
              401);
    // Worked out from the 406 items at the rates kept: the balance and the category's budget.
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Balance")).toDouble(), c.budget);
    EXPECT_DOUBLE_EQ(categoryValue(music, QStringLiteral("Budget")), c.budget);
}

// 451.00 of items; tax and tip on the five (or six) taxed tens.
INSTANTIATE_TEST_SUITE_P(Rows, WorksheetOtherProgramTest,
                         ::testing::Values(OtherProgramCase{"Untouched", UserDoes::Nothing, 6.5, 4, 456.25, false},
                                           OtherProgramCase{"QuantityRaised", UserDoes::RaisesAQuantity, 6.5, 4, 467.30, false},
                                           OtherProgramCase{"TaxChangedReplaced", UserDoes::ChangesTaxAndReplaces, 9, 4, 457.50, true},
                                           OtherProgramCase{"TaxChangedTheirsKept", UserDoes::ChangesTaxAndKeepsTheirs, 6.5, 4, 456.25,
                                                            true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question answered either way: every field, item and total the editor shows afterwards is
// what OK stores; after No nothing of the user's is written, so the other program can write again
// at once instead of meeting "database is locked".
class AnsweredQuestionRows : public OtherProgramTest, public ::testing::WithParamInterface<MsgButton> {};

TEST_P(AnsweredQuestionRows, TheEditorShowsWhatOKStores)
{
    const MsgButton answer = GetParam();
    bool shown = false;
    double tipShown = 0, totalShown = 0, balanceShown = 0;
    int itemsShown = 0;
    bool lockFree = false;
    test::whenModal([&](QWidget* window) {
        shown = true;
        {
            const OtherWriter other(databaseFile(), 0ms, otherProgramsWrites());
            EXPECT_TRUE(storedInTime(other));
        }
        promptStandIn.answers.enqueue(answer);
        retypeTax(window, QStringLiteral("9"));
        const auto shownValue = [window](const char* name) {
            return window->findChild<FieldEdit*>(QLatin1String(name))->value().toDouble();
        };
        tipShown = shownValue("dblTip");
        totalShown = shownValue("cncTtl");
        balanceShown = shownValue("cncBalance");
        itemsShown = static_cast<frmQuote*>(window)->items()->recordCount();
        if (answer == No) {
            const OtherWriter next(databaseFile(), 0ms);
            lockFree = next.holding();
            EXPECT_TRUE(storedInTime(next));
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(promptStandIn.messages(), QStringList{WorksheetSession::replaceQuestion(QStringLiteral("Tax"))});
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Tax")).toDouble(), answer == Yes ? 9 : 6.5);
    EXPECT_DOUBLE_EQ(tipShown, sheetValue(budget, QStringLiteral("Tip")).toDouble());
    EXPECT_DOUBLE_EQ(totalShown, categoryValue(music, QStringLiteral("Budget")));
    EXPECT_DOUBLE_EQ(balanceShown, sheetValue(budget, QStringLiteral("Balance")).toDouble());
    EXPECT_EQ(itemsShown, itemCount(budget));
    if (answer == No) EXPECT_TRUE(lockFree) << "the editor kept the lock although nothing of the user's was written";
}

INSTANTIATE_TEST_SUITE_P(Answers, AnsweredQuestionRows, ::testing::Values(Yes, No),
                         [](const auto& info) { return std::string(info.param == Yes ? "Yes" : "No"); });

// A price typed into Choir's cell while the editor waits for another program's lock (its tax
// rate, left by a click on that cell, waits to be stored) reaches the cell, although the question
// about the other program's tax rate comes after it and takes the keys while it is up.
struct TypedCase {
    const char* name;
    bool enterTyped;    // the price ended with Enter
    bool boxTakesFocus; // the question's box is made active, as a window manager does
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedDuringTheWait : public OtherProgramTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedDuringTheWait, APriceReachesItsCell)
{
    const bool enterTyped = GetParam().enterTyped;
    bool shown = false;
    QVariant typedInCell;
    test::whenModal([&](QWidget* window) {
        shown = true;
        WorksheetItemsModel& items = *static_cast<frmQuote*>(window)->items();
        auto* grid = window->findChild<QTableView*>(QStringLiteral("vsfItems"));
        const QModelIndex price = items.index(items.rowOfItem(QStringLiteral("Choir")), items.columnIndex(QStringLiteral("UnitPrice")));
        test::activateWindowOf(window);
        auto* tax = window->findChild<QLineEdit*>(QStringLiteral("dblTax"));
        tax->setFocus();
        tax->selectAll();
        QTest::keyClicks(tax, QStringLiteral("9"));
        promptStandIn.answers.enqueue(No);
        if (GetParam().boxTakesFocus)
            promptStandIn.whileShowing = [](const test::ScriptedPrompt::Call&) { test::holdFocusLikeABox(); };
        const OtherWriter other(databaseFile(), 1500ms,
                                {QStringLiteral("UPDATE BusinessPartyAssignments SET Tax = 6.5 WHERE BusinessAssignmentID = ")
                                 + QString::number(budget)});
        // Keys reach the window while it waits, as the window system queues them.
        std::thread typist([target = window->windowHandle(), enterTyped] {
            std::this_thread::sleep_for(300ms);
            for (QChar c : QStringLiteral("12.50") + (enterTyped ? QStringLiteral("\r") : QString())) {
                const auto [key, modifiers] = c == QLatin1Char('\r') ? std::pair(int(Qt::Key_Return), Qt::KeyboardModifiers())
                                                                       : test::keyForCharacter(c);
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, QString(c)));
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, QString(c)));
            }
        });
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(price).center());
        typist.join();
        EXPECT_TRUE(storedInTime(other));
        QTest::qWait(200);
        EXPECT_EQ(grid->currentIndex(), price);
        // Still being typed (a box taking the focus stores it): the cell's editor holds the
        // price after the question, the worksheet shown again around it.
        if (QWidget* editor = grid->indexWidget(price)) {
            EXPECT_FALSE(enterTyped);
            EXPECT_EQ(editor->metaObject()->userProperty().read(editor).toString(), QStringLiteral("12.50"));
            editor->setFocus();
            test::keyToFocus(Qt::Key_Return);
            QTest::qWait(20);
        }
        typedInCell = price.data(Qt::EditRole);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(promptStandIn.messages(), QStringList{WorksheetSession::replaceQuestion(QStringLiteral("Tax"))});
    EXPECT_EQ(typedInCell.toDouble(), 12.5);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Price FROM ExpenseItems WHERE BusinessAssignmentID = ? AND Item = 'Choir'"),
                          {qlonglong(budget)})
                  .toDouble(),
              12.5);
    EXPECT_DOUBLE_EQ(sheetValue(budget, QStringLiteral("Tax")).toDouble(), 6.5);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedDuringTheWait,
                         ::testing::Values(TypedCase{"WithEnter", true, true}, TypedCase{"WithoutEnter", false, true},
                                           TypedCase{"StillInItsEditor", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An editor whose worksheet nobody else changed writes nothing at an untouched OK, so OK waits
// for no other program holding the lock meanwhile.
TEST_F(OtherProgramTest, AnUntouchedOKWaitsForNoOne)
{
    const auto clickOK = [](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    };
    test::whenModal(clickOK);   // the first OK stores the balance and the sums worked out
    ASSERT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    promptStandIn.clear();

    std::unique_ptr<OtherWriter> other;
    bool otherStillWriting = false;
    test::whenModal([&](QWidget* window) {
        other = std::make_unique<OtherWriter>(databaseFile(), 6500ms);
        EXPECT_TRUE(other->holding());
        clickOK(window);
        otherStillWriting = !other->committed();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    ASSERT_TRUE(other);
    EXPECT_TRUE(otherStillWriting) << "OK waited for the other program";
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_TRUE(storedInTime(*other));
}

// The contracted quote of Hall (one room of 500.00), opened on its payment page. While it stands
// open another program stores a deposit of 100.00 and its own notes; the user types notes too.
struct PaymentPageCase {
    const char* name;
    const char* typedNotes;     // none: untouched
    std::optional<MsgButton> answer;
    const char* storedNotes;
    bool leftByClick = false;   // the notes box left by a click on the deposit, not by a command
};

void PrintTo(const PaymentPageCase& c, std::ostream* os) { *os << c.name; }

class PaymentPageRows : public OtherProgramTest, public ::testing::WithParamInterface<PaymentPageCase> {};

TEST_P(PaymentPageRows, TheOtherProgramsDepositAndNotesSurviveOK)
{
    const PaymentPageCase& c = GetParam();
    const long hall = addCategory(QStringLiteral("Hall"), true);
    const long quote = addQuote(hall, QStringLiteral("Grand Hall"), true);
    addItem(quote, QStringLiteral("Room"), 500, 1);
    bool shown = false;
    test::whenModal([&](QWidget* window) {
        shown = true;
        const OtherWriter other(databaseFile(), 0ms,
                                {QStringLiteral("UPDATE BusinessPartyAssignments SET Deposit = 100, Notes = 'Gate code 42' "
                                                "WHERE BusinessAssignmentID = ") + QString::number(quote)});
        EXPECT_TRUE(storedInTime(other));
        if (c.typedNotes) {
            if (c.answer) promptStandIn.answers.enqueue(*c.answer);
            test::activateWindowOf(window);
            auto* notes = window->findChild<QPlainTextEdit*>(QStringLiteral("txtGeneral2"));
            notes->setFocus();
            QTest::keyClicks(notes, QLatin1String(c.typedNotes));
            if (c.leftByClick) {
                QTest::mouseClick(window->findChild<QLineEdit*>(QStringLiteral("cncPayment0")), Qt::LeftButton);
                QTest::qWait(50);
            } else {
                EXPECT_TRUE(SaveOnLeave::commitFocused(window));
            }
            EXPECT_EQ(notes->toPlainText(), QLatin1String(c.storedNotes)) << "the notes box shows what will be kept";
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Hall"), hall, true, QStringLiteral("Payments"), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(promptStandIn.messages(), c.answer ? QStringList{WorksheetSession::replaceQuestion(QStringLiteral("Notes"))} : QStringList());
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Deposit")).toDouble(), 100);
    EXPECT_EQ(sheetValue(quote, QStringLiteral("Notes")).toString(), QLatin1String(c.storedNotes));
    EXPECT_DOUBLE_EQ(sheetValue(quote, QStringLiteral("Balance")).toDouble(), 400) << "worked out from the deposit stored";
    EXPECT_DOUBLE_EQ(categoryValue(hall, QStringLiteral("Actual")), 500);
}

INSTANTIATE_TEST_SUITE_P(Rows, PaymentPageRows,
                         ::testing::Values(PaymentPageCase{"Untouched", nullptr, std::nullopt, "Gate code 42"},
                                           PaymentPageCase{"NotesReplaced", "Ring twice", Yes, "Ring twice"},
                                           PaymentPageCase{"TheirNotesKept", "Ring twice", No, "Gate code 42"},
                                           PaymentPageCase{"NotesLeftAndReplaced", "Ring twice", Yes, "Ring twice", true},
                                           PaymentPageCase{"NotesLeftTheirsKept", "Ring twice", No, "Gate code 42", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell typed while another program keeps the lock past the wait: the user is told in the
// program's words, the cell keeps what was typed, and OK stores it once the lock is free.
struct HeldCellCase {
    const char* column;
    const char* typed;
    QVariant stored;
};

void PrintTo(const HeldCellCase& c, std::ostream* os) { *os << c.column; }

class HeldLockCellRows : public OtherProgramTest, public ::testing::WithParamInterface<HeldCellCase> {};

TEST_P(HeldLockCellRows, TheCellKeepsWhatWasTypedUntilItCanBeStored)
{
    const HeldCellCase& c = GetParam();
    const QString column = QLatin1String(c.column);
    const QString stored = column == QLatin1String("UnitPrice") ? QStringLiteral("Price") : column;
    bool shown = false;
    std::unique_ptr<OtherWriter> other;
    test::whenModal([&](QWidget* window) {
        shown = true;
        other = std::make_unique<OtherWriter>(databaseFile(), 6500ms);
        EXPECT_TRUE(other->holding());
        WorksheetItemsModel& items = *static_cast<frmQuote*>(window)->items();
        const int row = items.rowOfItem(QStringLiteral("Band"));
        test::retypeCell(window->findChild<QTableView*>(QStringLiteral("vsfItems")), items.index(row, items.columnIndex(column)),
                         QLatin1String(c.typed));
        EXPECT_EQ(promptStandIn.messages(), QStringList{DbError::busyText()});
        EXPECT_EQ(items.index(row, items.columnIndex(column)).data(Qt::EditRole), c.stored) << "the cell went back";
        EXPECT_TRUE(storedInTime(*other));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
        if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(frmQuote::Edit(party, QStringLiteral("Music"), music, false, QStringLiteral("Budget"), 0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(promptStandIn.messages(), QStringList{DbError::busyText()});
    const QString item = column == QLatin1String("Item") ? QLatin1String(c.typed) : QStringLiteral("Band");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT \"%1\" FROM ExpenseItems WHERE BusinessAssignmentID = ? AND Item = ?").arg(stored),
                          {qlonglong(budget), item}),
              c.stored);
    EXPECT_EQ(itemCount(budget), 5);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldLockCellRows,
                         ::testing::Values(HeldCellCase{"Item", "Brass band", QStringLiteral("Brass band")},
                                           HeldCellCase{"Description", "Twelve players", QStringLiteral("Twelve players")},
                                           HeldCellCase{"PaidBy", "Anna", QStringLiteral("Anna")},
                                           HeldCellCase{"UnitPrice", "12.5", 12.5}),
                         [](const auto& info) { return std::string(info.param.column); });

} // namespace
