#include "ScreenRegistry.h"
#include "SeatingFixture.h"
#include "SeatingScreens.h"
#include "frmMDI.h"

#include <QApplication>
#include <QDialog>

using namespace tavrin;

namespace {

const QString kCloseWithoutSaving = QStringLiteral("The seating plan could not be saved.  Close without saving it?");

// The main window over the real seating screen, on a database that refuses the plan's save.
class SeatingExitTest : public test::SeatingTest {
protected:
    void SetUp() override
    {
        SeatingTest::SetUp();
        registerSeatingScreens();
        gala = addParty(QStringLiteral("Gala"));
        addTable(gala, 1, QStringLiteral("Head"), 8);
        attendingGuest(gala, {QStringLiteral("Ann"), QStringLiteral("Lee")}, QStringLiteral("Family"), 1, 2);
        context().setEventID(gala);
        mdi = std::make_unique<frmMDI>();
        mdi->runModal = [](QDialog&) {};
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->ClickSlider(QStringLiteral("btnTableAssignments"));
        ASSERT_TRUE(mdi->activeScreen());
        ASSERT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmTablesAssign"));
        mdi->HandleToolClick(QStringLiteral("btnDelete"));   // the plan now differs from the stored one
        db().execute(QStringLiteral("CREATE TRIGGER noSave BEFORE DELETE ON Tables BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
        promptStandIn.clear();
    }
    void TearDown() override
    {
        db().execute(QStringLiteral("DROP TRIGGER IF EXISTS noSave"));
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        SeatingTest::TearDown();
    }
    int storedTableCount() { return db().scalar(QStringLiteral("SELECT count(*) FROM Tables WHERE PartyID = ?"), {qlonglong(gala)}).toInt(); }
    const test::ScriptedPrompt::Call* question()
    {
        for (const auto& call : promptStandIn.calls)
            if (call.kind == QLatin1String("question")) return &call;
        return nullptr;
    }

    long gala = 0;
    std::unique_ptr<frmMDI> mdi;
};

struct ExitCase {
    const char* name;
    bool byExitTool;   // else the main window's close box
    MsgButton answer;
};

class SeatingExit : public SeatingExitTest, public ::testing::WithParamInterface<ExitCase> {};

// After the save fails, Yes closes and drops the plan, No keeps the user on the screen.
TEST_P(SeatingExit, AsksWhetherToCloseWithoutThePlan)
{
    const ExitCase& c = GetParam();
    promptStandIn.answers.enqueue(c.answer);
    if (c.byExitTool) mdi->HandleToolClick(QStringLiteral("btnExit"));
    else mdi->close();

    ASSERT_GE(promptStandIn.calls.size(), 2);
    EXPECT_TRUE(promptStandIn.calls[0].text.startsWith(QStringLiteral("The seating plan could not be saved.\r\n")));
    const auto* asked = question();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->text, kCloseWithoutSaving);
    EXPECT_EQ(asked->buttons, int(YesNo));
    EXPECT_EQ(asked->defaultButton, No);
    EXPECT_EQ(storedTableCount(), 1);   // nothing of the unsaved plan was written
    if (c.answer == Yes) {
        EXPECT_FALSE(mdi->isVisible());
        return;
    }
    EXPECT_TRUE(mdi->isVisible());
    ASSERT_TRUE(mdi->activeScreen());
    EXPECT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmTablesAssign"));
}

INSTANTIATE_TEST_SUITE_P(Ways, SeatingExit,
                         ::testing::Values(ExitCase{"ExitYes", true, Yes}, ExitCase{"ExitNo", true, No},
                                           ExitCase{"CloseBoxYes", false, Yes}, ExitCase{"CloseBoxNo", false, No}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching screens is still refused without a question: only leaving the program may drop the plan.
TEST_F(SeatingExitTest, SwitchingScreensStaysRefused)
{
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    EXPECT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmTablesAssign"));
    EXPECT_FALSE(question());
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("The seating plan could not be saved.")));

    // Once the cause is gone, Exit saves the plan and asks nothing.
    db().execute(QStringLiteral("DROP TRIGGER noSave"));
    promptStandIn.clear();
    mdi->HandleToolClick(QStringLiteral("btnExit"));
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_FALSE(question());
    EXPECT_EQ(storedTableCount(), 0);
}

} // namespace
