#include "CSNFunctions.h"
#include "CardScreens.h"
#include "LabelScreens.h"
#include "MergeScreenFixture.h"
#include "ScreenRegistry.h"
#include "frmMDI.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QToolButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The real main window over the real label, envelope and holiday-card screens, switched by
// its side bar as the user switches.
class TwinScreensTest : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        registerLabelScreens();
        registerCardScreens();
        mdi = std::make_unique<frmMDI>();
        mdi->runModal = [](QDialog&) {};
        shared().setEventTypeEnum(2);   // as the main window's load leaves it
        shared().setEventID(party);
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }
    void TearDown() override
    {
        mdi.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::clear();
        MergeScreenTest::TearDown();
    }

    // A click on the slider tool, and the events a user's click lets run.
    void click(const char* sliderTool)
    {
        mdi->sliderTool(QString::fromLatin1(sliderTool))->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(mdi->activeScreen());
    }
    // The main window's state, which the screens read and write.
    AppContext& shared() { return mdi->context(); }
    QComboBox* combo(const char* name) { return mdi->activeScreen()->findChild<QComboBox*>(name); }
    QString mode() { return combo("cboEventTypes")->currentText(); }
    void chooseMode(const char* text) { combo("cboEventTypes")->setCurrentText(QString::fromLatin1(text)); }

    std::unique_ptr<frmMDI> mdi;
};

struct HandOverCase {
    const char* name;
    const char* first;       // the slider tool of the screen left
    const char* chosen;      // the mode chosen there; none on the holiday-card screens
    const char* next;        // the slider tool clicked then
    const char* opensIn;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class TwinScreensHandOver : public TwinScreensTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(TwinScreensHandOver, NextScreenOpensInTheModeTheLastWasLeftIn)
{
    const HandOverCase& c = GetParam();
    click(c.first);
    if (c.chosen) chooseMode(c.chosen);
    click(c.next);
    EXPECT_EQ(mode(), QString::fromLatin1(c.opensIn));
    // Back again: the twin hands on what it was left in.
    chooseMode("Parties");
    click(c.first);
    if (c.chosen) EXPECT_EQ(mode(), QStringLiteral("Parties"));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, TwinScreensHandOver,
    ::testing::Values(HandOverCase{"labels_family_to_envelopes", "btnLabels", "Family and Friends", "btnEnvelopes", "Family and Friends"},
                      HandOverCase{"envelopes_holidays_to_labels", "btnEnvelopes", "Holiday Cards", "btnLabels", "Holiday Cards"},
                      HandOverCase{"labels_family_to_labels", "btnLabels", "Family and Friends", "btnLabels", "Family and Friends"},
                      HandOverCase{"occasions_to_labels", "btnOccasions", nullptr, "btnLabels", "Holiday Cards"},
                      HandOverCase{"card_tracker_to_envelopes", "btnCardManagement", nullptr, "btnEnvelopes", "Holiday Cards"}),
    [](const auto& info) { return std::string(info.param.name); });

// A party chosen on the label screen is the one the envelope screen opens on, even after the
// envelope screen was last left in "Family and Friends", whose hidden party would take over.
TEST_F(TwinScreensTest, PartyChosenOnLabelsIsTheEnvelopeScreensParty)
{
    const long gala = addParty(QStringLiteral("Grand Gala"));
    const long graduation = addParty(QStringLiteral("Campbell Graduation"));
    for (const long id : {gala, graduation})
        db().execute(QStringLiteral("UPDATE Parties SET \"Date\" = ? WHERE PartyID = ?"),
                     {id == gala ? QStringLiteral("2026-09-12") : QStringLiteral("2026-07-04"), qlonglong(id)});
    shared().setEventID(graduation);

    click("btnEnvelopes");
    chooseMode("Family and Friends");
    click("btnLabels");
    chooseMode("Parties");
    QComboBox* parties = combo("cboParties");
    const int galaEntry = parties->findData(qlonglong(gala));
    ASSERT_GE(galaEntry, 0);
    parties->setCurrentIndex(galaEntry);
    const QString galaOnLabels = parties->currentText();

    click("btnEnvelopes");
    EXPECT_EQ(mode(), QStringLiteral("Parties"));
    EXPECT_EQ(combo("cboParties")->currentData().toLongLong(), gala);
    EXPECT_EQ(combo("cboParties")->currentText(), galaOnLabels);
    EXPECT_EQ(shared().CurrentParty(), galaOnLabels);
}

// Closing the program does not turn the main window to holiday cards from the occasions
// screen; leaving that screen for another does.
TEST_F(TwinScreensTest, OccasionsHandOverOnlyWhenLeftForAnotherScreen)
{
    click("btnOccasions");
    shared().setEventTypeEnum(2);
    ASSERT_TRUE(mdi->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shared().EventTypeEnum(), 2);
}

} // namespace
