/*
 * Runs one test body over every pairing of a language with a screen or report. A reader function
 * stores the names where its place will show them, opens the screen or runs the report, and
 * returns the texts found there; namesIn() reduces these to the known names, which must match
 * QCollator's order. SetUp has to choose the locale and create the party first, because readers
 * attach rows to that party and screens find it through the context. Widgets pass into the
 * fixture's screen member, which TearDown clears before the locale is restored. A separate test
 * compares the German order with a hand-written list, so the collator settings are checked too.
 */
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "frmBusinesses.h"
#include "frmInvite.h"
#include "frmMergeList.h"
#include "frmTablesAssign.h"
#include "ListHelpers.h"
#include "MergeScreenKind.h"
#include "QStringPrinter.h"
#include "../reportlib/MemberRun.h"
#include "../reportlib/ReportFixtures.h"

#include <QCollator>
#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// The names are kept in an order that is not the sorted one, so a place that merely shows them as
// stored fails.
struct LocaleNames {
    const char* name;
    QLocale locale;
    QStringList names;
};

// Gives GoogleTest a readable label for the parameter in failure output.
void PrintTo(const LocaleNames& c, std::ostream* os) { *os << c.name; }

// German sorts "ö" and "ü" as "o" and "u" and "ß" as "ss"; French sorts "Œ" as "OE" and "É" as "E";
// numbers inside names go by value in every language.
const LocaleNames kGerman{"German", QLocale(QStringLiteral("de_DE")),
                          {"Krüger", "Kußmaul", "Köhler", "Zwickau", "Ulm", "Überlingen", "Rentals", "Ärzte", "zelt",
                           "Table 10", "Table 4"}};
// The expected order is Bœuf, Brunet, Étienne, Jean-Luc, Œuvray, Table 4, Table 10, Zimmermann. By
// code point, Étienne and Œuvray would both come after Zimmermann.
const LocaleNames kFrench{"French", QLocale(QStringLiteral("fr_FR")),
                          {"Zimmermann", "Œuvray", "Brunet", "Bœuf", "Jean-Luc", "Étienne", "Table 10", "Table 4"}};

// Declared ahead because the types depend on each other: a Reader takes the fixture, and the
// fixture's parameter type contains a Place, which holds a Reader.
class ScreensNameOrder;
using Reader = std::function<QStringList(ScreensNameOrder&, const QStringList&)>;

// The reader does the storing as well as the reading, since the same names serve as guests in one
// place and as tables, categories or cities in another.
struct Place {
    const char* name;
    Reader read;
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

// Each screen and report that lists names, categories, cities or tables lists them as QCollator
// orders them in the user's language.
class ScreensNameOrder : public TavrinTest, public ::testing::WithParamInterface<std::tuple<LocaleNames, Place>> {
public:
    using TavrinTest::context;
    using TavrinTest::databaseFile;
    using TavrinTest::db;

    // The base set-up provides the database and context used below. The previous default locale is
    // saved before it is replaced, so that TearDown can restore it.
    void SetUp() override
    {
        TavrinTest::SetUp();
        saved_ = QLocale();
        QLocale::setDefault(locale().locale);
        context().setDisplayFormats(QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:mm AP"), QStringLiteral("h:mm AP"));
        // The subquery takes the lowest event type with none of the three flags set, which keeps
        // the party apart from the family-and-friends and card lists.
        party = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES "
                                           "((SELECT min(EventTypeID) FROM EventTypes WHERE IsFamilyAndFriends = 0 AND "
                                           "IsGreetingCard = 0 AND IsHolidayCard = 0), 'Gala', '2026-09-12')"));
        // The readers build their screens without passing a party id, so the context has to carry
        // it.
        context().setEventID(long(party));
    }
    // The screen is destroyed while the database and the test's locale are still in place, then
    // the base fixture goes, and the locale comes last.
    void TearDown() override
    {
        screen.reset();
        TavrinTest::TearDown();
        QLocale::setDefault(saved_);
    }

    static const LocaleNames& locale() { return std::get<0>(GetParam()); }

    static QStringList collated(QStringList texts)
    {
        QCollator collator(locale().locale);
        // Lower-case "zelt" must come before "Zwickau"; by code point it would follow every
        // capitalised name that starts with a plain letter.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as whole numbers, so "Table 4" precedes "Table 10".
        collator.setNumericMode(true);
        std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        return texts;
    }

    // Whether `name` stands whole in `text`: "Krüger, Anna" and "Anna Krüger" hold Krüger, "Table 10" not "Table 1".
    static bool holds(const QString& text, const QString& name)
    {
        // Goes on past a rejected match, because a whole one may follow. Looking for "Table 1" in
        // "Table 10, Table 1", the match at 0 is followed by a digit and rejected, and the one at
        // 10 ends the text and counts.
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
            const qsizetype end = at + name.size();
            // The tests for the start and end of the text come first, so at() is never called
            // outside it.
            if ((at == 0 || !text.at(at - 1).isLetterOrNumber()) && (end == text.size() || !text.at(end).isLetterOrNumber()))
                return true;
        }
        return false;
    }
    // Of shown texts, the names they hold, in the order shown.
    static QStringList namesIn(const QStringList& shown, const QStringList& names)
    {
        QStringList out;
        for (const QString& text : shown) {
            QString found;
            // The longest name held by the text wins, so a short name inside a longer one does not
            // take its place; between equal lengths the earlier in the list stays.
            for (const QString& n : names)
                if (n.size() > found.size() && holds(text, n)) found = n;
            // Texts without a known name are dropped, and a name repeated directly after itself
            // counts once, as when a report prints it in several items. A name that returns after
            // a different one is kept and makes the comparison fail.
            if (!found.isEmpty() && (out.isEmpty() || out.last() != found)) out << found;
        }
        return out;
    }

    // A household of one guest, Anna of that last name, invited to the party and attending.
    qlonglong household(const QString& last, const QString& category = QStringLiteral("Family"))
    {
        // The look-up reads "Krüger, Anna" and the label "Anna Krüger"; holds() finds the last
        // name in either, so a place may show whichever form it uses.
        const qlonglong group = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category, LookUp, Label) VALUES (?, ?, ?)"),
                                            {category, last + QStringLiteral(", Anna"), QStringLiteral("Anna ") + last});
        const qlonglong guest = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GFName, GLName) VALUES (?, 0, 'Anna', ?)"),
                                            {group, last});
        db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party, group});
        db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (?, ?, 1, 1)"), {party, guest});
        // The guest's id, not the household's, is returned, because seating is stored on the
        // guest's invitation.
        return guest;
    }

    // Takes ownership: the widget lives in the screen member until TearDown or the next call, and
    // the returned pointer is valid only that long.
    template <typename T> T* shown(std::unique_ptr<T> made)
    {
        T* raw = made.get();
        raw->resize(1000, 700);
        raw->show();
        screen = std::move(made);
        return raw;
    }
    // Searches the widget last passed to shown(), so that call must come first. The result is null
    // if no child has both this name and this type.
    template <typename T> T* child(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }

    // Reads the display role of the top-level rows, in the model's own order.
    static QStringList column(const QAbstractItemModel* model, int column)
    {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) out << model->index(row, column).data().toString();
        return out;
    }
    // Direct children only, by their first column; deeper levels are not visited.
    static QStringList children(const QTreeWidgetItem* parent)
    {
        QStringList out;
        for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
        return out;
    }
    // The texts of a report's pages as read: page by page, top to bottom, left to right.
    static QStringList read(const reports::IReportDocument& doc)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p) {
            QList<const reports::PageItem*> items;
            for (const reports::PageItem& it : doc.page(p).items) items << &it;
            // Tops are compared exactly, so two items count as one line only if their tops are
            // equal. Items at the same position keep the document's order.
            std::stable_sort(items.begin(), items.end(), [](const reports::PageItem* a, const reports::PageItem* b) {
                return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
            });
            for (const reports::PageItem* it : items) out << it->text;
        }
        return out;
    }

    RecordingShell shell;
    std::unique_ptr<QWidget> screen;
    qlonglong party = 0;

private:
    QLocale saved_;
};

// The households are stored before the screen is built. They belong to the category "Family" by
// default, so that entry is chosen in the box before the grid's first column is read.
QStringList inviteGrid(ScreensNameOrder& t, const QStringList& names)
{
    for (const QString& n : names) t.household(n);
    auto made = std::make_unique<frmInvite>();
    made->setShell(&t.shell);
    t.shown(std::move(made));
    auto* category = t.child<QComboBox>("cboShow");
    selectAsUser(category, category->findText(QStringLiteral("Family")));
    return t.column(t.child<QTableView>("vsfInvite")->model(), 0);
}

// The guests are invited but given no table, so they are looked for under the first top-level item
// of this tree.
QStringList unseatedTree(ScreensNameOrder& t, const QStringList& names)
{
    for (const QString& n : names) t.household(n);
    auto made = std::make_unique<frmTablesAssign>();
    made->setShell(&t.shell);
    t.shown(std::move(made));
    return t.children(t.child<QTreeWidget>("tvwGuests0")->topLevelItem(0));
}

// Here the names are tables, and no household is needed. Table ids follow the given order, so a
// tree sorted by id instead of name would fail.
QStringList seatedTree(ScreensNameOrder& t, const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i)
        t.db().execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, ?, ?, 8)"),
                       {t.party, i + 1, names[i]});
    auto made = std::make_unique<frmTablesAssign>();
    made->setShell(&t.shell);
    t.shown(std::move(made));
    return t.children(t.child<QTreeWidget>("tvwGuests1")->topLevelItem(0));
}

// Everyone seated at one table, one seat each in the order given.
QStringList byGuestReport(ScreensNameOrder& t, const QStringList& names)
{
    t.db().execute(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (?, 1, 'Head', 20)"), {t.party});
    // The household is created while the arguments are evaluated, so its invitation exists before
    // the update seats it. Seats are numbered in the given order, which makes a report sorted by
    // seat fail.
    for (int i = 0; i < names.size(); ++i)
        t.db().execute(QStringLiteral("UPDATE Invitees SET TableID = 1, Seat = ? WHERE GuestID = ?"), {i + 1, t.household(names[i])});
    return t.read(*reports::test::runReport(QStringLiteral("Table Assignments By Guest"), t.databaseFile(),
                                            QStringLiteral(" Where Parties.PartyID = %1 ").arg(t.party)));
}

// Each name becomes an expense category with one worksheet and one item on it, linked by the ids
// the inserts return. All the worksheets belong to the business flagged as the budget.
QStringList budgetSummary(ScreensNameOrder& t, const QStringList& names)
{
    const qlonglong budget = t.db().scalar(QStringLiteral("SELECT BusinessID FROM Businesses WHERE IsBudget <> 0")).toLongLong();
    for (const QString& n : names) {
        const qlonglong category = t.db().insert(QStringLiteral("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) "
                                                                "VALUES (?, ?, 0)"), {t.party, n});
        const qlonglong sheet = t.db().insert(QStringLiteral("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, "
                                                             "WorksheetType, Selected) VALUES (?, ?, 0, 0)"), {category, budget});
        t.db().execute(QStringLiteral("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty) VALUES (?, 'Item', 10, 1)"),
                       {sheet});
    }
    // The order clause is passed empty, so the caller asks for no particular order and the sorting
    // has to happen in the report.
    return t.read(*reports::test::runReportWith(QStringLiteral("Party Finances - Budget Summary"), t.databaseFile(),
                                                {{"PartyID", t.party}, {"SQLWhere", QStringLiteral(" Where PartyID = %1 ").arg(t.party)},
                                                 {"SQLOrderBy", ""}}));
}

// The names are stored as cities of shops. The box is read whole, and entries that are not among
// the names are dropped later by namesIn().
QStringList businessCities(ScreensNameOrder& t, const QStringList& names)
{
    for (const QString& n : names)
        t.db().execute(QStringLiteral("INSERT INTO Businesses (BusinessName, City, IsVisible) VALUES (?, ?, 1)"),
                       {QStringLiteral("Shop ") + n, n});
    auto* screen = t.shown(std::make_unique<frmBusinesses>());
    const auto* cities = screen->findChild<QComboBox*>(QStringLiteral("cityBox"));
    QStringList out;
    for (int i = 0; i < cities->count(); ++i) out << cities->itemText(i);
    return out;
}

// The label screen on the party's list, a row a household.
QStringList labelScreen(ScreensNameOrder& t, const QStringList& names)
{
    for (const QString& n : names) t.household(n);
    // The label settings and the event type are in place before the screen is constructed, so they
    // are there from its first load.
    t.db().insert(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID) VALUES (?, 1, 1)"), {t.party});
    t.context().setEventTypeEnum(2);
    t.shown(std::make_unique<frmMergeList>(QStringLiteral("frmLabels"), MergeScreenKind::labels()));
    return t.column(t.child<QTableView>("vsfContents")->model(), 2);
}

TEST_P(ScreensNameOrder, ListsInTheLanguagesOrder)
{
    const QStringList names = locale().names;
    const QStringList expected = collated(names);
    // This call does all the work of the case: it stores the names, opens the screen or runs the
    // report, and reads the texts back.
    const QStringList shown = std::get<1>(GetParam()).read(*this, names);
    // The raw texts go into the failure message, because namesIn() hides whatever it did not
    // recognise.
    EXPECT_EQ(namesIn(shown, names), expected) << shown.join(QLatin1Char('|')).toStdString();
}

// The order the screens are held to is the language's, not code points or digits one by one.
TEST(LanguagesOrder, IsTheOneUsersOfTheLanguageExpect)
{
    // Same settings as collated(), set up separately because this test has no fixture and no
    // locale parameter.
    QCollator german(kGerman.locale);
    german.setCaseSensitivity(Qt::CaseInsensitive);
    german.setNumericMode(true);
    QStringList names{"Krüger", "Kußmaul", "Köhler", "Zwickau", "Ulm", "Überlingen", "Table 10", "Table 4"};
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return german.compare(a, b) < 0; });
    // With umlauts read as plain vowels, "Köhler" comes before "Krüger" since o precedes r, and
    // "Überlingen" before "Ulm" since b precedes l. "Table 4" comes before "Table 10" because 4 is
    // less than 10.
    EXPECT_EQ(names, (QStringList{"Köhler", "Krüger", "Kußmaul", "Table 4", "Table 10", "Überlingen", "Ulm", "Zwickau"}));
}

// Two languages by seven places give fourteen tests.
INSTANTIATE_TEST_SUITE_P(Places, ScreensNameOrder,
                         ::testing::Combine(::testing::Values(kGerman, kFrench),
                                            ::testing::Values(Place{"InviteGrid", inviteGrid}, Place{"UnSeatedTree", unseatedTree},
                                                              Place{"SeatedTables", seatedTree}, Place{"TablesByGuestReport", byGuestReport},
                                                              Place{"BudgetSummary", budgetSummary},
                                                              Place{"BusinessCities", businessCities}, Place{"LabelScreen", labelScreen})),
                         [](const auto& info) {
                             // The two names are joined without a separator, as in
                             // "GermanInviteGrid", since GoogleTest allows only letters, digits
                             // and underscores here.
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
