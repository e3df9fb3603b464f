#include "PagedView.h"
#include "RichDocument.h"
#include "StationeryScreenKit.h"
#include "frmStationeryDesign.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// One call of the designer as the screen makes it.
struct DesignerCall {
    // The mode is 0 from the Edit button and 1 from Select Template.
    long stationeryId, typeId, mode;
    QString party;
    // Holds a party's id only in the "Parties" category; for "Forms and Letters" it is the id of
    // the selected type.
    long partyId;
};

class DesignerButtonsTest : public frmStationeryTest {
protected:
    // The designer's stand-in records its call and then does what the test gives it to do.
    void standIn(frmStationery& screen, std::function<void(const DesignerCall&)> work = {})
    {
        screen.editStationery = [this, work](long id, long type, long mode, const QString& party, long partyId) {
            calls.append({id, type, mode, party, partyId});
            if (work)
                work(calls.last());
        };
    }
    // Writes past the screen, which can learn of the new text only by reading the row again.
    void setDocument(long id, const QString& rtf)
    {
        db().execute("UPDATE StationerySetup SET Document = ? WHERE StationeryID = ?", {rtf, qlonglong(id)});
    }
    QList<DesignerCall> calls;
};

TEST_F(DesignerButtonsTest, EditOpensTheItemAndShowsWhatTheDesignerSaved)
{
    const long letter = item(2, "Letter", "{\\rtf1\\ansi Before\\par}");
    auto screen = open();
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "Letter");
    ASSERT_FALSE(screen->tabPreview()->isTabVisible(1));
    // Changes the text and the page setup together, to show that the screen reads both again and
    // not just the document.
    standIn(*screen, [&](const DesignerCall&) {
        setDocument(letter, QString::fromLatin1(kLetterWithField));
        db().execute("UPDATE StationerySetup SET Height = 8000, Width = 6000, TopMargin = 0, BottomMargin = 0, "
                     "LeftMargin = 360, RightMargin = 360 WHERE StationeryID = ?",
                     {qlonglong(letter)});
    });
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].stationeryId, letter);
    EXPECT_EQ(calls[0].typeId, 2);
    EXPECT_EQ(calls[0].mode, 0);
    EXPECT_EQ(calls[0].party, "");   // no party text for "Forms and Letters"
    EXPECT_EQ(calls[0].partyId, 2);  // the selection id: the "Forms" type
    EXPECT_TRUE(screen->document().toPlainText().contains("Dear"));
    // The size is 6000 by 8000, the 360s are the side margins and the zeros are top and bottom. A
    // stored margin of 0 must stay 0 and not turn into a default.
    EXPECT_EQ(RichDocument::pageSetup(screen->document()), (PageSetup{6000, 8000, 360, 0, 360, 0}));
    EXPECT_EQ(screen->preview()->zoom(), 50);
    // The new text has a field, so the mail merge tab appears, but the screen stays on the preview
    // tab.
    EXPECT_TRUE(screen->tabPreview()->isTabVisible(1));
    EXPECT_EQ(screen->tabPreview()->currentIndex(), 0);
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Letter");
}

// The first click changes nothing and must leave the user on the mail merge tab. The second
// removes the only field, so that tab is hidden and the screen has to fall back to tab 0.
TEST_F(DesignerButtonsTest, EditOnTheMailMergeTabStaysThereWhileTheDocumentKeepsAField)
{
    const long letter = item(2, "Letter", QString::fromLatin1(kLetterWithField));
    auto screen = open();
    screen->tabPreview()->setCurrentIndex(1);
    standIn(*screen);
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    EXPECT_EQ(screen->tabPreview()->currentIndex(), 1);
    EXPECT_TRUE(screen->tabPreview()->isTabVisible(1));

    standIn(*screen, [&](const DesignerCall&) { setDocument(letter, "{\\rtf1\\ansi No fields now\\par}"); });
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->tabPreview()->isTabVisible(1));
    EXPECT_EQ(screen->tabPreview()->currentIndex(), 0);
    EXPECT_TRUE(screen->document().toPlainText().contains("No fields now"));
}

TEST_F(DesignerButtonsTest, PartiesHandTheDesignerTheChosenPartysTextAndId)
{
    // The row has to exist before the category is chosen, so that the list has an item to select.
    db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, 14, 'Menu Card')",
                {qlonglong(partyId)});
    context().setEventID(partyId);
    auto screen = std::make_unique<frmStationery>();
    screen->setShell(&shell);
    chooseCategory(*screen, "Parties");
    standIn(*screen);
    QTest::mouseClick(screen->selectTemplateButton(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].typeId, 14);
    EXPECT_EQ(calls[0].mode, 1);
    EXPECT_EQ(calls[0].party, "Summer Party");
    EXPECT_EQ(calls[0].partyId, partyId);
}

// The screen remembers the row number, not the item. Row 1 of Apple, Banana, Cherry is Banana;
// once Cherry is renamed to Aardvark the order is Aardvark, Apple, Banana, and row 1 is Apple.
TEST_F(DesignerButtonsTest, SelectTemplateChoosesTheSameListPositionAgainAfterTheOrderChanged)
{
    item(2, "Apple");
    const long banana = item(2, "Banana");
    const long cherry = item(2, "Cherry");
    auto screen = open();
    screen->lstStationery()->setCurrentRow(1);
    ASSERT_EQ(screen->lstStationery()->currentItem()->text(), "Banana");
    standIn(*screen, [&](const DesignerCall& call) {
        EXPECT_EQ(call.stationeryId, banana);
        setDocument(banana, "{\\rtf1\\ansi From the template\\par}");
        db().execute("UPDATE StationerySetup SET DocumentName = 'Aardvark', Document = ? WHERE StationeryID = ?",
                     {"{\\rtf1\\ansi Renamed one\\par}", qlonglong(cherry)});
    });
    QTest::mouseClick(screen->selectTemplateButton(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].mode, 1);
    EXPECT_EQ(listedItems(*screen), (QStringList{"Aardvark", "Apple", "Banana"}));
    EXPECT_EQ(screen->lstStationery()->currentRow(), 1);
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Apple");
    EXPECT_TRUE(screen->document().isEmpty());   // Apple's own document, not Banana's
    EXPECT_EQ(screen->tabPreview()->currentIndex(), 0);
}

// The item starts without a field, so the mail merge tab can only come from the text stored during
// the call.
TEST_F(DesignerButtonsTest, SelectTemplateShowsTheTemplateTheItemTookAndOffersMailMergeForItsField)
{
    const long card = item(2, "Card", "{\\rtf1\\ansi Plain\\par}");
    auto screen = open();
    ASSERT_FALSE(screen->tabPreview()->isTabVisible(1));
    standIn(*screen, [&](const DesignerCall&) { setDocument(card, QString::fromLatin1(kLetterWithField)); });
    QTest::mouseClick(screen->selectTemplateButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->document().toPlainText().contains("Dear"));
    EXPECT_TRUE(screen->tabPreview()->isTabVisible(1));
    EXPECT_EQ(screen->tabPreview()->currentIndex(), 0);
}

// Edit works on the item's own document and needs no template, so it stays enabled.
TEST_F(DesignerButtonsTest, SelectTemplateIsDisabledForATypeWithoutTemplates)
{
    item(2, "Form A");
    db().execute("DELETE FROM StationeryTemplates WHERE StationeryTypeID = 2");
    auto screen = open();
    EXPECT_TRUE(screen->editButton()->isEnabled());
    EXPECT_FALSE(screen->selectTemplateButton()->isEnabled());
}

// The button depends on the selected item's type, not on the list as a whole. "A form" comes first
// and its type 2 has lost its templates; "B card" in row 1 is of type 14, which still has some.
TEST_F(DesignerButtonsTest, SelectTemplateFollowsTheTypesTemplatesFromItemToItem)
{
    db().execute("DELETE FROM StationeryTemplates WHERE StationeryTypeID = 2");
    context().setEventID(partyId);
    db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, 2, 'A form')",
                {qlonglong(partyId)});
    db().insert("INSERT INTO StationerySetup (PartyID, StationeryTypeID, DocumentName) VALUES (?, 14, 'B card')",
                {qlonglong(partyId)});
    auto screen = std::make_unique<frmStationery>();
    screen->setShell(&shell);
    chooseCategory(*screen, "Parties");
    EXPECT_FALSE(screen->selectTemplateButton()->isEnabled());
    screen->lstStationery()->setCurrentRow(1);
    EXPECT_TRUE(screen->selectTemplateButton()->isEnabled());
}

// The real designer opens modally on the item; closed without saving, the item is shown as stored.
TEST_F(DesignerButtonsTest, EditOpensTheRealDesignerOnTheItem)
{
    const long letter = item(2, "Thank-you letter", "{\\rtf1\\ansi Thanks a lot\\par}");
    auto screen = open();
    promptStandIn.answers.enqueue(No);   // should the designer ask to save
    QString header;
    QString shown;
    bool designer = false;
    // Registered before the click, because the modal window blocks mouseClick until it closes.
    // Header and text are copied out for the same reason: the window can no longer be asked
    // afterwards.
    whenModal([&](QWidget* modal) {
        auto* window = qobject_cast<frmStationeryDesign*>(modal);
        designer = window != nullptr;
        if (window) {
            header = window->header()->text();
            shown = window->editor()->document()->toPlainText();
        }
        // Closes whatever modal came up, even one of another type, so the test fails on its checks
        // instead of hanging.
        modal->close();
    });
    QTest::mouseClick(screen->editButton(), Qt::LeftButton);
    EXPECT_TRUE(designer);
    EXPECT_TRUE(header.contains("Thank-you letter")) << header.toStdString();
    EXPECT_TRUE(shown.contains("Thanks a lot"));
    // Compares the whole stored string: opening and closing alone must not rewrite the RTF, not
    // even in an equivalent form.
    EXPECT_EQ(db().scalar("SELECT Document FROM StationerySetup WHERE StationeryID = ?", {qlonglong(letter)}).toString(),
              "{\\rtf1\\ansi Thanks a lot\\par}");
    EXPECT_TRUE(screen->document().toPlainText().contains("Thanks a lot"));
    EXPECT_EQ(screen->lstStationery()->currentItem()->text(), "Thank-you letter");
}

} // namespace
