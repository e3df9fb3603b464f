/*
 * Renames a row in three different grids through real mouse clicks and key presses, and checks
 * that a name already taken is refused while a free one is stored. Each case names a grid, the
 * name another row holds, the text typed and the key that ends the edit. openGrid() fills the
 * tables, shows the window that has the grid and finds the cell reading "Other"; the test then
 * types there and compares messages, stored names and focus. The windows must be shown and active,
 * because the keys go to whichever widget has the focus.
 */
#include "BudgetFixtures.h"
#include "RecordGridModel.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmBusinesses.h"
#include "frmMasterBudget.h"
#include "frmQuote.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace tavrin;

namespace {

// Selects the window to open, the table that stored() reads and the wording of the refusal; a new
// value needs a branch in all three places.
enum class Where { WorksheetItem, ExpenseCategory, BusinessCategory };

// The texts are UTF-8 and go through QString::fromUtf8, as several hold letters outside ASCII.
struct RenameCase {
    const char* name;
    Where where;
    const char* taken;   // the other row's name
    const char* typed;   // the name typed over this row's
    Qt::Key key;         // the key that ends the edit
};

// GoogleTest finds this by argument type, so it must stay in the namespace of RenameCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

// A name kept unique, renamed in its grid through the real editor and keys, is refused as
// adding it is: the same rule (letter case of any script ignored) and the same message;
// nothing is stored and the editor keeps what was typed.
class RenameInPlace : public test::BudgetTest, public ::testing::WithParamInterface<RenameCase> {
protected:
    void TearDown() override
    {
        // The quote window was built on the session and has to go before it. All windows are
        // closed before the base class takes down its part.
        quote.reset();
        session.reset();
        budget.reset();
        businesses.reset();
        BudgetTest::TearDown();
    }

    // Opens the grid holding `taken` and "Other", and answers the view and "Other"'s cell.
    std::pair<QTableView*, QModelIndex> openGrid(const RenameCase& c)
    {
        if (c.where == Where::WorksheetItem) {
            const long cake = addCategory(QStringLiteral("Cake"), false);
            const long sheetId = sheet(cake, wtBudget);
            addItem(sheetId, QString::fromUtf8(c.taken));
            addItem(sheetId, QStringLiteral("Other"));
            // The refusal for an item opens with the name of the sheet's business, so it is looked
            // up here for the expected message.
            business = db().scalar(QStringLiteral("SELECT BusinessName FROM Businesses INNER JOIN BusinessPartyAssignments "
                                                  "ON Businesses.BusinessID = BusinessPartyAssignments.BusinessID "
                                                  "WHERE BusinessAssignmentID = ?"),
                                   {qlonglong(sheetId)})
                           .toString();
            session = std::make_unique<WorksheetSession>(WorksheetRequest{party, QStringLiteral("Cake"), cake, false,
                                                                          QStringLiteral("Budget"), 0});
            // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
            // return a pair.
            EXPECT_TRUE(session->open());
            quote = std::make_unique<frmQuote>(*session);
            quote->show();
            QApplication::setActiveWindow(quote.get());
            RecordGridModel* items = quote->items();
            // Stays -1 if the row is missing; the test then stops at its check that the cell is
            // valid. Searching by name avoids relying on the order in which the grid sorts its
            // rows.
            int other = -1;
            for (int r = 0; r < items->recordCount(); ++r)
                if (items->value(r, QStringLiteral("Item")).toString() == QLatin1String("Other")) other = r;
            return {quote->findChild<QTableView*>(QStringLiteral("vsfItems")), items->index(other, items->columnIndex(QStringLiteral("Item")))};
        }
        if (c.where == Where::BusinessCategory) {
            db().insert(QStringLiteral("INSERT INTO Businesses (BusinessName, IsVisible) VALUES ('Acme Rentals', 1)"));
            for (const QString& name : {QString::fromUtf8(c.taken), QStringLiteral("Other")})
                db().insert(QStringLiteral("INSERT INTO BusinessCategories (BusinessCategoryName) VALUES (?)"), {name});
            businesses = std::make_unique<frmBusinesses>();
            businesses->setShell(&shell);
            businesses->resize(900, 600);
            businesses->show();
            QApplication::setActiveWindow(businesses.get());
            QTableWidget* grid = businesses->grdCategories;
            // The grid may sit on a tab that is not in front, where it could take neither click
            // nor focus. A tab page's parent is the stack inside the QTabWidget, so the
            // grandparent is tested; climbing to the top also opens tabs that are nested.
            for (QWidget* page = grid; page->parentWidget(); page = page->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget())) tabs->setCurrentWidget(page);
            const auto found = grid->findItems(QStringLiteral("Other"), Qt::MatchExactly);
            return {grid, found.isEmpty() ? QModelIndex() : grid->model()->index(found.first()->row(), found.first()->column())};
        }
        addCategory(QString::fromUtf8(c.taken), true);
        addCategory(QStringLiteral("Other"), true);
        // The form's constructor takes no party, so the context has to name it before the form is
        // built.
        context().setEventID(party);
        budget = std::make_unique<frmMasterBudget>();
        budget->setShell(&shell);
        budget->resize(900, 500);
        budget->show();
        QApplication::setActiveWindow(budget.get());
        RecordGridModel* rows = budget->categories();
        int other = -1;
        for (int r = 0; r < rows->recordCount(); ++r)
            if (rows->value(r, QStringLiteral("Category")).toString() == QLatin1String("Other")) other = r;
        return {budget->findChild<QTableView*>(QStringLiteral("vsfBudget")), rows->index(other, rows->columnIndex(QStringLiteral("Category")))};
    }
    // Sorted by name, so two readings are equal exactly when the stored names are, whatever order
    // the rows were written in.
    QStringList stored(Where where)
    {
        const QString sql = where == Where::WorksheetItem     ? QStringLiteral("SELECT Item FROM ExpenseItems ORDER BY Item")
                            : where == Where::ExpenseCategory ? QStringLiteral("SELECT Category FROM ExpenseCategories ORDER BY Category")
                                                              : QStringLiteral("SELECT BusinessCategoryName FROM BusinessCategories "
                                                                               "ORDER BY BusinessCategoryName");
        QStringList names;
        // While a worksheet session is open its own connection is asked, so the names are read as
        // the session sees them.
        CDBConnection& cnn = session ? session->connection() : db();
        for (const auto& r : cnn.select(sql)) names.append(r.value(0).toString());
        return names;
    }

    // Members are destroyed in reverse order, so the shell outlives the windows that hold a
    // pointer to it, and the session outlives the quote window.
    test::RecordingShell shell;
    std::unique_ptr<WorksheetSession> session;
    std::unique_ptr<frmQuote> quote;
    std::unique_ptr<frmMasterBudget> budget;
    std::unique_ptr<frmBusinesses> businesses;
    QString business;
};

TEST_P(RenameInPlace, ATakenNameIsRefusedAsWhenAddedAndTheTypingStays)
{
    const RenameCase& c = GetParam();
    auto [view, cell] = openGrid(c);
    ASSERT_TRUE(view);
    ASSERT_TRUE(cell.isValid());
    // Taken before any typing, to show later that the refused rename stored nothing.
    const QStringList before = stored(c.where);
    const QString typed = QString::fromUtf8(c.typed);

    view->scrollTo(cell);
    // Aimed at the viewport, which is the widget that receives a table's mouse events. The cell
    // was scrolled into view first, as its centre could otherwise lie outside.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    ASSERT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    // The open editor takes the focus from the view, so the focus widget is now the line edit over
    // the cell.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    test::typeInto(editor, typed);
    QTest::keyClick(editor, c.key);
    // Qt's delegate queues the commit after Return so that the editor can handle the key first;
    // the rename has not been tried until the events have run.
    QCoreApplication::processEvents();

    // Compared character by character, so spacing and spelling must match what the program shows.
    // The message quotes the typed text, not the stored name: typing FLOWERS over a taken Flowers
    // ends in "named FLOWERS. ".
    const QString message =
        c.where == Where::WorksheetItem
            ? business + QStringLiteral(" already has an item named ") + typed +
                  QStringLiteral("  Duplicates are not aloud, so it will not be added for this vendor.")
        : c.where == Where::ExpenseCategory
            ? QStringLiteral("You already have an expense category named ") + typed + QStringLiteral(". ")
            : QStringLiteral("A Business Category named ") + typed + QStringLiteral(" already exists.");
    EXPECT_EQ(promptStandIn.messages(), QStringList{message});
    EXPECT_EQ(stored(c.where), before);
    // The refusal must leave the editor open with its text, even after Tab, which would normally
    // move on. The ancestor check makes sure that it is this grid's editor and not some other line
    // edit.
    auto* still = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(still);
    EXPECT_EQ(still->text(), typed);
    EXPECT_TRUE(view->isAncestorOf(still));

    // Esc gives the stored name back; a free name is then taken as typed.
    QTest::keyClick(still, Qt::Key_Escape);
    EXPECT_EQ(cell.data().toString(), QStringLiteral("Other"));
    // Cleared so that the check for no messages covers the second rename alone.
    promptStandIn.clear();
    QTest::keyClick(view, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(promptStandIn.messages().isEmpty());
    EXPECT_TRUE(stored(c.where).contains(QStringLiteral("Renamed")));
}

// Folding ASCII letters alone would pass just the plain pairs. The others need é to equal É, ß to
// equal ẞ, the İ in İZMİR to equal the plain i in İzmir, and an E followed by a combining accent
// to equal a single é. Some cases end with Tab, because leaving the cell has to be held back just
// as Return is.
INSTANTIATE_TEST_SUITE_P(
    EditableNames, RenameInPlace,
    ::testing::Values(RenameCase{"item_unicode_case", Where::WorksheetItem, "Café Item", "CAFÉ ITEM", Qt::Key_Return},
                      RenameCase{"item_ascii_case", Where::WorksheetItem, "Frac A", "FRAC A", Qt::Key_Return},
                      RenameCase{"item_by_tab", Where::WorksheetItem, "Frac A", "frac a", Qt::Key_Tab},
                      RenameCase{"category_unicode_case", Where::ExpenseCategory, "Café Fleur", "CAFÉ FLEUR", Qt::Key_Return},
                      RenameCase{"category_ascii_case", Where::ExpenseCategory, "Flowers", "FLOWERS", Qt::Key_Return},
                      RenameCase{"category_dotted_capital_i", Where::ExpenseCategory, "Bahçe İzmir", "BAHÇE İZMİR", Qt::Key_Return},
                      RenameCase{"category_capital_sharp_s", Where::ExpenseCategory, "Brezel Straße", "BREZEL STRAẞE", Qt::Key_Return},
                      RenameCase{"category_combining_accent", Where::ExpenseCategory, "Café Music", "CAFE\u0301 MUSIC", Qt::Key_Tab},
                      RenameCase{"item_capital_sharp_s", Where::WorksheetItem, "Brezel Straße", "BREZEL STRAẞE", Qt::Key_Return},
                      RenameCase{"business_category_dotted_capital_i", Where::BusinessCategory, "Düğün İzmir", "DÜĞÜN İZMİR", Qt::Key_Return},
                      RenameCase{"category_by_tab", Where::ExpenseCategory, "Flowers", "flowers", Qt::Key_Tab},
                      RenameCase{"business_category_unicode_case", Where::BusinessCategory, "Café Rentals", "CAFÉ RENTALS", Qt::Key_Return},
                      RenameCase{"business_category_by_tab", Where::BusinessCategory, "Florist Shops", "florist shops", Qt::Key_Tab}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
