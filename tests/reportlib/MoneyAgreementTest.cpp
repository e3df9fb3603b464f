#include "MemberRun.h"
#include "PartyVendorStore.h"
#include "RecordGridModel.h"
#include "RecordingPrinting.h"
#include "ReportFixtures.h"
#include "SaveOnLeave.h"
#include "ScreenTestKit.h"
#include "TestEnvironment.h"
#include "WorksheetItemsModel.h"
#include "WorksheetSession.h"
#include "frmMasterBudget.h"
#include "frmQuote.h"
#include "frmWedPros.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// One line typed into a worksheet.
struct TypedLine {
    const char *item, *price, *qty;
    bool tax, tip;
};

// One worksheet of awkward amounts, typed into the worksheet editor; what it then shows.
struct Sheet {
    const char* category;
    bool vendorRequired;
    const char* key;      // the master budget's column: "Budget" or "Actual"
    const char* vendor;   // the contracted quote's business, for "Actual" on a vendor category
    const char *taxRate, *tipRate;
    QList<TypedLine> lines;
    QStringList shown;    // Sub-Total, Tax, Tip, Tax + Tip, Total as the editor shows them
};

// Cents of a printed amount: "$1,234.56", "($0.05)", "-1.234,56 €".
qint64 cents(QString text)
{
    const bool negative = text.startsWith('(') || text.startsWith('-');
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return negative ? -text.toLongLong() : text.toLongLong();
}

// The text pdftotext reads from a document exported as PDF, laid out as printed, its blanks plain.
QString printedText(const IReportDocument& doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return plainBlanks(QString::fromUtf8(p.readAllStandardOutput()));
}

// Every "Sub Total / Tax / Tip / Grand Total" block printed, as four amounts each.
QList<QStringList> footerBlocks(const QString& text)
{
    const QRegularExpression figure(QStringLiteral(R"((Sub Total|Tax[^:\n]*|Tip[^:\n]*|Grand Total):\s+()") + moneyPattern() +
                                    QStringLiteral(")"));
    QList<QStringList> blocks;
    QStringList block;
    for (auto it = figure.globalMatch(text); it.hasNext();) {
        block << it.next().captured(2);
        if (block.size() == 4) blocks << block, block.clear();
    }
    return blocks;
}

class MoneyAgreementTest : public tavrin::test::TavrinTest {
protected:
    void SetUp() override
    {
        TavrinTest::SetUp();
        party = ReportFixtures(db()).party(QStringLiteral("Summer Wedding"));
    }
    qint64 business(const char* flag)
    {
        return db().scalar(QStringLiteral("SELECT BusinessID FROM Businesses WHERE %1 <> 0").arg(QLatin1String(flag))).toLongLong();
    }
    qint64 sheet(qint64 category, int type, qint64 owner, bool selected)
    {
        return db().insert("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected) VALUES (?, ?, ?, ?)",
                           {category, owner, type, selected ? 1 : 0});
    }
    // The category as the category dialog makes it, once; the worksheet the key opens, with
    // the sheet's items added empty as the add-item dialog adds them.
    qint64 prepare(const Sheet& s)
    {
        qint64 category = db().scalar("SELECT CategoryID FROM ExpenseCategories WHERE PartyID = ? AND Category = ?",
                                      {party, QLatin1String(s.category)})
                              .toLongLong();
        if (category == 0) {
            category = db().insert("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired) VALUES (?, ?, ?)",
                                   {party, QLatin1String(s.category), s.vendorRequired ? 1 : 0});
            sheet(category, 0, business("IsBudget"), false);
            if (!s.vendorRequired) sheet(category, 1, business("IsActual"), true);
        }
        qint64 worksheet = 0;
        if (s.vendor) {
            const qint64 vendor = db().insert("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)", {QLatin1String(s.vendor)});
            worksheet = sheet(category, 2, vendor, true);
        } else {
            worksheet = db().scalar("SELECT BusinessAssignmentID FROM BusinessPartyAssignments WHERE CategoryID = ? AND WorksheetType = ?",
                                    {category, QLatin1String(s.key) == QLatin1String("Budget") ? 0 : 1})
                            .toLongLong();
        }
        for (const TypedLine& l : s.lines)
            db().execute("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Price, Qty) VALUES (?, ?, 0, 0)",
                         {worksheet, QLatin1String(l.item)});
        return category;
    }
    // Opens the worksheet editor as the master budget does, types the rates and the lines,
    // keeps what it shows, presses OK and stores the sums on return.
    void enter(Sheet& s)
    {
        const qint64 category = prepare(s);
        WorksheetSession session({long(party), QLatin1String(s.category), long(category), s.vendorRequired, QLatin1String(s.key), 0});
        ASSERT_TRUE(session.open());
        {
            frmQuote window(session);
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            auto type = [&window](const char* name, const char* text) {
                auto* field = window.findChild<QLineEdit*>(QLatin1String(name));
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, typedNumber(text));
                ASSERT_TRUE(SaveOnLeave::commitFocused(&window));
            };
            type("dblTax", s.taxRate);
            type("dblTip", s.tipRate);
            WorksheetItemsModel& items = *window.items();
            auto* view = window.findChild<QTableView*>(QStringLiteral("vsfItems"));
            for (const TypedLine& l : s.lines) {
                const int row = items.rowOfItem(QLatin1String(l.item));
                for (const auto& [column, text] : {std::pair{"UnitPrice", l.price}, std::pair{"Qty", l.qty}}) {
                    tavrin::test::retypeCell(view, items.index(row, items.columnIndex(QLatin1String(column))), typedNumber(text));
                }
                for (const auto& [column, ticked] : {std::pair{"Tax", l.tax}, std::pair{"Tip", l.tip}})
                    if (ticked) items.setData(items.index(row, items.columnIndex(QLatin1String(column))), Qt::Checked, Qt::CheckStateRole);
            }
            for (const char* name : {"cncSubTtl", "cncTaxTtl", "cncTipTtl", "cncTaxTip", "cncTtl"})
                s.shown << plainBlanks(window.findChild<QLineEdit*>(QLatin1String(name))->text());
            window.cmdOK_Click();
        }
        ASSERT_TRUE(session.storeSumsOnReturn());
    }
    std::unique_ptr<IReportDocument> run(const char* name, const QVariantMap& members)
    {
        QVariantMap all{{"SQLWhere", QString()}, {"SQLOrderBy", QString()}};
        for (auto it = members.cbegin(); it != members.cend(); ++it) all.insert(it.key(), it.value());
        return runReportWith(QLatin1String(name), databaseFile(), all);
    }
    QString partyWhere() const { return QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party); }

    qint64 party = 0;
};

} // namespace

// Awkward amounts typed into the worksheet editor (33.33 × 2.5, 10,170.375, many half-cent
// lines, tax 7.5% and 8.25%, tip 15% and 18%) show the same cents in the editor, the database,
// Party Finances, the quote comparison screen and every printed budget and vendor report, and
// wherever parts and totals are printed together, the parts add up to the total.
TEST_F(MoneyAgreementTest, EveryScreenAndPrintedReportShowsTheSameCentsAndTotalsAddUp)
{
    QList<TypedLine> favors;
    static const char* const names[] = {"Favor 1", "Favor 2", "Favor 3", "Favor 4", "Favor 5", "Favor 6", "Favor 7", "Favor 8", "Favor 9"};
    for (const char* name : names) favors << TypedLine{name, "0.125", "1", true, true};
    QList<Sheet> sheets = {
        {"Rings", false, "Budget", nullptr, "7.5", "0", {{"Bands", "33.33", "2.5", true, false}, {"Engraving", "0.125", "3", true, false}}, {}},
        {"Music", false, "Budget", nullptr, "7.5", "15", {{"Band", "33.33", "2.5", true, true}, {"DJ", "10.005", "1", true, false}}, {}},
        {"Favors", false, "Budget", nullptr, "8.25", "15", favors, {}},
        {"Cake", false, "Budget", nullptr, "8.25", "0", {{"Cake", "4068.15", "2.5", false, false}}, {}},
        {"Cake", false, "Actual", nullptr, "8.25", "18", {{"Cake", "4068.15", "2.5", false, true}}, {}},
        {"Catering", true, "Budget", nullptr, "8.25", "15", {{"Dinner", "33.33", "2.5", true, true}}, {}},
        {"Catering", true, "Actual", "Gourmet Catering", "8.25", "18",
         {{"Canapes", "4.50", "60", true, false}, {"Dinner", "34.95", "60", true, true}, {"Soda", "2.99", "4", true, false},
          {"Room", "150.00", "1", false, false}},
         {}},
    };
    for (Sheet& s : sheets) {
        SCOPED_TRACE(std::string(s.category) + " " + s.key);
        enter(s);
        ASSERT_EQ(s.shown.size(), 5);
        // The editor's own figures add up.
        EXPECT_EQ(cents(s.shown[0]) + cents(s.shown[1]) + cents(s.shown[2]), cents(s.shown[4])) << s.shown.join(' ').toStdString();
        EXPECT_EQ(cents(s.shown[1]) + cents(s.shown[2]), cents(s.shown[3]));
    }
    const Sheet& catering = sheets.last();
    EXPECT_EQ(catering.shown, (QStringList{plainBlanks(money(2528.96)), plainBlanks(money(196.27)), plainBlanks(money(377.46)),
                                           plainBlanks(money(573.73)), plainBlanks(money(3102.69))}));
    // A price of one unit keeps its decimals, 0.125: 83.325 with its 7.5% tax shows as 89.57 and
    // 0.375 with its tax as 0.40, and the total is those two lines as shown
    EXPECT_EQ(sheets[0].shown[4], plainBlanks(money(89.97)));

    // What each category stores and Party Finances shows: the editor's grand totals.
    QMap<QString, QStringList> expected;   // category → budget, actual
    for (const Sheet& s : sheets) {
        QStringList& row = expected[QLatin1String(s.category)];
        row.resize(2, plainBlanks(money(0)));
        row[QLatin1String(s.key) == QLatin1String("Budget") ? 0 : 1] = s.shown[4];
    }
    qint64 budgetTotal = 0, actualTotal = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariantList stored = {db().scalar("SELECT Budget FROM ExpenseCategories WHERE Category = ?", {it.key()}),
                                     db().scalar("SELECT Actual FROM ExpenseCategories WHERE Category = ?", {it.key()})};
        for (int k = 0; k < 2; ++k) EXPECT_EQ(qRound64(stored[k].toDouble() * 100), cents(it.value()[k])) << it.key().toStdString();
        budgetTotal += cents(it.value()[0]);
        actualTotal += cents(it.value()[1]);
    }
    context().setEventID(party);
    {
        tavrin::test::RecordingShell shell;
        frmMasterBudget screen;
        screen.setShell(&shell);
        screen.show();
        RecordGridModel& grid = *screen.categories();
        ASSERT_EQ(grid.rowCount(), expected.size() + 1);
        for (int r = 0; r < grid.rowCount(); ++r) {
            auto cell = [&](const char* column) {
                return plainBlanks(grid.index(r, grid.columnIndex(QLatin1String(column))).data().toString());
            };
            if (grid.isTotalsRow(r)) {
                EXPECT_EQ(cents(cell("Budget")), budgetTotal);
                EXPECT_EQ(cents(cell("Actual")), actualTotal);
            } else {
                EXPECT_EQ((QStringList{cell("Budget"), cell("Actual")}), expected.value(cell("Category"))) << cell("Category").toStdString();
            }
        }
    }
    // The party vendors screen's comparison of the catering quotes.
    const qint64 cateringId = db().scalar("SELECT CategoryID FROM ExpenseCategories WHERE Category = 'Catering'").toLongLong();
    {
        CDBConnection cnn;
        EXPECT_EQ(plainBlanks(CompareVendors(cnn, long(cateringId)).totals().value(0).toString(QLocale())), catering.shown[4]);
    }

    // "Budget Summary": each category's budget and actual, and totals that add the lines up.
    const QString summary = printedText(*run("Party Finances - Budget Summary", {{"PartyID", party}}));
    qint64 printedBudget = 0, printedActual = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QRegularExpression line(QStringLiteral("^\\s*%1\\s+(%2)\\s+(%2)\\s+(%2)").arg(it.key(), moneyPattern()),
                                      QRegularExpression::MultilineOption);
        const auto m = line.match(summary);
        ASSERT_TRUE(m.hasMatch()) << it.key().toStdString() << "\n" << summary.toStdString();
        EXPECT_EQ((QStringList{m.captured(1), m.captured(2)}), it.value()) << it.key().toStdString();
        printedBudget += cents(m.captured(1));
        printedActual += cents(m.captured(2));
    }
    const auto totals = QRegularExpression(QStringLiteral("Totals:\\s+(%1)\\s+(%1)\\s+(%1)").arg(moneyPattern())).match(summary);
    ASSERT_TRUE(totals.hasMatch()) << summary.toStdString();
    EXPECT_EQ(cents(totals.captured(1)), printedBudget);
    EXPECT_EQ(cents(totals.captured(2)), printedActual);
    EXPECT_EQ(cents(totals.captured(3)), printedActual - printedBudget);

    // "Budget Worksheets" and "Actual Worksheets": each category's footer is its editor's
    // figures, and the report's totals add up, part by part and to their grand total.
    for (const int type : {0, 1}) {
        const QString text = printedText(*run("Party Finances - Budget Worksheets",
                                              {{"PartyID", party}, {"WorksheetType", type}, {"SQLWhere", partyWhere()}}));
        const QList<QStringList> blocks = footerBlocks(text);
        QList<QStringList> editor;
        for (const Sheet& s : sheets)
            if (QLatin1String(s.key) == QLatin1String("Budget") ? type == 0 : type == 1 && !s.vendorRequired)
                editor << QStringList{s.shown[0], s.shown[1], s.shown[2], s.shown[4]};
        ASSERT_EQ(blocks.size(), editor.size() + 1) << text.toStdString();
        qint64 sums[4] = {};
        for (const QStringList& b : blocks.mid(0, editor.size())) {
            EXPECT_TRUE(editor.contains(b)) << b.join(' ').toStdString();
            for (int k = 0; k < 4; ++k) sums[k] += cents(b[k]);
        }
        const QStringList& report = blocks.last();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(cents(report[k]), sums[k]) << type << ' ' << k;
        EXPECT_EQ(cents(report[0]) + cents(report[1]) + cents(report[2]), cents(report[3])) << text.toStdString();
    }

    // "Party Vendors - Estimates": the contracted quote's block shows its editor's figures.
    const QString estimates = printedText(*run("Party Vendors - Estimates", {{"SQLWhere", partyWhere()}}));
    EXPECT_EQ(footerBlocks(estimates), (QList<QStringList>{{catering.shown[0], catering.shown[1], catering.shown[2], catering.shown[4]}}))
        << estimates.toStdString();

    // "Quote Comparison": its column total is the sum of the item amounts it prints.
    const QString comparison = printedText(
        *run("Party Vendors - Quote Comparison",
             {{"SQLWhere", QStringLiteral(" Where ExpenseCategories.CategoryID = %1 AND BusinessPartyAssignments.WorksheetType = 2 ")
                               .arg(cateringId)}}));
    const auto total = QRegularExpression(QStringLiteral("Total:\\s+(%1)").arg(moneyPattern())).match(comparison);
    ASSERT_TRUE(total.hasMatch()) << comparison.toStdString();
    qint64 printedItems = 0;
    for (const char* item : {"Canapes", "Dinner", "Soda", "Room"}) {
        const auto line = QRegularExpression(QStringLiteral("^\\s*%1\\s+(%2)").arg(QLatin1String(item), moneyPattern()),
                                             QRegularExpression::MultilineOption)
                              .match(comparison);
        ASSERT_TRUE(line.hasMatch()) << item << '\n' << comparison.toStdString();
        printedItems += cents(line.captured(1));
    }
    EXPECT_EQ(cents(total.captured(1)), printedItems) << comparison.toStdString();
}

// Lines whose amounts end in half a cent, typed into a contracted quote: the quote's total is
// one figure in the editor, in the category it stores, on the master budget, in the party
// vendors' comparison and on every printed vendor report, and each total is the sum of the
// rows printed or shown above it.
TEST_F(MoneyAgreementTest, AQuotesTotalIsOneFigureOnEveryScreenAndPage)
{
    Sheet band{"Entertainment", true, "Actual", "Harmony Band", "0", "15",
               {{"Bubbles", "0.10", "1", false, true}, {"Confetti", "0.10", "1", false, true}, {"Sparklers", "0.10", "1", false, true},
                {"Band", "118.00", "1", false, true}},
               {}};
    enter(band);
    ASSERT_EQ(band.shown.size(), 5);
    // 0.115 shows as 0.12 three times beside 135.70: the total is the four lines as shown.
    EXPECT_EQ(band.shown[4], plainBlanks(money(136.06)));
    EXPECT_EQ(band.shown[0], plainBlanks(money(118.30)));
    EXPECT_EQ(cents(band.shown[0]) + cents(band.shown[1]) + cents(band.shown[2]), cents(band.shown[4]));
    const qint64 category = db().scalar("SELECT CategoryID FROM ExpenseCategories WHERE Category = 'Entertainment'").toLongLong();
    EXPECT_EQ(qRound64(db().scalar("SELECT Actual FROM ExpenseCategories WHERE CategoryID = ?", {category}).toDouble() * 100),
              cents(band.shown[4]));

    context().setEventID(party);
    {
        tavrin::test::RecordingShell shell;
        frmMasterBudget screen;
        screen.setShell(&shell);
        screen.show();
        RecordGridModel& grid = *screen.categories();
        for (int r = 0; r < grid.rowCount(); ++r)
            EXPECT_EQ(plainBlanks(grid.index(r, grid.columnIndex(QStringLiteral("Actual"))).data().toString()), band.shown[4]) << r;
    }
    {
        tavrin::test::RecordingShell shell;
        frmWedPros screen;
        screen.setShell(&shell);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QTreeWidgetItem* node = screen.node(PartyVendorTree::categoryKey(long(category)));
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(screen.tvwVendors->viewport(), Qt::LeftButton, {}, screen.tvwVendors->visualItemRect(node).center());
        QTableWidget& compare = *screen.vsfCompare;
        ASSERT_EQ(compare.rowCount(), 5);
        qint64 rows = 0;
        for (int r = 0; r < 4; ++r) rows += cents(compare.item(r, 1)->text());
        EXPECT_EQ(plainBlanks(compare.item(4, 1)->text()), band.shown[4]);
        EXPECT_EQ(cents(compare.item(4, 1)->text()), rows);
    }

    const QString comparison = printedText(
        *run("Party Vendors - Quote Comparison",
             {{"SQLWhere", QStringLiteral(" Where ExpenseCategories.CategoryID = %1 AND BusinessPartyAssignments.WorksheetType = 2 ")
                               .arg(category)}}));
    const auto total = QRegularExpression(QStringLiteral("Total:\\s+(%1)").arg(moneyPattern())).match(comparison);
    ASSERT_TRUE(total.hasMatch()) << comparison.toStdString();
    EXPECT_EQ(total.captured(1), band.shown[4]) << comparison.toStdString();
    const QString estimates = printedText(*run("Party Vendors - Estimates", {{"SQLWhere", partyWhere()}}));
    EXPECT_EQ(footerBlocks(estimates), (QList<QStringList>{{band.shown[0], band.shown[1], band.shown[2], band.shown[4]}}))
        << estimates.toStdString();
}

// A unit price of 0.125 shows each line as 0.12 (half to even): the editor's Sub-Total and the
// printed Sub Total are the lines as shown, not the exact 0.375 rounded.
TEST_F(MoneyAgreementTest, ASubTotalIsTheSumOfTheLinesAsShown)
{
    Sheet favors{"Favors", false, "Budget", nullptr, "0", "0",
                 {{"Pins", "0.125", "1", false, false}, {"Ribbons", "0.125", "1", false, false}, {"Tags", "0.125", "1", false, false}},
                 {}};
    enter(favors);
    ASSERT_EQ(favors.shown.size(), 5);
    EXPECT_EQ(favors.shown[0], plainBlanks(money(0.36)));
    EXPECT_EQ(favors.shown[4], favors.shown[0]);
    const QString text = printedText(
        *run("Party Finances - Budget Worksheets", {{"PartyID", party}, {"WorksheetType", 0}, {"SQLWhere", partyWhere()}}));
    qint64 lines = 0;
    for (const char* item : {"Pins", "Ribbons", "Tags"}) {
        const auto line = QRegularExpression(QStringLiteral("%1.*\\s(%2)\\s*$").arg(QLatin1String(item), moneyPattern()),
                                             QRegularExpression::MultilineOption)
                              .match(text);
        ASSERT_TRUE(line.hasMatch()) << item << '\n' << text.toStdString();
        lines += cents(line.captured(1));
    }
    EXPECT_EQ(lines, cents(favors.shown[0]));
    const QList<QStringList> blocks = footerBlocks(text);
    ASSERT_FALSE(blocks.isEmpty()) << text.toStdString();
    EXPECT_EQ(blocks.first(), (QStringList{favors.shown[0], favors.shown[1], favors.shown[2], favors.shown[4]})) << text.toStdString();
}

namespace {

struct HalfCentLine {
    const char *price, *qty, *taxRate, *tipRate;
    bool tax, tip;
};

inline void PrintTo(const HalfCentLine& l, std::ostream* os)
{
    *os << l.price << " x " << l.qty << (l.tax ? " taxed" : "") << (l.tip ? " tipped" : "");
}

class HalfCentWorksheetTest : public MoneyAgreementTest, public ::testing::WithParamInterface<HalfCentLine> {};

} // namespace

// A one-line worksheet whose line ends in half a cent: the editor's line and sub-total, and the
// printed page's line and sub-total, are one figure; only tax and tip take the cent the grand
// total's rounding leaves, and with neither the grand total is the sub-total.
TEST_P(HalfCentWorksheetTest, TheSubTotalIsTheLinesOwnFigure)
{
    const HalfCentLine& l = GetParam();
    Sheet s{"Rings", false, "Budget", nullptr, l.taxRate, l.tipRate, {{"Bands", l.price, l.qty, l.tax, l.tip}}, {}};
    QString editorLine;
    {
        const qint64 category = prepare(s);
        WorksheetSession session({long(party), QStringLiteral("Rings"), long(category), false, QStringLiteral("Budget"), 0});
        ASSERT_TRUE(session.open());
        frmQuote window(session);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (const auto& [name, text] : {std::pair{"dblTax", l.taxRate}, std::pair{"dblTip", l.tipRate}}) {
            auto* field = window.findChild<QLineEdit*>(QLatin1String(name));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, typedNumber(text));
            ASSERT_TRUE(SaveOnLeave::commitFocused(&window));
        }
        WorksheetItemsModel& items = *window.items();
        auto* view = window.findChild<QTableView*>(QStringLiteral("vsfItems"));
        const int row = items.rowOfItem(QStringLiteral("Bands"));
        tavrin::test::retypeCell(view, items.index(row, items.columnIndex(QStringLiteral("UnitPrice"))), typedNumber(l.price));
        tavrin::test::retypeCell(view, items.index(row, items.columnIndex(QStringLiteral("Qty"))), typedNumber(l.qty));
        for (const auto& [column, ticked] : {std::pair{"Tax", l.tax}, std::pair{"Tip", l.tip}})
            if (ticked) items.setData(items.index(row, items.columnIndex(QLatin1String(column))), Qt::Checked, Qt::CheckStateRole);
        editorLine = plainBlanks(items.index(row, items.columnIndex(QStringLiteral("Total"))).data().toString());
        for (const char* name : {"cncSubTtl", "cncTaxTtl", "cncTipTtl", "cncTaxTip", "cncTtl"})
            s.shown << plainBlanks(window.findChild<QLineEdit*>(QLatin1String(name))->text());
        window.cmdOK_Click();
        ASSERT_TRUE(session.storeSumsOnReturn());
    }
    ASSERT_EQ(s.shown.size(), 5);
    EXPECT_EQ(s.shown[0], editorLine);
    if (!l.tax && !l.tip) EXPECT_EQ(s.shown[4], s.shown[0]);
    EXPECT_EQ(cents(s.shown[0]) + cents(s.shown[1]) + cents(s.shown[2]), cents(s.shown[4]));

    const QString text = printedText(
        *run("Party Finances - Budget Worksheets", {{"PartyID", party}, {"WorksheetType", 0}, {"SQLWhere", partyWhere()}}));
    const auto line =
        QRegularExpression(QStringLiteral("Bands.*\\s(%1)\\s*$").arg(moneyPattern()), QRegularExpression::MultilineOption).match(text);
    ASSERT_TRUE(line.hasMatch()) << text.toStdString();
    EXPECT_EQ(line.captured(1), editorLine) << text.toStdString();
    const QList<QStringList> blocks = footerBlocks(text);
    ASSERT_FALSE(blocks.isEmpty()) << text.toStdString();
    EXPECT_EQ(blocks.first(), (QStringList{s.shown[0], s.shown[1], s.shown[2], s.shown[4]})) << text.toStdString();
}

// 33.33 × 2.5 = 83.325 and 10.005 round down to the even cent, 0.125 × 3 = 0.375 up; at 7% tax
// and 10% tip the grand total rounds the other way from the line.
INSTANTIATE_TEST_SUITE_P(Lines, HalfCentWorksheetTest,
                         ::testing::Values(HalfCentLine{"33.33", "2.5", "7", "10", false, false},
                                           HalfCentLine{"33.33", "2.5", "7", "10", true, false},
                                           HalfCentLine{"33.33", "2.5", "7", "10", true, true},
                                           HalfCentLine{"10.005", "1", "7", "10", false, false},
                                           HalfCentLine{"10.005", "1", "7", "10", true, false},
                                           HalfCentLine{"10.005", "1", "7", "10", true, true},
                                           HalfCentLine{"0.125", "3", "7", "10", false, false},
                                           HalfCentLine{"0.125", "3", "7", "10", true, false},
                                           HalfCentLine{"0.125", "3", "7", "10", true, true}));
