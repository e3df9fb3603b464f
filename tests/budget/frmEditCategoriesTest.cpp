/*
 * Tests the dialog that adds an expense category and, at the end, the one that adds or deletes an
 * expense item. The tests type into the controls and press the buttons, then check the prompts
 * caught by promptStandIn, the rows in the database or the state of the controls. Where the static
 * Add runs the dialog modally, the user's part is handed to test::whenModal beforehand, because
 * Add returns only once the dialog is closed.
 */
#include "BudgetFixtures.h"
#include "ScreenTestKit.h"
#include "frmAddItems.h"
#include "frmEditCategories.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavrin;

namespace {

class frmEditCategoriesTest : public test::BudgetTest {
protected:
    // Finds the worksheets through the category's name, so a category without worksheets and a
    // name that does not exist both give 0.
    long sheets(const QString& category)
    {
        return count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments INNER JOIN ExpenseCategories "
                                    "ON BusinessPartyAssignments.CategoryID = ExpenseCategories.CategoryID WHERE Category = ?"),
                     {category});
    }
};

TEST_F(frmEditCategoriesTest, RefusesBlankAndTakenNamesAndStaysOpen)
{
    addCategory(QStringLiteral("Flowers"), true);
    frmEditCategories dialog(party);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Expense Category"));
    EXPECT_TRUE(dialog.chkVRqrd->isChecked());
    dialog.show();
    QTest::keyClicks(dialog.txtCtgry, QStringLiteral("   "));
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    // The test does not clear the blanks typed before, and the message must still name plain
    // flowers. That differs from the stored Flowers only in case and counts as taken.
    QTest::keyClicks(dialog.txtCtgry, QStringLiteral("flowers"));
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(),
              (QStringList{QStringLiteral("An expense category may not be blank.  Please enter an expense category or select cancel to stop adding."),
                           QStringLiteral("You already have an expense category named flowers. ")}));
    EXPECT_EQ(promptStandIn.calls[1].icon, MsgIcon::Warning);
    EXPECT_TRUE(dialog.isVisible());
    // result() is 0 before any answer as well as after a cancel, so the check on visibility is
    // what shows that the dialog was not closed.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories")), 1);
}

TEST_F(frmEditCategoriesTest, ANameInOtherCaseOfAnAccentedLetterIsTaken)
{
    addCategory(QStringLiteral("Décor"), true);
    frmEditCategories dialog(party);
    dialog.show();
    // É and é lie outside ASCII, so a comparison that folds only A to Z would let this name in as
    // a second category.
    test::typeInto(dialog.txtCtgry, QStringLiteral("DÉCOR"));
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You already have an expense category named DÉCOR. ")});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories")), 1);
}

TEST_F(frmEditCategoriesTest, TheBoxDecidesTheWorksheetsOfTheNewCategory)
{
    for (const bool vendor : {true, false}) {
        const QString name = vendor ? QStringLiteral("Band") : QStringLiteral("Cake");
        long categoryId = -1;
        test::whenModal([&](QWidget* modal) {
            auto* dialog = static_cast<frmEditCategories*>(modal);
            QTest::keyClicks(dialog->txtCtgry, QStringLiteral("  ") + name + QStringLiteral(" "));
            dialog->chkVRqrd->setChecked(vendor);
            QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        });
        EXPECT_TRUE(frmEditCategories::Add(party, categoryId));
        EXPECT_EQ(categoryValue(categoryId, QStringLiteral("VendorRequired")), vendor ? 1 : 0);
        // Ticked, Band gets 1 worksheet; unticked, Cake gets 2. The blanks typed around the name
        // must be gone, or this lookup by the bare name would find 0.
        EXPECT_EQ(sheets(name), vendor ? 1 : 2);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM BusinessPartyAssignments WHERE WorksheetType = 1 AND Selected = 1 "
                                   "AND BusinessID = ?"),
                    {qlonglong(context().ActualBusinessID())}),
              1);
}

TEST_F(frmEditCategoriesTest, CancelWritesNothing)
{
    // Any value that Add would not produce by itself will do: it shows that a cancelled dialog
    // leaves the caller's variable alone.
    long categoryId = 42;
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmEditCategories*>(modal);
        QTest::keyClicks(dialog->txtCtgry, QStringLiteral("Cake"));
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(frmEditCategories::Add(party, categoryId));
    EXPECT_EQ(categoryId, 42);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM ExpenseCategories")), 0);
}

TEST_F(frmEditCategoriesTest, ItemDialogEnablesOkOnlyForAName)
{
    frmAddItems add(frmAddItems::Mode::Add, QString());
    EXPECT_EQ(add.windowTitle(), QStringLiteral("Add Expense Item"));
    EXPECT_FALSE(add.cmdOK->isEnabled());
    QTest::keyClicks(add.txtItem, QStringLiteral("  "));
    EXPECT_FALSE(add.cmdOK->isEnabled());
    // The box now holds two blanks, Chairs and one more blank; itemName() must give back the bare
    // word.
    QTest::keyClicks(add.txtItem, QStringLiteral("Chairs "));
    EXPECT_TRUE(add.cmdOK->isEnabled());
    add.cmdOK_Click();
    EXPECT_EQ(add.itemName(), QStringLiteral("Chairs"));

    frmAddItems del(frmAddItems::Mode::Delete, QStringLiteral("Chairs"));
    EXPECT_EQ(del.windowTitle(), QStringLiteral("Delete Expense Item"));
    EXPECT_FALSE(del.txtItem->isEnabled());
    EXPECT_EQ(del.chkAll->text(), QStringLiteral("Delete expense item from all budget and quote work sheets"));
}

} // namespace
