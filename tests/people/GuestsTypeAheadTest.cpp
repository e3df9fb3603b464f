#include "GuestsScreenSupport.h"
#include "TypeAheadGestures.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A type-ahead box of Family and Friends, the text a household shows in it, what the user
// types over it and where it is stored.
struct BoxCase {
    const char* box;
    const char* shown;
    const char* typed;
    const char* storedSql;   // one value, bound to the household's GroupID
    const char* completing;  // letters the box completes to a longer entry
};

const BoxCase kBoxes[] = {
    {"cboTitle0", "Mr.", "Dr.", "SELECT GTitle FROM GuestNames WHERE GroupID = ? AND Type = 0", "Mr"},
    {"cboSuffix0", "Jr.", "Sr.", "SELECT GSuffix FROM GuestNames WHERE GroupID = ? AND Type = 0", "Jr"},
    {"cboCategory", "Family", "Zoo Club", "SELECT Category FROM GroupIDs WHERE GroupID = ?", "Fa"},
    {"cboCity", "Springfield", "Austin", "SELECT City FROM GroupIDs WHERE GroupID = ?", "Sp"},
    {"cboState", "IL", "CA", "SELECT State FROM GroupIDs WHERE GroupID = ?", "I"},
};

inline void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.box; }

using Case = std::tuple<TypeAheadGesture, BoxCase>;

// One household with every type-ahead box filled, open on the screen.
class SmithOnScreen : public GuestsScreenTest {
protected:
    long openSmithHousehold()
    {
        const long group = addHouseholdRow(db(), QStringLiteral("Family"),
                                           {QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Smith"), QStringLiteral("Jr.")});
        db().execute(QStringLiteral("UPDATE GroupIDs SET City = 'Springfield', State = 'IL' WHERE GroupID = ?"), {qlonglong(group)});
        open();
        choose(QStringLiteral("Smith Jr., John"));
        return group;
    }
};

class GuestsTypeAhead : public SmithOnScreen, public ::testing::WithParamInterface<Case> {};

// The user selects the box's text with the keys or the mouse and types over it: what was
// typed is stored, never the old text with it.
TEST_P(GuestsTypeAhead, TypingOverTheSelectionStoresWhatWasTyped)
{
    const auto& [gesture, box] = GetParam();
    const long group = openSmithHousehold();
    QComboBox* field = combo(QString::fromLatin1(box.box));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->currentText(), QString::fromLatin1(box.shown));

    const QString expected = typeOver(gesture, field->lineEdit(), QString::fromLatin1(box.typed));
    ASSERT_TRUE(SaveOnLeave::commitFocused(screen.get()));

    EXPECT_EQ(db().scalar(QString::fromLatin1(box.storedSql), {qlonglong(group)}).toString(), expected);
}

INSTANTIATE_TEST_SUITE_P(GesturesByBox, GuestsTypeAhead,
                         ::testing::Combine(::testing::ValuesIn(typeAheadGestures()), ::testing::ValuesIn(kBoxes)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param).name + '_' + std::get<1>(info.param).box;
                         });

using TakeBackCase = std::tuple<CompletionGesture, BoxCase>;

class GuestsTakeBack : public SmithOnScreen, public ::testing::WithParamInterface<TakeBackCase> {};

// Backspace, Delete or Ctrl+Z right after a completion take back the suggested part: what is
// stored is what the user typed, never a piece of the suggestion.
TEST_P(GuestsTakeBack, TheStoredTextIsWhatWasTyped)
{
    const auto& [gesture, box] = GetParam();
    const long group = openSmithHousehold();
    QComboBox* field = combo(QString::fromLatin1(box.box));
    ASSERT_NE(field, nullptr);

    typeThenTakeBack(gesture, field->lineEdit(), QString::fromLatin1(box.completing));
    ASSERT_TRUE(SaveOnLeave::commitFocused(screen.get()));

    EXPECT_EQ(db().scalar(QString::fromLatin1(box.storedSql), {qlonglong(group)}).toString(),
              gesture.kept(QString::fromLatin1(box.completing)));
}

INSTANTIATE_TEST_SUITE_P(GesturesByBox, GuestsTakeBack,
                         ::testing::Combine(::testing::ValuesIn(completionGestures()), ::testing::ValuesIn(kBoxes)),
                         [](const ::testing::TestParamInfo<TakeBackCase>& info) {
                             return std::get<0>(info.param).name + '_' + std::get<1>(info.param).box;
                         });

// A name typed at a person's pace as a keyboard gives its letters, into every type-ahead box of
// the household: what is stored is what the box shows, the typed letters never merged into
// another entry of its list.
struct LetterRow {
    const char* name;
    const char* typed;
    const char* stored;
};

inline void PrintTo(const LetterRow& c, std::ostream* os) { *os << c.name; }

const LetterRow kLetterRows[] = {
    {"Umlaut", "Mü", "Müllheim"},
    {"AccentBesideThePlainLetter", "Café", "Café"},
    {"SlashedO", "Ø", "Østby"},
};

class GuestsLetters : public SmithOnScreen, public ::testing::WithParamInterface<std::tuple<LetterRow, BoxCase>> {};

TEST_P(GuestsLetters, TheStoredTextIsWhatTheBoxShows)
{
    const auto& [row, box] = GetParam();
    const long group = openSmithHousehold();
    QComboBox* field = combo(QString::fromLatin1(box.box));
    ASSERT_NE(field, nullptr);
    field->addItems({QStringLiteral("Cafeteria"), QStringLiteral("Maier"), QStringLiteral("Müllheim"), QStringLiteral("Østby")});
    clickAtEnd(field->lineEdit());
    keyToFocus(Qt::Key_A, Qt::ControlModifier);
    keyToFocus(Qt::Key_Delete);
    typeToFocusAtPace(QString::fromUtf8(row.typed));
    EXPECT_EQ(field->currentText(), QString::fromUtf8(row.stored));
    ASSERT_TRUE(SaveOnLeave::commitFocused(screen.get()));

    EXPECT_EQ(db().scalar(QString::fromLatin1(box.storedSql), {qlonglong(group)}).toString(), QString::fromUtf8(row.stored));
}

INSTANTIATE_TEST_SUITE_P(RowsByBox, GuestsLetters, ::testing::Combine(::testing::ValuesIn(kLetterRows), ::testing::ValuesIn(kBoxes)),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).box; });

} // namespace
