/*
 * Drives the card tracking screen through its widgets and checks results on the screen and in the
 * database. The fixture stores occasions, households and last year's cards, and a test may add
 * this year's cards before open(). Helpers then find widgets by object name, find a row by family
 * name and send real keys and clicks. Later parts give the print command a recording report
 * document, and repeat the mailing date checks for a table of locales by looking at painted text.
 * Data and the current occasion have to be in place before open(), since the screen shows them as
 * it comes up.
 */
#include "CardFixtures.h"
#include "DateField.h"
#include "DefaultLocale.h"
#include "DateForms.h"
#include "CutText.h"
#include "PaintedText.h"
#include "DocumentCatalogue.h"
#include "ReportDocument.h"
#include "frmCardManager.h"
#include "frmPreview.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace tavrin;

namespace {

// Columns of the tracker grid, by their keys.
enum Column { GroupID, FamilyName, SendACard, DateMailed, RcvdCard, SentCardLastYear, RcvdCardLastYear };

class frmCardManagerTest : public test::CardTest {
protected:
    void SetUp() override
    {
        CardTest::SetUp();
        lastYear = addOccasion(QStringLiteral("Christmas"), QDate(2025, 12, 25));
        thisYear = addOccasion(QStringLiteral("Christmas"), QDate(2026, 12, 25));
        easter = addOccasion(QStringLiteral("Easter"), QDate(2026, 4, 5));
        // A household made without a category lands in Family, as the category test shows for
        // Adams and Baker. Davis has a null category and Evans an empty one, and the two are kept
        // apart: the blank entry of the category box lists Evans alone.
        adams = addHousehold(QStringLiteral("Adams"));
        baker = addHousehold(QStringLiteral("Baker"));
        clark = addHousehold(QStringLiteral("Clark"), QStringLiteral("Friends"));
        davis = addHousehold(QStringLiteral("Davis"), QVariant());
        evans = addHousehold(QStringLiteral("Evans"), QStringLiteral(""));
        // The three values are card sent, card received and date mailed. Adams was only sent one,
        // Baker only sent one in, Clark did both, and Davis and Evans have no card for last year,
        // so each case has a household to show it.
        addCard(lastYear, adams, {true, false, QVariant()});
        addCard(lastYear, baker, {false, true, QVariant()});
        addCard(lastYear, clark, {true, true, QVariant()});
        // Set before open(), so the screen comes up on Christmas 2026, with Christmas 2025 as its
        // last year.
        context().setCurrentHolidayCardID(thisYear);
    }
    void TearDown() override
    {
        // The screen goes first, while everything the base class set up is still there.
        screen.reset();
        CardTest::TearDown();
    }

    frmCardManager& open()
    {
        screen = std::make_unique<frmCardManager>();
        screen->setShell(&shell);
        screen->show();
        // Qt gives keyboard focus only inside the active window, and the key helpers below depend
        // on setFocus() taking effect.
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    // Works only after open(), and the name has to match the object name the screen gives the
    // child, with the right widget type.
    template <typename T> T* field(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    QTableView* grid() { return field<QTableView>("grdCardTracker"); }
    QAbstractItemModel* model() { return grid()->model(); }
    QCheckBox* box(int i) { return field<QCheckBox>(qPrintable(QStringLiteral("chkSend%1").arg(i))); }
    // As the tests below show, 0 counts the households shown, 1 those marked to send, 2 those with
    // a mailing date, 3 those marked but not yet dated and 4 the cards received.
    QString total(int i) { return field<QLabel>(qPrintable(QStringLiteral("lblValue%1").arg(i)))->text(); }
    // Looks the row up afresh each time, because choosing a category or an occasion changes which
    // rows there are. A family that is not shown gives -1, which makes an invalid index.
    int rowOf(const QString& family)
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->index(r, FamilyName).data().toString() == family) return r;
        return -1;
    }
    // A cell without a check state gives an empty variant, which converts to 0 (Qt::Unchecked), so
    // only a fully ticked box counts.
    bool checked(const QString& family, Column c)
    {
        return model()->index(rowOf(family), c).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    QString cell(const QString& family, Column c) { return model()->index(rowOf(family), c).data().toString(); }
    QStringList families()
    {
        QStringList names;
        for (int r = 0; r < model()->rowCount(); ++r) names.append(model()->index(r, FamilyName).data().toString());
        return names;
    }
    void chooseCategory(const QString& text)
    {
        auto* combo = field<QComboBox>("cboCategory");
        const int index = combo->findText(text, Qt::MatchExactly);
        // ASSERT leaves only this helper, not the test that called it, and needs a function that
        // returns void.
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting the index from code does not emit activated(), which Qt keeps for the user's own
        // choice, so the signal is sent by hand afterwards.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // A key on the cell, as the user gives it with the cell current.
    void keyOnCell(const QString& family, Column c, Qt::Key key)
    {
        grid()->setFocus();
        // The current index decides which cell gets the key: Space on a checkable cell toggles it,
        // on a read-only one it changes nothing.
        grid()->setCurrentIndex(model()->index(rowOf(family), c));
        QTest::keyClick(grid(), key);
    }
    DateField* openDateEditor(const QString& family)
    {
        // A closed editor stays a child of the grid until its deferred deletion runs. Without
        // this, findChild() could return the previous cell's editor, which has the same object
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // editors closed before
        grid()->setFocus();
        const QModelIndex index = model()->index(rowOf(family), DateMailed);
        grid()->setCurrentIndex(index);
        grid()->edit(index);
        return grid()->findChild<DateField*>(QStringLiteral("dtmDate"));
    }
    // A key on the open date editor; Enter commits once the editor has taken the key.
    void keyOnEditor(DateField* editor, Qt::Key key)
    {
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    }
    void selectRows(const QStringList& names)
    {
        // Select adds to what is already selected, so the old selection is dropped once and the
        // rows are then gathered one by one.
        grid()->clearSelection();
        for (const QString& name : names)
            grid()->selectionModel()->select(model()->index(rowOf(name), FamilyName),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    long lastYear = 0, thisYear = 0, easter = 0;
    long adams = 0, baker = 0, clark = 0, davis = 0, evans = 0;
    test::RecordingShell shell;
    // Declared after the shell, so the screen is destroyed before the shell it was given, even
    // without TearDown.
    std::unique_ptr<frmCardManager> screen;
};

TEST_F(frmCardManagerTest, OpeningShowsEveryHouseholdWithLastYearsCardsStored)
{
    open();
    auto* categories = field<QComboBox>("cboCategory");
    QStringList items;
    for (int i = 0; i < categories->count(); ++i) items.append(categories->itemText(i));
    // The blank entry comes from Evans's empty category. Davis's null adds no entry of its own,
    // and All stands last.
    EXPECT_EQ(items, (QStringList{"", "Family", "Friends", "All"}));
    EXPECT_EQ(categories->currentText(), QStringLiteral("All"));
    EXPECT_EQ(field<QListWidget>("lstOccasions")->currentItem()->text(), QStringLiteral("Christmas - 12/25/2026"));
    EXPECT_EQ(screen->PartyID(), thisYear);

    EXPECT_EQ(families(), (QStringList{"Adams", "Baker", "Clark", "Davis", "Evans"}));
    EXPECT_TRUE(checked("Adams", SentCardLastYear));
    EXPECT_FALSE(checked("Adams", RcvdCardLastYear));
    EXPECT_FALSE(checked("Baker", SentCardLastYear));
    EXPECT_TRUE(checked("Baker", RcvdCardLastYear));
    EXPECT_FALSE(checked("Davis", SentCardLastYear));
    // These values were not stored by SetUp, which adds cards for last year only. They show that
    // opening copies last year's sent and received answers into this year's rows.
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SentCardLastYear")).toInt(), 1);
    EXPECT_EQ(cardValue(thisYear, baker, QStringLiteral("ReceivedCardLastYear")).toInt(), 1);
    // One row for each of the five households, including Davis and Evans, who had no card last
    // year.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(1) FROM PartyDetails WHERE PartyID = ?"), {qlonglong(thisYear)}), 5);
    EXPECT_EQ(total(0), QStringLiteral("5"));
    EXPECT_EQ(model()->headerData(SentCardLastYear, Qt::Horizontal).toString(), QStringLiteral("Sent Card Last Year"));
    EXPECT_TRUE(grid()->isColumnHidden(GroupID));
    // Family names cannot be edited and last year's boxes cannot be ticked, so both columns are
    // for reading only.
    EXPECT_FALSE(model()->flags(model()->index(0, FamilyName)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(model()->index(0, SentCardLastYear)) & Qt::ItemIsUserCheckable);
}

TEST_F(frmCardManagerTest, CategoriesShowTheirHouseholdsAndTheEmptyOneTheEmptyCategory)
{
    open();
    chooseCategory(QStringLiteral("Family"));
    EXPECT_EQ(families(), (QStringList{"Adams", "Baker"}));
    EXPECT_EQ(total(0), QStringLiteral("2"));
    // A null string finds the blank entry of the box.
    chooseCategory(QString());
    EXPECT_EQ(families(), QStringList{"Evans"});
    chooseCategory(QStringLiteral("All"));
    EXPECT_EQ(families().size(), 5);
}

TEST_F(frmCardManagerTest, EveryoneBoxTicksTheShownHouseholdsAndUntickingClearsThem)
{
    open();
    chooseCategory(QStringLiteral("Family"));
    // Ticked while only Adams and Baker are shown, so Clark in Friends must stay unmarked although
    // his row belongs to the same occasion.
    QTest::mouseClick(box(0), Qt::LeftButton);
    EXPECT_TRUE(checked("Adams", SendACard));
    EXPECT_TRUE(checked("Baker", SendACard));
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SendCard")).toInt(), 1);
    EXPECT_EQ(cardValue(thisYear, clark, QStringLiteral("SendCard")).toInt(), 0) << "another category";
    EXPECT_EQ(partyValue(thisYear, QStringLiteral("SendToAll")).toInt(), 1);
    EXPECT_EQ(partyValue(thisYear, QStringLiteral("SendToSame")).toInt(), 0);
    EXPECT_EQ(partyValue(thisYear, QStringLiteral("SendToReceived")).toInt(), 0);
    // While everyone is chosen, the two narrower choices are switched off and their stored flags
    // stay 0.
    EXPECT_FALSE(box(1)->isEnabled());
    EXPECT_FALSE(box(2)->isEnabled());
    EXPECT_EQ(total(1), QStringLiteral("2"));

    // Marks Clark behind the screen's back. If unticking cleared the whole occasion instead of the
    // shown category, this 1 would be lost.
    db().execute(QStringLiteral("UPDATE PartyDetails SET SendCard = 1 WHERE PartyID = ? AND GroupID = ?"),
                 {qlonglong(thisYear), qlonglong(clark)});
    QTest::mouseClick(box(0), Qt::LeftButton);
    EXPECT_FALSE(checked("Adams", SendACard));
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SendCard")).toInt(), 0);
    EXPECT_EQ(cardValue(thisYear, baker, QStringLiteral("SendCard")).toInt(), 0);
    EXPECT_EQ(cardValue(thisYear, clark, QStringLiteral("SendCard")).toInt(), 1) << "shown households only";
    EXPECT_EQ(partyValue(thisYear, QStringLiteral("SendToAll")).toInt(), 0);
    // The narrower boxes come back usable but unticked.
    EXPECT_TRUE(box(1)->isEnabled());
    EXPECT_FALSE(box(1)->isChecked());
}

TEST_F(frmCardManagerTest, LastYearBoxesFollowLastYearAndChoosingAgainAppliesNothing)
{
    open();
    // Last year Adams and Clark were sent a card and Baker was not, so this box marks the first
    // two.
    QTest::mouseClick(box(1), Qt::LeftButton);
    EXPECT_EQ(partyValue(thisYear, QStringLiteral("SendToSame")).toInt(), 1);
    EXPECT_TRUE(checked("Adams", SendACard));
    EXPECT_FALSE(checked("Baker", SendACard));
    EXPECT_TRUE(checked("Clark", SendACard));
    // Adds those who sent a card last year, Baker and Clark, and keeps Adams from the first box.
    // Clark matches both and counts once, which makes three.
    QTest::mouseClick(box(2), Qt::LeftButton);
    EXPECT_TRUE(checked("Baker", SendACard));
    EXPECT_FALSE(checked("Davis", SendACard));
    EXPECT_EQ(total(1), QStringLiteral("3"));

    // A hand-made change survives choosing the occasion again.
    keyOnCell(QStringLiteral("Davis"), SendACard, Qt::Key_Space);
    EXPECT_EQ(cardValue(thisYear, davis, QStringLiteral("SendCard")).toInt(), 1);
    auto* occasions = field<QListWidget>("lstOccasions");
    occasions->setCurrentRow(occasions->row(occasions->findItems(QStringLiteral("Easter - 04/05/2026"), Qt::MatchExactly).first()));
    // The boxes belong to the occasion: Easter has its own flags, still 0, and the Christmas ones
    // return from the database.
    EXPECT_FALSE(box(1)->isChecked());
    occasions->setCurrentRow(occasions->row(occasions->findItems(QStringLiteral("Christmas - 12/25/2026"), Qt::MatchExactly).first()));
    EXPECT_TRUE(box(1)->isChecked());
    EXPECT_TRUE(box(2)->isChecked());
    // Neither box matches Davis, so his mark can only be the one made by hand.
    EXPECT_TRUE(checked("Davis", SendACard));
    EXPECT_EQ(cardValue(thisYear, davis, QStringLiteral("SendCard")).toInt(), 1);
}

TEST_F(frmCardManagerTest, TickingCardsStoresThemAtOnceAndTheTotalsFollow)
{
    open();
    EXPECT_EQ(total(1), QStringLiteral("0"));
    keyOnCell(QStringLiteral("Adams"), SendACard, Qt::Key_Space);
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SendCard")).toInt(), 1);
    EXPECT_EQ(total(1), QStringLiteral("1"));
    // Marked but without a mailing date, so Adams also counts as still to be mailed.
    EXPECT_EQ(total(3), QStringLiteral("1"));
    keyOnCell(QStringLiteral("Baker"), RcvdCard, Qt::Key_Space);
    EXPECT_EQ(cardValue(thisYear, baker, QStringLiteral("ReceivedCard")).toInt(), 1);
    EXPECT_EQ(total(4), QStringLiteral("1"));
    // A second Space on the same cell unticks it, and the stored value and the total go back to 0.
    keyOnCell(QStringLiteral("Adams"), SendACard, Qt::Key_Space);
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SendCard")).toInt(), 0);
    EXPECT_EQ(total(1), QStringLiteral("0"));
    // Last year's answers are read-only.
    keyOnCell(QStringLiteral("Adams"), SentCardLastYear, Qt::Key_Space);
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("SentCardLastYear")).toInt(), 1);
}

TEST_F(frmCardManagerTest, DateEditorStoresEachDateAndEscapePutsTheOldOneBack)
{
    // Stored before the screen opens. Opening must keep this row and its date, which the editor
    // then shows as 12/01/2026.
    addCard(thisYear, adams, {true, false, QStringLiteral("2026-12-01")});
    open();
    DateField* editor = openDateEditor(QStringLiteral("Adams"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("12/01/2026"));
    // An emptied editor is a valid answer: Enter stores null, and the dated total drops from 1 to
    // 0.
    editor->clear();
    keyOnEditor(editor, Qt::Key_Return);
    EXPECT_TRUE(cardValue(thisYear, adams, QStringLiteral("DateMailed")).isNull());
    EXPECT_TRUE(cell(QStringLiteral("Adams"), DateMailed).isEmpty());
    EXPECT_EQ(total(2), QStringLiteral("0"));

    editor = openDateEditor(QStringLiteral("Baker"));
    ASSERT_NE(editor, nullptr);
    // The date reaches the database while the editor is still open, before any Enter. Escape
    // therefore has to write the old value back, here null, and the total returns from 1 to 0.
    editor->setDate(QDate(2026, 12, 3));   // picked from the calendar
    EXPECT_EQ(cardValue(thisYear, baker, QStringLiteral("DateMailed")).toString(), QStringLiteral("2026-12-03"));
    EXPECT_EQ(total(2), QStringLiteral("1"));
    keyOnEditor(editor, Qt::Key_Escape);
    EXPECT_TRUE(cardValue(thisYear, baker, QStringLiteral("DateMailed")).isNull());
    EXPECT_TRUE(cell(QStringLiteral("Baker"), DateMailed).isEmpty());
    EXPECT_EQ(total(2), QStringLiteral("0"));

    editor = openDateEditor(QStringLiteral("Clark"));
    ASSERT_NE(editor, nullptr);
    // There is no 45th of December, so Enter stores nothing.
    editor->setText(QStringLiteral("12/45/2026"));
    keyOnEditor(editor, Qt::Key_Return);
    EXPECT_TRUE(cardValue(thisYear, clark, QStringLiteral("DateMailed")).isNull()) << "no text that is no date";
    // The same editor object takes the second try, so the refused Enter must leave it open. This
    // time 12/5/2026 is stored as 2026-12-05 and shown padded as 12/05/2026.
    editor->setText(QStringLiteral("12/5/2026"));
    keyOnEditor(editor, Qt::Key_Return);
    EXPECT_EQ(cardValue(thisYear, clark, QStringLiteral("DateMailed")).toString(), QStringLiteral("2026-12-05"));
    EXPECT_EQ(cell(QStringLiteral("Clark"), DateMailed), QStringLiteral("12/05/2026"));
}

TEST_F(frmCardManagerTest, GoDatesTheSelectedHouseholdsMarkedToSend)
{
    addCard(thisYear, adams, {true, false, QVariant()});
    addCard(thisYear, baker, {true, false, QVariant()});
    open();
    EXPECT_EQ(total(2), QStringLiteral("0"));
    // Clark is selected too but not marked to send, so Go! has to pass him over: a row needs both
    // the selection and the mark.
    selectRows({QStringLiteral("Adams"), QStringLiteral("Baker"), QStringLiteral("Clark")});
    test::typeInto(field<DateField>("dtmDateMailed"), QStringLiteral("12/01/2026"));
    QTest::mouseClick(field<QPushButton>("cmdButton"), Qt::LeftButton);
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("DateMailed")).toString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(cardValue(thisYear, baker, QStringLiteral("DateMailed")).toString(), QStringLiteral("2026-12-01"));
    EXPECT_TRUE(cardValue(thisYear, clark, QStringLiteral("DateMailed")).isNull());
    EXPECT_EQ(cell(QStringLiteral("Adams"), DateMailed), QStringLiteral("12/01/2026"));
    EXPECT_TRUE(cell(QStringLiteral("Clark"), DateMailed).isEmpty());
    EXPECT_EQ(total(2), QStringLiteral("2"));
    EXPECT_EQ(total(3), QStringLiteral("0"));

    // An empty date box is accepted without a message and clears the dates. The rows are not
    // selected again, so the selection has to survive the first Go!.
    field<DateField>("dtmDateMailed")->clear();
    QTest::mouseClick(field<QPushButton>("cmdButton"), Qt::LeftButton);
    EXPECT_TRUE(cardValue(thisYear, adams, QStringLiteral("DateMailed")).isNull());
    EXPECT_TRUE(cardValue(thisYear, baker, QStringLiteral("DateMailed")).isNull());
    EXPECT_EQ(total(2), QStringLiteral("0"));
    EXPECT_TRUE(promptStandIn.calls.isEmpty());
}

TEST_F(frmCardManagerTest, GoRefusesADateBoxThatHoldsNoDate)
{
    addCard(thisYear, adams, {true, false, QStringLiteral("2026-11-30")});
    open();
    selectRows({QStringLiteral("Adams")});
    // Unlike an empty box, text that is no date is refused with a message, and the date already
    // stored stays.
    test::typeInto(field<DateField>("dtmDateMailed"), QStringLiteral("someday"));
    QTest::mouseClick(field<QPushButton>("cmdButton"), Qt::LeftButton);
    EXPECT_EQ(promptStandIn.messages(), QStringList{"You did not enter a valid date.  Please re-enter a valid date."});
    EXPECT_EQ(cardValue(thisYear, adams, QStringLiteral("DateMailed")).toString(), QStringLiteral("2026-11-30"));
}

TEST_F(frmCardManagerTest, WithoutOccasionsEverythingButTheOptionsIsOff)
{
    // Removes the occasions SetUp made as well, while the context still holds the ID of one of
    // them, so the screen opens with a current occasion that no longer exists.
    db().execute(QStringLiteral("DELETE FROM Parties WHERE EventTypeID = ?"), {qlonglong(holidayType())});
    open();
    EXPECT_EQ(field<QListWidget>("lstOccasions")->count(), 0);
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(box(0)->isEnabled());
    EXPECT_FALSE(field<QPushButton>("cmdButton")->isEnabled());
    EXPECT_TRUE(field<QLabel>("lblViewOptions")->isEnabled());
    EXPECT_EQ(model()->rowCount(), 0);
}

// What the shell asks of a screen that is left, before the next one opens.
TEST_F(frmCardManagerTest, LeavingTurnsTheMainWindowToHolidayCards)
{
    // Starts from a value other than 1, so the 1 below can only come from the hand-over.
    context().setEventTypeEnum(2);
    open();
    screen->handOver(false);
    EXPECT_EQ(context().EventTypeEnum(), 1);
}

// ---- printing

// Records what the screen puts on the card report.
class RecordingDocument : public reports::ReportDocument {
public:
    // The list belongs to the caller and has to outlive the document, because the members write to
    // it through this pointer.
    explicit RecordingDocument(QList<QPair<QString, QVariant>>* puts)
    {
        // Registers a member for each name the screen may set. The lambda keeps the bare pointer,
        // which stays valid because it points to a string literal. Entries are appended in the
        // order the screen sets them, not in the order of this list.
        for (const char* name : {"PartyID", "TimeFormat", "DateFormat", "ConnectionString", "SQLWhere", "Criteria", "ReportName"})
            addMember(QLatin1String(name), [this, puts, name](const QVariant& v) {
                puts->append({QLatin1String(name), v});
                // The one value passed on to the report itself, since the preview needs a database
                // to run its query against.
                if (qstrcmp(name, "ConnectionString") == 0) report().ConnectionString = v.toString();
            });
        report().Source = QStringLiteral("SELECT 1 AS One");   // enough for the preview to run
    }
};

class frmCardManagerPrintTest : public frmCardManagerTest {
protected:
    void TearDown() override
    {
        // Makers are kept by name outside the fixture. This one replaces the maker that captured
        // the test object, so no later call can reach a fixture that is gone; a null result means
        // there is no document.
        reports::addDocumentMaker(QStringLiteral("rptCardReport"), [] { return std::unique_ptr<reports::ReportDocument>(); });
        frmCardManagerTest::TearDown();
    }
    QList<QPair<QString, QVariant>> puts;
};

TEST_F(frmCardManagerPrintTest, PrintPutsTheOccasionAndCategoryOnTheCardReport)
{
    reports::addDocumentMaker(QStringLiteral("rptCardReport"), [this] { return std::make_unique<RecordingDocument>(&puts); });
    // A category with an apostrophe and double quotes. In the SQL condition the apostrophe is
    // doubled and the double quotes stay as they are: 'Bob''s "Club"'.
    addHousehold(QStringLiteral("Club member"), QStringLiteral("Bob's \"Club\""));
    open();
    chooseCategory(QStringLiteral("Bob's \"Club\""));
    bool previewed = false;
    // Arranged before PrintData(), which does not return until the preview it opens is closed.
    test::whenModal([&previewed](QWidget* modal) {
        previewed = qobject_cast<frmPreview*>(modal) != nullptr;
        modal->close();
    });
    screen->PrintData();
    EXPECT_TRUE(previewed);
    const QList<QPair<QString, QVariant>> expected{
        {"PartyID", qlonglong(thisYear)},
        {"TimeFormat", context().TimeFormat()},
        {"DateFormat", QStringLiteral("MM/dd/yyyy")},
        {"ConnectionString", databaseFile()},
        {"SQLWhere", QStringLiteral("Where PartyID = %1 And Category = 'Bob''s \"Club\"'").arg(thisYear)},
        {"Criteria", QStringLiteral("Christmas - 12/25/2026")},
        {"ReportName", QStringLiteral("Card Manager Report")}};
    // Stops here on a different count, so the loop does not read past the end of the shorter list.
    ASSERT_EQ(puts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(puts[i].first, expected[i].first);
        // Compared as text, so the integer type the screen uses for the ID does not matter.
        EXPECT_EQ(puts[i].second.toString(), expected[i].second.toString()) << qPrintable(expected[i].first);
    }
    EXPECT_TRUE(promptStandIn.calls.isEmpty()) << promptStandIn.messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(frmCardManagerPrintTest, WithoutTheDocumentTheUserIsToldAndNothingIsPreviewed)
{
    // The maker exists but hands back null, which the screen reports as a missing document.
    reports::addDocumentMaker(QStringLiteral("rptCardReport"), [] { return std::unique_ptr<reports::ReportDocument>(); });
    open();
    bool previewed = false;
    // Tied to the screen, so it cannot outlive this test when no preview comes.
    QTimer::singleShot(0, screen.get(), [&previewed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewed = true;
            modal->close();
        }
    });
    screen->PrintData();
    EXPECT_FALSE(previewed);
    EXPECT_EQ(promptStandIn.messages(), QStringList{"There is no report document named Card Manager."});
}

// Many long family names at a laptop's width, dates in a locale's short form (ISO in Sweden) and
// a medium one with the month's name: every mailing date is painted whole, and the user can
// widen a column by dragging its heading's edge.
class CardManagerDates : public frmCardManagerTest, public ::testing::WithParamInterface<test::DateForm> {};

TEST_P(CardManagerDates, DateMailedIsWholeAndColumnsWiden)
{
    const test::DateForm& c = GetParam();
    // Kept as a named object so the locale holds for the whole test: the screen and the expected
    // text, made with QLocale() below, have to use the same one.
    const test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    const QString pattern = c.pattern();
    context().setDisplayFormats(pattern, QStringLiteral("HH:mm"), QStringLiteral("HH:mm"));
    const QDate mailed(2026, 9, 29);
    for (int i = 0; i < 12; ++i) {
        const long family = addHousehold(QStringLiteral("Featherstonehaugh-Montgomery-Vandenberghe Family %1").arg(i, 2, 10, QChar('0')));
        addCard(thisYear, family, {true, false, mailed.toString(Qt::ISODate)});
    }
    open();
    screen->resize(560, 600);   // narrower than its share of a 1024-pixel desktop beside the side bar
    QCoreApplication::processEvents();
    const QString date = QLocale().toString(mailed, pattern);
    int whole = 0;
    for (const test::PaintedText& run : test::paintedTexts(grid()->viewport())) {
        if (run.text == date) ++whole;
        // Finds dates cut short. For 2026-09-29, a painted "2026-0…" without its last character is
        // "2026-0", which starts the date, so it fails. A shortened family name does not start the
        // date and may stay.
        EXPECT_FALSE(run.text.endsWith(QChar(0x2026)) && date.startsWith(run.text.chopped(1))) << run.text.toStdString();
    }
    // Only rows inside the visible area are painted, so the check asks for six of the twelve dates
    // and not for all.
    EXPECT_GE(whole, 6) << date.toStdString() << " painted whole " << whole << " times";

    QHeaderView* header = grid()->horizontalHeader();
    const int before = header->sectionSize(FamilyName);
    // The last pixel inside the section, where the header lets the user grab its edge. A section
    // at 100 that is 200 wide gives 299.
    const int edge = header->sectionViewportPosition(FamilyName) + before - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // The move names no changed button but has the left one held, which is what the header needs
    // to treat it as part of the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)), header->viewport()->mapToGlobal(QPointF(from + QPoint(60, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(60, 0));
    // Half of the 60 pixels dragged is enough, which leaves room for adjustments by the header.
    EXPECT_GT(header->sectionSize(FamilyName), before + 30);
}

// The short forms, which the mailing date box takes as it shows them.
class CardManagerMailedDates : public frmCardManagerTest, public ::testing::WithParamInterface<test::DateForm> {};

std::vector<test::DateForm> shortDateForms()
{
    std::vector<test::DateForm> forms;
    for (const test::DateForm& form : test::kDateForms)
        if (!form.medium) forms.push_back(form);
    return forms;
}

// No card mailed yet, then "Set Date Mailed to:" a date and Go! on every household: each date
// shows whole in the column at once, not first when the screen is opened again.
TEST_P(CardManagerMailedDates, ADateSetIntoAnEmptyColumnIsWhole)
{
    const test::DateForm& c = GetParam();
    const test::DefaultLocale locale{QLocale(QString::fromLatin1(c.locale))};
    const QString pattern = c.pattern();
    context().setDisplayFormats(pattern, QStringLiteral("HH:mm"), QStringLiteral("HH:mm"));
    for (int i = 0; i < 12; ++i) {
        const long family = addHousehold(QStringLiteral("Featherstonehaugh-Montgomery-Vandenberghe Family %1").arg(i, 2, 10, QChar('0')));
        // No date anywhere in the column when the screen opens, so its first width cannot have
        // been fitted to one.
        addCard(thisYear, family, {true, false, QVariant()});
    }
    open();
    screen->resize(560, 600);
    QCoreApplication::processEvents();
    const QDate mailed(2026, 12, 16);
    // Takes in SetUp's five households too, but those are not marked to send and so get no date.
    grid()->selectAll();
    field<DateField>("dtmDateMailed")->setDate(mailed);
    QTest::mouseClick(field<QPushButton>("cmdButton"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Stops the test if no date was set: an empty cell has no text that could be cut, and the
    // check below would pass without proving anything.
    ASSERT_EQ(cell(QStringLiteral("Featherstonehaugh-Montgomery-Vandenberghe Family 00"), DateMailed), QLocale().toString(mailed, pattern))
        << promptStandIn.messages().join(QLatin1Char('\n')).toStdString();
    QList<test::CutText> cuts = test::cutTexts(screen.get());
    // Keeps only places that end in ",3]", the position of DateMailed in the enum. Cut family
    // names are expected at this width.
    cuts.removeIf([](const test::CutText& cut) { return !cut.where.endsWith(QStringLiteral(",%1]").arg(int(DateMailed))); });
    // Compared as text, so a failure prints where the cuts are.
    EXPECT_EQ(test::describe(cuts).toStdString(), "");
}

// The names become part of the test names, so they have to be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Locales, CardManagerMailedDates, ::testing::ValuesIn(shortDateForms()),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Locales, CardManagerDates, ::testing::ValuesIn(test::kDateForms),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
