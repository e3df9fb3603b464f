/*
 * Checks the Family And Friends report at two levels: the directory query's rows, and the pages
 * printed from a database. Small cases enter households and guests through ReportFixtures and
 * compare exact lines. The larger ones need at least two pages, because they follow what repeats
 * or changes from page to page: the grey initial bands and the guide words naming the first and
 * last family.
 */
#include "DatabaseGenerator.h"
#include "GuestListQueries.h"
#include "ReportFixtures.h"
#include "TestEnvironment.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

class FamilyAndFriendsTest : public tavrin::test::TavrinTest {
protected:
    QStringList lines(const QString& where = QString())
    {
        return documentLines(*runReport("Family And Friends", databaseFile(), where));
    }
};

// The Lees are entered first, and Bob before Ann, so neither the order of entry nor the first
// guest added can produce the expected rows. Adams sorts ahead of Lee, and each row takes its
// surname from the guest of type 0.
TEST_F(FamilyAndFriendsTest, OneEntryPerHouseholdThroughItsPrimaryPersonInNameOrder)
{
    ReportFixtures f(db());
    const qint64 lees = f.household("Friends");
    f.guest(lees, 1, "Bob", "Lee");
    f.guest(lees, 0, "Ann", "Lee");
    const qint64 adams = f.household("Family");
    f.guest(adams, 0, "Zed", "Adams");
    f.household("Family");   // nobody in it: no entry
    EXPECT_EQ(statementRows(db(), GuestListQueries::directory(QString())),
              QStringList({QString("%1|Label|Family||Adams").arg(adams), QString("%1|Label|Friends||Lee").arg(lees)}));
    EXPECT_EQ(statementRows(db(), GuestListQueries::directory(" Where Category = 'Friends' ")).size(), 1);
}

// Each guest has only some of the contact fields, so a line left for an empty one would break the
// run of five. The category line must follow directly after Bob's last contact.
TEST_F(FamilyAndFriendsTest, MembersContactsComeOnePerLineWithoutEmptyLines)
{
    ReportFixtures f(db());
    const qint64 lees = f.household("Friends", "(555) 100-2000");
    f.guest(lees, 0, "Ann", "Lee", {{"WPhone", "555-1"}, {"BMPhone", "555-2"}});
    f.guest(lees, 1, "Bob", "Lee", {{"GSuffix", "Jr."}, {"PersonalEMail", "bob@example.com"}});
    f.guest(lees, 2, "Dot", "Lee");   // nothing: not listed
    const QStringList page = lines();
    const int ann = int(page.indexOf("Ann"));
    // Stops here when Ann is not found, since the index is used below to reach into the list.
    ASSERT_GE(ann, 0) << page.join('\n').toStdString();
    EXPECT_EQ(page.mid(ann, 5), QStringList({"Ann", "(W) 555-1", "(WM) 555-2", "Bob Jr.", "(EH) bob@example.com"}));
    EXPECT_EQ(page.at(ann + 5), "Category:|Friends");
    EXPECT_TRUE(page.filter("Dot").isEmpty());
}

TEST_F(FamilyAndFriendsTest, GreyBandPerInitialAndGuideWordsOfEachPage)
{
    QTemporaryDir folder;
    const QString file = tavrin::test::generateDatabase(folder.path(), 120, 11).file;
    const auto doc = runReport("Family And Friends", file, QString());
    ASSERT_GE(doc->pageCount(), 2);
    CDBConnection db = CDBConnection::onFile(file, true);
    // Sorted as the entries are expected to print, so a position in this list stands for a
    // position in the report.
    const QStringList names = statementRows(db, SqlStatement("SELECT GLName FROM GuestNames WHERE Type = 0 ORDER BY GLName, GFName, GroupID"));
    QStringList initials;
    // The names are sorted, so comparing with the last initial is enough to keep one of each.
    for (const QString& n : names)
        if (initials.isEmpty() || initials.last() != n.left(1)) initials << n.left(1);
    int bands = 0, entries = 0;
    QStringList bandLetters;   // in print order
    for (int p = 0; p < doc->pageCount(); ++p) {
        const ReportPage& page = doc->page(p);
        for (const PageItem& it : page.items) {
            if (it.kind == PageItem::Kind::Box && it.back == QColor(128, 128, 128)) ++bands;
            if (it.kind == PageItem::Kind::Text && it.font.pointSizeF() == 18) bandLetters << it.text;
            // The caption is counted as one per entry, which is compared with the number of
            // primary guests below.
            if (it.kind == PageItem::Kind::Text && it.text == "Home Phone:") ++entries;
        }
        const QStringList lines = doc->pageText(p, "|").split('\n');
        // The first page opens with the title and an empty line, which puts its guide words on the
        // third line.
        const QString guide = p == 0 ? lines.at(2) : lines.at(0);
        const QString from = guide.section('|', 0, 0), to = guide.section('|', 1, 1);
        EXPECT_TRUE(names.contains(from)) << guide.toStdString();
        // Surnames can repeat, so the first place of one is held against the last place of the
        // other. With Adams, Lee, Lee, a page running from Lee to Lee compares 1 with 2.
        EXPECT_LE(names.indexOf(from), names.lastIndexOf(to)) << guide.toStdString();
    }
    EXPECT_EQ(entries, names.size());
    // A band opens each initial; a column or page that goes on with an initial starts with its
    // band again.
    EXPECT_EQ(bands, bandLetters.size());
    // Collapses neighbouring repeats, so A, A, B becomes A, B. It has to follow the count check
    // above, which needs the repeats.
    bandLetters.erase(std::unique(bandLetters.begin(), bandLetters.end()), bandLetters.end());
    EXPECT_EQ(bandLetters, initials);
    // More bands than initials proves that at least one was repeated for a continued initial, so
    // the collapse above had something to do.
    EXPECT_GT(bands, initials.size());
    EXPECT_TRUE(doc->pageText(0, "|").startsWith("Family And Friends\n\n" + names.first() + "|"));
}

TEST_F(FamilyAndFriendsTest, GuideWordsAreTheFirstAndLastFamilyOfThePage)
{
    ReportFixtures f(db());
    QStringList families;
    // Twenty families from Afamily to Tfamily, each with an initial of its own. The label is set
    // to the surname so that printed labels can be matched by text.
    for (char c = 'A'; c <= 'T'; ++c) {
        const QString name = QString("%1family").arg(QChar(c));
        families << name;
        const qint64 h = f.household("Friends");
        db().execute("UPDATE GroupIDs SET Label = ? WHERE GroupID = ?", {name, h});
        f.guest(h, 0, "Ann", name);
    }
    const auto doc = runReport("Family And Friends", databaseFile(), QString());
    ASSERT_GE(doc->pageCount(), 2);
    int printed = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        // The labels of the page in reading order of the columns: down the first, then the second.
        QList<const PageItem*> labels;
        // The guide words carry the same names, so the text alone would count them as entries; the
        // width tells the two apart.
        for (const PageItem& it : doc->page(p).items)
            if (families.contains(it.text) && it.rect.width() == 4590) labels << &it;   // the entries' txtLabel
        std::sort(labels.begin(), labels.end(), [](const PageItem* a, const PageItem* b) {
            return a->rect.left() != b->rect.left() ? a->rect.left() < b->rect.left() : a->rect.top() < b->rect.top();
        });
        // Guards the first() and last() calls below, which need a non-empty list.
        ASSERT_FALSE(labels.isEmpty()) << p;
        printed += int(labels.size());
        const QStringList lines = doc->pageText(p, "|").split('\n');
        EXPECT_TRUE(lines.contains(labels.first()->text + "|" + labels.last()->text)) << p << " " << lines.join('\n').toStdString();
    }
    // Added up over the pages, the labels must come to twenty, so a family dropped or printed
    // twice at a page break changes the total.
    EXPECT_EQ(printed, families.size());
}

} // namespace
