#include "FontBoxes.h"
#include "MergeFormatSession.h"
#include "NamesDbFixture.h"
#include "ParamNames.h"
#include "QtPrompt.h"
#include "ScreenTestKit.h"
#include "StoredColour.h"

#include <QFontDialog>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// One pairing of the two flags with the style word, used in both directions: flags to word through
// show, and word to flags through styleFlags.
struct StyleCase {
    const char* name;
    bool bold, italic;
    const char* word;
};

class StyleWords : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleWords, FollowBothFlagsAndBack)
{
    const StyleCase& c = GetParam();
    MergeFont font;
    font.bold = c.bold;
    font.italic = c.italic;
    EXPECT_EQ(FontBoxes::show(font).style, c.word);
    // Both flags start as the opposite of what is expected, so styleFlags passes only if it writes
    // both. For "Bold" they start as false and true and must end as true and false.
    bool bold = !c.bold, italic = !c.italic;
    FontBoxes::styleFlags(QString::fromLatin1(c.word), bold, italic);
    EXPECT_EQ(bold, c.bold);
    EXPECT_EQ(italic, c.italic);
}

INSTANTIATE_TEST_SUITE_P(Cases, StyleWords,
                         ::testing::Values(StyleCase{"neither", false, false, "Regular"},
                                           StyleCase{"bold only", true, false, "Bold"},
                                           StyleCase{"italic only", false, true, "Italic"},
                                           StyleCase{"both", true, true, "Bold Italic"}),
                         [](const auto& info) { return caseName(info.param.name, info.index); });

TEST(FontBoxesTest, AnUnknownStyleWordSeedsItalicOnly)
{
    // The starting values are again the reverse of the result: a word outside the four known ones
    // must clear bold and set italic, not leave the flags as they were.
    bool bold = true, italic = false;
    FontBoxes::styleFlags(QStringLiteral("Demibold"), bold, italic);
    EXPECT_FALSE(bold);
    EXPECT_TRUE(italic);
}

TEST(FontBoxesTest, SizesShowInTheirShortestFormAndABlankFaceReadsArial)
{
    MergeFont font;
    // Two spaces rather than an empty string: a name made of blanks alone also falls back to
    // Arial.
    font.name = QStringLiteral("  ");
    font.size = 10.5;
    const FontBoxTexts shown = FontBoxes::show(font, QLocale::c());
    EXPECT_EQ(shown.name, "Arial");
    EXPECT_EQ(shown.size, "10.5");
    font.size = 8;
    EXPECT_EQ(FontBoxes::show(font, QLocale::c()).size, "8");
    // The locale decides the decimal mark only. A whole size has none, so 8 reads the same in both
    // locales, while 10.5 becomes "10,5" in German.
    EXPECT_EQ(FontBoxes::show(font, QLocale(QLocale::German)).size, "8");
    font.size = 10.5;
    EXPECT_EQ(FontBoxes::show(font, QLocale(QLocale::German)).size, "10,5");
}

TEST(FontBoxesTest, AnEmptySizeBoxSeedsEightPoints)
{
    // The boxes hold no colour, so it is handed to seed separately and must come out unchanged in
    // the font.
    const MergeFont seed = FontBoxes::seed({QStringLiteral("Liberation Serif"), QStringLiteral("Bold"), QString()}, 255);
    EXPECT_EQ(seed.name, "Liberation Serif");
    EXPECT_EQ(seed.size, 8);
    EXPECT_TRUE(seed.bold);
    EXPECT_FALSE(seed.italic);
    EXPECT_EQ(seed.colour, 255);
    // The size text is made with the default locale because seed is given no locale here. A fixed
    // "10.5" would tie the check to locales that use a point.
    EXPECT_EQ(FontBoxes::seed({QStringLiteral("X"), QStringLiteral("Regular"), QLocale().toString(10.5)}, 0).size, 10.5);
}

TEST(StoredColourTest, RedStandsInTheLowByte)
{
    // Red fills bits 0 to 7, green 8 to 15 and blue 16 to 23: 0x11 + 0x22 * 256 + 0x33 * 65536 =
    // 0x332211. This is the reverse of the order in QRgb, so the two numbers must not be exchanged
    // without conversion.
    EXPECT_EQ(storedFromColour(QColor(0x11, 0x22, 0x33)), 0x332211);
    EXPECT_EQ(colourFromStored(0x332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(colourFromStored(255), QColor(Qt::red));
    EXPECT_EQ(storedFromColour(colourFromStored(0xabcdef)), 0xabcdef);
}

// Supplies the ids of one label setup and one envelope setup of the same party. GoogleTest builds
// a new fixture object for each test, so the ids are set afresh every time. The row helpers query
// the database at each call, which lets a test see what the session really stored.
class MergeFormatSessionTest : public NamesDbTest {
protected:
    void SetUp() override
    {
        NamesDbTest::SetUp();
        // The party comes before the setups because both need its id.
        party = addParty("Wedding");
        label = addLabelSetup(party, 0);
        envelope = addEnvelopeSetup(party, 0);
    }

    QSqlRecord labelRow()
    {
        // The result is dereferenced without a check, so the setup row has to exist when this is
        // called.
        return *db().selectOne("SELECT * FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(label)});
    }
    QSqlRecord envelopeRow()
    {
        return *db().selectOne("SELECT * FROM EnvelopeSetup WHERE EnvelopeID = ?", {qlonglong(envelope)});
    }

    long party = 0, label = 0, envelope = 0;
};

TEST_F(MergeFormatSessionTest, AnEmptyFaceAndSizeZeroLoadAsArialEight)
{
    // An empty face and size 0 stand for values never filled in. Bold, colour and the choices
    // differ from plain defaults, to show that the fallback replaces just the face and the size.
    db().execute("UPDATE LabelSetup SET FontName = '', FontSize = 0, FontBold = 1, FontColor = 255, "
                 "ContentJustification = 1, ApplySettingsToGrid = 0, ViewOneLine = 1");
    MergeFormatSession session(MergeScreenKind::labels(), db());
    session.load(label);
    EXPECT_EQ(session.font(FontTarget::Address).name, "Arial");
    EXPECT_EQ(session.font(FontTarget::Address).size, 8);
    EXPECT_TRUE(session.font(FontTarget::Address).bold);
    EXPECT_EQ(session.font(FontTarget::Address).colour, 255);
    EXPECT_EQ(session.justification(), 1);
    EXPECT_FALSE(session.applyToGrid());
    EXPECT_TRUE(session.viewOneLine());
}

TEST_F(MergeFormatSessionTest, WithoutASetupTheDefaultsShowAndNothingIsStored)
{
    MergeFormatSession session(MergeScreenKind::labels(), db());
    // Id 0 means that there is no setup to load.
    session.load(0);
    EXPECT_EQ(session.font(FontTarget::Address).name, "Arial");
    EXPECT_TRUE(session.applyToGrid());
    // SQLite's total_changes() counts the rows changed through this connection since it was
    // opened. Equal counts before and after therefore rule out a write to any table, not just to
    // LabelSetup.
    const int before = db().scalar("SELECT total_changes()").toInt();
    session.leaveJustification(1);
    // A colour is waiting, so an unchanged count cannot be put down to a cancelled dialog.
    promptStandIn.colours.enqueue(QColor(Qt::red));
    session.chooseColour(FontTarget::Address);
    EXPECT_EQ(db().scalar("SELECT total_changes()").toInt(), before);
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

TEST_F(MergeFormatSessionTest, TheChosenFontIsStoredAndTheColourKept)
{
    // 65280 is 255 * 256, pure green. A QFont carries no colour, so the session has to keep the
    // one it loaded when it stores the chosen font.
    db().execute("UPDATE LabelSetup SET FontColor = 65280");
    MergeFormatSession session(MergeScreenKind::labels(), db());
    session.load(label);
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSizeF(10.5);
    chosen.setItalic(true);
    promptStandIn.fonts.enqueue(chosen);
    session.chooseFont(FontTarget::Address, FontBoxes::show(session.font(FontTarget::Address)));
    const QSqlRecord row = labelRow();
    EXPECT_EQ(row.value("FontName").toString(), "Liberation Serif");
    EXPECT_EQ(row.value("FontSize").toDouble(), 10.5);
    EXPECT_EQ(row.value("FontBold").toInt(), 0);
    EXPECT_EQ(row.value("FontItalic").toInt(), 1);
    EXPECT_EQ(row.value("FontColor").toInt(), 65280);
    EXPECT_EQ(session.font(FontTarget::Address).name, "Liberation Serif");
}

// The real font dialog, opened on the stored font and closed with OK untouched, stores it again.
TEST_F(MergeFormatSessionTest, TheFontDialogOpensOnTheStoredFaceWeightAndSlant)
{
    QtPrompt dialogs;
    setPrompt(&dialogs);
    for (const char* family : {"DejaVu Serif", "Liberation Sans"}) {
        for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            db().execute("UPDATE LabelSetup SET FontName = ?, FontSize = 12, FontBold = ?, FontItalic = ?",
                         {QLatin1String(family), int(bold), int(italic)});
            MergeFormatSession session(MergeScreenKind::labels(), db());
            session.load(label);
            QFont opened;
            // The handler is set up first because chooseFont does not return until the modal
            // dialog closes. It notes the font the dialog opened with and accepts it, and it may
            // write to opened by reference since that variable outlives the call.
            test::whenModal([&opened](QWidget* modal) {
                auto* dialog = qobject_cast<QFontDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                opened = dialog->currentFont();
                dialog->accept();
            });
            session.chooseFont(FontTarget::Address, FontBoxes::show(session.font(FontTarget::Address)));
            EXPECT_EQ(opened.family(), QLatin1String(family));
            EXPECT_EQ(opened.italic(), italic) << family << ' ' << opened.styleName().toStdString();
            EXPECT_EQ(opened.bold(), bold) << family << ' ' << opened.styleName().toStdString();
            const QSqlRecord row = labelRow();
            EXPECT_EQ(row.value("FontName").toString(), QLatin1String(family));
            EXPECT_EQ(row.value("FontSize").toDouble(), 12);
            EXPECT_EQ(row.value("FontBold").toInt(), int(bold)) << family;
            EXPECT_EQ(row.value("FontItalic").toInt(), int(italic)) << family;
        }
    }
    setPrompt(&promptStandIn);
}

TEST_F(MergeFormatSessionTest, ACancelledFontDialogStoresTheFontTheBoxesShowed)
{
    db().execute("UPDATE LabelSetup SET FontName = 'Liberation Sans', FontSize = 14");
    MergeFormatSession session(MergeScreenKind::labels(), db());
    session.load(label);
    // No font is queued, so the dialog is cancelled. The row holds 14 points and another face, yet
    // the box texts win: their empty size seeds 8, which is both offered in the dialog and stored.
    session.chooseFont(FontTarget::Address, {QStringLiteral("Liberation Mono"), QStringLiteral("Bold Italic"), QString()});
    ASSERT_EQ(promptStandIn.fontDialogsOpened.size(), 1);
    EXPECT_EQ(promptStandIn.fontDialogsOpened.first().family(), "Liberation Mono");
    EXPECT_EQ(promptStandIn.fontDialogsOpened.first().pointSizeF(), 8);
    const QSqlRecord row = labelRow();
    EXPECT_EQ(row.value("FontName").toString(), "Liberation Mono");
    EXPECT_EQ(row.value("FontSize").toDouble(), 8);
    EXPECT_EQ(row.value("FontBold").toInt(), 1);
    EXPECT_EQ(row.value("FontItalic").toInt(), 1);
}

TEST_F(MergeFormatSessionTest, AFailedFontWriteIsReportedWithItsOwnTextAndTheCommandGoesOn)
{
    // The trigger fires only for an UPDATE that sets FontName, so loading still works and just the
    // font write is refused. RAISE supplies the text that the message has to contain.
    db().execute("CREATE TEMP TRIGGER refuseFonts BEFORE UPDATE OF FontName ON LabelSetup "
                 "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    MergeFormatSession session(MergeScreenKind::labels(), db());
    session.load(label);
    promptStandIn.fonts.enqueue(QFont(QStringLiteral("Liberation Serif"), 12));
    session.chooseFont(FontTarget::Address, FontBoxes::show(session.font(FontTarget::Address)));
    // Two prompts are expected: the font dialog, then the warning about the write.
    ASSERT_EQ(promptStandIn.calls.size(), 2);
    EXPECT_EQ(promptStandIn.calls.last().kind, "message");
    EXPECT_TRUE(promptStandIn.lastText().contains("the disk is full"));
    EXPECT_FALSE(promptStandIn.lastText().startsWith("An unexpected"));
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    EXPECT_EQ(session.font(FontTarget::Address).name, "Liberation Serif");   // shown as chosen
}

TEST_F(MergeFormatSessionTest, ColourDialogOpensOnTheStoredColourAndACancelKeepsIt)
{
    // In stored order 255 is red and 16711680, which is 255 * 65536, is blue.
    db().execute("UPDATE EnvelopeSetup SET FontColor = 255, ReturnFontColor = 16711680");
    MergeFormatSession session(MergeScreenKind::envelopes(), db());
    session.load(envelope);
    // With no colour queued this call is a cancel, while the one for the return address gets an
    // answer. The address colour must survive both.
    session.chooseColour(FontTarget::Address);
    EXPECT_EQ(promptStandIn.colourDialogsOpened.last(), QColor(Qt::red));
    EXPECT_EQ(envelopeRow().value("FontColor").toInt(), 255);
    promptStandIn.colours.enqueue(QColor(0, 128, 0));
    session.chooseColour(FontTarget::ReturnAddress);
    EXPECT_EQ(promptStandIn.colourDialogsOpened.last(), QColor(Qt::blue));
    EXPECT_EQ(envelopeRow().value("ReturnFontColor").toInt(), 0x008000);
    EXPECT_EQ(envelopeRow().value("FontColor").toInt(), 255);
}

TEST_F(MergeFormatSessionTest, TheReturnFontHasColumnsOfItsOwn)
{
    MergeFormatSession session(MergeScreenKind::envelopes(), db());
    session.load(envelope);
    QFont chosen(QStringLiteral("Liberation Serif"), 9);
    chosen.setBold(true);
    promptStandIn.fonts.enqueue(chosen);
    session.chooseFont(FontTarget::ReturnAddress, FontBoxes::show(session.font(FontTarget::ReturnAddress)));
    const QSqlRecord row = envelopeRow();
    EXPECT_EQ(row.value("ReturnFontName").toString(), "Liberation Serif");
    EXPECT_EQ(row.value("ReturnFontSize").toDouble(), 9);
    EXPECT_EQ(row.value("ReturnFontBold").toInt(), 1);
    // The address font must still hold what the setup row began with, so neither column set may
    // leak into the other.
    EXPECT_EQ(row.value("FontName").toString(), "Liberation Sans");
    EXPECT_EQ(row.value("FontSize").toDouble(), 12);
}

TEST_F(MergeFormatSessionTest, ChoicesLeftAreStoredAsOneOrZero)
{
    MergeFormatSession session(MergeScreenKind::labels(), db());
    session.load(label);
    // Each leave call writes at once; there is no separate save step.
    session.leaveJustification(1);
    session.leaveGridChoice(GridChoice::ApplyToGrid, false);
    session.leaveGridChoice(GridChoice::ViewOneLine, true);
    QSqlRecord row = labelRow();
    EXPECT_EQ(row.value("ContentJustification").toInt(), 1);
    EXPECT_EQ(row.value("ApplySettingsToGrid").toInt(), 0);
    EXPECT_EQ(row.value("ViewOneLine").toInt(), 1);
    session.leaveGridChoice(GridChoice::ApplyToGrid, true);
    // The row is read again because the earlier record is a copy taken before this last choice.
    EXPECT_EQ(labelRow().value("ApplySettingsToGrid").toInt(), 1);
}

TEST_F(MergeFormatSessionTest, AReturnAddressIsStoredAsTypedWithCrLfLines)
{
    MergeFormatSession session(MergeScreenKind::envelopes(), db());
    session.load(envelope);
    // Leading blanks, trailing blanks and the final line break are all there to be kept; only the
    // breaks change form, from LF to CR LF.
    const QString typed = QStringLiteral("   The Smiths\n12 Oak St  \nSpringfield, IL\n");
    session.leaveReturnAddress(typed);
    EXPECT_EQ(envelopeRow().value("ReturnAddress").toString(),
              "   The Smiths\r\n12 Oak St  \r\nSpringfield, IL\r\n");
    // A second session has to take the text from the database, which proves that loading turns CR
    // LF back into LF.
    MergeFormatSession again(MergeScreenKind::envelopes(), db());
    again.load(envelope);
    EXPECT_EQ(again.returnAddressText(), typed);
}

} // namespace
