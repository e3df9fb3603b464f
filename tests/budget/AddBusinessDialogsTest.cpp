/*
 * Drives the dialogs that add a business, or a vendor to an expense category, and checks the name
 * Add returns, the prompts raised and the rows left behind. Most tests seed the database, hand
 * whenModal a lambda and then call the static Add, whose modal dialog the lambda works on. The
 * order matters: Add does not return until its dialog is closed, so the lambda has to be waiting
 * first and has to leave the dialog closed. Later groups repeat this with tables of typed names to
 * pin down how the name box completes, and how names compare across scripts and letter case.
 */
#include "BudgetFixtures.h"
#include "ScreenTestKit.h"
#include "TypeAheadGestures.h"
#include "PartyVendorStore.h"
#include "frmAddBusiness.h"
#include "frmAddPartyBusiness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

using namespace tavrin;

namespace {

class AddBusinessDialogsTest : public test::BudgetTest {
protected:
    // Rows flagged IsBudget or IsActual are left out, so worksheet placeholders never disturb the
    // number. Hidden businesses do count, because IsVisible is not looked at.
    long businessCount() { return count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE IsBudget = 0 AND IsActual = 0")); }
    // Builds a new store on each call, so the answer is read after the dialog has done its work.
    // Comparing the result with a one-name list checks the spelling and also that no second quote
    // was added.
    QStringList quoteNames(long categoryId)
    {
        QStringList out;
        for (const VendorQuote& q : PartyVendorStore(db()).quotesOf(categoryId)) out.append(q.name);
        return out;
    }
};

TEST_F(AddBusinessDialogsTest, OkIsEnabledOnlyForANameThatIsNotBlank)
{
    // Built directly rather than through Add, so no modal loop runs and the button can be read
    // between keystrokes.
    frmAddBusiness dialog(0, QStringLiteral("0"), db());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add a Business"));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    // Three blanks are text but not a name, so a check on length alone would enable the button
    // here.
    QTest::keyClicks(dialog.txtCompany, QStringLiteral("   "));
    EXPECT_FALSE(dialog.okButton->isEnabled());
    // The box now holds three blanks and an A: leading blanks do not spoil a name once a letter
    // follows.
    QTest::keyClicks(dialog.txtCompany, QStringLiteral("A"));
    EXPECT_TRUE(dialog.okButton->isEnabled());
}

TEST_F(AddBusinessDialogsTest, AVisibleNameInOtherCaseIsRefusedAndTheDialogStaysOpen)
{
    addBusiness(QStringLiteral("Acme"));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddBusiness*>(modal);
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("acme"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        // The click has been fully handled by this line, refusal prompt included, so this reads
        // the state after the refusal.
        EXPECT_TRUE(dialog->isVisible());
        // The refusal left the dialog open, so something must still end it or Add below would
        // never return. Cancelling gives the empty answer.
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(frmAddBusiness::Add(0, QStringLiteral("0"), db()), QString());
    // The prompt quotes the name as typed, acme, and not the stored Acme. The blank after the full
    // stop is part of the text compared.
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You already have a business named acme. ")});
    EXPECT_EQ(businessCount(), 1);
}

TEST_F(AddBusinessDialogsTest, AHiddenNameAnswersTheStoredName)
{
    // Written straight to the table to get IsVisible = 0, the state of a business that exists but
    // is not shown.
    db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Acme', 0)"));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddBusiness*>(modal);
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("ACME"));
        // Enter in the box takes the place of a click on OK, so this test also covers accepting by
        // keyboard.
        QTest::keyClick(dialog->txtCompany, Qt::Key_Return);
    });
    // ACME was typed, but the answer is the stored spelling. A hidden match is reused and not
    // refused, unlike the visible one in the test above.
    EXPECT_EQ(frmAddBusiness::Add(0, QStringLiteral("0"), db()), QStringLiteral("Acme"));
    // The one row proves two things: the hidden business was made visible again, and its stored
    // name was not overwritten with the capitals typed.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE IsVisible <> 0 AND BusinessName = 'Acme'")), 1);
}

TEST_F(AddBusinessDialogsTest, APartyVendorAlreadyInTheCategoryIsRefusedWithItsMessage)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addQuote(flowers, QStringLiteral("Acme"), false);
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a Party vendor for Flowers"));
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("Acme"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        // The refused dialog is still open, and closing it lets Add return its empty string.
        dialog->close();
    });
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), QString());
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("You already have a party vendor named Acme for the Flowers expense catgory.")});
    // A single Acme means the refused attempt did not add a second quote beside the one set up
    // above.
    EXPECT_EQ(quoteNames(flowers), QStringList{QStringLiteral("Acme")});
}

TEST_F(AddBusinessDialogsTest, AWorksheetPlaceholderIsNeverFoundAsABusiness)
{
    const long catering = addCategory(QStringLiteral("Catering"), true);
    // Taken before any dialog runs and without regard to IsVisible. The closing check counts
    // hidden placeholders only, so the two agree when the placeholders are all hidden and their
    // number has not changed.
    const long placeholders = count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE IsBudget <> 0 OR IsActual <> 0"));
    for (const char* flag : {"IsActual", "IsBudget"}) {
        const QString name =
            db().scalar(QStringLiteral("SELECT BusinessName FROM Businesses WHERE %1 <> 0").arg(QLatin1String(flag))).toString();
        // Each placeholder name is tried in both dialogs, which makes four rounds over the two
        // flags.
        for (bool vendor : {true, false}) {
            promptStandIn.clear();
            test::whenModal([name, vendor](QWidget* modal) {
                // Either dialog may arrive here, so the cast goes to the base class that holds the
                // name box and the OK button for both.
                auto* dialog = static_cast<AddBusinessDialog*>(modal);
                // Typing in capitals shows that a placeholder is recognised whatever the letter
                // case, not just by its exact stored name.
                test::typeInto(dialog->txtCompany, name.toUpper());
                QTest::mouseClick(dialog->okButton, Qt::LeftButton);
                if (dialog->isVisible()) dialog->close();
            });
            const QString added = vendor ? frmAddPartyBusiness::Add(catering, QStringLiteral("Catering"), db())
                                         : frmAddBusiness::Add(0, QStringLiteral("0"), db());
            EXPECT_EQ(added, QString()) << flag;
            // The vendor dialog gives the general business message here and not its own message
            // about the category, since the category has no quote of that name.
            EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You already have a business named ") + name.toUpper() +
                                                            QStringLiteral(". ")});
        }
    }
    EXPECT_TRUE(quoteNames(catering).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Businesses WHERE (IsBudget <> 0 OR IsActual <> 0) AND IsVisible = 0")), placeholders);
    // No ordinary business was set up in this test, so a single row here would mean that a
    // placeholder's name had slipped in as a new one.
    EXPECT_EQ(businessCount(), 0);
}

// Both strings are UTF-8 literals and must go through QString::fromUtf8 to keep their accented and
// Greek letters.
struct CaseBlindCase {
    const char* stored;
    const char* typed;
};

class CaseBlindBusinessNames : public AddBusinessDialogsTest, public ::testing::WithParamInterface<CaseBlindCase> {};

TEST_P(CaseBlindBusinessNames, ANameInOtherCaseOfAnyScriptIsTheSameBusiness)
{
    const QString typed = QString::fromUtf8(GetParam().typed);
    addBusiness(QString::fromUtf8(GetParam().stored));
    test::whenModal([typed](QWidget* modal) {
        auto* dialog = static_cast<frmAddBusiness*>(modal);
        test::typeInto(dialog->txtCompany, typed);
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        // A refusal leaves the dialog open and a wrongly accepted name closes it. Closing it only
        // when visible lets Add return either way, so a failure shows up in the checks below and
        // not as a hang.
        if (dialog->isVisible()) dialog->close();
    });
    EXPECT_EQ(frmAddBusiness::Add(0, QStringLiteral("0"), db()), QString());
    EXPECT_EQ(promptStandIn.messages(), QStringList{QStringLiteral("You already have a business named ") + typed + QStringLiteral(". ")});
    EXPECT_EQ(businessCount(), 1);
}

// Folding ASCII letters alone would take all four typed names for new ones. Straße against STRASSE
// is the hardest, since one letter matches two and the lengths differ.
INSTANTIATE_TEST_SUITE_P(Scripts, CaseBlindBusinessNames,
                         ::testing::Values(CaseBlindCase{"Café Fleur", "CAFÉ FLEUR"}, CaseBlindCase{"Straße Blumen", "STRASSE BLUMEN"},
                                           CaseBlindCase{"Ωμέγα Catering", "ΩΜΈΓΑ CATERING"}, CaseBlindCase{"Öl & Co", "öl & co"}));

TEST_F(AddBusinessDialogsTest, ACompletedNameCutBackIsANewBusiness)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addBusiness(QStringLiteral("Acme"));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        QTest::keyClicks(dialog->txtCompany, QStringLiteral("Ac"));
        EXPECT_EQ(dialog->txtCompany->text(), QStringLiteral("Acme"));
        // The completed text names an existing business, so the contact box is ticked and locked;
        // there is nothing for the user to decide.
        EXPECT_TRUE(dialog->chkBusinessContact->isChecked());
        EXPECT_FALSE(dialog->chkBusinessContact->isEnabled());
        // The completion leaves the caret after what was typed: two Deletes cut "me" away.
        QTest::keyClick(dialog->txtCompany, Qt::Key_Delete);
        QTest::keyClick(dialog->txtCompany, Qt::Key_Delete);
        EXPECT_EQ(dialog->txtCompany->text(), QStringLiteral("Ac"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    // The name comes from what the box holds at OK, not from the business it had completed to. Had
    // the earlier match been kept, this would be Acme.
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), QStringLiteral("Ac"));
    EXPECT_EQ(quoteNames(flowers), QStringList{QStringLiteral("Ac")});
}

TEST_F(AddBusinessDialogsTest, ADoubleClickedBusinessIsQuotedWithoutANewRow)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addBusiness(QStringLiteral("Acme"));
    addBusiness(QStringLiteral("Bloom"));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        ASSERT_EQ(dialog->lstBusinesses->count(), 2);
        QListWidgetItem* bloom = dialog->lstBusinesses->item(1);
        dialog->lstBusinesses->setCurrentItem(bloom);
        // The signal is emitted by hand in place of a real double click, so the current row is set
        // first to leave the list as a user's click would.
        emit dialog->lstBusinesses->itemDoubleClicked(bloom);
        EXPECT_EQ(dialog->txtCompany->text(), QStringLiteral("Bloom"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), QStringLiteral("Bloom"));
    // Still the two businesses set up above: a third would mean that Bloom had been added again
    // and not reused.
    EXPECT_EQ(businessCount(), 2);
    EXPECT_EQ(quoteNames(flowers), QStringList{QStringLiteral("Bloom")});
}

TEST_F(AddBusinessDialogsTest, TheFilterListsOnlyTheCategorysVisibleBusinesses)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    const long acme = addBusiness(QStringLiteral("Acme"));
    addBusiness(QStringLiteral("Bloom"));
    const qlonglong florists = db().insert(QStringLiteral("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES ('Tent Makers')"));
    // Only Acme is linked to the new category. Bloom stays unlinked, so it is the one the filter
    // has to drop.
    db().insert(QStringLiteral("INSERT INTO CategoriesToBusinesses (BusinessID, BusinessCategoryID) VALUES (?, ?)"), {qlonglong(acme), florists});
    frmAddPartyBusiness dialog(flowers, QStringLiteral("Flowers"), db());
    EXPECT_EQ(dialog.cboShowCategory->itemText(0), QStringLiteral("All Businesses"));
    const int tents = dialog.cboShowCategory->findText(QStringLiteral("Tent Makers"));
    // Entry 0 is the catch-all and findText answers -1 when nothing matches, so asking for more
    // than 0 rules out both.
    ASSERT_GT(tents, 0);
    dialog.cboShowCategory->setCurrentIndex(tents);
    // QComboBox sends activated for a user's choice but not for setCurrentIndex, so it is emitted
    // here to set the filter going.
    emit dialog.cboShowCategory->activated(tents);
    ASSERT_EQ(dialog.lstBusinesses->count(), 1);
    EXPECT_EQ(dialog.lstBusinesses->item(0)->text(), QStringLiteral("Acme"));
}

class PartyVendorTypeAhead : public AddBusinessDialogsTest, public ::testing::WithParamInterface<test::TypeAheadGesture> {};

// A name completed from the list, selected by the user and typed over, becomes what a text box
// holds: the selection replaced by the typed name.
TEST_P(PartyVendorTypeAhead, TypingOverACompletedNameAddsTheTypedName)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addBusiness(QStringLiteral("Acme Rentals"));
    addBusiness(QStringLiteral("Bloom Florist"));
    // Filled in by the lambda while Add is running, because the text that should result depends on
    // the gesture. It is captured by reference and read only after Add has returned.
    QString expected;
    test::whenModal([&expected](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        test::clickAtEnd(dialog->txtCompany);
        test::typeToFocus(QStringLiteral("acme"));
        // Confirms that the completion took place, with the stored capitals replacing the typed
        // ones. Otherwise there would be no completed name to type over.
        ASSERT_EQ(dialog->txtCompany->text(), QStringLiteral("Acme Rentals"));
        expected = test::typeOver(GetParam(), dialog->txtCompany, QStringLiteral("Zenith Cakes"));
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), expected);
    EXPECT_EQ(quoteNames(flowers), QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(Gestures, PartyVendorTypeAhead, ::testing::ValuesIn(test::typeAheadGestures()),
                         [](const auto& info) { return info.param.name; });

// A vendor's name typed at a person's pace beside a business "Straße Fest", then OK: the
// business completed is the one added; what begins no business, or is corrected inside, is a new
// business named as typed.
struct VendorRow {
    // Becomes the test's name in the suite, so it must be unique among the rows and made of
    // letters, digits or underscores.
    const char* name;
    const char* typed;
    const char* correction;   // typed after Home, "" for none
    // Expected both as Add's answer and as the category's one quote.
    const char* added;
};

void PrintTo(const VendorRow& r, std::ostream* os) { *os << r.name; }

class TypedVendorName : public AddBusinessDialogsTest, public ::testing::WithParamInterface<VendorRow> {};

TEST_P(TypedVendorName, IsTheBusinessCompletedOrTheNameTyped)
{
    const VendorRow& row = GetParam();
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addBusiness(QStringLiteral("Straße Fest"));
    addBusiness(QStringLiteral("Neue Firma"));
    test::whenModal([&row](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        test::clickAtEnd(dialog->txtCompany);
        test::typeToFocusAtPace(QString::fromUtf8(row.typed));
        // An empty correction starts with the terminating zero, which skips the step.
        if (*row.correction) {
            // Home puts the caret before the text, so the correction goes in front: "Die " before
            // "Neue Firma" gives "Die Neue Firma", which no longer begins any listed business.
            test::keyToFocus(Qt::Key_Home);
            test::typeToFocusAtPace(QString::fromUtf8(row.correction));
        }
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), QString::fromUtf8(row.added));
    EXPECT_EQ(quoteNames(flowers), QStringList{QString::fromUtf8(row.added)});
}

// STRASSE matches the start of Straße Fest because ß compares as ss. STRAS stops halfway through
// that pair, so it begins no business and stays as typed.
INSTANTIATE_TEST_SUITE_P(Rows, TypedVendorName,
                         ::testing::Values(VendorRow{"DoubleSCapitals", "STRASSE", "", "Straße Fest"},
                                           VendorRow{"DoubleSSmall", "strasse", "", "Straße Fest"},
                                           VendorRow{"HalfASharpS", "STRAS", "", "STRAS"},
                                           VendorRow{"CorrectedBeforeABusiness", "Neue Firma", "Die ", "Die Neue Firma"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PartyVendorTakeBack : public AddBusinessDialogsTest, public ::testing::WithParamInterface<test::CompletionGesture> {};

// Backspace, Delete or Ctrl+Z right after the name completes leave the letters typed, and take
// back the list's pick with the completion: the typed name is added as a business of its own,
// kept out of the Business Contacts unless the user ticks the box.
TEST_P(PartyVendorTakeBack, TheAddedNameIsWhatWasTyped)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    addBusiness(QStringLiteral("Acme Rentals"));
    addBusiness(QStringLiteral("Bloom Florist"));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        test::typeThenTakeBack(GetParam(), dialog->txtCompany, QStringLiteral("Acm"));
        // The list's selection went with the completion; a letter taken after it selects by
        // what is left, and picks nothing.
        if (dialog->txtCompany->text() == QLatin1String("Acm")) EXPECT_TRUE(dialog->lstBusinesses->selectedItems().isEmpty());
        EXPECT_FALSE(dialog->chkBusinessContact->isChecked());
        // With the completion gone the name is no longer a known business, so the contact box is
        // released for the user to decide.
        EXPECT_TRUE(dialog->chkBusinessContact->isEnabled());
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    // The gesture itself works out what should remain, since some may leave text other than the
    // three letters typed.
    const QString kept = GetParam().kept(QStringLiteral("Acm"));
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), kept);
    EXPECT_EQ(quoteNames(flowers), QStringList{kept});
    QStringList businesses;
    for (const QSqlRecord& r : db().select(QStringLiteral("SELECT BusinessName, IsVisible FROM Businesses "
                                                          "WHERE IsBudget = 0 AND IsActual = 0 ORDER BY BusinessName")))
        businesses << r.value(0).toString() + QLatin1Char('|') + r.value(1).toString();
    // The added name carries 0 because the contact box was left unticked, while the two seeded
    // businesses keep their 1. If Acm is what remains, it sorts first as the shorter beginning of
    // Acme Rentals.
    EXPECT_EQ(businesses, (QStringList{kept + QStringLiteral("|0"), QStringLiteral("Acme Rentals|1"),
                                       QStringLiteral("Bloom Florist|1")}));
}

INSTANTIATE_TEST_SUITE_P(Gestures, PartyVendorTakeBack, ::testing::ValuesIn(test::completionGestures()),
                         [](const auto& info) { return info.param.name; });

} // namespace

namespace {

// A name typed at a person's pace over the businesses listed, and what the dialog adds on OK.
struct TypedVendor {
    const char* name;
    const char* typed;
    // Serves twice: as the text the box must show before OK, and as the name Add must return.
    const char* added;
};

void PrintTo(const TypedVendor& c, std::ostream* os) { *os << c.name; }

// The list completes a name as names are compared everywhere: case-blind in every script, the
// dotless "ı" never an "i".
const TypedVendor kTypedVendors[] = {
    {"DottedIIsNoDotlessI", "Aydin Events", "Aydin Events"},
    {"DotlessIInSmallLetters", "aydı", "Aydın Events"},
    {"CedillaInSmallLetters", "çiçe", "Çiçek Flowers"},
    {"GreekCapitalsAndABlank", "ΆΝΘΗ F", "Άνθη Florist"},
    {"PlainCapitals", "MEAD", "Meadow Limousine"},
};

class PartyVendorTypedName : public AddBusinessDialogsTest, public ::testing::WithParamInterface<TypedVendor> {};

TEST_P(PartyVendorTypedName, OkAssignsTheNameTheBoxShows)
{
    const long flowers = addCategory(QStringLiteral("Flowers"), true);
    for (const char* name : {"Aydın Events", "Çiçek Flowers", "Meadow Limousine", "Άνθη Florist"}) addBusiness(QString::fromUtf8(name));
    test::whenModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        test::clickAtEnd(dialog->txtCompany);
        test::typeToFocusAtPace(QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(dialog->txtCompany->text(), QString::fromUtf8(GetParam().added));
        const QList<QListWidgetItem*> picked = dialog->lstBusinesses->selectedItems();
        // A row whose typed and added names are equal expects no completion. "Aydin Events" agrees
        // with "Aydın Events" up to "Ayd", then the dotted i parts them, so nothing may be
        // selected; "MEAD" must leave Meadow Limousine selected.
        const bool completed = QString::fromUtf8(GetParam().typed) != QString::fromUtf8(GetParam().added);
        EXPECT_EQ(picked.isEmpty() ? QString() : picked.first()->text(), completed ? QString::fromUtf8(GetParam().added) : QString());
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        if (dialog->isVisible()) dialog->close();
    });
    EXPECT_EQ(frmAddPartyBusiness::Add(flowers, QStringLiteral("Flowers"), db()), QString::fromUtf8(GetParam().added));
    EXPECT_EQ(quoteNames(flowers), QStringList{QString::fromUtf8(GetParam().added)});
}

INSTANTIATE_TEST_SUITE_P(Names, PartyVendorTypedName, ::testing::ValuesIn(kTypedVendors),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A name typed at a person's pace as a keyboard gives its letters, then Enter: the dialog
// assigns the business the box names, an existing one when the box completed to it, and never
// a name with the typed letters merged into another business's.
struct LetterRow {
    const char* name;
    const char* typed;
    const char* shown;
    const char* assigned;
    // True where the name assigned matches no seeded business, so one more row is expected.
    bool newBusiness;
};

void PrintTo(const LetterRow& c, std::ostream* os) { *os << c.name; }

// Café is the row that must not complete: Cafeteria Nord shares its first three letters, but é is
// not e, so a business of its own is added.
const LetterRow kLetterRows[] = {
    {"Umlaut", "Mü", "Müller Events", "Müller Events", false},
    {"DoubleSForSharpS", "STRASSE", "Straße Partyservice", "Straße Partyservice", false},
    {"AccentBesideThePlainLetter", "Café", "Café", "Café", true},
    {"AccentedCapitalFirst", "Éric", "Éric Traiteur", "Éric Traiteur", false},
    {"RingAndDiaeresis", "Ångström", "Ångström Ljud", "Ångström Ljud", false},
    {"SlashedO", "Ø", "Østergaard Musik", "Østergaard Musik", false},
};

class PartyVendorLetters : public AddBusinessDialogsTest, public ::testing::WithParamInterface<LetterRow> {};

TEST_P(PartyVendorLetters, EnterAssignsTheBusinessTheBoxNames)
{
    const LetterRow& row = GetParam();
    const long catering = addCategory(QStringLiteral("Catering"), true);
    // Cafeteria Nord and Maier Catering are there to mislead: they share opening letters with Café
    // and Mü, and a box that held on to an early match would end up with the wrong business.
    for (const char* name : {"Cafeteria Nord", "Éric Traiteur", "Maier Catering", "Müller Events", "Straße Partyservice",
                             "Ångström Ljud", "Østergaard Musik"})
        addBusiness(QString::fromUtf8(name));
    // Taken after the seven names are in, so the check at the end measures just what the dialog
    // added.
    const long before = businessCount();
    test::whenModal([&row](QWidget* modal) {
        auto* dialog = static_cast<frmAddPartyBusiness*>(modal);
        test::clickAtEnd(dialog->txtCompany);
        test::typeToFocusAtPace(QString::fromUtf8(row.typed));
        EXPECT_EQ(dialog->txtCompany->text(), QString::fromUtf8(row.shown));
        // The key goes to whatever has the focus, as a user's would, so a single Enter has to
        // accept the dialog even straight after a completion.
        test::keyToFocus(Qt::Key_Return);
        if (dialog->isVisible()) dialog->close();
    });
    frmAddPartyBusiness::Add(catering, QStringLiteral("Catering"), db());
    EXPECT_EQ(quoteNames(catering), QStringList{QString::fromUtf8(row.assigned)});
    // Seven businesses stay seven when the box completed to one of them, and become eight for
    // Café.
    EXPECT_EQ(businessCount(), before + (row.newBusiness ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Names, PartyVendorLetters, ::testing::ValuesIn(kLetterRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
