/*
 * Checks two dialogs: a history grid over birthday, anniversary or holiday-card rows, and a memo
 * box for editing one text. The history tests seed the database first and then construct the
 * dialog with a kind, a row id and a name. They read the result through the grid's model, and
 * edits are checked with SQL against the stored rows. The memo tests pass a text in, act on the
 * box and its buttons, and look at the result flag and the text handed back.
 */
#include "DateField.h"
#include "RecordGridModel.h"
#include "TestEnvironment.h"
#include "frmHistory.h"
#include "frmMemo.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

using namespace tavrin;

namespace {

// Gives each history test a fresh household and guest with dated rows, plus helpers that turn the
// dialog's grid into string lists, so that a whole column or header row is compared in one
// expectation.
class HistoryTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the inserts below already use db().
        TavrinTest::SetUp();
        group_ = db().insert(QStringLiteral("INSERT INTO GroupIDs (Anniversary) VALUES ('2000-05-20')"));
        guest_ = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, Birthday) "
                                            "VALUES (?, 'John', 'Smith', '1980-03-10')"),
                             {group_});
        // The middle year goes in last, so neither insertion order nor its reverse gives newest
        // first. The 2026, 2025, 2024 order the tests expect has to come from sorting.
        for (const char* year : {"2024-03-10", "2026-03-10", "2025-03-10"})
            db().execute(QStringLiteral("INSERT INTO Birthdays (GuestID, Birthday) VALUES (?, ?)"),
                         {guest_, QString::fromLatin1(year)});
        // These belong to the household, not the guest, and count from the 2000-05-20 anniversary
        // set above: 2025 is number 25 and 2026 number 26.
        for (const char* year : {"2025-05-20", "2026-05-20"})
            db().execute(QStringLiteral("INSERT INTO Anniversaries (GroupID, Anniversary) VALUES (?, ?)"),
                         {group_, QString::fromLatin1(year)});
    }

    // Lists the captions the user sees, left to right; a hidden column is in the model but is left
    // out here.
    static QStringList headers(const frmHistory& d)
    {
        QStringList out;
        for (int c = 0; c < d.model()->columnCount(); ++c)
            if (!d.grdHistory->isColumnHidden(c)) out << d.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    // Reads the display role, so dates come back as shown: a stored 2026-03-10 reads 03/10/2026.
    // Rows are in model order.
    static QStringList column(const frmHistory& d, const QString& name)
    {
        QStringList out;
        const int c = d.model()->columnIndex(name);
        for (int r = 0; r < d.model()->rowCount(); ++r) out << d.model()->index(r, c).data().toString();
        return out;
    }
    // Judges each column by the flags of row 0, so the answer means something only when the grid
    // has a row. Hidden columns are not skipped: one that could be edited would turn up in the
    // list and fail the comparison.
    static QStringList editable(const frmHistory& d)
    {
        QStringList out;
        for (int c = 0; c < d.model()->columnCount(); ++c) {
            const Qt::ItemFlags f = d.model()->flags(d.model()->index(0, c));
            // Either flag counts, because a check-box cell can be changed by the user without
            // being text-editable.
            if (f & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
                out << d.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return out;
    }

    // guest_ is the id for birthday histories, group_ the one for anniversary histories.
    qint64 group_ = 0, guest_ = 0;
};

// The ages are counted from the birthday 1980-03-10 in SetUp: the 2026 row gives 46, 2025 gives 45
// and 2024 gives 44.
TEST_F(HistoryTest, BirthdaysNewestFirstWithAges)
{
    frmHistory dialog(frmHistory::Birthdays, guest_, QStringLiteral("John Smith"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bithday History for John Smith"));
    EXPECT_EQ(headers(dialog), (QStringList{"Birthday", "Age", "Called", "Gift Sent", "Date Sent", "Gift Description"}));
    // headers() passes over hidden columns, so the hidden first column needs its own check.
    EXPECT_TRUE(dialog.grdHistory->isColumnHidden(0));
    EXPECT_EQ(column(dialog, QStringLiteral("Birthday")), (QStringList{"03/10/2026", "03/10/2025", "03/10/2024"}));
    EXPECT_EQ(column(dialog, QStringLiteral("Age")), (QStringList{"46", "45", "44"}));
}

TEST_F(HistoryTest, OnlyCalledGiftSentDateSentAndDescriptionAreEditable)
{
    frmHistory birthdays(frmHistory::Birthdays, guest_, QStringLiteral("John Smith"));
    EXPECT_EQ(editable(birthdays), (QStringList{"Called", "Gift Sent", "Date Sent", "Gift Description"}));
    frmHistory anniversaries(frmHistory::Anniversaries, group_, QStringLiteral("John and Mary Smith"));
    EXPECT_EQ(editable(anniversaries), (QStringList{"Called", "Gift Sent", "Date Sent", "Gift Description"}));
    // Locked cells carry the button-face background.
    const QModelIndex age = birthdays.model()->index(0, birthdays.model()->columnIndex(QStringLiteral("Age")));
    // The expected brush comes from the palette instead of a fixed colour, so the check holds
    // under whatever theme the tests run with.
    EXPECT_EQ(age.data(Qt::BackgroundRole).value<QBrush>(), QPalette().button());
    // Calls the model directly, past the view: the lock must hold in setData itself and not just
    // in the flags.
    EXPECT_FALSE(birthdays.model()->setData(age, 99, Qt::EditRole));
}

// The inner block destroys the first dialog before the second is built, so the values seen on
// reopening must have come from the database.
TEST_F(HistoryTest, EditIsStoredAtOnceAndShownOnReopening)
{
    {
        frmHistory dialog(frmHistory::Birthdays, guest_, QStringLiteral("John Smith"));
        RecordGridModel* m = dialog.model();
        // Rows are newest first: 0 is 2026, 1 is 2025, and so the SQL below looks for 2025-03-10.
        const int lastYear = 1;
        EXPECT_TRUE(m->setData(m->index(lastYear, m->columnIndex(QStringLiteral("Gift Sent"))), Qt::Checked,
                               Qt::CheckStateRole));
        EXPECT_TRUE(m->setData(m->index(lastYear, m->columnIndex(QStringLiteral("Date Sent"))),
                               QStringLiteral("2025-03-01"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(lastYear, m->columnIndex(QStringLiteral("Gift Description"))),
                               QStringLiteral("Book"), Qt::EditRole));
        // Queried while the dialog is still open, which shows that each setData wrote its value
        // without waiting for a close.
        const auto row = db().selectOne(QStringLiteral("SELECT GiftSent, DateGiftSent, GiftDescription, Called "
                                                       "FROM Birthdays WHERE GuestID = ? AND Birthday = '2025-03-10'"),
                                        {guest_});
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->value(0).toInt(), 1);
        EXPECT_EQ(row->value(1).toString(), QStringLiteral("2025-03-01"));
        EXPECT_EQ(row->value(2).toString(), QStringLiteral("Book"));
        // The column that was not edited must keep its 0, and the count after it proves that the
        // other years' rows were not touched.
        EXPECT_EQ(row->value(3).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Birthdays WHERE GiftSent <> 0")).toInt(), 1);
    }
    frmHistory again(frmHistory::Birthdays, guest_, QStringLiteral("John Smith"));
    const QModelIndex sent = again.model()->index(1, again.model()->columnIndex(QStringLiteral("Gift Sent")));
    EXPECT_EQ(sent.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The date went in as 2025-03-01 and is displayed month first.
    EXPECT_EQ(again.model()->index(1, again.model()->columnIndex(QStringLiteral("Date Sent"))).data().toString(),
              QStringLiteral("03/01/2025"));
}

// Row 0 is the newest anniversary, 2026-05-20, which is the row the final query reads. The typed
// 5/21/2026 has no leading zero and must still be stored in ISO form as 2026-05-21.
TEST_F(HistoryTest, DateCellEditedThroughTheOverlayFieldIsStored)
{
    frmHistory dialog(frmHistory::Anniversaries, group_, QStringLiteral("John and Mary Smith"));
    dialog.show();
    QTableView* grid = dialog.grdHistory;
    const QModelIndex cell = dialog.model()->index(0, dialog.model()->columnIndex(QStringLiteral("Date Sent")));
    grid->setCurrentIndex(cell);   // the grid opens its editor on the current cell
    QWidget* editor = grid->indexWidget(cell);
    // Stops the test here if no date field lies over the cell; the key events below need a real
    // widget.
    ASSERT_NE(qobject_cast<DateField*>(editor), nullptr);
    QTest::keyClicks(editor, QStringLiteral("5/21/2026"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // the grid commits after the key
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DateGiftSent FROM Anniversaries WHERE GroupID = ? "
                                         "AND Anniversary = '2026-05-20'"),
                          {group_})
                  .toString(),
              QStringLiteral("2026-05-21"));
}

TEST_F(HistoryTest, AnniversariesShowTheirNumber)
{
    frmHistory dialog(frmHistory::Anniversaries, group_, QStringLiteral("John and Mary Smith"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Anniversary History for John and Mary Smith"));
    EXPECT_EQ(column(dialog, QStringLiteral("Anniversary #")), (QStringList{"26", "25"}));
}

// Ann is in the same household but has no Birthdays rows, so John's rows would show up here if the
// query went by household. The six headers are the visible ones of a filled birthday grid.
TEST_F(HistoryTest, NoRowsGiveAnEmptyGridWithHeaders)
{
    const qint64 nobody = db().insert(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName) VALUES (?, 'Ann')"), {group_});
    frmHistory dialog(frmHistory::Birthdays, nobody, QStringLiteral("Ann"));
    EXPECT_EQ(dialog.model()->rowCount(), 0);
    EXPECT_EQ(headers(dialog).size(), 6);
}

// Two dates share one occasion name, while Easter has the same event type and another name. For
// 2025 the two households give 1 + 1 = 2 sent and 1 + 0 = 1 received; 2026 has 1 and 0. Easter's
// card must not appear in any total.
TEST_F(HistoryTest, HolidayCardTotalsPerDateOfTheNamedOccasionOnly)
{
    const qlonglong type = context().HolidayCardEventTypeID();
    // Holds an apostrophe and double quotes, so the lookup by name works only if the text reaches
    // the query unbroken.
    const QString name = QStringLiteral("Season's \"Greetings\"");
    const qint64 y2025 = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, '2025-12-25')"),
                                     {type, name});
    const qint64 y2026 = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, ?, '2026-12-25')"),
                                     {type, name});
    const qint64 other = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, 'Easter', '2026-04-05')"),
                                     {type});
    // A second household is needed to tell adding up the cards from merely showing one row.
    const qint64 second = db().insert(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('x')"));
    const auto card = [this](qint64 party, qint64 group, int sent, int received) {
        db().insert(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, SendCard, ReceivedCard) VALUES (?, ?, ?, ?)"),
                    {party, group, sent, received});
    };
    card(y2025, group_, 1, 1);
    card(y2025, second, 1, 0);
    card(y2026, group_, 1, 0);
    card(other, group_, 1, 1);

    // The id is 0 because this kind of history is found by the occasion's name.
    frmHistory dialog(frmHistory::HolidayCards, 0, name);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Holiday Card History for ") + name);
    EXPECT_EQ(headers(dialog), (QStringList{"Date", "Cards Sent", "Cards Received"}));
    EXPECT_EQ(column(dialog, QStringLiteral("Date")), (QStringList{"12/25/2026", "12/25/2025"}));
    EXPECT_EQ(column(dialog, QStringLiteral("Cards Sent")), (QStringList{"1", "2"}));
    EXPECT_EQ(column(dialog, QStringLiteral("Cards Received")), (QStringList{"0", "1"}));
    // The grid has two rows at this point, so an empty list really means locked columns and not a
    // missing row 0.
    EXPECT_TRUE(editable(dialog).isEmpty());
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
}

// The first text is selected whole, so typing would replace it. The second begins in a similar
// way, but in lower case and without the closing bracket, and must be treated as ordinary text: no
// selection, caret after its 10 characters.
TEST(MemoTest, PlaceholderOpensFullySelectedOtherTextWithCaretAtEnd)
{
    frmMemo placeholder(QStringLiteral("<New Journal Entry>"), QStringLiteral("Journal Entry"));
    EXPECT_EQ(placeholder.windowTitle(), QStringLiteral("Edit Journal Entry"));
    EXPECT_EQ(placeholder.lblCaption->text(), QStringLiteral("Journal Entry"));
    EXPECT_EQ(placeholder.txtMemo->textCursor().selectedText(), QStringLiteral("<New Journal Entry>"));

    frmMemo otherCase(QStringLiteral("<new entry"), QStringLiteral("Note"));
    const QTextCursor cursor = otherCase.txtMemo->textCursor();
    EXPECT_FALSE(cursor.hasSelection());
    EXPECT_EQ(cursor.position(), 10);
}

// In the first text the two leading blanks go, but the blank after "Book" stays, because the line
// break behind it ends the trimming. Blanks between words are kept too.
TEST(MemoTest, OkReturnsTextTrimmedOfBlanksButNotLineBreaks)
{
    frmMemo dialog(QStringLiteral("  Book \n"), QStringLiteral("Gift"));
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.result());
    EXPECT_EQ(dialog.text(), QStringLiteral("Book \n"));

    frmMemo padded(QStringLiteral("   two words   "), QStringLiteral("Gift"));
    padded.cmdOK_Click();
    EXPECT_EQ(padded.text(), QStringLiteral("two words"));

    frmMemo cleared(QStringLiteral("something"), QStringLiteral("Gift"));
    cleared.txtMemo->clear();
    cleared.cmdOK_Click();
    // An emptied text is a valid answer: the result flag is what tells it from a cancelled dialog.
    EXPECT_TRUE(cleared.result());
    EXPECT_EQ(cleared.text(), QString());
}

// Covers three ways out, by button, key and window close. A caller can read text() without looking
// at the result, since it still holds what was passed in.
TEST(MemoTest, CancelEscapeAndCloseLeaveTheTextAsPassed)
{
    frmMemo cancelled(QStringLiteral("kept"), QStringLiteral("Gift"));
    cancelled.txtMemo->setPlainText(QStringLiteral("typed"));
    cancelled.cmdCancel->click();
    EXPECT_FALSE(cancelled.result());
    EXPECT_EQ(cancelled.text(), QStringLiteral("kept"));

    frmMemo escaped(QStringLiteral("kept"), QStringLiteral("Gift"));
    escaped.show();
    escaped.txtMemo->setPlainText(QStringLiteral("typed"));
    // The key goes to the dialog itself and not to the text box.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.result());
    EXPECT_FALSE(escaped.isVisible());

    frmMemo closed(QStringLiteral("kept"), QStringLiteral("Gift"));
    closed.show();
    closed.close();
    EXPECT_FALSE(closed.result());
    EXPECT_EQ(closed.text(), QStringLiteral("kept"));
}

// One unbroken run of 500 characters must stay a single line and arrive without being cut.
TEST(MemoTest, LongLinesAreNotWrapped)
{
    frmMemo dialog(QString(500, QLatin1Char('x')), QStringLiteral("Note"));
    EXPECT_EQ(dialog.txtMemo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(dialog.txtMemo->toPlainText().size(), 500);
}

} // namespace
