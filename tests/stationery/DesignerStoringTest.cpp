#include "DesignerWindowKit.h"

#include "CDBConnection.h"
#include "ScreenTestKit.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class DesignerStoringTest : public DesignerWindowTest {
protected:
    static void clickCell(QTableWidget* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    }
};

// Another program holding the write lock makes Save fail: the designer says so and keeps the
// typed text, still unsaved, so that closing asks again and can store it once the lock is gone.
TEST_F(DesignerStoringTest, ARefusedSaveKeepsTheDocumentUnsavedAndAsksAgainOnClosing)
{
    auto window = openItem(letterRtf(QStringLiteral("Hello")));
    const long id = window->session().paper().DocID();
    const QString stored = item(id).value("Document").toString();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->editor()->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    typeInto(QApplication::focusWidget(), QStringLiteral("xyz"));

    CDBConnection other;
    other.execute(QStringLiteral("BEGIN IMMEDIATE"));
    window->tool("barStandard", "btnSave")->trigger();
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_EQ(promptStandIn.calls[0].kind, QStringLiteral("message"));
    EXPECT_EQ(promptStandIn.calls[0].text, QStringLiteral("An unexpected error has occurred: ") + DbError::busyText());
    EXPECT_EQ(promptStandIn.calls[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->session().documentChanged());
    EXPECT_TRUE(textOf(*window).contains(QStringLiteral("xyz")));

    promptStandIn.answers.enqueue(Yes);
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_EQ(promptStandIn.messages().mid(1),
              (QStringList{StationeryDesignSession::saveQuestionText(),
                           QStringLiteral("An unexpected error has occurred: ") + DbError::busyText()}));
    EXPECT_TRUE(window->isVisible());
    other.execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(item(id).value("Document").toString(), stored);

    promptStandIn.clear();
    promptStandIn.answers.enqueue(Yes);
    window->tool("mnuFile", "btnExit")->trigger();
    EXPECT_EQ(promptStandIn.messages(), QStringList{StationeryDesignSession::saveQuestionText()});
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(plainText(item(id).value("Document").toString()).contains(QStringLiteral("xyz")));
}

// Looking at another template after ticking one does not hand the item the one looked at.
TEST_F(DesignerStoringTest, TheItemTakesTheTickedTemplateNotTheOneShown)
{
    const long id = itemOnThirdOfFive();
    auto window = std::make_unique<frmStationeryDesign>(id, typeId, 1, QStringLiteral("Smith Wedding"), partyId);
    window->load();
    window->show();
    QTableWidget* grid = window->templateGrid();
    clickCell(grid, 1, 0);   // tick B
    clickCell(grid, 3, 1);   // look at D
    ASSERT_EQ(textOf(*window), QStringLiteral("Template D"));

    promptStandIn.answers.enqueue(Yes);
    window->tool("mnuFile", "btnExit")->trigger();
    ASSERT_FALSE(window->isVisible());
    const QSqlRecord row = item(id);
    EXPECT_EQ(row.value("TemplateID").toLongLong(), templateIds[1]);
    EXPECT_EQ(plainText(row.value("Document").toString()), QStringLiteral("Template B"));
    EXPECT_EQ(row.value("UnitsOfMeasure").toInt(), 0);   // D's are 1
    EXPECT_EQ(row.value("PaperBin").toInt(), 0);         // D's is 2
    EXPECT_EQ(row.value("LeftMargin").toInt(), 700);
}

// The ticked template being the one shown, the item takes it with the edits made to it.
TEST_F(DesignerStoringTest, TheTickedTemplateShownGivesTheItemItsEdits)
{
    const long id = itemOnThirdOfFive();
    auto window = std::make_unique<frmStationeryDesign>(id, typeId, 1, QStringLiteral("Smith Wedding"), partyId);
    window->load();
    window->show();
    QTableWidget* grid = window->templateGrid();
    clickCell(grid, 1, 0);
    ASSERT_EQ(textOf(*window), QStringLiteral("Template B"));
    typeText(window->session().document(), QStringLiteral(" edited"));

    promptStandIn.answers.enqueue(No);    // the template itself stays as stored
    promptStandIn.answers.enqueue(Yes);
    window->tool("mnuFile", "btnExit")->trigger();
    ASSERT_FALSE(window->isVisible());
    EXPECT_EQ(plainText(item(id).value("Document").toString()), QStringLiteral("Template B edited"));
    EXPECT_EQ(plainText(templateDocument(templateIds[1])), QStringLiteral("Template B"));
}

} // namespace
