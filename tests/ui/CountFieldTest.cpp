#include "CountFields.h"
#include "DefaultLocale.h"
#include "NumberFields.h"
#include "PrintChoiceDialog.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace tavrin;

namespace {

// A count typed with real keys into the focused field, then Tab: what the field then holds (0 when
// it refused the text, which it keeps at 7). A count beyond the field's range is refused too.
struct CountCase {
    const char* locale;
    const char* typed;
    qint64 count;   // 0: no count, refused by the field's name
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
    if (c.count && c.count <= 999) {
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
    if (c.count && c.count <= 20) GTEST_SKIP() << "a page of the range";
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
    // The range's bounds as the desktop groups them, which the field reads back.
    EXPECT_EQ(guests->refusal(), QStringLiteral("Estimated # of Guests must be a whole number from 0 to %1, such as 3.")
                                     .arg(QLocale().toString(2147483647)));
}

class CountFieldCancel : public test::TavrinTest {};

// Cancel clicked while Copies holds text that is no count leaves at once, without a word.
TEST_F(CountFieldCancel, CancelAfterTextThatIsNoCountLeavesTheDialog)
{
    PrintChoiceDialog dialog(PrintChoice{}, 1, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
    test::activateWindowOf(copies);
    copies->setFocus(Qt::TabFocusReason);
    test::keyToFocus(Qt::Key_A, Qt::ControlModifier);
    test::typeToFocus(QStringLiteral("2x"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(promptStandIn.messages(), QStringList());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A count in the desktop's own grouping reads as meant; a lone "." or "," before three digits that
// could be a thousand grouped elsewhere, or the locale's decimal sign before three digits, is no
// count.
std::vector<CountCase> countCases()
{
    struct Grouping {
        const char* locale;
        std::vector<std::pair<const char*, qint64>> texts;
    };
    const Grouping groupings[] = {
        {"C", {{"1,200", 1200}, {"12,345,678", 12345678}, {"1.000", 0}, {"1,00", 1}}},
        {"en_US", {{"1,200", 1200}, {"1,234,567.0", 1234567}, {"1.000", 0}, {"1.200,5", 0}, {"12,34", 0}}},
        {"en_GB", {{"1,200", 1200}, {"1.000", 0}}},
        {"de_DE", {{"1.500", 1500}, {"1.234.567,00", 1234567}, {"1,000", 0}, {"1,234.5", 0}}},
        {"de_CH", {{"1'234", 1234}, {"1\u2019234", 1234}, {"1.000", 0}, {"1,000", 0}}},
        {"fr_FR", {{"1 234", 1234}, {"1\u202f234", 1234}, {"1\u00a0234", 1234}, {"1.000", 0}, {"1,000", 0}}},
        {"fr_CA", {{"1 234", 1234}, {"1\u00a0234", 1234}, {"1,000", 0}, {"3,0", 3}}},
        {"sv_SE", {{"1 234", 1234}, {"1\u00a0234", 1234}, {"1,000", 0}}},
        {"ja_JP", {{"1,200", 1200}, {"1.000", 0}}},
    };
    std::vector<CountCase> cases;
    for (const Grouping& g : groupings) {
        for (const char* typed : {"3", "3,0", "3.0", " 3 ", "03", "3,00"}) cases.push_back({g.locale, typed, 3});
        cases.push_back({g.locale, "12", 12});
        for (const char* typed : {"3,5", "3.5", "3e0", "abc", "3 0", "-1", "2147483648", "99999999999940072", "1 23"})
            cases.push_back({g.locale, typed, 0});
        for (const auto& [typed, count] : g.texts) cases.push_back({g.locale, typed, count});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Counts, CountFieldTest, ::testing::ValuesIn(countCases()),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return "row" + std::to_string(info.index); });

} // namespace
