/*
 * Drives the dialog that names a new envelope, label or stationery item and checks both its
 * widgets and the rows it stores. Most tests build the dialog directly and press OK through
 * confirm; those that need the static Add register a whenModal hook first, because Add does not
 * return until its window closes. A name can lead to two inserts: a kind shared by parties and the
 * party's own setup row. The tests count rows in both places, and warnings are collected by
 * promptStandIn instead of being shown.
 */
#include "PageSetupKit.h"
#include "PaperNames.h"
#include "frmAddPaperName.h"

#include <QLabel>
#include <QPushButton>

using namespace tavrin;
using namespace tavrin::test;

namespace {

class AddPaperNameTest : public TavrinTest {
protected:
    // Without an event type the party gets the lowest ordinary one, leaving out holiday cards,
    // greeting cards and family and friends. With a name, a new event type is inserted, which
    // therefore has no stationery kinds yet.
    long addParty(const QString& name, const QString& eventType = QString())
    {
        QVariant type = db().scalar(QStringLiteral("SELECT min(EventTypeID) FROM EventTypes WHERE IsHolidayCard = 0 "
                                                   "AND IsGreetingCard = 0 AND IsFamilyAndFriends = 0"));
        if (!eventType.isEmpty())
            type = db().insert(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES (?)"), {eventType});
        return long(db().insert(QStringLiteral("INSERT INTO Parties (PartyName, EventTypeID) VALUES (?, ?)"), {name, type}));
    }
    // Types the name and presses OK; the name the dialog gives back.
    QString confirm(frmAddPaperName& dialog, const QString& name)
    {
        // The result is returned after a refusal too, so a matching name alone does not prove that
        // anything was stored; callers also count rows or check the messages.
        typeInto(dialog.txtPaperName, name);
        EXPECT_TRUE(dialog.cmdOK->isEnabled());
        dialog.cmdOK->click();
        return dialog.result();
    }
    qint64 count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toLongLong(); }
};

// Pairs a paper type number with the window title and prompt that the dialog must show for it.
struct CaptionCase {
    long paperType;
    const char* caption;
    const char* prompt;
};

class AddPaperNameCaptionTest : public AddPaperNameTest, public ::testing::WithParamInterface<CaptionCase> {};

// OK has to be off when the dialog opens and stay off for a name of blanks only, which would be
// empty after trimming.
TEST_P(AddPaperNameCaptionTest, CaptionAndPromptFollowThePaperKind)
{
    frmAddPaperName dialog(1, GetParam().paperType, 0, QString());
    EXPECT_EQ(dialog.windowTitle(), QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(dialog.lblCaption->text(), QString::fromLatin1(GetParam().prompt));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    typeInto(dialog.txtPaperName, QStringLiteral("   "));
    EXPECT_FALSE(dialog.cmdOK->isEnabled()) << "blanks are no name";
}

// Test names may contain only letters, digits and underscores, so they are built from the number
// instead of the caption.
INSTANTIATE_TEST_SUITE_P(Kinds, AddPaperNameCaptionTest,
    ::testing::Values(CaptionCase{1, "Add an Envelope Name", "Envelope Name:"},
                      CaptionCase{2, "Add a Label Name", "Label Name:"},
                      CaptionCase{8, "Add a Stationery Name", "Stationery Name:"}),
    [](const auto& info) { return "PaperType" + std::to_string(info.param.paperType); });

// Two blanks on either side are typed and must be gone from the result and from the stored
// description. One new kind and one setup row pointing to it are expected.
TEST_F(AddPaperNameTest, NewEnvelopeNameAddsTheKindAndTheSetupTrimmed)
{
    const long party = addParty(QStringLiteral("Rehearsal dinner"));
    frmAddPaperName dialog(party, PaperEnvelope, 0, QString());
    EXPECT_EQ(confirm(dialog, QStringLiteral("  Rehearsal  ")), QStringLiteral("Rehearsal"));
    EXPECT_EQ(dialog.result(), QStringLiteral("Rehearsal"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EnvelopeTypes WHERE Description = 'Rehearsal'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EnvelopeSetup s JOIN EnvelopeTypes t USING (EnvelopeTypeID) "
                                   "WHERE s.PartyID = ? AND t.Description = 'Rehearsal'"), {qlonglong(party)}), 1);
}

// The kind is found regardless of letter case, so the number of kinds stays the same and the setup
// row refers to "Save the Date". The caller still gets the name back as it was typed.
TEST_F(AddPaperNameTest, ANameInOtherLetterCaseReusesTheShippedKind)
{
    const long party = addParty(QStringLiteral("Spring fling"));
    // Counted before the dialog runs, so the later comparison does not depend on how many kinds
    // the database ships with.
    const qint64 kinds = count(QStringLiteral("SELECT count(*) FROM EnvelopeTypes"));
    frmAddPaperName dialog(party, PaperEnvelope, 0, QString());
    EXPECT_EQ(confirm(dialog, QStringLiteral("save the date")), QStringLiteral("save the date"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EnvelopeTypes")), kinds);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EnvelopeSetup s JOIN EnvelopeTypes t USING (EnvelopeTypeID) "
                                   "WHERE s.PartyID = ? AND t.Description = 'Save the Date'"), {qlonglong(party)}), 1);
}

// After a refusal the dialog stays open with an empty field and OK disabled. Cancelling then still
// makes Add return the refused name, so callers receive the item that already exists.
TEST_F(AddPaperNameTest, ANameThePartyHasIsRefusedAndCancelReturnsIt)
{
    const long party = addParty(QStringLiteral("Summer party"));
    // Gives the party kind 1, the one called "Invitations", without going through the dialog.
    db().execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (?, 1)"), {qlonglong(party)});
    // Registered before Add is called, since that call blocks in the modal window. The hook must
    // end by closing the dialog, or Add would not return.
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmAddPaperName*>(modal);
        // ASSERT leaves only this lambda, not the test around it.
        ASSERT_TRUE(dialog);
        typeInto(dialog->txtPaperName, QStringLiteral("Invitations"));
        dialog->cmdOK->click();
        EXPECT_TRUE(dialog->isVisible()) << "a refused name keeps the dialog open";
        EXPECT_TRUE(dialog->txtPaperName->text().isEmpty());
        EXPECT_FALSE(dialog->cmdOK->isEnabled());
        dialog->cmdCancel->click();
    });
    EXPECT_EQ(frmAddPaperName::Add(party, PaperEnvelope, 0), QStringLiteral("Invitations"));
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{"You already have an envelope named Invitations.  Please enter another name for paper."});
    EXPECT_EQ(promptStandIn.calls.last().icon, MsgIcon::Warning);
    // Still the one row inserted at the start; the refusal added none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(party)}), 1);
}

// With no name ever confirmed, Add gives back an empty string and the number of label setups is
// unchanged.
TEST_F(AddPaperNameTest, CancelAtOnceStoresNothing)
{
    const qint64 setups = count(QStringLiteral("SELECT count(*) FROM LabelSetup"));
    whenModal([](QWidget* modal) { qobject_cast<frmAddPaperName*>(modal)->cmdCancel->click(); });
    EXPECT_EQ(frmAddPaperName::Add(addParty(QStringLiteral("Quiet")), PaperLabel, 0), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelSetup")), setups);
}

// The first item for an event type without kinds creates a kind, a template called "Style 1" and a
// setup row using that template. The next party of the same event type reuses the kind, and its
// item gets TemplateID 0 and keeps its own name in DocumentName.
TEST_F(AddPaperNameTest, StationeryOfAKindlessEventTypeCreatesTheKindOnce)
{
    const long party = addParty(QStringLiteral("Lake picnic"), QStringLiteral("Picnic"));
    // Copies the event type from the first party, because both must share it for the kind to be
    // reused.
    const long other = long(db().insert(QStringLiteral("INSERT INTO Parties (PartyName, EventTypeID) SELECT "
                                                       "'Second picnic', EventTypeID FROM Parties WHERE PartyID = ?"),
                                        {qlonglong(party)}));
    frmAddPaperName first(party, PaperStationery, CategoryParties, QString());
    EXPECT_EQ(confirm(first, QStringLiteral("Picnic Invitation")), QStringLiteral("Picnic Invitation"));
    const auto kind = db().selectOne(QStringLiteral("SELECT k.StationeryTypeID, k.Description, t.TemplateID, t.Style "
                                                    "FROM StationeryTypes k JOIN StationeryTemplates t USING (StationeryTypeID) "
                                                    "WHERE k.EventTypeID = (SELECT EventTypeID FROM Parties WHERE PartyID = ?)"),
                                     {qlonglong(party)});
    // Stops here if no kind was created, as the lines below dereference the row.
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->value("Description").toString(), QStringLiteral("Picnic Invitation"));
    EXPECT_EQ(kind->value("Style").toString(), QStringLiteral("Picnic Invitation - Style 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM StationerySetup WHERE PartyID = ? AND StationeryTypeID = ? "
                                   "AND TemplateID = ? AND DocumentName = 'Picnic Invitation'"),
                    {qlonglong(party), kind->value("StationeryTypeID"), kind->value("TemplateID")}), 1);

    frmAddPaperName second(other, PaperStationery, CategoryParties, QString());
    EXPECT_EQ(confirm(second, QStringLiteral("Picnic Menu")), QStringLiteral("Picnic Menu"));
    // "Picnic Menu" would match the pattern too, so a count of one shows it was stored as a
    // document name and not as another kind.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM StationeryTypes WHERE Description LIKE 'Picnic%'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM StationerySetup WHERE PartyID = ? AND StationeryTypeID = ? "
                                   "AND TemplateID = 0 AND DocumentName = 'Picnic Menu'"),
                    {qlonglong(other), kind->value("StationeryTypeID")}), 1);
}

struct PseudoPartyCase {
    long category;
    const char* name;
};

class PseudoPartyStationeryTest : public AddPaperNameTest, public ::testing::WithParamInterface<PseudoPartyCase> {};

// For these categories the dialog's first argument is a stationery type id, not a party. The owner
// comes from the context: the greeting card party for greeting cards, otherwise the family and
// friends party. The item must land there with the chosen type and TemplateID 0.
TEST_P(PseudoPartyStationeryTest, ItemGoesToThePseudoPartyWithTheChosenType)
{
    const long category = GetParam().category;
    const long owner = category == CategoryGreetingCards ? context().GreetingCardPartyID()
                                                         : context().FamilyAndFriendsPartyID();
    // Zero would mean the context has no such party, and the final count would then query a party
    // that does not exist.
    ASSERT_GT(owner, 0);
    const QVariant type = db().scalar(QStringLiteral("SELECT min(StationeryTypeID) FROM StationeryTypes"));
    frmAddPaperName dialog(long(type.toLongLong()), PaperStationery, category, QStringLiteral("Birthday"));
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(confirm(dialog, name), name);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM StationerySetup WHERE PartyID = ? AND StationeryTypeID = ? "
                                   "AND TemplateID = 0 AND DocumentName = ?"), {qlonglong(owner), type, name}), 1);
}

// One name holds both kinds of quote and the other equals a column name, so each would go wrong if
// it were pasted into the SQL instead of being passed as a value.
INSTANTIATE_TEST_SUITE_P(Categories, PseudoPartyStationeryTest,
    ::testing::Values(PseudoPartyCase{CategoryGreetingCards, "O'Neil's \"Gala\""},
                      PseudoPartyCase{CategoryFormsAndLetters, "Description"}),
    [](const auto& info) { return "Category" + std::to_string(info.param.category); });

// Both names go to the same party one after the other. "Description" is also the column being
// searched; read as an identifier it would compare the column with itself and match every kind.
TEST_F(AddPaperNameTest, QuotesAndColumnNamesAreStoredExactly)
{
    const long party = addParty(QStringLiteral("Gala night"));
    for (const QString name : {QStringLiteral("O'Neil's \"Gala\""), QStringLiteral("Description")}) {
        frmAddPaperName dialog(party, PaperLabel, 0, QString());
        EXPECT_EQ(confirm(dialog, name), name);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM LabelSetup s JOIN LabelTypes t USING (LabelTypeID) "
                                       "WHERE s.PartyID = ? AND t.Description = ?"), {qlonglong(party), name}), 1)
            << name.toStdString();
    }
}

// message is the full expected warning, including the typed name after trimming and the two blanks
// between its sentences.
struct DuplicateCase {
    long paperType;
    const char* first;
    const char* second;   // as typed, the same name as `first` written another way
    const char* message;
};

// Prints the paper type and the second spelling when a case fails, instead of the raw bytes of the
// struct.
void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.paperType << ' ' << c.second; }

class DuplicateNameTest : public AddPaperNameTest, public ::testing::WithParamInterface<DuplicateCase> {};

// The second OK with the same name is refused with the kind's message; nothing more is stored.
TEST_P(DuplicateNameTest, ASecondItemOfTheSameNameIsRefused)
{
    const long party = addParty(QStringLiteral("Anniversary dinner"));
    const QString first = QString::fromUtf8(GetParam().first);
    const QString second = QString::fromUtf8(GetParam().second);
    frmAddPaperName firstDialog(party, GetParam().paperType, CategoryParties, QString());
    // Asserted, because the second dialog has nothing to clash with unless the first item was
    // accepted.
    ASSERT_EQ(confirm(firstDialog, first), first);
    // One total over the three setup tables and two kind tables. Comparing it before and after the
    // refusal reveals a row left behind in any of them.
    const qint64 rows = count(QStringLiteral("SELECT (SELECT count(*) FROM EnvelopeSetup) + (SELECT count(*) FROM "
                                             "LabelSetup) + (SELECT count(*) FROM StationerySetup) + (SELECT count(*) "
                                             "FROM StationeryTypes) + (SELECT count(*) FROM EnvelopeTypes)"));
    frmAddPaperName secondDialog(party, GetParam().paperType, CategoryParties, QString());
    // The refused dialog reports the typed text without its outer blanks, so "menu " comes back as
    // "menu", not as the stored "Menu".
    EXPECT_EQ(confirm(secondDialog, second), second.trimmed());
    EXPECT_EQ(promptStandIn.messages(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_TRUE(secondDialog.txtPaperName->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT (SELECT count(*) FROM EnvelopeSetup) + (SELECT count(*) FROM "
                                   "LabelSetup) + (SELECT count(*) FROM StationerySetup) + (SELECT count(*) "
                                   "FROM StationeryTypes) + (SELECT count(*) FROM EnvelopeTypes)")),
              rows);
}

// The first three cases differ in letter case and a trailing blank. The others need Unicode
// comparison: the fourth letter of "İzmir" is i against İ, ß must equal the capital ẞ, and é is
// one code point where the typed form uses E followed by the combining accent U+0301. Folding
// ASCII letters alone would let these through as new names. The index is part of the test name
// because paper types repeat and names must be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, DuplicateNameTest,
    ::testing::Values(
        DuplicateCase{1, "Menu", "menu ", "You already have an envelope named menu.  Please enter another name for paper."},
        DuplicateCase{2, "Menu", "menu ", "You already have a label named menu.  Please enter another name for paper."},
        DuplicateCase{8, "Menu", "menu ", "You already have a stationery named menu.  Please enter another name for the stationery."},
        DuplicateCase{1, "İzmir Menü", "İZMİR MENÜ", "You already have an envelope named İZMİR MENÜ.  Please enter another name for paper."},
        DuplicateCase{2, "Straße", "STRAẞE", "You already have a label named STRAẞE.  Please enter another name for paper."},
        DuplicateCase{8, "Café", "CAFE\u0301", "You already have a stationery named CAFE\u0301.  Please enter another name for the stationery."}),
    [](const auto& info) { return "PaperType" + std::to_string(info.param.paperType) + "_" + std::to_string(info.index); });

} // namespace
