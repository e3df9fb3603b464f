/*
 * Types into and picks from the in-cell combo box of a Choice column and checks what reaches the
 * database. The fixture stores one Parties row, shows it through a RecordGridModel attached to a
 * table view, and logs the texts handed to the column's callback for typed text. A test opens the
 * editor, gives it input and lets pending events run, then reads the value back with a separate
 * query.
 */
#include "CDBConnection.h"
#include "GridDelegates.h"
#include "RecordGridModel.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace tavrin;

namespace {

// A "Style" column whose drop-down takes typed text: a new style is answered by `typed`.
class EditableChoiceDelegateTest : public test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        party_ = db().insert(QStringLiteral("INSERT INTO Parties (EventTypeID, PartyName, Style) VALUES (6, 'A', 'Formal')"));
        model_ = std::make_unique<RecordGridModel>(db());
        model_->setUpdateTable(QStringLiteral("Parties"), {QStringLiteral("PartyID")});
        GridColumn style{QStringLiteral("Style"), {}, ValueKind::Choice, true};
        style.choices = {{QStringLiteral("Formal"), QStringLiteral("Formal")},
                         {QStringLiteral("Casual"), QStringLiteral("Casual")}};
        // Upper-casing makes the answer differ from the text, so a test can tell the stored value
        // (GARDEN) from the shown one (Garden). No value at all means the text is refused.
        style.typed = [this](const QString& text) -> std::optional<QVariant> {
            typedCalls_ << text;
            if (text == QStringLiteral("Refused")) return std::nullopt;
            return text.isEmpty() ? QVariant(QString()) : QVariant(text.toUpper());
        };
        model_->setColumns({{QStringLiteral("PartyID"), {}, ValueKind::Int, false, {}, {}, true}, style});
        model_->setQuery(QStringLiteral("SELECT PartyID, Style FROM Parties WHERE PartyID = ?"), {party_});
        view_.resize(500, 200);
        model_->attach(&view_);
        view_.show();
    }
    void TearDown() override
    {
        // The model was built on db(), so it goes before the base fixture is torn down.
        model_.reset();
        TavrinTest::TearDown();
    }

    // Returns null when the cell has no editor or the editor is no combo box, so callers assert on
    // it before typing.
    QComboBox* openStyle()
    {
        const QModelIndex index = model_->index(0, 1);
        view_.setCurrentIndex(index);
        view_.edit(index);
        return qobject_cast<QComboBox*>(view_.indexWidget(index));
    }
    void type(QComboBox* combo, const QString& text)
    {
        // Selecting everything first makes the keys replace the current style instead of adding to
        // it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QVariant storedStyle() { return db().scalar(QStringLiteral("SELECT Style FROM Parties WHERE PartyID = ?"), {party_}); }

    std::unique_ptr<RecordGridModel> model_;
    QTableView view_;
    qint64 party_ = 0;
    QStringList typedCalls_;
};

TEST_F(EditableChoiceDelegateTest, TypedTextMatchingAListedChoiceTakesItWithoutAsking)
{
    QComboBox* combo = openStyle();
    ASSERT_NE(combo, nullptr);
    // Neither the spaces nor the lower case stop the match with "Casual".
    type(combo, QStringLiteral("  casual "));
    EXPECT_EQ(storedStyle().toString(), QStringLiteral("Casual"));
    EXPECT_TRUE(typedCalls_.isEmpty());
}

TEST_F(EditableChoiceDelegateTest, NewTextIsAnsweredTrimmedStoredAndOfferedAtOnce)
{
    QComboBox* combo = openStyle();
    ASSERT_NE(combo, nullptr);
    type(combo, QStringLiteral(" Garden "));
    EXPECT_EQ(typedCalls_, QStringList{QStringLiteral("Garden")});
    EXPECT_EQ(storedStyle().toString(), QStringLiteral("GARDEN"));
    EXPECT_EQ(model_->index(0, 1).data().toString(), QStringLiteral("Garden"));

    combo = openStyle();
    ASSERT_NE(combo, nullptr);
    // Formal and Casual hold places 0 and 1, so the new choice comes third.
    EXPECT_EQ(combo->findText(QStringLiteral("Garden")), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Garden"));
}

TEST_F(EditableChoiceDelegateTest, KeysTypedIntoTheOpenedCellCompleteAChoice)
{
    // The keys below go to whichever widget has the focus, and there may be none until the window
    // is active.
    QApplication::setActiveWindow(&view_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view_));
    QComboBox* combo = openStyle();
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ca"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedStyle().toString(), QStringLiteral("Casual"));
    EXPECT_TRUE(typedCalls_.isEmpty());
}

TEST_F(EditableChoiceDelegateTest, RefusedTextKeepsTheStoredValue)
{
    QComboBox* combo = openStyle();
    ASSERT_NE(combo, nullptr);
    type(combo, QStringLiteral("Refused"));
    EXPECT_EQ(storedStyle().toString(), QStringLiteral("Formal"));
}

TEST_F(EditableChoiceDelegateTest, APickFromTheListIsStoredAtOnce)
{
    QComboBox* combo = openStyle();
    ASSERT_NE(combo, nullptr);
    // Setting the index from code does not emit activated(), so the signal a user's pick would
    // send is emitted by hand.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedStyle().toString(), QStringLiteral("Casual"));
    EXPECT_TRUE(typedCalls_.isEmpty());
}

} // namespace
