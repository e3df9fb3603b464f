/*
 * Checks that the page-setup dialog refuses page sizes, margins and label sizes that cannot work,
 * and that fields, record and messages agree afterwards. A typical test takes one custom page,
 * changes a field through simulated typing, focus or mouse events, then reads the CDocument handed
 * to the dialog and the prompts caught by promptStandIn. Some refusals come when the focus leaves
 * the field, others when OK is clicked, and Cancel raises none. Lengths are typed in the dialog's
 * unit while the record holds twips, 1440 to the inch.
 */
#include "PageSetupKit.h"
#include "PaperNames.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The bound is strict: side margins that add up to exactly the width are refused too, as 7.5 + 1
// on a page 8.5 inches wide.
const char* const kWidthRoom = "The left and right margins together must be less than the paper width.";
const char* const kHeightRoom = "The top and bottom margins together must be less than the paper height.";

// A page 8.5 by 10.5 inches, one inch all round: a custom size no printer lists, so its height
// and width can be typed.
CDocument customPage()
{
    CDocument record;
    record.setDocID(7);
    // 256 is the code the record gets when Custom is chosen from the size list.
    record.setPaperSize(256);
    record.setOrientation(1);
    record.setWidth(12240);
    record.setHeight(15120);
    // Opposite margins together take 2880 twips, which leaves 9360 of the width and 12240 of the
    // height.
    for (auto set : {&CDocument::setTopMargin, &CDocument::setBottomMargin, &CDocument::setLeftMargin,
                     &CDocument::setRightMargin})
        (record.*set)(1440);
    return record;
}

// Names a field without pointing at it, because the cases are built before any dialog exists;
// fieldOf finds the widget once a test has one.
enum class Field { Top, Bottom, Left, Right, Height, Width };

// One value typed into one field of customPage. A refused case puts the old value in stored, and
// read has to be the getter that matches field.
struct LimitCase {
    const char* name;
    Field field;
    double typed;               // in inches, typed in the user's number format
    const char* message;        // "" when the value is taken
    float (CDocument::*read)() const;
    // Compared exactly, which works because the expected twips are whole numbers that a float
    // holds without rounding.
    float stored;               // the record's value afterwards, twips
};

class PageLimitTest : public PageSetupTest, public ::testing::WithParamInterface<LimitCase> {};

QLineEdit* fieldOf(frmPageSetup& dialog, Field field)
{
    // The margin array runs top, bottom, left, right. Width is reached through default, so a new
    // Field value without a case of its own would return the width field.
    switch (field) {
    case Field::Top: return dialog.sngMargin[0];
    case Field::Bottom: return dialog.sngMargin[1];
    case Field::Left: return dialog.sngMargin[2];
    case Field::Right: return dialog.sngMargin[3];
    case Field::Height: return dialog.sngHeight;
    default: return dialog.sngWidth;
    }
}

// A refused value is named in a message; the field and the record keep the value they had.
TEST_P(PageLimitTest, ImpossiblePagesAreRefusedWhenTheFieldIsLeft)
{
    const LimitCase& c = GetParam();
    CDocument record = customPage();
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    QLineEdit* field = fieldOf(dialog, c.field);
    // A refused case expects an unchanged record, which a disabled field would give as well, so
    // the field must be open first.
    ASSERT_TRUE(field->isEnabled());
    const QString before = field->text();
    // The check under test is set off by the focus-out event that ends retype.
    retype(field, lengthText(c.typed));
    EXPECT_EQ((record.*c.read)(), c.stored);
    if (*c.message) {
        EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
        EXPECT_EQ(field->text(), before);
    } else {
        EXPECT_TRUE(promptStandIn.messages().isEmpty());
        EXPECT_EQ(field->text(), lengthText(c.typed));
    }
}

// Accepted and refused values lie close to the bounds. A left margin of 7.5 plus the right's 1
// equals 8.5 and is refused, while 7.25 plus 1 is 8.25 and is stored as 10440 twips. The rule
// holds from the other side too: a width of 2 only equals the two margins and is refused, a width
// of 4 is stored as 5760. A side of 22 inches, 31680 twips, is taken and 22.01 is not. The case
// names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, PageLimitTest,
    ::testing::Values(
        LimitCase{"LeftAndRightFillTheWidth", Field::Left, 7.5, kWidthRoom, &CDocument::LeftMargin, 1440},
        LimitCase{"LeftAndRightOverTheWidth", Field::Right, 14, kWidthRoom, &CDocument::RightMargin, 1440},
        LimitCase{"LeftLeavingRoom", Field::Left, 7.25, "", &CDocument::LeftMargin, 10440},
        LimitCase{"TopAndBottomFillTheHeight", Field::Top, 10, kHeightRoom, &CDocument::TopMargin, 1440},
        LimitCase{"BottomLeavingRoom", Field::Bottom, 9, "", &CDocument::BottomMargin, 12960},
        LimitCase{"ZeroHeight", Field::Height, 0, "Height must be greater than 0.", &CDocument::Height, 15120},
        LimitCase{"ZeroWidth", Field::Width, 0, "Width must be greater than 0.", &CDocument::Width, 12240},
        LimitCase{"WidthInsideTheMargins", Field::Width, 2, kWidthRoom, &CDocument::Width, 12240},
        LimitCase{"HeightInsideTheMargins", Field::Height, 1.5, kHeightRoom, &CDocument::Height, 15120},
        LimitCase{"SmallerWidthLeavingRoom", Field::Width, 4, "", &CDocument::Width, 5760},
        LimitCase{"WidthOfTheLargestPage", Field::Width, 22, "", &CDocument::Width, 31680},
        LimitCase{"WidthOverTheLargestPage", Field::Width, 9999999, "Width must be no greater than 22 in.",
                  &CDocument::Width, 12240},
        LimitCase{"HeightOverTheLargestPage", Field::Height, 22.01, "Height must be no greater than 22 in.",
                  &CDocument::Height, 15120}),
    [](const auto& info) { return std::string(info.param.name); });

// The margin follows the typing while it fits; a refused one goes back to the margin the field
// was entered with, not to the last that fitted.
TEST_F(PageSetupTest, ARefusedMarginGoesBackToTheMarginItWasEnteredWith)
{
    CDocument record = customPage();
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    // The focus-in event has to come before the typing, since the margin held at entry is the one
    // to go back to.
    enter(dialog.sngMargin[2]);
    dialog.sngMargin[2]->selectAll();
    pressKey(dialog.sngMargin[2], Qt::Key_Delete);
    // 3 + 1 = 4 inches fits in 8.5, so the record moves to 3 x 1440 = 4320 before the field is
    // left.
    typeInto(dialog.sngMargin[2], QStringLiteral("3"));
    EXPECT_EQ(record.LeftMargin(), 4320.0f);
    // The field now reads 30, which overruns the page, so the record stays at 4320 until the focus
    // leaves.
    typeInto(dialog.sngMargin[2], QStringLiteral("0"));
    EXPECT_EQ(record.LeftMargin(), 4320.0f);
    leave(dialog.sngMargin[2]);
    EXPECT_EQ(record.LeftMargin(), 1440.0f);
    EXPECT_EQ(dialog.sngMargin[2]->text(), QStringLiteral("1"));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromLatin1(kWidthRoom)});
}

// OK with an impossible value still in its field refuses it and stays open: the caller's
// record comes back as it was.
TEST_F(PageSetupTest, OkOnARefusedMarginKeepsTheDialogOpenAndTheRecord)
{
    CDocument record = customPage();
    const CDocument before = record;
    bool stayedOpen = false;
    // Setup_Paper returns only once its modal dialog closes, so the steps are handed over
    // beforehand. They must end with Cancel, because the refused OK leaves the dialog open and the
    // call would not return.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmPageSetup*>(modal);
        dialog->optMillimeters->click();
        enter(dialog->sngMargin[2]);
        dialog->sngMargin[2]->selectAll();
        pressKey(dialog->sngMargin[2], Qt::Key_Delete);
        // 200 mm is about 7.87 inches; with 1 inch on the right that makes 8.87 on a page 8.5
        // wide.
        typeInto(dialog->sngMargin[2], QStringLiteral("200"));
        // click() does not move the focus, so OK itself has to check the value still in the margin
        // field.
        dialog->cmdOK->click();
        // Read before Cancel, which closes the dialog in any case.
        stayedOpen = dialog->isVisible();
        dialog->cmdCancel->click();
    });
    long paperId = 7;
    QString description;
    EXPECT_FALSE(frmPageSetup::Setup_Paper(paperId, 0, description, PaperStationery, &record));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromLatin1(kWidthRoom)});
    EXPECT_EQ(record, before);
}

// Cancel throws the value away with the rest: nothing to refuse out loud.
TEST_F(PageSetupTest, CancelOnAnImpossibleMarginSaysNothing)
{
    CDocument record = customPage();
    const CDocument before = record;
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    enter(dialog.sngMargin[3]);
    dialog.sngMargin[3]->selectAll();
    pressKey(dialog.sngMargin[3], Qt::Key_Delete);
    // 12 + 1 = 13 inches on a page 8.5 wide. No leave() follows, so the value is still in the
    // field when Cancel is clicked.
    typeInto(dialog.sngMargin[3], QStringLiteral("12"));
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.outcome());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    EXPECT_EQ(record.RightMargin(), before.RightMargin());
}

// A page saved impossible before these checks cannot be confirmed as it is.
TEST_F(PageSetupTest, OkRefusesAZeroSizedPage)
{
    CDocument record = customPage();
    record.setWidth(0);
    record.setHeight(0);
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.outcome());
    // Both sides are zero, yet one message is expected: the height is checked first and the check
    // stops there.
    EXPECT_EQ(promptStandIn.messages(), QStringList{"Height must be greater than 0."});
}

// A new tent-card stock whose sizes were never typed is not stored.
TEST_F(PageSetupTest, ATentCardStockOfZeroSizesIsNeverStored)
{
    CDocument record = customPage();
    record.setPaperSize(1);
    record.setMultiplePerPage(true);
    record.setManufacturerID(2);
    // Counted before the dialog opens, so the later checks hold whatever label definitions the
    // database already has.
    const qint64 stocks = db().scalar(QStringLiteral("SELECT count(*) FROM LabelDefinitions")).toLongLong();
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    ASSERT_TRUE(dialog.chkMultiple->isChecked());
    enter(dialog.cboPartNumbers);
    dialog.cboPartNumbers->lineEdit()->clear();
    typeInto(dialog.cboPartNumbers, QStringLiteral("Q"));
    leave(dialog.cboPartNumbers);
    EXPECT_TRUE(promptStandIn.messages().isEmpty()) << "the fields are not the user's yet";
    // Both label sizes are still zero; the height is the first to be named.
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.outcome());
    EXPECT_EQ(promptStandIn.messages(), QStringList{"Label Height must be greater than 0."});
    // The 2 is accepted and becomes the value to go back to, so the 0 after it brings a second
    // message and the field shows 2 again.
    retype(dialog.sngLabelDim[0], QStringLiteral("2"));
    retype(dialog.sngLabelDim[0], QStringLiteral("0"));
    EXPECT_EQ(promptStandIn.messages().size(), 2);
    EXPECT_EQ(dialog.sngLabelDim[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(record.LabelHeight(), 2880.0f);
    // With the height settled, OK gets as far as the width, which is still zero, and the row count
    // has not moved.
    dialog.cmdOK->click();
    EXPECT_EQ(promptStandIn.messages().last(), QStringLiteral("Label Width must be greater than 0."));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM LabelDefinitions")).toLongLong(), stocks);
    retype(dialog.sngLabelDim[1], lengthText(3.5));
    dialog.cmdOK->click();
    EXPECT_TRUE(dialog.outcome());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM LabelDefinitions")).toLongLong(), stocks + 1);
}

// A refusal in one field followed by an edit in another. read and stored belong to the next field,
// not the refused one. The texts are typed as they stand, without lengthText, so they are whole
// numbers that need no decimal mark.
struct AfterRefusalCase {
    const char* name;
    bool stock;                 // the tent-card stock's fields rather than the page's
    int tab;
    Field refused;
    const char* refusedText;
    const char* message;
    Field next;
    const char* nextText;
    float (CDocument::*read)() const;
    float stored;
};

class FieldAfterRefusalTest : public PageSetupTest, public ::testing::WithParamInterface<AfterRefusalCase> {};

QLineEdit* fieldOf(frmPageSetup& dialog, const AfterRefusalCase& c, Field field)
{
    if (!c.stock) return fieldOf(dialog, field);
    // Stock cases may use only Height and Width: anything other than Height ends at the label
    // width.
    return dialog.sngLabelDim[field == Field::Height ? 0 : 1];
}

// The user clicks into a field and retypes it with the keyboard, then leaves it with Tab.
void clickAndRetype(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Keys go to whatever holds the focus, as a keyboard's would, so a misplaced focus shows up as
    // text missing from the field. Ctrl+A selects the old text for the typing to replace.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// The refusal's box takes the focus while it is up; the field the user goes on to edit is
// stored all the same, and OK stores what the fields show.
TEST_P(FieldAfterRefusalTest, TheNextFieldEditedIsStored)
{
    const AfterRefusalCase& c = GetParam();
    CDocument record = customPage();
    if (c.stock) {
        record.setPaperSize(1);
        record.setMultiplePerPage(true);
        record.setManufacturerID(2);
        // Valid label sizes, 1 by 2 inches, give the refused height something to go back to.
        record.setLabelHeight(1440);
        record.setLabelWidth(2880);
    }
    promptStandIn.whileShowing = [](const ScriptedPrompt::Call&) { holdFocusLikeABox(); };
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    dialog.tabSetup->setCurrentIndex(c.tab);
    dialog.show();
    // Only a widget in the active window can be the application's focus widget, which
    // clickAndRetype relies on.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* refused = fieldOf(dialog, c, c.refused);
    const QString before = refused->text();
    clickAndRetype(refused, QString::fromLatin1(c.refusedText));
    EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(refused->text(), before);
    QLineEdit* next = fieldOf(dialog, c, c.next);
    clickAndRetype(next, QString::fromLatin1(c.nextText));
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(dialog.outcome());
    EXPECT_EQ(promptStandIn.messages().size(), 1) << promptStandIn.messages().join(u'|').toStdString();
    EXPECT_EQ(next->text(), QString::fromLatin1(c.nextText));
    EXPECT_EQ((record.*c.read)(), c.stored);
}

// The right margin of 6 also shows that the refused 9 is gone: 6 + 1 = 7 fits in 8.5 inches, where
// 6 + 9 would not.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldAfterRefusalTest,
    ::testing::Values(
        AfterRefusalCase{"HeightAfterAZeroWidth", false, frmPageSetup::PaperSetupTab, Field::Width, "0",
                         "Width must be greater than 0.", Field::Height, "5", &CDocument::Height, 7200},
        AfterRefusalCase{"RightMarginAfterALeftWithNoRoom", false, frmPageSetup::MarginsTab, Field::Left, "9",
                         kWidthRoom, Field::Right, "6", &CDocument::RightMargin, 8640},
        AfterRefusalCase{"LabelWidthAfterAZeroLabelHeight", true, frmPageSetup::LabelSetupTab, Field::Height, "0",
                         "Label Height must be greater than 0.", Field::Width, "2", &CDocument::LabelWidth, 2880}),
    [](const auto& info) { return std::string(info.param.name); });

// With no printer there are no sizes, and no size to type either.
TEST_F(PageSetupTest, NoPrinterLeavesHeightAndWidthClosed)
{
    // Declared before the dialog so that it outlives it; setPrinting is given only a pointer.
    ScriptedPrinting none;
    setPrinting(&none);
    CDocument record = customPage();
    frmPageSetup dialog(7, 0, PaperStationery, &record);
    EXPECT_EQ(dialog.cboEnvelopeSizes->count(), 0);
    EXPECT_FALSE(dialog.sngHeight->isEnabled());
    EXPECT_FALSE(dialog.sngWidth->isEnabled());
}

} // namespace
