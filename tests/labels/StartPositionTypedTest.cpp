#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "ScreenTestKit.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Labels › Start Printing on Row and Column, typed with real keys on a stock of many rows and
// columns: a count is read as meant ("1.0" is 1, never 10), and text that is no count is refused
// by the box's name with the position before it kept.
struct StartCase {
    const char* typed;
    int position;   // 0: refused
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class StartPositionTyped : public MergeScreenTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPositionTyped, IsReadAsTheCountMeant)
{
    const StartCase& c = GetParam();
    const long setup = addLabelSetup(party, kFamilyLabels);
    // A stock of ten rows and three columns, so that 10 would be taken as well as 1.
    db().execute("UPDATE LabelSetup SET LabelID = (SELECT min(LabelID) FROM LabelDefinitions WHERE NumberDown >= 10 AND NumberAcross >= 3) "
                 "WHERE LabelSetupID = ?",
                 {qlonglong(setup)});
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    for (const auto& [name, caption] : {std::pair{"lngStartRow", "Start Printing on Row"}, std::pair{"lngStartCol", "Start Printing on Column"}}) {
        auto* box = screen->findChild<QSpinBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        ASSERT_GE(box->maximum(), 3) << name;
        box->setValue(2);
        promptStandIn.calls.clear();
        activateWindowOf(box);
        box->setFocus(Qt::TabFocusReason);
        keyToFocus(Qt::Key_A, Qt::ControlModifier);
        keyToFocus(Qt::Key_Backspace);
        typeToFocus(QString::fromUtf8(c.typed));
        keyToFocus(Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (c.position) {
            EXPECT_EQ(promptStandIn.messages(), QStringList()) << name;
            EXPECT_EQ(box->value(), c.position) << name;
        } else {
            EXPECT_EQ(promptStandIn.messages(),
                      QStringList{QStringLiteral("%1 must be a whole number from 1 to %2, such as 3.").arg(QLatin1String(caption)).arg(box->maximum())})
                << name;
            EXPECT_EQ(box->value(), 2) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, StartPositionTyped,
                         ::testing::Values(StartCase{"1.0", 1}, StartCase{"1,0", 1}, StartCase{"3", 3}, StartCase{" 3 ", 3},
                                           StartCase{"03", 3}, StartCase{"2,5", 0}, StartCase{"1,000", 0}, StartCase{"3e0", 0}),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

} // namespace
