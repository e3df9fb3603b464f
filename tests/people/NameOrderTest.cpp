/*
 * Stores one household for each of a set of awkward last names, invites them all to a party, and
 * checks that the guests screen, the RSVPs list and a printed report show them in the same
 * language-dependent order. The default locale is switched before any data is stored or screen
 * opened, and put back last. Expected orders are computed by collated() with QCollator, not
 * written out, so the tests measure agreement with Qt's collation. A second test reuses the
 * households to check the city combo box and its type-ahead.
 */
#include "GuestsScreenSupport.h"
#include "QStringPrinter.h"
#include "frmRSVPs.h"
#include "../reportlib/ReportFixtures.h"

#include <QCollator>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Umlauts, an accent, "ß" against "ss", "å" (after "z" in Swedish) and a lower-case particle
// beside a capitalised name.
const QStringList kLastNames{"Krüger", "Kußmaul", "Köhler", "Zander", "Åberg", "Aalto", "Éluard",  "Ebert",
                             "de Groot", "Dekker", "Weiß", "Weissmann", "Ostrow", "Øberg"};

// The name labels the case in test names and failure output, and the locale becomes the
// application default for the test.
struct LocaleCase {
    const char* name;
    QLocale locale;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

// Family and Friends, the RSVPs list and the Family and Friends report list names in the order
// of the user's language, as QCollator has it, and so in one order.
class NameOrder : public GuestsScreenTest, public ::testing::WithParamInterface<LocaleCase> {
protected:
    // The base set-up comes first because the rows below need its database. The old locale is
    // saved before the switch, or TearDown would restore the test's own.
    void SetUp() override
    {
        GuestsScreenTest::SetUp();
        saved_ = QLocale();
        QLocale::setDefault(GetParam().locale);
        // The subquery picks the lowest event type with none of the three flags set, so the party
        // is neither the family-and-friends list nor a card list.
        party_ = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES "
                                            "((SELECT min(EventTypeID) FROM EventTypes WHERE IsFamilyAndFriends = 0 AND "
                                            "IsGreetingCard = 0 AND IsHolidayCard = 0), 'Gala', '2026-09-12')"));
        for (const QString& last : kLastNames) {
            const long group = addHouseholdRow(db(), QStringLiteral("Family"), {QString(), QStringLiteral("Anna"), last});
            // The label is the bare last name, which reportOrder() matches exactly, and the
            // look-up is "Krüger, Anna", the form entryTexts() expects on the screens.
            db().execute(QStringLiteral("UPDATE GroupIDs SET Label = ?, LookUp = ? WHERE GroupID = ?"),
                         {last, last + QStringLiteral(", Anna"), qlonglong(group)});
            const qlonglong guest = db().scalar(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {qlonglong(group)})
                                        .toLongLong();
            db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {party_, qlonglong(group)});
            db().insert(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, 1)"), {party_, guest});
        }
    }
    // The RSVPs screen is destroyed before the base fixture is taken down, and the locale is
    // restored only after both.
    void TearDown() override
    {
        rsvps_.reset();
        GuestsScreenTest::TearDown();
        QLocale::setDefault(saved_);
    }

    // The C locale names no language: there names take the order common to the languages, English's.
    static QStringList collated(QStringList texts)
    {
        const QLocale locale = GetParam().locale;
        QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
        // Without this, letter case could decide between names that otherwise compare equal.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        // A stable sort keeps texts that compare equal in their given order, so the expected list
        // is repeatable.
        std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        return texts;
    }
    static QStringList entryTexts()
    {
        QStringList out;
        for (const QString& last : kLastNames) out << last + QStringLiteral(", Anna");
        return out;
    }
    static QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // The shell and both formats are set before the screen is shown, and the list is read only
    // afterwards. The screen stays in the member until TearDown.
    QStringList rsvpEntries()
    {
        rsvps_ = std::make_unique<frmRSVPs>();
        rsvps_->setShell(&tools);
        rsvps_->setScreenProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
        rsvps_->setScreenProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:mm AP"));
        rsvps_->resize(1100, 700);
        rsvps_->show();
        return items(rsvps_->findChild<QListWidget*>(QStringLiteral("lstInvitees")));
    }

    // The households' labels as the report prints them: page by page, down each column.
    QStringList reportOrder()
    {
        const auto doc = reports::test::runReport(QStringLiteral("Family And Friends"), databaseFile(), QString());
        QStringList out;
        for (int p = 0; p < doc->pageCount(); ++p) {
            QList<const reports::PageItem*> labels;
            // A last name can also occur in items of another width, so both text and width must
            // match. If the report's label width changes, this number has to follow, or no labels
            // are found.
            for (const reports::PageItem& it : doc->page(p).items)
                if (kLastNames.contains(it.text) && it.rect.width() == 4590) labels << &it;   // the entries' label
            // Left edge first, then top: an item low in the first column comes before one at the
            // top of the second.
            std::sort(labels.begin(), labels.end(), [](const reports::PageItem* a, const reports::PageItem* b) {
                return a->rect.left() != b->rect.left() ? a->rect.left() < b->rect.left() : a->rect.top() < b->rect.top();
            });
            for (const reports::PageItem* it : labels) out << it->text;
        }
        return out;
    }

    qlonglong party_ = 0;
    std::unique_ptr<frmRSVPs> rsvps_;

private:
    QLocale saved_;
};

// The guests screen is closed before the RSVPs screen opens, so the two are never up together.
TEST_P(NameOrder, ScreensAndReportFollowTheLanguage)
{
    const QStringList expected = collated(entryTexts());
    open();
    EXPECT_EQ(entries(), expected);
    screen.reset();
    EXPECT_EQ(rsvpEntries(), expected);

    QStringList lastNames;
    // Takes the part before the first comma and blank: "de Groot, Anna" gives "de Groot".
    for (const QString& entry : expected) lastNames << entry.section(QStringLiteral(", "), 0, 0);
    EXPECT_EQ(reportOrder(), lastNames);
    // Checks the test data itself: sorting the bare names must give the same order as sorting them
    // with ", Anna" attached, or screens and report could not agree.
    EXPECT_EQ(lastNames, collated(kLastNames));
}

// An instantiation covers every TEST_P of the fixture, including the one defined below it.
INSTANTIATE_TEST_SUITE_P(Locales, NameOrder,
                         ::testing::Values(LocaleCase{"C", QLocale::c()}, LocaleCase{"German", QLocale(QStringLiteral("de_DE"))},
                                           LocaleCase{"Swedish", QLocale(QStringLiteral("sv_SE"))}),
                         [](const auto& info) { return std::string(info.param.name); });

// Type-ahead walks a list in that order: "K" completes to the first K-town of the language.
TEST_P(NameOrder, TypeAheadCompletesToTheFirstEntryInTheLanguagesOrder)
{
    const QStringList towns{"Kuopio", "Köln", "Krefeld", "Åre", "Zürich"};
    // All households get the first town, then the loop gives the other four to the households
    // whose ids follow the lowest one. This relies on the ids being consecutive.
    db().execute(QStringLiteral("UPDATE GroupIDs SET City = ?"), {towns[0]});
    for (int i = 1; i < towns.size(); ++i)
        db().execute(QStringLiteral("UPDATE GroupIDs SET City = ? WHERE GroupID = (SELECT min(GroupID) + ? FROM GroupIDs)"),
                     {towns[i], i});
    open();
    QComboBox* city = combo(QStringLiteral("cboCity"));
    ASSERT_TRUE(city && city->lineEdit());
    QStringList listed;
    // Other entries in the box are skipped, but repeats are not: Kuopio is shared by many
    // households and must still be listed once.
    for (int i = 0; i < city->count(); ++i)
        if (towns.contains(city->itemText(i))) listed << city->itemText(i);
    EXPECT_EQ(listed, collated(towns));
    city->setFocus();
    city->lineEdit()->clear();
    // The key goes to whichever widget has the focus, so the box is focused and its text cleared
    // beforehand. Shift makes it a capital K.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ShiftModifier);
    // Filtering keeps the collated order, so the first match is the expected completion: Köln in
    // German, where "ö" sorts with "o", but Krefeld in Swedish, where "ö" comes after "z".
    EXPECT_EQ(city->currentText(), collated(towns).filter(QRegularExpression(QStringLiteral("^K"))).first());
}

} // namespace
