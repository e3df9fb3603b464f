#include "CountFields.h"
#include "DefaultLocale.h"
#include "NumberFields.h"
#include "PrintChoiceDialog.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace tavrin;

namespace {

// A count typed with real keys into the focused field, then Tab: what the field then holds (0 when
// it refused the text, which it keeps at 7).
struct CountCase {
    const char* locale;
    const char* typed;
    int count;   // 0: refused by the field's name
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.locale << " \"" << c.typed << '"'; }

class CountFieldTest : public test::TavrinTest, public ::testing::WithParamInterface<CountCase> {
protected:
    // Selects the field's text, types over it and leaves with Tab, as a person does.
    static void typeOver(QWidget* field, const QString& text)
    {
        test::activateWindowOf(field);
        field->setFocus(Qt::TabFocusReason);
        test::keyToFocus(Qt::Key_A, Qt::ControlModifier);
        test::keyToFocus(Qt::Key_Backspace);
        test::typeToFocus(text);
        test::keyToFocus(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

// The print dialog's Copies: a spin box that reads a count as every count field does.
TEST_P(CountFieldTest, ThePrintDialogsCopiesReadTheCountMeant)
{
    const CountCase& c = GetParam();
    const test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    PrintChoice start;
    start.copies = 7;
    PrintChoiceDialog dialog(start, 1, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    typeOver(dialog.findChild<QSpinBox*>(QStringLiteral("copies")), QString::fromUtf8(c.typed));
    if (c.count) {
        EXPECT_EQ(promptStandIn.messages(), QStringList());
        EXPECT_EQ(dialog.choice().copies, c.count);
    } else {
        EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("Copies must be a whole number from 1 to 999, such as 3.")});
        EXPECT_EQ(dialog.choice().copies, 7);
    }
}

// Enter in a box whose text is no count refuses it there, and the dialog stays open.
TEST_P(CountFieldTest, EnterOnTextThatIsNoCountKeepsThePrintDialogOpen)
{
    const CountCase& c = GetParam();
    if (c.count) GTEST_SKIP() << "a count";
    const test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    PrintChoice start;
    start.fromPage = 2, start.toPage = 5;
    PrintChoiceDialog dialog(start, 1, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* first = dialog.findChild<QSpinBox*>(QStringLiteral("fromPage"));
    test::activateWindowOf(first);
    first->setFocus(Qt::TabFocusReason);
    test::keyToFocus(Qt::Key_A, Qt::ControlModifier);
    test::typeToFocus(QString::fromUtf8(c.typed));
    test::keyToFocus(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("First page must be a whole number from 1 to 20, such as 3.")});
    EXPECT_EQ(dialog.choice().fromPage, 2);
}

// A count field of a screen, captioned by its label: the same reading, and a refusal by that
// caption.
TEST_P(CountFieldTest, ACountFieldReadsTheCountMeant)
{
    const CountCase& c = GetParam();
    const test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* guests = new IntField;
    form->addRow(QStringLiteral("Estimated # of Guests:"), guests);
    form->addRow(QStringLiteral("Notes:"), new QLineEdit);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    guests->setValue(qlonglong(7));
    typeOver(guests, QString::fromUtf8(c.typed));
    EXPECT_EQ(guests->isInvalid(), c.count == 0);
    if (c.count) EXPECT_EQ(guests->number(), c.count);
    else EXPECT_EQ(guests->refusal(), QStringLiteral("Estimated # of Guests must be a whole number, such as 3."));
}

std::vector<CountCase> countCases()
{
    std::vector<CountCase> cases;
    for (const char* locale : {"C", "en_US", "en_GB", "de_DE", "de_CH", "fr_FR", "sv_SE", "ja_JP"}) {
        for (const char* typed : {"3", "3,0", "3.0", " 3 ", "03", "3,00"}) cases.push_back({locale, typed, 3});
        cases.push_back({locale, "12", 12});
        for (const char* typed : {"3,5", "3.5", "1,000", "1.000", "3e0", "abc", "3 0"}) cases.push_back({locale, typed, 0});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Counts, CountFieldTest, ::testing::ValuesIn(countCases()),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return "row" + std::to_string(info.index); });

} // namespace
