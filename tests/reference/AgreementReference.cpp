/*
 * Puts the same amounts through the program's editors, screens, reports, exports and database, and
 * lists every figure that comes out, under an American and a German desktop. prepare() inserts the
 * rows that the dialogs would make, enter() types the amounts into the worksheet editor and saves
 * them, and stored(), report() and the screens then read the results. That order is needed,
 * because the later parts see only what enter() has stored. The amounts are picked to fall between
 * two cents, where rounding at different points gives different totals.
 */
#include "CDBConnection.h"
#include "DefaultLocale.h"
#include "DisplayFormats.h"
#include "PartyVendorTree.h"
#include "RecordGridModel.h"
#include "ReferenceRun.h"
#include "ReportApi.h"
#include "ReportClass.h"
#include "SaveOnLeave.h"
#include "ScreenTestKit.h"
#include "Spreadsheet.h"
#include "TestEnvironment.h"
#include "TypedNumber.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmCards.h"
#include "frmMasterBudget.h"
#include "frmQuote.h"
#include "frmWedPros.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::test;

namespace {

// Price and quantity are kept as text, since they are typed key by key after passing through
// typedNumber(). The two flags say which of the sheet's rates apply to the line.
struct Line {
    const char *item, *price, *qty;
    bool tax, tip;
};

// A worksheet typed into the worksheet editor: a vendor's contracted quote, or a category's
// budget worksheet. The lines end in half a cent once tax and tip are added.
struct Sheet {
    const char* category;
    const char* vendor;   // the contracted quote's business; none for a budget worksheet
    const char *taxRate, *tipRate;
    QList<Line> lines;
};

const Sheet kQuote{"Entertainment", "Harmony Band", "0", "15",
                   {{"Bubbles", "0.10", "1", false, true}, {"Confetti", "0.10", "1", false, true},
                    {"Sparklers", "0.10", "1", false, true}, {"Band", "118.00", "1", false, true}}};
// Here the lines have fractions of a cent before any rate is applied: 0.125, 3 x 0.125 = 0.375 and
// 2.5 x 33.33 = 83.325, a sub-total of 83.825. Ribbons takes tax but no tip, so the two rates work
// on different sums.
const Sheet kWorksheet{"Favors", nullptr, "8.25", "15",
                       {{"Pins", "0.125", "1", true, true}, {"Ribbons", "0.125", "3", true, false},
                        {"Tags", "33.33", "2.5", true, true}}};

class ReferenceAgreement : public TavrinTest {
protected:
    qint64 business(const char* flag)
    {
        // A column name cannot be bound as a parameter, so it is put into the text of the query;
        // the callers pass fixed names. With no matching business the result is 0.
        return db().scalar(QStringLiteral("SELECT BusinessID FROM Businesses WHERE %1 <> 0").arg(QLatin1String(flag))).toLongLong();
    }
    // The types used here are 0 for the budget, 1 for the actual worksheet and 2 for a vendor's
    // quote.
    qint64 worksheet(qint64 category, int type, qint64 owner, bool selected)
    {
        return db().insert("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected) VALUES (?, ?, ?, ?)",
                           {category, owner, type, selected ? 1 : 0});
    }
    // The category with its worksheets as the category dialog makes them, the quote as the
    // party vendors screen adds it, and the sheet's items added empty as the add-item dialog does.
    qint64 prepare(const Sheet& s)
    {
        // Each category gets a budget worksheet. Beside it, a vendor's category gets the quote,
        // and a category without a vendor gets the actual worksheet; that second one is the
        // selected one. The new rows belong to the member party, so it has to be set before this
        // is called.
        const bool vendor = s.vendor != nullptr;
        const qint64 category = db().insert("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, ?)",
                                            {party, QLatin1String(s.category), vendor ? 1 : 0});
        const qint64 budget = worksheet(category, 0, business("IsBudget"), false);
        if (!vendor) worksheet(category, 1, business("IsActual"), true);
        // The worksheet that receives the items, and that enter() is to open: the budget, unless
        // there is a vendor, in which case it is the quote.
        qint64 edited = budget;
        if (vendor) {
            const qint64 owner = db().insert("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)", {QLatin1String(s.vendor)});
            edited = worksheet(category, 2, owner, true);
        }
        for (const Line& l : s.lines)
            db().execute("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty) VALUES (?, ?, 0, 0)",
                         {edited, QLatin1String(l.item)});
        return category;
    }
    // Opens the editor as the master budget's Actual (the contracted quote) or Budget cell does,
    // types the rates and lines as a person types them, and gives what the editor shows.
    QStringList enter(const Sheet& s, qint64 category)
    {
        QStringList out;
        const bool vendor = s.vendor != nullptr;
        WorksheetSession session({long(party), QLatin1String(s.category), long(category), vendor,
                                  vendor ? QStringLiteral("Actual") : QStringLiteral("Budget"), 0});
        // A session that does not open is reported as a line of the result, so it shows in the
        // comparison and the rest of the run still goes on.
        if (!session.open()) return {QStringLiteral("the editor did not open")};
        {
            frmQuote window(session);
            window.show();
            QApplication::setActiveWindow(&window);
            // The fields take keys and give up their values through the focus, so the window has
            // to be active before anything is typed.
            QTest::qWaitForWindowActive(&window);
            for (const auto& [name, text] : {std::pair{"dblTax", s.taxRate}, std::pair{"dblTip", s.tipRate}}) {
                auto* field = window.findChild<QLineEdit*>(QLatin1String(name));
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, typedNumber(text));
                // Setting the focus from code is not the same as a user leaving the field, so the
                // value is committed explicitly before the next one is typed.
                SaveOnLeave::commitFocused(&window);
            }
            WorksheetItemsModel& items = *window.items();
            auto* view = window.findChild<QTableView*>(QStringLiteral("vsfItems"));
            for (const Line& l : s.lines) {
                // The row is found by the item's name, so the model is free to order its rows as
                // it likes.
                const int row = items.rowOfItem(QLatin1String(l.item));
                retypeCell(view, items.index(row, items.columnIndex(QStringLiteral("UnitPrice"))), typedNumber(l.price));
                retypeCell(view, items.index(row, items.columnIndex(QStringLiteral("Qty"))), typedNumber(l.qty));
                // Ticks are set through the model and not by clicks. Unticked columns are left
                // alone, which relies on an item inserted without Tax and Tip starting unticked.
                for (const auto& [column, ticked] : {std::pair{"Tax", l.tax}, std::pair{"Tip", l.tip}})
                    if (ticked) items.setData(items.index(row, items.columnIndex(QLatin1String(column))), Qt::Checked, Qt::CheckStateRole);
            }
            // Totals are read in a second pass, once every line has been typed, so they show the
            // state the worksheet ends in.
            for (const Line& l : s.lines) {
                const int row = items.rowOfItem(QLatin1String(l.item));
                out << QStringLiteral("  editor line %1: %2").arg(QLatin1String(l.item),
                                                                  items.index(row, items.columnIndex(QStringLiteral("Total"))).data().toString());
            }
            // A box that the window does not have adds no line, so one that disappears shows up as
            // a missing figure.
            for (const auto& [name, caption] : {std::pair{"cncSubTtl", "Sub-Total"}, std::pair{"cncTaxTtl", "Tax"},
                                                std::pair{"cncTipTtl", "Tip"}, std::pair{"cncTaxTip", "Tax + Tip"},
                                                std::pair{"cncTtl", "Total"}, std::pair{"cncGTtl", "payment page Total"},
                                                std::pair{"cncBalance", "Balance"}})
                if (auto* field = window.findChild<QLineEdit*>(QLatin1String(name)))
                    out << QStringLiteral("  editor %1: %2").arg(QLatin1String(caption), field->text());
            // OK comes after the figures have been read and while the window still exists; the end
            // of this block then destroys the window, before the session stores its sums.
            window.cmdOK_Click();
        }
        // Has to follow the editor's OK. The category's sums that stored() reads are put in the
        // database at this point, as on the return to the master budget.
        session.storeSumsOnReturn();
        return out;
    }
    QStringList stored(qint64 category)
    {
        QStringList out;
        // The values are turned into text without any money format, so a fraction of a cent kept
        // in the database stays visible here even where a screen rounds it away.
        const auto row = db().selectOne("SELECT Budget, Actual, PaymentsMade FROM ExpenseCategories WHERE CategoryID = ?", {category});
        for (const char* column : {"Budget", "Actual", "PaymentsMade"})
            out << QStringLiteral("  database ExpenseCategories.%1: %2").arg(QLatin1String(column), row->value(QLatin1String(column)).toString());
        return out;
    }
    std::unique_ptr<IReportDocument> run(const QString& name, const QVariantMap& members)
    {
        const QLocale locale;
        // Taken from the default locale, which the test sets for each desktop, so that dates and
        // times are printed as that desktop writes them.
        const DisplayFormats formats = deriveDisplayFormats(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::ShortFormat));
        auto doc = Report().GetNewReport(name);
        // An unknown name throws, because callers use the document without checking it.
        if (!doc) throw std::runtime_error("no report named " + name.toStdString());
        const QVariantMap common{{"TimeFormat", formats.time}, {"DateFormat", formats.date}, {"ConnectionString", databaseFile()},
                                 {"Criteria", QStringLiteral("As chosen")}, {"ReportName", name}, {"SQLOrderBy", QString()}};
        // The caller's members are set after the common ones, so a key that is in both ends with
        // the caller's value. All of them have to be set before Run().
        for (const QVariantMap& m : {common, members})
            for (auto it = m.cbegin(); it != m.cend(); ++it) doc->setMember(it.key(), it.value());
        doc->Run();
        return doc;
    }
    // A report's lines that hold an item or a total, as printed, as its text export writes them and as
    // its xlsx export's cells hold them (their stored numbers and as a spreadsheet shows them).
    QStringList report(const QString& name, const QVariantMap& members)
    {
        QStringList out;
        const auto doc = run(name, members);
        // The lines of the items beside the totals they make.
        static const QRegularExpression part(QStringLiteral("\\b(Tax|Tip)( \\(|:)|\\b(Bubbles|Confetti|Sparklers|Band|Pins|Ribbons|Tags)\\b"));
        // Letter case counts. "Tax: 6.87" and "Tip (15" are kept, but "Tax rate" is not, as Tax
        // and Tip need a colon or a bracket after them. The items match as whole words, so a line
        // naming "Harmony Band" is kept as well.
        const auto totalLine = [](const QString& line) {
            return line.contains(QLatin1String("Total")) || line.contains(QLatin1String("Sub")) || line.contains(part);
        };
        for (int page = 0; page < doc->pageCount(); ++page)
            for (const QString& line : doc->pageText(page, QStringLiteral(" | ")).split(QLatin1Char('\n')))
                if (totalLine(line)) out << QStringLiteral("  printed %1: %2").arg(name, line.simplified());
        // Holds both exports and removes them on return, so each file is read within this method.
        QTemporaryDir dir;
        const QString text = dir.filePath(QStringLiteral("report.txt"));
        doc->exportTo(ExportFormat::Text, ExportTarget{text, QStringLiteral("|"), QString(), true});
        QFile file(text);
        file.open(QIODevice::ReadOnly);
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if (totalLine(line)) out << QStringLiteral("  text export %1: %2").arg(name, line.simplified());
        const QString sheet = dir.filePath(QStringLiteral("report.xlsx"));
        doc->exportTo(ExportFormat::Excel, ExportTarget{sheet, {}, {}, false});
        const QMap<QString, SheetCell> cells = spreadsheetCells(sheet);
        const QList<QStringList> rows = spreadsheetRows(sheet);
        for (int r = 0; r < rows.size(); ++r) {
            // Rows are picked by the text that a spreadsheet would show, with the same test as the
            // printed lines, so the three lists cover the same kind of lines.
            if (!totalLine(rows[r].join(QLatin1Char(' ')))) continue;
            QStringList numbers;
            // Type "n" marks a cell stored as a number. Its raw value is listed beside the shown
            // text, so a cell that shows 136.05 but holds 136.045 can be told apart; a total
            // exported as text leaves no stored number.
            for (int c = 0; c < rows[r].size(); ++c)
                if (const SheetCell cell = cells.value(cellName(r, c)); cell.type == QLatin1String("n")) numbers << cell.value;
            out << QStringLiteral("  xlsx %1: %2 | stored %3").arg(name, rows[r].join(QStringLiteral(" | ")).simplified(),
                                                                  numbers.join(QStringLiteral(" | ")));
        }
        return out;
    }

    // A holiday-card occasion's cost typed into the Cards screen with a fraction of a cent: what
    // the field shows once left, what is stored, and what the screen shows when opened again.
    QStringList occasion()
    {
        QStringList out{QStringLiteral("occasion: Christmas")};
        const qint64 christmas = db().insert("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (?, 'Christmas', '2026-12-25')",
                                             {qlonglong(context().HolidayCardEventTypeID())});
        // Set before the screen is made, as the screen is given no occasion directly.
        context().setCurrentHolidayCardID(long(christmas));
        // Each pass makes a new screen and destroys it at the end. The second pass types nothing,
        // so its figure has to come from what the first one saved.
        for (const char* pass : {"typed 52.505 and left", "opened again"}) {
            RecordingShell shell;
            frmCards screen;
            screen.setShell(&shell);
            screen.show();
            QApplication::setActiveWindow(&screen);
            auto* cost = screen.findChild<QLineEdit*>(QStringLiteral("cncCost"));
            if (QLatin1String(pass) != QLatin1String("opened again")) {
                cost->setFocus();
                cost->selectAll();
                QTest::keyClicks(cost, typedNumber("52.505"));
                // The key goes to whichever widget has the focus, and leaving the field is what
                // makes the screen take the value. 52.505 lies halfway between two cents, so the
                // text shown afterwards tells how it was rounded.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // left as a person leaves it
                QApplication::processEvents();
            }
            out << QStringLiteral("  cards screen Cost, %1: %2").arg(QLatin1String(pass), cost->text());
        }
        out << QStringLiteral("  database Parties.Cost: ") +
                   db().scalar("SELECT Cost FROM Parties WHERE PartyID = ?", {christmas}).toString();
        return out;
    }

    // The party of the desktop being run. The test inserts it anew for each one, before prepare()
    // and enter() use it.
    qint64 party = 0;
};

// One quote, one budget worksheet and their party, typed into the worksheet editor, and a
// holiday-card occasion's cost typed into the Cards screen: the figure each screen shows, each
// report prints, each export holds and the database stores, side by side, so a change of one
// shows beside the others.
TEST_F(ReferenceAgreement, OneQuoteWorksheetAndPartyEverywhere)
{
    ReferenceKind agreement(QStringLiteral("agreement"));
    for (const char* name : {"en_US", "de_DE"}) {
        const DefaultLocale desktop{QLocale(QLatin1String(name))};
        // Each desktop starts from the same rows: the party alone, its vendor new.
        db().execute("DELETE FROM Parties");
        // prepare() inserts the vendor each time, so without this the second desktop would find
        // two businesses of the same name.
        db().execute("DELETE FROM Businesses WHERE BusinessName = ?", {QLatin1String(kQuote.vendor)});
        party = db().insert("INSERT INTO Parties (EventTypeID, PartyName, \"Date\") VALUES (10, ?, '2026-07-04')",
                            {QStringLiteral("Summer Wedding")});
        // The screens below are made without a party, so the current one is set in the context
        // before any of them opens.
        context().setEventID(party);
        QStringList lines;
        const qint64 quoteCategory = prepare(kQuote);
        const qint64 sheetCategory = prepare(kWorksheet);
        // The order within this statement counts: since C++17 the operands of << are evaluated
        // from left to right, so enter() has saved the worksheet before stored() reads the
        // category.
        lines << QStringLiteral("quote: %1 for %2").arg(QLatin1String(kQuote.vendor), QLatin1String(kQuote.category))
              << enter(kQuote, quoteCategory) << stored(quoteCategory);
        lines << QStringLiteral("worksheet: budget for %1").arg(QLatin1String(kWorksheet.category)) << enter(kWorksheet, sheetCategory)
              << stored(sheetCategory);

        lines << QStringLiteral("party: Summer Wedding");
        {
            // Declared before the screen that keeps a pointer to it, so it is destroyed after the
            // screen.
            RecordingShell shell;
            frmMasterBudget screen;
            screen.setShell(&shell);
            screen.show();
            RecordGridModel& grid = *screen.categories();
            for (int r = 0; r < grid.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < grid.columnCount(); ++c) cells << grid.index(r, c).data().toString();
                lines << QStringLiteral("  master budget row: ") + cells.join(QStringLiteral(" | "));
            }
        }
        {
            RecordingShell shell;
            frmWedPros screen;
            screen.setShell(&shell);
            screen.show();
            QApplication::setActiveWindow(&screen);
            // The comparison is filled by clicking the category in the tree. If the category has
            // no node, no rows are listed, and the gap shows in the comparison.
            if (QTreeWidgetItem* node = screen.node(PartyVendorTree::categoryKey(long(quoteCategory)))) {
                QTest::mouseClick(screen.tvwVendors->viewport(), Qt::LeftButton, {}, screen.tvwVendors->visualItemRect(node).center());
                for (int r = 0; r < screen.vsfCompare->rowCount(); ++r) {
                    QStringList cells;
                    // QTableWidget gives null for a cell that was never set. It is listed as empty
                    // text, so the figures after it stay in their columns.
                    for (int c = 0; c < screen.vsfCompare->columnCount(); ++c)
                        cells << (screen.vsfCompare->item(r, c) ? screen.vsfCompare->item(r, c)->text() : QString());
                    lines << QStringLiteral("  party vendors comparison row: ") + cells.join(QStringLiteral(" | "));
                }
            }
        }
        lines << occasion();
        const QString partyWhere = QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party);
        // Limited to the quote's category and to worksheets of type 2, which leaves the one quote
        // that prepare() made and not the budget beside it.
        lines << report(QStringLiteral("Party Vendors - Quote Comparison"),
                        {{"SQLWhere", QStringLiteral(" Where ExpenseCategories.CategoryID = %1 AND BusinessPartyAssignments.WorksheetType = 2 ")
                                          .arg(quoteCategory)}})
              << report(QStringLiteral("Party Vendors - Estimates"), {{"SQLWhere", partyWhere}})
              << report(QStringLiteral("Party Finances - Budget Worksheets"), {{"PartyID", party}, {"WorksheetType", 0}, {"SQLWhere", partyWhere}})
              << report(QStringLiteral("Party Finances - Budget Summary"), {{"PartyID", party}, {"SQLWhere", QString()}})
              << report(QStringLiteral("Master Budget Summary"), {{"EventID", party}, {"SQLWhere", QString()}})
              << report(QStringLiteral("Party Vendors - Payment Schedule"), {{"SQLWhere", partyWhere}});
        // Each desktop's lines are checked under its own name, since the same amounts are written
        // differently in the two locales.
        agreement.check(QLatin1String(name), lines);
    }
    agreement.finish();
}

} // namespace
