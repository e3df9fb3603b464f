/*
 * Drives the type-ahead and list helpers with key presses or direct calls and checks the text,
 * caret and selection they leave. Two kinds of box recur: an editable combo that completes from
 * its own entries, and a line edit paired with a list. The early tests send keys straight to a
 * widget, while the later tables build a NamesBox, which puts either kind in an active window with
 * the focus, and then type to whatever has the focus. A match shows the whole entry with the caret
 * after the typed part; without one the box shows the letters as typed. The remaining tests cover
 * adding, selecting and sorted insertion.
 */
#include "ListHelpers.h"
#include "ParamNames.h"
#include "ScreenTestKit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <tuple>

using namespace tavrin;

namespace {

// "Smith" and "Smythe" share their first two letters, so "sm" finds the earlier one and the third
// letter decides between them.
const QStringList kNames{QStringLiteral("Adams"), QStringLiteral("Smith"), QStringLiteral("Smythe")};

class ComboTypeAhead : public ::testing::Test {
protected:
    void SetUp() override
    {
        combo.setEditable(true);
        combo.addItems(kNames);
        // Adding entries to an empty combo makes the first one current, so the index and the text
        // are cleared to start from an empty box.
        combo.setCurrentIndex(-1);
        combo.setEditText(QString());
        installTypeAhead(&combo);
    }
    QLineEdit* edit() { return combo.lineEdit(); }
    QComboBox combo;
};

TEST_F(ComboTypeAhead, CompletesAsTheUserTypes)
{
    QTest::keyClicks(edit(), QStringLiteral("sm"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Smith"));
    EXPECT_EQ(edit()->cursorPosition(), 2);
    EXPECT_EQ(combo.currentIndex(), 1);
    // The completed "ith" stands after the caret unselected, so the next key does not overwrite it
    // by itself. Typing "y" must still search for "smy" and not for "smyith".
    EXPECT_FALSE(edit()->hasSelectedText());

    QTest::keyClicks(edit(), QStringLiteral("y"));
    EXPECT_EQ(edit()->text(), QStringLiteral("Smythe"));
    EXPECT_EQ(edit()->cursorPosition(), 3);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST_F(ComboTypeAhead, NonMatchKeepsWhatWasTypedAsTyped)
{
    // "s" completed to "Smith" with the caret after the S; "m" keeps Smith; "x" matches nothing.
    QTest::keyClicks(edit(), QStringLiteral("smx"));
    // The box showed "Smith" with the entry's capital before the "x"; on a miss the user's own
    // small "s" comes back and the completed tail goes.
    EXPECT_EQ(edit()->text(), QStringLiteral("smx"));
    EXPECT_EQ(edit()->cursorPosition(), 3);
}

TEST_F(ComboTypeAhead, OnlyTypeAheadKeysComplete)
{
    edit()->setText(QStringLiteral("a"));
    edit()->setCursorPosition(1);
    // The text "a" would match "Adams" in all three calls, so the key alone decides: a keypad
    // digit and a space do nothing, the letter completes.
    ComboAutoComplete(&combo, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(edit()->text(), QStringLiteral("a"));
    ComboAutoComplete(&combo, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(edit()->text(), QStringLiteral("a"));
    ComboAutoComplete(&combo, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(edit()->text(), QStringLiteral("Adams"));
}

// One key press and whether it counts as typing. The name becomes part of the test's name, so it
// must be unique and hold letters, digits or underscores.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool typing;
};

// GoogleTest finds this by the argument's type and prints the case name in messages instead of the
// raw bytes of the struct.
inline void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TypeAheadKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Letters typed with or without Shift complete; with Ctrl, Alt or Meta they are commands.
TEST_P(TypeAheadKeyTable, OnlyTypedTextCompletes)
{
    EXPECT_EQ(isTypeAheadKey(GetParam().key, GetParam().modifiers), GetParam().typing);
}

// Shift alone leaves a letter as typing, but Shift together with Ctrl does not, as the "redo" row
// shows. Home is refused for the key itself, since Shift is allowed.
INSTANTIATE_TEST_SUITE_P(Keys, TypeAheadKeyTable,
                         ::testing::Values(KeyCase{"letter", Qt::Key_A, Qt::NoModifier, true},
                                           KeyCase{"capital", Qt::Key_A, Qt::ShiftModifier, true},
                                           KeyCase{"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, true},
                                           KeyCase{"selectAll", Qt::Key_A, Qt::ControlModifier, false},
                                           KeyCase{"undo", Qt::Key_Z, Qt::ControlModifier, false},
                                           KeyCase{"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false},
                                           KeyCase{"menuAccelerator", Qt::Key_F, Qt::AltModifier, false},
                                           KeyCase{"meta", Qt::Key_S, Qt::MetaModifier, false},
                                           KeyCase{"keypadDigit", Qt::Key_1, Qt::KeypadModifier, false},
                                           KeyCase{"home", Qt::Key_Home, Qt::ShiftModifier, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComboTypeAheadEmpty, EmptyComboLeavesTextUnchanged)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("zz"));
    combo.lineEdit()->setCursorPosition(1);
    // The caret after the first "z" leaves one letter to search for in a combo without entries.
    // The second "z" must survive the miss.
    ComboAutoComplete(&combo, Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(combo.currentText(), QStringLiteral("zz"));
}

struct AddUniqueCase {
    const char* text;
    QStringList expected;
};

inline void PrintTo(const AddUniqueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ComboAddUniqueTable : public ::testing::TestWithParam<AddUniqueCase> {};

TEST_P(ComboAddUniqueTable, AddsOnlyWhatIsNotThereInTheSameCase)
{
    QComboBox combo;
    combo.addItems(kNames);
    ComboAddUnique(&combo, QString::fromLatin1(GetParam().text));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    EXPECT_EQ(items, GetParam().expected);
}

// New texts go to the end, not into sorted place: "smith" differs from "Smith" in case, so it is
// added after "Smythe". An empty text adds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ComboAddUniqueTable,
                         ::testing::Values(AddUniqueCase{"smith", kNames + QStringList{QStringLiteral("smith")}},
                                           AddUniqueCase{"Smith", kNames},
                                           AddUniqueCase{"", kNames},
                                           AddUniqueCase{"Jones", kNames + QStringList{QStringLiteral("Jones")}}),
                         [](const auto& info) { return test::caseName(info.param.text, info.index); });

TEST(ComboSelectText, SelectsIgnoringCaseAndNotifiesOnce)
{
    QComboBox combo;
    combo.addItems(kNames);
    combo.setCurrentIndex(0);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the helper has to
    // raise it itself for listeners to hear of the selection.
    QSignalSpy activated(&combo, &QComboBox::activated);
    ComboSelectText(&combo, QStringLiteral("SMITH"));
    EXPECT_EQ(combo.currentIndex(), 1);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 1);

    ComboSelectText(&combo, QStringLiteral("Nobody"));
    EXPECT_EQ(combo.currentIndex(), 1);
    // A text that matches no entry keeps the earlier selection and raises no second signal.
    EXPECT_EQ(activated.count(), 1);
    // No override cursor may be left on the application, even after a search that found nothing.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

// The line edit and the list are separate widgets that these tests do not show; QTest::keyClicks
// delivers events to the given widget, so no focus is needed.
class ListAutoFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.addItems(kNames);
        installTypeAhead(&text, &list);
    }
    QLineEdit text;
    QListWidget list;
};

TEST_F(ListAutoFindTest, TextCompletesAndListFollows)
{
    QTest::keyClicks(&text, QStringLiteral("sm"));
    EXPECT_EQ(text.text(), QStringLiteral("Smith"));
    EXPECT_EQ(text.cursorPosition(), 2);
    EXPECT_EQ(list.currentRow(), 1);
    QTest::keyClicks(&text, QStringLiteral("y"));
    EXPECT_EQ(text.text(), QStringLiteral("Smythe"));
    EXPECT_EQ(list.currentRow(), 2);
}

TEST_F(ListAutoFindTest, NoMatchClearsSelectionAndKeepsWhatWasTyped)
{
    QTest::keyClicks(&text, QStringLiteral("sq"));
    EXPECT_EQ(text.text(), QStringLiteral("sq"));
    // The "s" had already selected "Smith", so the miss on "q" must actively clear both the
    // current row and the selection.
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
}

// Letters typed as a keyboard sends them (Shift on its own for each capital) into a shown box;
// entries compare as names do everywhere: case-blind in every script, the dotless "ı" no "i".
struct TypedPrefix {
    const char* name;
    // These strings are UTF-8 and are decoded with fromUtf8 where they are used; reading them as
    // Latin-1 would break letters such as "ı" and "İ".
    const char* typed;
    const char* shown;      // the box's text afterwards
    const char* selected;   // the list's selection, "" for none
};

void PrintTo(const TypedPrefix& c, std::ostream* os) { *os << c.name; }

class ListAutoFindTyped : public ::testing::TestWithParam<TypedPrefix> {};

TEST_P(ListAutoFindTyped, CompletesAsNamesCompare)
{
    // The window is the parent of both widgets and deletes them at the end of the test.
    QWidget window;
    auto* text = new QLineEdit(&window);
    auto* list = new QListWidget(&window);
    list->move(0, 40);
    list->addItems({QStringLiteral("Adams"), QStringLiteral("Aydın Events"), QStringLiteral("İnce Catering"),
                    QStringLiteral("Smith"), QStringLiteral("Smythe")});
    installTypeAhead(text, list);
    test::focusAndType(text, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(text->text(), QString::fromUtf8(GetParam().shown));
    // Match or miss, the caret stands after as many characters as were typed. This holds because
    // each typed letter in these rows stands for one letter of the entry.
    EXPECT_EQ(text->cursorPosition(), QString::fromUtf8(GetParam().typed).size());
    const QList<QListWidgetItem*> selected = list->selectedItems();
    EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(), QString::fromUtf8(GetParam().selected));
}

// "Ayd" finds "Aydın Events", but the following "i" is not "ı", so the match is dropped and the
// box returns to "Aydi" with nothing selected. "inc" does find "İnce Catering", because the dotted
// capital counts as "i".
INSTANTIATE_TEST_SUITE_P(Rows, ListAutoFindTyped,
                         ::testing::Values(TypedPrefix{"CapitalsWithShift", "SMY", "Smythe", "Smythe"},
                                           TypedPrefix{"DottedIIsNoDotlessI", "Aydi", "Aydi", ""},
                                           TypedPrefix{"CapitalIIsNoDotlessI", "AYDI", "AYDI", ""},
                                           TypedPrefix{"DottedCapitalIIsI", "inc", "İnce Catering", "İnce Catering"},
                                           TypedPrefix{"BlankInsideAName", "aydın e", "Aydın Events", "Aydın Events"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Names typed at a person's pace, as a keyboard gives their letters ("ü" is a key of its own),
// into both kinds of type-ahead box: every letter searches the list, and the box shows an entry
// that begins with what was typed, whole, or else what was typed as typed; never the typed
// letters merged into an entry.
struct LetterRow {
    const char* name;
    const char* typed;
    const char* shown;     // the box's text afterwards
    const char* marked;    // the entry marked, "" for none
    // Needed where typed and shown lengths differ: "STRASSE" is seven letters but stands for the
    // six of "Straße", so the caret belongs at 6.
    int caret = -1;        // after the part of the entry the typed letters stand for; -1: after what was typed
};

void PrintTo(const LetterRow& c, std::ostream* os) { *os << c.name; }

// Many rows pass through another match first. "M" completes to "Maier Catering", the first entry
// with that letter, and "ü" must move on to "Müller Events". "STRA" finds "Straße Partyservice",
// but one more "S" is half of "ß" and matches nothing, so "STRAS" comes back as typed.
const LetterRow kLetterRows[] = {
    {"UmlautAfterAPlainLetter", "Mü", "Müller Events", "Müller Events"},
    {"UmlautCapital", "MÜ", "Müller Events", "Müller Events"},
    // The entry shows as it writes itself, as "sm" shows "Smith".
    {"DoubleSForSharpS", "STRASSE", "Straße Partyservice", "Straße Partyservice", 6},
    {"DoubleSForSharpSSmall", "strasse", "Straße Partyservice", "Straße Partyservice", 6},
    {"DoubleSForSharpSCapitalised", "Strasse", "Straße Partyservice", "Straße Partyservice", 6},
    // What begins no entry stays as typed, capitals and all.
    {"HalfOfASharpSBeginsNothing", "STRAS", "STRAS", ""},
    {"CapitalsBeginningNothing", "MAIX", "MAIX", ""},
    {"SharpSTyped", "straß", "Straße Partyservice", "Straße Partyservice"},
    {"AccentBesideThePlainLetter", "Café", "Café", ""},
    {"PlainLetterBesideTheAccent", "Cafe", "Cafeteria", "Cafeteria"},
    {"AccentedCapitalFirst", "Éric", "Éric Dubois", "Éric Dubois"},
    {"RingAndDiaeresis", "Ångström", "Ångström Ljud", "Ångström Ljud"},
    {"SlashedO", "Ø", "Østergaard", "Østergaard"},
    {"DigitAfterALetter", "M2", "M2", ""},
};

enum class BoxKind { TextWithList, Combo };

// The same row runs for both kinds of box, and GoogleTest wants unique test names, so the kind
// goes in front.
std::string boxName(BoxKind kind) { return kind == BoxKind::Combo ? "Combo_" : "TextWithList_"; }

// A type-ahead box of either kind over the same names, shown in an active window with the focus.
class NamesBox {
public:
    explicit NamesBox(BoxKind kind) : kind_(kind), text_(new QLineEdit(&window_)), list_(new QListWidget(&window_)),
                                      combo_(new QComboBox(&window_))
    {
        const QStringList entries{QStringLiteral("Cafeteria"), QStringLiteral("Éric Dubois"), QStringLiteral("Maier Catering"),
                                  QStringLiteral("Müller Events"), QStringLiteral("Straße Partyservice"),
                                  QStringLiteral("Ångström Ljud"), QStringLiteral("Østergaard")};
        list_->move(0, 40);
        combo_->move(0, 200);
        QWidget* focus = text_;
        if (kind == BoxKind::Combo) {
            combo_->setEditable(true);
            combo_->addItems(entries);
            // Same reset as in ComboTypeAhead: without it the box would open holding "Cafeteria".
            combo_->setCurrentIndex(-1);
            combo_->setEditText(QString());
            installTypeAhead(combo_);
            focus = combo_;
        } else {
            list_->addItems(entries);
            installTypeAhead(text_, list_);
        }
        // The window is activated before the focus is set, because the tests type to the
        // application's focus widget and Qt gives that focus in the active window.
        test::activateWindowOf(focus);
        focus->setFocus(Qt::TabFocusReason);
    }
    // A combo has a line edit only while it is editable, which the constructor sees to for this
    // kind.
    QLineEdit* box() const { return kind_ == BoxKind::Combo ? combo_->lineEdit() : text_; }
    // The entry marked: the list's selection, or the combo's own entry.
    QString marked() const
    {
        if (kind_ == BoxKind::Combo) return combo_->currentIndex() >= 0 ? combo_->itemText(combo_->currentIndex()) : QString();
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

private:
    BoxKind kind_;
    // Declared before the three pointers because members are built in declaration order and each
    // child takes this window as its parent. It also deletes them. Both kinds create all three
    // widgets; the ones not in use stay without entries.
    QWidget window_;
    QLineEdit* text_;
    QListWidget* list_;
    QComboBox* combo_;
};

class LettersOfAnyScript : public ::testing::TestWithParam<std::tuple<BoxKind, LetterRow>> {};

TEST_P(LettersOfAnyScript, TheBoxHoldsWhatWasTypedAndTheRestOfAnEntry)
{
    const auto& [kind, row] = GetParam();
    // Must exist before the typing, which names no widget and goes to whatever has the focus. The
    // const covers the pointers, not the widgets, so these still change.
    const NamesBox names(kind);
    test::typeToFocusAtPace(QString::fromUtf8(row.typed));
    EXPECT_EQ(names.box()->text(), QString::fromUtf8(row.shown));
    // The length is taken after decoding, so "Mü" counts as 2 characters although it is 3 bytes in
    // UTF-8.
    EXPECT_EQ(names.box()->cursorPosition(), row.caret < 0 ? QString::fromUtf8(row.typed).size() : row.caret);
    // A combo's own index stays where it was when nothing matches: only a match is checked there.
    if (kind == BoxKind::TextWithList || *row.marked) EXPECT_EQ(names.marked(), QString::fromUtf8(row.marked));
}

// Pairs each row with both kinds of box, so a row added to the table is tested twice.
INSTANTIATE_TEST_SUITE_P(Rows, LettersOfAnyScript,
                         ::testing::Combine(::testing::Values(BoxKind::TextWithList, BoxKind::Combo), ::testing::ValuesIn(kLetterRows)),
                         [](const auto& info) { return boxName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// A word corrected inside the box, as people do in any text box: the box holds a name (an entry
// completed, or a text no entry begins), the caret is put inside it and letters are typed there.
// Nothing after the caret is lost and nothing is completed.
struct InsideRow {
    const char* name;
    const char* held;
    // Moves the caret by keys or by mouse; it runs with the caret at the end of the held text and
    // must leave it before the last character.
    std::function<void(QLineEdit*)> caretInside;
    const char* typed;
};

void PrintTo(const InsideRow& c, std::ostream* os) { *os << c.name; }

// The held text has to be what the box shows once it is typed in full: either a complete entry or,
// like "Denver", a text that begins none. The blanks at the end of "North " and "Die " are typed
// as well.
const InsideRow kInsideRows[] = {
    {"RightThriceIntoAnEntry", "Maier Catering",
     [](QLineEdit*) {
         // Home and three Rights give caret 3, so "h" turns "Maier Catering" into "Maiher
         // Catering".
         test::keyToFocus(Qt::Key_Home);
         for (int i = 0; i < 3; ++i) test::keyToFocus(Qt::Key_Right);
     },
     "h"},
    {"HomeBeforeAText", "Denver", [](QLineEdit*) { test::keyToFocus(Qt::Key_Home); }, "North "},
    {"HomeBeforeAnEntry", "Müller Events", [](QLineEdit*) { test::keyToFocus(Qt::Key_Home); }, "Die "},
    {"ClickInsideAnEntry", "Cafeteria",
     [](QLineEdit* box) {
         // Half the text's width lands among the letters in whatever font is used. The exact
         // position varies, which is why the test reads the caret back.
         const int textEnd = box->fontMetrics().horizontalAdvance(box->text());
         QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(textEnd / 2, box->height() / 2));
     },
     "Ush"},
};

class WordCorrectedInside : public ::testing::TestWithParam<std::tuple<BoxKind, InsideRow>> {};

TEST_P(WordCorrectedInside, KeepsTheRestOfTheBox)
{
    const auto& [kind, row] = GetParam();
    const NamesBox names(kind);
    test::typeToFocusAtPace(QString::fromUtf8(row.held));
    ASSERT_EQ(names.box()->text(), QString::fromUtf8(row.held));
    test::keyToFocus(Qt::Key_End);
    row.caretInside(names.box());
    const int caret = names.box()->cursorPosition();
    ASSERT_GT(caret, -1);
    // With the caret at the end, typing would be ordinary completion and the checks below would
    // show nothing about text after the caret.
    ASSERT_LT(caret, names.box()->text().size()) << "the caret is inside";
    const QString typed = QString::fromUtf8(row.typed);
    test::typeToFocusAtPace(typed);
    const QString held = QString::fromUtf8(row.held);
    // For "Denver" with the caret at 0, typing "North " gives "North Denver" with the caret at 6.
    // A completion would replace the tail instead.
    EXPECT_EQ(names.box()->text(), held.left(caret) + typed + held.mid(caret));
    EXPECT_EQ(names.box()->cursorPosition(), caret + typed.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, WordCorrectedInside,
                         ::testing::Combine(::testing::Values(BoxKind::TextWithList, BoxKind::Combo), ::testing::ValuesIn(kInsideRows)),
                         [](const auto& info) { return boxName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// The last letter typed through a key the keyboard map lends it for the press alone, which
// comes up as no key: the box searches with it as with any letter.
const LetterRow kBorrowedKeyRows[] = {
    {"Umlaut", "Mü", "Müller Events", "Müller Events"},
    {"AccentBesideThePlainLetter", "Café", "Café", ""},
    {"SharpS", "straß", "Straße Partyservice", "Straße Partyservice"},
    {"SlashedO", "Ø", "Østergaard", "Østergaard"},
};

class LetterOnABorrowedKey : public ::testing::TestWithParam<std::tuple<BoxKind, LetterRow>> {};

TEST_P(LetterOnABorrowedKey, SearchesAsAnyLetter)
{
    const auto& [kind, row] = GetParam();
    const NamesBox names(kind);
    const QString typed = QString::fromUtf8(row.typed);
    // The earlier letters come at the usual pace and have already completed: "stra" shows "Straße
    // Partyservice" before the "ß" arrives. For "Ø" nothing is left to type here, so the borrowed
    // key is the first press.
    test::typeToFocusAtPace(typed.chopped(1));
    test::characterOnABorrowedKey(typed.back());
    EXPECT_EQ(names.box()->text(), QString::fromUtf8(row.shown));
    // Uses the typed length directly because no row of this table sets a caret of its own; a row
    // whose lengths differ would need the check from LettersOfAnyScript.
    EXPECT_EQ(names.box()->cursorPosition(), typed.size());
    if (kind == BoxKind::TextWithList || *row.marked) EXPECT_EQ(names.marked(), QString::fromUtf8(row.marked));
}

INSTANTIATE_TEST_SUITE_P(Rows, LetterOnABorrowedKey,
                         ::testing::Combine(::testing::Values(BoxKind::TextWithList, BoxKind::Combo), ::testing::ValuesIn(kBorrowedKeyRows)),
                         [](const auto& info) { return boxName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

TEST_F(ListAutoFindTest, BackspaceMovesSelectionOnlyAndLeavesText)
{
    text.setText(QStringLiteral("Smy"));
    // Called directly with the text already shortened, as it stands after a deletion. The list
    // moves to "Smythe", but completing the box would put back what the user had just deleted.
    ListAutoFind(&text, &list, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(text.text(), QStringLiteral("Smy"));
    text.setText(QStringLiteral("Q"));
    ListAutoFind(&text, &list, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(text.text(), QStringLiteral("Q"));
}

// The names arrive out of order and in mixed case. Comparing by character code would put "ZED"
// before "adams2"; ignoring case puts it last, and "b" goes before "Brown" as the shorter text
// with the same beginning.
TEST(InsertSorted, KeepsCaseInsensitiveOrder)
{
    QListWidget list;
    for (const char* name : {"smith", "Adams", "Brown", "adams2", "ZED", "b"})
        insertSorted(&list, QString::fromLatin1(name), QVariant(7));
    QStringList order;
    for (int i = 0; i < list.count(); ++i) order << list.item(i)->text();
    EXPECT_EQ(order, (QStringList{"Adams", "adams2", "b", "Brown", "smith", "ZED"}));
    // The value travels with its item: "Adams" was inserted second, ended up first, and still
    // carries the 7 under Qt::UserRole.
    EXPECT_EQ(list.item(0)->data(Qt::UserRole).toInt(), 7);
}

} // namespace
