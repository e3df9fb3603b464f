#include "CardFixtures.h"
#include "ScreenShot.h"
#include "CardScreens.h"
#include "ScreenRegistry.h"
#include "frmCardManager.h"
#include "DateField.h"
#include "NumberFields.h"
#include "SaveOnLeave.h"
#include "frmAddCard.h"
#include "frmCards.h"
#include "frmViewOptions.h"

#include <QCheckBox>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace tavrin;

namespace {

class frmCardsTest : public test::CardTest {
protected:
    void TearDown() override
    {
        screen.reset();
        CardTest::TearDown();
    }

    // Called after the test has stored its occasions and chosen the current one, because the
    // screen loads both as it comes up.
    frmCards& open()
    {
        screen = std::make_unique<frmCards>();
        screen->setShell(&shell);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    template <typename T> T* field(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QListWidget* list() { return field<QListWidget>("lstOccasions"); }
    QLineEdit* nameBox() { return field<QLineEdit>("txtOccasion"); }
    DateField* dateBox() { return field<DateField>("dtmOccasionDate"); }
    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i) texts.append(list()->item(i)->text());
        return texts;
    }
    // Empty when no entry is chosen, which is the case for an empty list.
    QString current() { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    QStringList historyRows()
    {
        auto* grid = field<QTableWidget>("grdHistory");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            // Each cell needs an item, since item() gives null for a cell that was never filled. A
            // row reads like "12/25/2025|1|1|1", the date followed by the figures.
            for (int c = 0; c < grid->columnCount(); ++c) cells.append(grid->item(r, c)->text());
            rows.append(cells.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Types into a field and leaves it the way the screen sees a user leave it.
    bool typeAndLeave(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
        // setText() clears the modified flag that real typing would leave set, so it is set again
        // here.
        edit->setModified(true);
        // Writes the field that has the focus. False means the value was refused and the user is
        // kept in the field.
        return screen->commitPending();
    }
    void click(const char* link) { QTest::mouseClick(field<QLabel>(link), Qt::LeftButton); }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dataFolder() + QLatin1Char('/') + name;
        // The file object is closed on return, so the bytes are on disk before the caller uses the
        // path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    test::RecordingShell shell;
    // Declared after the shell, so the screen is destroyed before the shell it was given.
    std::unique_ptr<frmCards> screen;
};

TEST_F(frmCardsTest, WithoutOccasionsTheEditorsAreOffAndOnlyAddIsOn)
{
    open();
    EXPECT_EQ(list()->count(), 0);
    // Everything that belongs to a single occasion is off, while the list and the view options
    // stay usable.
    for (const char* name : {"txtOccasion", "dtmOccasionDate", "txtCardDescription", "cboStore", "lngQty", "cncCost",
                             "cboWEBSite", "grdHistory", "szrContactPicBackGround", "txtNote"})
        EXPECT_FALSE(field<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(field<QLabel>("lblViewOptions")->isEnabled());
    // With no occasion the boxes show 0 and $0.00. An occasion whose quantity was not entered
    // shows an empty box instead, as the next test checks for Easter.
    EXPECT_EQ(field<IntField>("lngQty")->number(), 0);
    EXPECT_EQ(field<MoneyField>("cncCost")->text(), QStringLiteral("$0.00"));
    EXPECT_TRUE(shell.enabled.value("btnAdd"));
    // The default of true makes a missing entry fail, so the shell must really have been told to
    // switch the button off. For btnAdd above, the missing entry would read false and fail as
    // well.
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
    EXPECT_FALSE(shell.enabled.value("btnInternet", true));
}

TEST_F(frmCardsTest, OpeningShowsTheCurrentOccasionWithItsCardAndHistory)
{
    const long old = addOccasion(QStringLiteral("Christmas"), QDate(2024, 12, 25));
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    // Has no card details at all, so choosing it later must empty the fields that Christmas
    // filled.
    addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    db().execute(QStringLiteral("UPDATE Parties SET CardDescription = 'Snowy barn', Store = 'Papier', Qty = 40, Cost = 52.5, "
                                "WEBSite = 'papier.example', Notes = 'Order early' WHERE PartyID = ?"),
                 {qlonglong(christmas)});
    const long a = addHousehold(QStringLiteral("Adams"));
    addCard(christmas, a, {true, true, QStringLiteral("2025-12-01")});
    addCard(old, a, {true, false, QVariant()});
    // Neither the first nor the last in the list, so selecting it shows that the stored choice is
    // followed.
    context().setCurrentHolidayCardID(christmas);
    open();
    // Newest date first, whatever the order the occasions were added in.
    EXPECT_EQ(entries(), (QStringList{"Easter - 04/05/2026", "Christmas - 12/25/2025", "Christmas - 12/25/2024"}));
    EXPECT_EQ(current(), QStringLiteral("Christmas - 12/25/2025"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Christmas"));
    EXPECT_EQ(dateBox()->text(), QStringLiteral("12/25/2025"));
    EXPECT_EQ(field<QLineEdit>("txtCardDescription")->text(), QStringLiteral("Snowy barn"));
    EXPECT_EQ(field<QComboBox>("cboStore")->currentText(), QStringLiteral("Papier"));
    EXPECT_EQ(field<IntField>("lngQty")->number(), 40);
    EXPECT_EQ(field<MoneyField>("cncCost")->text(), QStringLiteral("$52.50"));
    EXPECT_EQ(field<QPlainTextEdit>("txtNote")->toPlainText(), QStringLiteral("Order early"));
    // Only occasions of the same name are listed, newest first: both Christmases, but not Easter.
    // The card that was sent, received and mailed gives three ones, the one only sent gives a
    // single one.
    EXPECT_EQ(historyRows(), (QStringList{"12/25/2025|1|1|1", "12/25/2024|1|0|0"}));
    EXPECT_TRUE(shell.enabled.value("btnDelete"));
    EXPECT_TRUE(shell.enabled.value("btnInternet"));

    list()->setCurrentRow(0);   // the user's choice
    // Each list entry carries its PartyID in the user role, and choosing an entry makes that ID
    // current.
    EXPECT_EQ(context().CurrentHolidayCardID(), long(list()->item(0)->data(Qt::UserRole).toLongLong()));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Easter"));
    EXPECT_TRUE(field<QComboBox>("cboStore")->currentText().isEmpty());
    EXPECT_TRUE(field<IntField>("lngQty")->isEmpty());
    // Easter has no web site stored, so there is nothing to visit.
    EXPECT_FALSE(shell.enabled.value("btnInternet", true));
    EXPECT_EQ(historyRows(), QStringList{"04/05/2026|0|0|0"});
}

TEST_F(frmCardsTest, RenamingOntoAnotherOccasionIsRefusedAndTheStoredNameShows)
{
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    // Same date as Christmas, so only the name tells them apart and the renaming would make them
    // equal.
    const long xmas = addOccasion(QStringLiteral("Xmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(xmas);
    open();
    EXPECT_FALSE(typeAndLeave(nameBox(), QStringLiteral("Christmas")));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You already have a Holiday Card occasion with the same name and date.  "});
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_EQ(partyValue(xmas, QStringLiteral("PartyName")).toString(), QStringLiteral("Xmas"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Xmas"));
    // A refused name is replaced by the stored one and the focus stays, so the user can try again
    // at once.
    EXPECT_TRUE(nameBox()->hasFocus());
}

TEST_F(frmCardsTest, ABlankNameIsRefusedAndTheStoredNameShows)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    open();
    // Only spaces count as blank. Unlike a name that is taken, this does not hold the user in the
    // field: the commit returns true and the stored name is put back.
    EXPECT_TRUE(typeAndLeave(nameBox(), QStringLiteral("   ")));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("PartyName")).toString(), QStringLiteral("Christmas"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Christmas"));
    EXPECT_EQ(entries(), QStringList{"Christmas - 12/25/2025"});
}

TEST_F(frmCardsTest, LeavingTheNameWritesItTrimmedAndReloadsTheList)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    const long easter = addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    context().setCurrentHolidayCardID(christmas);
    open();
    // Unchanged, the name is still written and the list built again.
    db().execute(QStringLiteral("UPDATE Parties SET PartyName = 'Pascha' WHERE PartyID = ?"), {qlonglong(easter)});
    // Puts the focus in the name box without changing it. Easter was renamed behind the screen's
    // back, so Pascha can only appear if the list was read again.
    nameBox()->setFocus();
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(entries(), (QStringList{"Pascha - 04/05/2026", "Christmas - 12/25/2025"}));
    EXPECT_EQ(current(), QStringLiteral("Christmas - 12/25/2025"));

    // Only the outer spaces go, and the renamed occasion stays the chosen one after the list is
    // built again.
    EXPECT_TRUE(typeAndLeave(nameBox(), QStringLiteral("  Noel ")));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("PartyName")).toString(), QStringLiteral("Noel"));
    EXPECT_EQ(current(), QStringLiteral("Noel - 12/25/2025"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmCardsTest, AFailedNameWriteIsReportedAndTheStoredNameShows)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    // Fires only for updates that set PartyName, so reading and other writes go on as usual, and
    // its text must turn up in the message.
    db().execute(QStringLiteral("CREATE TRIGGER refuseNames BEFORE UPDATE OF PartyName ON Parties "
                                "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    open();
    // A database error does not hold the user in the field either: it is reported once, the commit
    // returns true and the stored name returns.
    EXPECT_TRUE(typeAndLeave(nameBox(), QStringLiteral("Noel")));
    ASSERT_EQ(promptStandIn.calls.size(), 1);
    EXPECT_TRUE(promptStandIn.lastText().startsWith(QStringLiteral("An unexpected error has occurred in txtOccasion_Validate: ")));
    EXPECT_TRUE(promptStandIn.lastText().contains(QStringLiteral("disk trouble")));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Christmas"));
}

// Names that differ only in letter case, in any script, are one occasion on a date: renaming,
// redating and adding are refused alike, with their own messages, and nothing is stored.
TEST_F(frmCardsTest, NamesDifferingInCaseOfAnyScriptAreTheSameOccasion)
{
    // Xmas shares its date with the first Noël, and NOËL has the same name a year later, so
    // renaming the one or redating the other runs into a taken pair. The accented letter matters
    // because SQLite by itself folds the case of ASCII letters only.
    const long noel = addOccasion(QStringLiteral("Noël"), QDate(2025, 12, 25));
    const long xmas = addOccasion(QStringLiteral("Xmas"), QDate(2025, 12, 25));
    const long later = addOccasion(QStringLiteral("NOËL"), QDate(2026, 12, 25));
    context().setCurrentHolidayCardID(xmas);
    open();
    EXPECT_FALSE(typeAndLeave(nameBox(), QStringLiteral("NOËL")));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You already have a Holiday Card occasion with the same name and date.  "});
    EXPECT_EQ(partyValue(xmas, QStringLiteral("PartyName")).toString(), QStringLiteral("Xmas"));
    promptStandIn.clear();

    // Chosen by ID, since two entries have the same name apart from its case.
    for (int row = 0; row < list()->count(); ++row)
        if (list()->item(row)->data(Qt::UserRole).toLongLong() == noel) list()->setCurrentRow(row);
    ASSERT_EQ(nameBox()->text(), QStringLiteral("Noël"));
    // NOËL already stands on this date, so moving Noël there is refused and both stored dates stay
    // as they were.
    EXPECT_FALSE(typeAndLeave(dateBox(), QStringLiteral("12/25/2026")));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You already have a Holiday Card occasion with the same name and date.  "});
    EXPECT_EQ(partyValue(noel, QStringLiteral("Date")).toString(), QStringLiteral("2025-12-25"));
    EXPECT_EQ(partyValue(later, QStringLiteral("Date")).toString(), QStringLiteral("2026-12-25"));
    promptStandIn.clear();

    frmAddCard dialog(list(), screen.get());
    test::typeInto(dialog.findChild<QComboBox*>(QStringLiteral("cboOccasion")), QStringLiteral("noël"));
    test::typeInto(dialog.findChild<DateField*>(QStringLiteral("dtmDate")), QStringLiteral("12/25/2025"));
    // The slot is called directly, without exec(), so the dialog needs no event loop of its own
    // and can be inspected afterwards.
    dialog.cmdOK_Click();
    EXPECT_EQ(promptStandIn.messages(), QStringList{"noël - 12/25/2025 already exists."});
    EXPECT_EQ(dialog.newPartyId(), 0);
    // Still just Noël and Xmas on that date.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE \"Date\" = '2025-12-25'")), 2);
}

TEST_F(frmCardsTest, DateIsStoredAsADateAndAnEmptiedOneIsRefused)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    addOccasion(QStringLiteral("Christmas"), QDate(2024, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    open();
    // Emptying the date holds the user in the field with a message, where a blank name is put back
    // and let go. A date is required for every occasion.
    EXPECT_FALSE(typeAndLeave(dateBox(), QString()));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You did not enter a valid date.  Please re-enter a valid date."});
    EXPECT_EQ(dateBox()->text(), QStringLiteral("12/25/2025"));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Date")).toString(), QStringLiteral("2025-12-25"));
    promptStandIn.clear();

    // The other Christmas stands on this date, so the name and date together would no longer be
    // unique.
    EXPECT_FALSE(typeAndLeave(dateBox(), QStringLiteral("12/25/2024")));
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You already have a Holiday Card occasion with the same name and date.  "});
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Date")).toString(), QStringLiteral("2025-12-25"));
    promptStandIn.clear();

    // Read as month, day and a two-digit year: 1/6/26 becomes 2026-01-06 in the database and
    // 01/06/2026 in the list.
    EXPECT_TRUE(typeAndLeave(dateBox(), QStringLiteral("1/6/26")));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Date")).toString(), QStringLiteral("2026-01-06"));
    EXPECT_EQ(current(), QStringLiteral("Christmas - 01/06/2026"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmCardsTest, CardFieldsAreStoredTrimmedWhenLeft)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    open();
    // Each call gives the focus to another field and commits it, so every field is written on its
    // own when it is left.
    EXPECT_TRUE(typeAndLeave(field<QLineEdit>("txtCardDescription"), QStringLiteral(" Snowy barn ")));
    EXPECT_TRUE(typeAndLeave(field<QComboBox>("cboStore")->lineEdit(), QStringLiteral(" Papier ")));
    EXPECT_TRUE(typeAndLeave(field<IntField>("lngQty"), QStringLiteral("40")));
    EXPECT_TRUE(typeAndLeave(field<MoneyField>("cncCost"), QStringLiteral("$52.50")));
    EXPECT_TRUE(typeAndLeave(field<QComboBox>("cboWEBSite")->lineEdit(), QStringLiteral(" papier.example ")));
    auto* notes = field<QPlainTextEdit>("txtNote");
    notes->setFocus();
    // Setting the text clears the document's modified flag, so it has to be set again afterwards.
    notes->setPlainText(QStringLiteral("  Order early\nin October  "));
    notes->document()->setModified(true);   // as typing leaves it
    EXPECT_TRUE(screen->commitPending());
    EXPECT_EQ(partyValue(christmas, QStringLiteral("CardDescription")).toString(), QStringLiteral("Snowy barn"));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Store")).toString(), QStringLiteral("Papier"));
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Qty")).toInt(), 40);
    // The currency sign is for display only; the stored cost is the plain number 52.5.
    EXPECT_DOUBLE_EQ(partyValue(christmas, QStringLiteral("Cost")).toDouble(), 52.5);
    EXPECT_EQ(partyValue(christmas, QStringLiteral("WEBSite")).toString(), QStringLiteral("papier.example"));
    // Outer spaces are trimmed, but the line break inside the notes is kept.
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Notes")).toString(), QStringLiteral("Order early\nin October"));
    // The occasion had no web site at first, so the button comes on through storing one, without
    // choosing the occasion again.
    EXPECT_TRUE(shell.enabled.value("btnInternet"));

    EXPECT_FALSE(typeAndLeave(field<IntField>("lngQty"), QStringLiteral("forty")));
    // Text that is no number is refused, and the message gives the upper limit, the largest 32-bit
    // integer, with the digit grouping of the default locale. The 40 stored before stays.
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{QStringLiteral("Qty. Purchased must be a whole number from 0 to %1, such as 3.").arg(QLocale().toString(2147483647))});
    EXPECT_EQ(partyValue(christmas, QStringLiteral("Qty")).toInt(), 40);

    screen->VisitWebSite();
    ASSERT_EQ(desktopStandIn.urls.size(), 1);
    EXPECT_EQ(desktopStandIn.urls.first().toString(), QStringLiteral("http://papier.example"));
}

TEST_F(frmCardsTest, PictureStoresTheFilesBytesAndClearEmptiesIt)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dataFolder() + QStringLiteral("/card.png");
    ASSERT_TRUE(image.save(png, "PNG"));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read back from the file, so the check below compares with the file's exact bytes. A picture
    // decoded and saved again would not pass.
    const QByteArray bytes = file.readAll();
    open();

    // Queued before the click, because the file choice takes its answer from this queue. The name
    // ends in .jpg but the content is text, so the content has to decide.
    promptStandIn.paths.enqueue(writeFile(QStringLiteral("card.jpg"), "no picture here"));
    click("lblPicAdd");
    ASSERT_EQ(promptStandIn.messages().size(), 1);
    EXPECT_TRUE(promptStandIn.messages().first().startsWith(QStringLiteral("File does not appear to be a valid image file...")));
    EXPECT_TRUE(partyValue(christmas, QStringLiteral("CardImage")).isNull());
    promptStandIn.clear();

    promptStandIn.paths.enqueue(png);
    click("lblPicAdd");
    EXPECT_EQ(partyValue(christmas, QStringLiteral("CardImage")).toByteArray(), bytes);
    EXPECT_FALSE(field<QLabel>("szrCardPic")->pixmap().isNull());

    click("lblPicClear");
    // Holds for a null value as well as for an empty one.
    EXPECT_TRUE(partyValue(christmas, QStringLiteral("CardImage")).toByteArray().isEmpty());
    EXPECT_TRUE(field<QLabel>("szrCardPic")->pixmap().isNull());
    // Since the last clear() the only call was the file choice, so neither storing nor clearing
    // the picture asked or told the user anything.
    EXPECT_TRUE(promptStandIn.calls.size() == 1 && promptStandIn.calls.first().kind == QLatin1String("openFile"));
}

// A wide picture keeps its proportions inside the card's picture box at both widths.
TEST_F(frmCardsTest, TheCardPictureKeepsItsAspectAtBothWidths)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    // Four times as wide as high, so the red area on the screen has to show the ratio 4.0.
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dataFolder() + QStringLiteral("/wide.png");
    ASSERT_TRUE(image.save(png, "PNG"));
    open();
    promptStandIn.paths.enqueue(png);
    click("lblPicAdd");
    auto* box = field<QLabel>("szrCardPic");
    for (const int width : test::kScreenWidths) {
        const QImage shot = test::screenShot(screen.get(), width, QStringLiteral("cards"));
        const QRect place = test::placeIn(screen.get(), box);
        // Finds the bounds of the clearly red pixels inside the box. The limits leave out blended
        // pixels at the edge of the scaled picture.
        const QRect red = test::inkBox(shot, place, [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
        ASSERT_FALSE(red.isEmpty()) << width;
        // The tolerance covers rounding to whole pixels: 200 by 49 instead of 200 by 50 gives 4.08
        // and still passes.
        EXPECT_NEAR(double(red.width()) / red.height(), 4.0, 0.15) << width;
        EXPECT_TRUE(place.contains(red)) << width;
        EXPECT_GE(red.width(), place.width() - 12) << width;   // as large as the box allows
    }
}

TEST_F(frmCardsTest, DeleteAsksThenRemovesTheOccasionWithEverythingOnIt)
{
    const long easter = addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    const long advent = addOccasion(QStringLiteral("Advent"), QDate(2025, 12, 1));
    addCard(christmas, addHousehold(QStringLiteral("Adams")), {true, false, QVariant()});
    // Adds one row for each envelope type, and the next statement does the same for labels, so the
    // occasion has rows in all three tables the deletion must empty.
    db().execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) SELECT ?, EnvelopeTypeID FROM EnvelopeTypes"),
                 {qlonglong(christmas)});
    db().execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) SELECT ?, LabelTypeID FROM LabelTypes"),
                 {qlonglong(christmas)});
    context().setCurrentHolidayCardID(christmas);
    open();

    promptStandIn.answers.enqueue(No);
    screen->Delete();
    EXPECT_EQ(promptStandIn.messages(),
              QStringList{"Are you sure that you want to delete Holiday Card Occasion named Christmas?  Doing so will also "
                          "permanently delete all information  about the Christmas."});
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Question);
    // After No, all three occasions are still listed.
    EXPECT_EQ(list()->count(), 3);

    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyID = ?"), {qlonglong(christmas)}), 0);
    for (const char* table : {"PartyDetails", "EnvelopeSetup", "LabelSetup"})
        EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM %1 WHERE PartyID = ?").arg(QLatin1String(table)), {qlonglong(christmas)}), 0)
            << table;
    // Christmas stood between the two, and the entry above it, Easter, is chosen and made current.
    EXPECT_EQ(entries(), (QStringList{"Easter - 04/05/2026", "Advent - 12/01/2025"}));
    EXPECT_EQ(current(), QStringLiteral("Easter - 04/05/2026"));
    EXPECT_EQ(context().CurrentHolidayCardID(), easter);

    promptStandIn.answers.enqueue(Yes);
    screen->Delete();   // the first entry: the new first one is chosen
    EXPECT_EQ(current(), QStringLiteral("Advent - 12/01/2025"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Advent"));

    // Advent is the last one left. Deleting it brings back the state of a screen without
    // occasions: empty and disabled fields, with Delete and the web button off.
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyID = ?"), {qlonglong(advent)}), 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_TRUE(nameBox()->text().isEmpty());
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
    EXPECT_FALSE(shell.enabled.value("btnInternet", true));
}

TEST_F(frmCardsTest, AFailedDeleteKeepsTheEntry)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    // Makes the database refuse the deletion after the user has said yes. The entry may leave the
    // list only once the row is really gone.
    db().execute(QStringLiteral("CREATE TRIGGER keepParties BEFORE DELETE ON Parties BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    open();
    promptStandIn.answers.enqueue(Yes);
    screen->Delete();
    EXPECT_TRUE(promptStandIn.lastText().contains(QStringLiteral("locked")));
    EXPECT_EQ(entries(), QStringList{"Christmas - 12/25/2025"});
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE PartyID = ?"), {qlonglong(christmas)}), 1);
}

TEST_F(frmCardsTest, AddDialogStoresTheOccasionWithItsSetupsAndSelectsIt)
{
    addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    open();
    frmAddCard dialog(list(), screen.get());
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* name = dialog.findChild<QComboBox*>(QStringLiteral("cboOccasion"));
    auto* date = dialog.findChild<DateField*>(QStringLiteral("dtmDate"));
    // The names offered come from the occasions already stored, here only Easter.
    EXPECT_EQ(name->count(), 1);
    EXPECT_FALSE(ok->isEnabled());
    test::typeInto(name, QStringLiteral(" Christmas "));
    // OK needs both a name and a date: the name alone is not enough, and neither is a date of mere
    // spaces.
    EXPECT_FALSE(ok->isEnabled());
    test::typeInto(date, QStringLiteral("   "));
    EXPECT_FALSE(ok->isEnabled());
    date->clear();
    test::typeInto(date, QStringLiteral("12/25/2025"));
    EXPECT_TRUE(ok->isEnabled());
    dialog.cmdOK_Click();

    const long id = dialog.newPartyId();
    // The ID stays 0 until an occasion has been stored, and the checks below need a real one.
    ASSERT_NE(id, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(partyValue(id, QStringLiteral("PartyName")).toString(), QStringLiteral("Christmas"));
    EXPECT_EQ(partyValue(id, QStringLiteral("Date")).toString(), QStringLiteral("2025-12-25"));
    EXPECT_EQ(partyValue(id, QStringLiteral("EventTypeID")).toLongLong(), holidayType());
    // A new occasion gets setup rows only for the envelope and label types marked as defaults for
    // cards, not for every type.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup WHERE PartyID = ?"), {qlonglong(id)}),
              count(QStringLiteral("SELECT Count(1) FROM EnvelopeTypes WHERE DefaultCards <> 0")));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM LabelSetup WHERE PartyID = ?"), {qlonglong(id)}),
              count(QStringLiteral("SELECT Count(1) FROM LabelTypes WHERE DefaultCards <> 0")));
    // The dialog was given the list and brings it up to date itself. The screen follows the new
    // selection, so the name box and the current ID change too.
    EXPECT_EQ(entries(), (QStringList{"Easter - 04/05/2026", "Christmas - 12/25/2025"}));
    EXPECT_EQ(current(), QStringLiteral("Christmas - 12/25/2025"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Christmas"));
    EXPECT_EQ(context().CurrentHolidayCardID(), id);
}

TEST_F(frmCardsTest, AddDialogCompletesAHolidayTypedIntoTheFocusedBox)
{
    addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
    open();
    frmAddCard dialog(list(), screen.get());
    auto* name = dialog.findChild<QComboBox*>(QStringLiteral("cboOccasion"));
    // Needs the focus, because completion works while the user types. Three lower-case letters are
    // enough to find Christmas.
    test::focusAndType(name, QStringLiteral("chr"));
    EXPECT_EQ(name->currentText(), QStringLiteral("Christmas"));
    // The first of the names offered, although Easter has the later date and leads the occasion
    // list.
    EXPECT_EQ(name->currentIndex(), 0);
}

TEST_F(frmCardsTest, AddDialogRefusesATakenNameAndDateAndStaysOpen)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(christmas);
    open();
    // Taken before the attempt, so the later comparison shows that a refused occasion leaves no
    // setup rows behind.
    const long setups = count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup"));
    frmAddCard dialog(list(), screen.get());
    test::typeInto(dialog.findChild<QComboBox*>(QStringLiteral("cboOccasion")), QStringLiteral("Christmas"));
    test::typeInto(dialog.findChild<DateField*>(QStringLiteral("dtmDate")), QStringLiteral("12/25/2025"));
    dialog.cmdOK_Click();
    EXPECT_EQ(promptStandIn.messages(), QStringList{"Christmas - 12/25/2025 already exists."});
    EXPECT_EQ(promptStandIn.calls.first().icon, MsgIcon::Warning);
    EXPECT_EQ(dialog.newPartyId(), 0);
    // The dialog is not accepted and the ID stays 0, so the user can correct the name or the date
    // and try again.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM Parties WHERE EventTypeID = ?"), {qlonglong(holidayType())}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM EnvelopeSetup")), setups);
    EXPECT_EQ(list()->count(), 1);
}

TEST_F(frmCardsTest, TheFirstOccasionAddedTurnsTheScreenOn)
{
    open();
    // Arranged before Add(), which does not return until its dialog is closed. The handler fills
    // in the dialog and presses OK as a user would.
    test::whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmAddCard*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add a Holiday Card"));
        test::typeInto(dialog->findChild<QComboBox*>(QStringLiteral("cboOccasion")), QStringLiteral("Christmas"));
        test::typeInto(dialog->findChild<DateField*>(QStringLiteral("dtmDate")), QStringLiteral("12/25/2025"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    screen->Add();
    EXPECT_EQ(entries(), QStringList{"Christmas - 12/25/2025"});
    // The screen opened without occasions and everything switched off, so the dialog's result has
    // to turn the fields and the Delete button on again.
    EXPECT_TRUE(nameBox()->isEnabled());
    EXPECT_EQ(nameBox()->text(), QStringLiteral("Christmas"));
    EXPECT_TRUE(shell.enabled.value("btnDelete"));
}

TEST_F(frmCardsTest, AltDownWritesTheFieldThenShowsTheNextOccasion)
{
    const long christmas = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    // Earlier than Christmas, so it is the next entry down in the list.
    addOccasion(QStringLiteral("Advent"), QDate(2025, 12, 1));
    context().setCurrentHolidayCardID(christmas);
    open();
    auto* description = field<QLineEdit>("txtCardDescription");
    description->setFocus();
    test::typeInto(description, QStringLiteral("Snowy barn"));
    // The field has to be written before the selection moves. In the other order the description
    // would be stored with Advent, or be lost when Advent's empty one is loaded.
    QTest::keyClick(description, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(partyValue(christmas, QStringLiteral("CardDescription")).toString(), QStringLiteral("Snowy barn"));
    EXPECT_EQ(current(), QStringLiteral("Advent - 12/01/2025"));
    EXPECT_TRUE(description->text().isEmpty());
    // The focus stays in the same field, so the user can go through the occasions filling in one
    // field for each.
    EXPECT_TRUE(description->hasFocus());
    // Going back up loads Christmas again, and with it the text that was just stored.
    QTest::keyClick(description, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(current(), QStringLiteral("Christmas - 12/25/2025"));
    EXPECT_EQ(description->text(), QStringLiteral("Snowy barn"));
}

TEST_F(frmCardsTest, OptionsThatHideEveryOccasionLeaveTheNoOccasionState)
{
    const long old = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
    context().setCurrentHolidayCardID(old);
    open();
    EXPECT_TRUE(shell.enabled.value("btnDelete"));
    test::whenModal([](QWidget* modal) {
        auto* options = qobject_cast<frmViewOptions*>(modal);
        // Leaves only this handler when another dialog appears; the test itself goes on.
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->chkHide->text(), QStringLiteral("Hide Past Holidays:"));
        options->chkHide->setChecked(true);
        options->cmdOK_Click();
    });
    QTest::mouseClick(field<QLabel>("lblViewOptions"), Qt::LeftButton);
    // The only occasion lies in the past, so hiding past holidays empties the list.
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_TRUE(nameBox()->text().isEmpty());
    // The screen behaves as if there were no occasions: fields emptied and off, Delete off, but
    // Add still on.
    EXPECT_FALSE(shell.enabled.value("btnDelete", true));
    EXPECT_TRUE(shell.enabled.value("btnAdd"));
}

TEST_F(frmCardsTest, TheMainWindowMakesBothScreensByFormName)
{
    // Has to come first, since create() finds a screen only by a name that was registered.
    registerCardScreens();
    // The caller owns the screen that create() returns.
    std::unique_ptr<Screen> cards(ScreenRegistry::create(QStringLiteral("frmCards")));
    EXPECT_NE(dynamic_cast<frmCards*>(cards.get()), nullptr);
    EXPECT_EQ(cards->formName(), QStringLiteral("frmCards"));
    std::unique_ptr<Screen> manager(ScreenRegistry::create(QStringLiteral("frmCardManager")));
    EXPECT_NE(dynamic_cast<frmCardManager*>(manager.get()), nullptr);
    EXPECT_EQ(manager->formName(), QStringLiteral("frmCardManager"));
}

// What the shell asks of a screen that is left, before the next one opens; not when the
// program itself is closing.
TEST_F(frmCardsTest, LeavingTurnsTheMainWindowToHolidayCards)
{
    context().setEventTypeEnum(2);
    open();
    // Tried first, while the type is still 2. After handOver(false) it would already be 1, and an
    // unchanged value would show nothing.
    screen->handOver(true);
    EXPECT_EQ(context().EventTypeEnum(), 2);
    screen->handOver(false);
    EXPECT_EQ(context().EventTypeEnum(), 1);
}

} // namespace
