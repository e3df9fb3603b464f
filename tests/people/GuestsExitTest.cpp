#include "HouseholdFixtures.h"
#include "PeopleScreens.h"
#include "ScreenRegistry.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "frmMDI.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace tavrin;
using namespace tavrin::test;

namespace {

const QString kCloseWithoutSaving = QStringLiteral("The Street Address could not be saved.  Close without saving it?");
const QString kTyped = QStringLiteral("12 Elm Street");

// The main window over the real Family and Friends screen, a street address typed while
// another program holds the database's write lock.
class GuestsExitTest : public TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        registerPeopleScreens();
        smith = addHouseholdRow(db(), QStringLiteral("Friends"), {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith")});
        mdi = std::make_unique<frmMDI>();
        mdi->runModal = [](QDialog&) {};
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->ClickSlider(QStringLiteral("btnFamilyandFriends"));
        ASSERT_TRUE(mdi->activeScreen());
        ASSERT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmGuests"));
        auto* list = mdi->activeScreen()->findChild<QListWidget*>(QStringLiteral("lstPGuests"));
        ASSERT_TRUE(list && list->count() == 1);
        list->setCurrentRow(0);
        street = mdi->activeScreen()->findChild<QPlainTextEdit*>(QStringLiteral("txtGAddress0"));
        ASSERT_TRUE(street);
        street->setFocus();
        typeInto(street, kTyped);
        lock();
        promptStandIn.clear();
    }
    void TearDown() override
    {
        unlock();
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        TavrinTest::TearDown();
    }

    void lock()
    {
        // Short waits for the lock keep the test quick; the screen's own connection included.
        for (const QString& name : QSqlDatabase::connectionNames())
            QSqlQuery(QStringLiteral("PRAGMA busy_timeout=100"), QSqlDatabase::database(name, false));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherProgram"));
        other.setDatabaseName(databaseFile());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(QStringLiteral("BEGIN IMMEDIATE"), other).isActive());
    }
    void unlock()
    {
        if (!QSqlDatabase::contains(QStringLiteral("otherProgram"))) return;
        {
            QSqlDatabase other = QSqlDatabase::database(QStringLiteral("otherProgram"), false);
            QSqlQuery(QStringLiteral("ROLLBACK"), other);
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("otherProgram"));
    }
    QString storedStreet()
    {
        return db().scalar(QStringLiteral("SELECT Address FROM GroupIDs WHERE GroupID = ?"), {qlonglong(smith)}).toString();
    }
    void exitBy(bool tool)
    {
        if (tool) mdi->HandleToolClick(QStringLiteral("btnExit"));
        else mdi->close();
    }

    long smith = 0;
    std::unique_ptr<frmMDI> mdi;
    QPlainTextEdit* street = nullptr;
};

struct ExitCase {
    const char* name;
    bool byExitTool;   // else the main window's close box
    MsgButton answer;
};

class GuestsExit : public GuestsExitTest, public ::testing::WithParamInterface<ExitCase> {};

// The field's save fails for as long as the lock lasts: the user may give the field up and
// close (Yes), or stay with the typed text (No, the default).
TEST_P(GuestsExit, AsksWhetherToCloseWithoutTheField)
{
    const ExitCase& c = GetParam();
    promptStandIn.answers.enqueue(c.answer);
    exitBy(c.byExitTool);

    ASSERT_EQ(promptStandIn.calls.size(), 2) << promptStandIn.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(promptStandIn.calls[0].text, QStringLiteral("5:") + DbError::busyText());
    EXPECT_EQ(promptStandIn.calls[1].kind, QStringLiteral("question"));
    EXPECT_EQ(promptStandIn.calls[1].text, kCloseWithoutSaving);
    EXPECT_EQ(promptStandIn.calls[1].buttons, int(YesNo));
    EXPECT_EQ(promptStandIn.calls[1].defaultButton, No);
    EXPECT_EQ(promptStandIn.calls[1].icon, MsgIcon::Question);
    QApplication::processEvents();
    if (c.answer == Yes) {
        EXPECT_FALSE(mdi->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(promptStandIn.calls.size(), 2);   // the screen goes without trying again
        unlock();
        EXPECT_EQ(storedStreet(), QString());
        return;
    }
    EXPECT_TRUE(mdi->isVisible());
    ASSERT_TRUE(mdi->activeScreen());
    EXPECT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmGuests"));
    EXPECT_EQ(street->toPlainText(), kTyped);

    // Once the lock is gone the same close saves the field and asks nothing.
    unlock();
    promptStandIn.clear();
    exitBy(c.byExitTool);
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_EQ(promptStandIn.calls.size(), 0) << promptStandIn.messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(storedStreet(), kTyped);
}

INSTANTIATE_TEST_SUITE_P(Ways, GuestsExit,
                         ::testing::Values(ExitCase{"ExitYes", true, Yes}, ExitCase{"ExitNo", true, No},
                                           ExitCase{"CloseBoxYes", false, Yes}, ExitCase{"CloseBoxNo", false, No}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving for another screen is still refused without a question: only leaving the program may
// drop what was typed.
TEST_F(GuestsExitTest, SwitchingScreensStaysRefused)
{
    mdi->HandleToolClick(QStringLiteral("btnHome"));
    EXPECT_EQ(mdi->activeScreen()->formName(), QStringLiteral("frmGuests"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("5:") + DbError::busyText()});
    EXPECT_EQ(street->toPlainText(), kTyped);
}

} // namespace
