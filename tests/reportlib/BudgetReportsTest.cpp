/*
 * Checks the figures of the budget summary, the worksheets and the master budget summary on small
 * databases whose amounts can be worked out by hand. The base fixture makes a party and stores
 * categories, then worksheets under them, then items under those; a test runs a report on that
 * database file and looks for whole printed lines, with cells joined by '|'. Much of it is about
 * rounding: which amounts are rounded before they are added, and whether the reports, the stored
 * roll-up and the screen still agree to the cent.
 */
#include "BudgetRollUp.h"
#include "DefaultLocale.h"
#include "MemberRun.h"
#include "RecordGridModel.h"
#include "ScreenTestKit.h"
#include "frmMasterBudget.h"
#include "TestEnvironment.h"

#include <QRegularExpression>
#include <optional>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;

namespace {

// A party's expense categories with worksheets and items, stored as the budget screens store them.
class BudgetFixture : public tavrin::test::TavrinTest {
protected:
    // The base SetUp runs first because the party is stored through db().
    void SetUp() override
    {
        TavrinTest::SetUp();
        party = ReportFixtures(db()).party(QStringLiteral("Summer Wedding"));
    }
    qint64 category(qint64 owner, const char* name, bool vendor, const QVariant& percent = {})
    {
        return db().insert("INSERT INTO ExpenseCategories (PartyID, Category, VendorRequired, PercentBgt) VALUES (?, ?, ?, ?)",
                           {owner, QLatin1String(name), vendor ? 1 : 0, percent});
    }
    // The flag is a column name, which SQL cannot bind as a parameter, so it is put into the text;
    // pass only literals. The first business with that flag set is taken.
    qint64 placeholder(const char* flag)
    {
        return db().scalar(QStringLiteral("SELECT BusinessID FROM Businesses WHERE %1 <> 0").arg(QLatin1String(flag))).toLongLong();
    }
    qint64 vendor(const char* name)
    {
        return db().insert("INSERT INTO Businesses (BusinessName, IsVisible) VALUES (?, 1)", {QLatin1String(name)});
    }
    // A worksheet of a kind (0 budget, 1 actual costs, 2 quote) at its tax and tip rates.
    qint64 worksheet(qint64 cat, int type, double tax = 0, double tip = 0, bool selected = false, qint64 business = 0)
    {
        // A business of 0 stands for the placeholder. Any type but 0 falls to the IsActual one, so
        // the tests that store a quote (type 2) name a vendor.
        if (business == 0) business = placeholder(type == 0 ? "IsBudget" : "IsActual");
        return db().insert("INSERT INTO BusinessPartyAssignments (CategoryID, BusinessID, WorksheetType, Selected, Tax, Tip) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {cat, business, type, selected || type == 1 ? 1 : 0, tax, tip});
    }
    // The taxed and tipped arguments are yes/no marks on the item; the rates they switch on belong
    // to the worksheet. An item marked as taxed on a sheet with a rate of 0 adds no tax.
    void item(qint64 sheet, const char* name, double price, double qty, bool taxed = false, bool tipped = false,
              const QVariant& description = {}, const QVariant& paidBy = {})
    {
        db().execute("INSERT INTO ExpenseItems (BusinessAssignmentID, Item, Description, Price, Qty, Tax, Tip, PaidBy) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {sheet, QLatin1String(name), description, price, qty, taxed ? 1 : 0, tipped ? 1 : 0, paidBy});
    }
    QStringList summary(qint64 partyId, const QString& where)
    {
        return documentLines(*runReportWith("Party Finances - Budget Summary", databaseFile(),
                                            {{"PartyID", partyId}, {"SQLWhere", where}, {"SQLOrderBy", ""}}));
    }
    // The condition begins and ends with a space, so a test can append "AND ..." to it directly.
    QString partyWhere(const char* column = "PartyID") const
    {
        return QStringLiteral(" Where %1 = %2 ").arg(QLatin1String(column)).arg(party);
    }
    static std::string shown(const QStringList& lines) { return lines.join('\n').toStdString(); }

    qint64 party = 0;
};

using BudgetSummaryTest = BudgetFixture;

// The difference is actual less budget: 100 × 2 gives a budget of 200, there are no actual costs,
// and 0 - 200 prints as a negative amount. With a single category the totals line repeats its
// figures.
TEST_F(BudgetSummaryTest, CategoryOfBudgetItemsOnlyPrintsItsBudgetAndANegativeDifference)
{
    const qint64 flowers = category(party, "Flowers", false);
    item(worksheet(flowers, 0), "Bouquet", 100, 2);
    const QStringList lines = summary(party, partyWhere());
    EXPECT_TRUE(lines.contains(moneyLine("Flowers", {200, 0, -200}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Totals:", {200, 0, -200}))) << shown(lines);
}

// The selected quote costs 300 plus 8 % tax, 324, and 324 - 500 is -176. The unselected quote of
// 400 must not count; adding it would give 724. Flowers is stored first, so Catering printing
// above it shows that the vendor category is moved ahead and not left in the order of entry.
TEST_F(BudgetSummaryTest, VendorCategoryTakesTheContractedQuoteOnlyAndComesFirst)
{
    const qint64 flowers = category(party, "Flowers", false);
    item(worksheet(flowers, 0), "Bouquet", 50, 1);
    const qint64 catering = category(party, "Catering", true);
    item(worksheet(catering, 0), "Dinner", 500, 1);
    item(worksheet(catering, 2, 8, 0, true, vendor("Toledo Caterers")), "Dinner", 300, 1, true);
    item(worksheet(catering, 2, 0, 0, false, vendor("Bake-Well Cakes")), "Dinner", 400, 1);
    const QStringList lines = summary(party, partyWhere());
    // indexOf gives -1 for a missing line, so the position is checked before the next line's place
    // is measured from it.
    const qsizetype cateringLine = lines.indexOf(moneyLine("Catering", {500, 324, -176}));
    EXPECT_GE(cateringLine, 0) << shown(lines);
    EXPECT_EQ(lines.indexOf(moneyLine("Flowers", {50, 0, -50})), cateringLine + 1) << shown(lines);
}

TEST_F(BudgetSummaryTest, ActualCostsWithoutBudgetItemsPrintABudgetOfZero)
{
    const qint64 music = category(party, "Music", false);
    // Tax and tip are both taken on the bare amount: 7.5 % of 40 is 3 and 15 % of 40 is 6,
    // together 49. A tip on the taxed 43 would be 6.45 and give 49.45.
    item(worksheet(music, 1, 7.5, 15), "Band", 40, 1, true, true);
    item(worksheet(category(party, "Cake", true), 2, 0, 0, true, vendor("Bake-Well Cakes")), "Cake", 80, 1);
    const QStringList lines = summary(party, partyWhere());
    EXPECT_TRUE(lines.contains(moneyLine("Music", {0, 49, 49}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {0, 80, 80}))) << shown(lines);
}

// Cake differs by 2.02 - 1.00 = 1.02, where the stored amounts differ by 1.01. The budget total is
// 1.00 + 1.00 = 2.00, not the stored 2.01, and its difference is 2.02 - 2.00 = 0.02.
TEST_F(BudgetSummaryTest, DifferencesAndTotalsAddThePrintedAmounts)
{
    // 1.005 prints 1.00 and 2.015 prints 2.02 (half to even).
    const qint64 cake = category(party, "Cake", false);
    item(worksheet(cake, 0), "Cake", 1.005, 1);
    item(worksheet(cake, 1), "Cake", 2.015, 1);
    item(worksheet(category(party, "Favors", false), 0), "Favors", 1.005, 1);
    const QStringList lines = summary(party, partyWhere());
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {1, 2.02, 1.02}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Favors", {1, 0, -1}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Totals:", {2, 2.02, 0.02}))) << shown(lines);
}

TEST_F(BudgetSummaryTest, SecondRunGivesTheSamePagesAndTheDatabaseIsNotWritten)
{
    item(worksheet(category(party, "Flowers", false), 0), "Bouquet", 100, 2);
    const auto first = runReportWith("Party Finances - Budget Summary", databaseFile(), {{"PartyID", party}, {"SQLWhere", partyWhere()}});
    const auto second = runReportWith("Party Finances - Budget Summary", databaseFile(), {{"PartyID", party}, {"SQLWhere", partyWhere()}});
    EXPECT_EQ(goldenPagesText(*first), goldenPagesText(*second));
    // The report's item table must not stay behind in the database file. LIKE ignores the case of
    // ASCII letters, so the name is found however it is written.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE 'BUDGET_REPORT'").toInt(), 0);
}

// The leftover row has the same party and a total of 999, so a report that read the table would
// show it. The summary must come from the items, and the table must still hold its one row
// afterwards.
TEST_F(BudgetSummaryTest, TableLeftByAnOlderProgramIsNeitherReadNorChanged)
{
    item(worksheet(category(party, "Flowers", false), 0), "Bouquet", 100, 2);
    db().execute("CREATE TABLE BUDGET_REPORT (PartyID INTEGER, Category TEXT, VendorRequired INTEGER, WorksheetType INTEGER, "
                 "GrandTotal REAL)");
    db().execute("INSERT INTO BUDGET_REPORT VALUES (?, 'Stale', 0, 0, 999)", {party});
    const QStringList lines = summary(party, partyWhere());
    EXPECT_TRUE(lines.contains(moneyLine("Flowers", {200, 0, -200}))) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Stale")) << shown(lines);
    EXPECT_EQ(db().scalar("SELECT group_concat(Category) FROM BUDGET_REPORT").toString(), "Stale");
}

// A condition that SQL cannot resolve must end in a ReportError, not in an empty report that looks
// like a party without a budget.
TEST_F(BudgetSummaryTest, ConditionOnAColumnTheItemsDoNotHaveReachesTheCaller)
{
    item(worksheet(category(party, "Flowers", false), 0), "Bouquet", 100, 2);
    EXPECT_THROW(summary(party, QStringLiteral(" Where NoSuchColumn = 1 ")), ReportError);
}

TEST_F(BudgetSummaryTest, CallerConditionNamesTheItemTableColumns)
{
    item(worksheet(category(party, "Flowers", false), 0), "Bouquet", 100, 2);
    item(worksheet(category(party, "Music", false), 0), "Band", 300, 1);
    // Callers may qualify columns with BUDGET_REPORT even though the database file has no table of
    // that name here. The report has to keep the name usable in conditions.
    const QStringList lines = summary(party, partyWhere() + QStringLiteral("AND BUDGET_REPORT.Category = 'Music' "));
    EXPECT_TRUE(lines.contains(moneyLine("Music", {300, 0, -300}))) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Flowers")) << shown(lines);
}

// Items exist, so the empty page comes from the missing party and not from missing data. The
// title, the column captions and the footer of a single page still print, but no totals line.
TEST_F(BudgetSummaryTest, NoPartyPrintsTheFrameAlone)
{
    item(worksheet(category(party, "Flowers", false), 0), "Bouquet", 100, 2);
    const QStringList lines = summary(0, QString());
    EXPECT_EQ(lines.first(), "Party Finances - Budget Summary");
    EXPECT_TRUE(lines.contains("Expense Category|Budget|Actual|Over/(Under)")) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Flowers")) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Totals:")) << shown(lines);
    EXPECT_EQ(lines.last(), printedFooter(1, 1));
}

// Two paths work out the same figures: the summary adds up the items itself, while the master
// budget prints amounts kept with the category. The prices have fractions of a cent, for example
// 33.335 × 3 = 100.005, so a difference in where either path rounds would show up in the printed
// lines.
TEST_F(BudgetSummaryTest, AgreesWithTheMasterBudgetsRollUpOfTheSameWorksheets)
{
    const qint64 cake = category(party, "Cake", false);
    item(worksheet(cake, 0, 8.25, 15), "Cake", 33.335, 3, true, true);
    item(worksheet(cake, 1, 7.5, 0), "Cake", 41.105, 2, true, true);
    const qint64 band = category(party, "Band", true);
    item(worksheet(band, 0, 7.5, 15), "Band", 250.125, 1, false, true);
    item(worksheet(band, 2, 8.25, 15, true, vendor("Lakeside Music")), "Band", 199.995, 1, true, true);
    item(worksheet(band, 2, 0, 0, false, vendor("Golden Music")), "Band", 100, 1);
    CDBConnection cnn = CDBConnection::onFile(databaseFile());
    // The roll-up runs for both sides of both categories before the master report is printed,
    // because that report shows the stored amounts and does not add up items.
    for (const auto& [id, vendorRequired] : {std::pair{cake, false}, std::pair{band, true}}) {
        updateMasterBudgetOn(cnn, long(id), true, vendorRequired);
        updateMasterBudgetOn(cnn, long(id), false, vendorRequired);
    }
    const QStringList lines = summary(party, partyWhere());
    const QStringList master = documentLines(*runReportWith("Master Budget Summary", databaseFile(), {{"EventID", party}}));
    for (const QString& line : master) {
        const QStringList cells = line.split('|');
        // Titles, captions, totals and footers are passed over; only the two category lines with
        // all seven cells are compared.
        if (cells.size() != 7 || (cells[0] != "Cake" && cells[0] != "Band")) continue;
        // Category, budget, actual and over/under as the master budget prints them.
        const QString expected = QStringList{cells[0], cells[2], cells[3], cells[6]}.join('|');
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << shown(lines);
    }
    // The loop above checks nothing when the master budget prints neither category, so the two
    // lines are counted as well.
    EXPECT_EQ(master.filter(QRegularExpression("^(Cake|Band)\\|")).size(), 2) << shown(master);
}

// Three categories' budget and actual-costs items with fractions the currency does not show, and
// what each line prints.
struct PrintedSummaryCase {
    const char* locale;
    // One index means the same category in all four arrays. These are the amounts stored on the
    // items; the next two arrays hold what the currency shows of them.
    double budget[3], actual[3];
    double printedBudget[3], printedActual[3];
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// locale instead of dumping the bytes of the struct.
void PrintTo(const PrintedSummaryCase& c, std::ostream* os) { *os << c.locale; }

class BudgetSummaryInACurrency : public BudgetFixture, public ::testing::WithParamInterface<PrintedSummaryCase> {
protected:
    void SetUp() override
    {
        BudgetFixture::SetUp();
        // The optional lets the locale be set here, after the base fixture has stored its party,
        // and not when the fixture object is built.
        inForce_.emplace(QLocale(QString::fromLatin1(GetParam().locale)));
    }
    std::optional<tavrin::test::DefaultLocale> inForce_;   // put back after the test
};

// Each line prints its category's amounts to the currency's decimals, and the totals add the
// printed lines: in yen the budgets print ￥139, ￥518 and ￥9,066 and total ￥9,723, not the
// ￥9,724 their stored 9,724.2 would round to.
TEST_P(BudgetSummaryInACurrency, TotalsAddTheLinesAsPrinted)
{
    const PrintedSummaryCase& c = GetParam();
    // QLocale() picks up the default locale at the moment of the call, which is the one SetUp put
    // in force for this case.
    const auto money = [](double amount) { return Currency::fromDouble(amount).toString(QLocale()); };
    const char* const names[] = {"Cake", "Flowers", "Hall"};
    double budgets = 0, actuals = 0;
    QStringList expected;
    for (int i = 0; i < 3; ++i) {
        const qint64 id = category(party, names[i], false);
        item(worksheet(id, 0), "Budget item", c.budget[i], 1);
        item(worksheet(id, 1), "Actual item", c.actual[i], 1);
        // The difference is taken between printed amounts too. In yen, Cake prints 151 - 139 = 12,
        // where the stored 150.6 - 139.4 = 11.2 would print 11.
        expected << QStringList{QLatin1String(names[i]), money(c.printedBudget[i]), money(c.printedActual[i]),
                                money(c.printedActual[i] - c.printedBudget[i])}.join('|');
        budgets += c.printedBudget[i];
        actuals += c.printedActual[i];
    }
    // The last cell follows from the two printed totals: in yen 9,651 - 9,723 is -72, while the
    // stored totals differ by -72.6 and would round to -73.
    expected << QStringList{QStringLiteral("Totals:"), money(budgets), money(actuals), money(actuals - budgets)}.join('|');
    const QStringList lines = summary(party, partyWhere());
    for (const QString& line : expected) EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << shown(lines);
}

// Yen: stored actuals 9,651.6 print as ￥9,651. Dinars: budgets 1.2344, 2.0004 and 0.0004
// print 1.234, 2.000 and 0.000 (stored 3.2352). Dollars: 1.004, 2.004, 0.004 print $3.00 in
// all (stored 3.012). Halves go to even.
INSTANTIATE_TEST_SUITE_P(Currencies, BudgetSummaryInACurrency,
                         ::testing::Values(PrintedSummaryCase{"ja_JP", {139.4, 518.4, 9066.4}, {150.6, 500.5, 9000.5},
                                                              {139, 518, 9066}, {151, 500, 9000}},
                                           PrintedSummaryCase{"ar_KW", {1.2344, 2.0004, 0.0004}, {1.2346, 0.0005, 5.0015},
                                                              {1.234, 2, 0}, {1.235, 0, 5.002}},
                                           PrintedSummaryCase{"en_US", {1.004, 2.004, 0.004}, {1.005, 2.015, 0.125},
                                                              {1, 2, 0}, {1, 2.02, 0.12}}));

class BudgetWorksheetsTest : public BudgetFixture {
protected:
    QStringList worksheets(const QString& where, int type)
    {
        return documentLines(*runReportWith("Party Finances - Budget Worksheets", databaseFile(),
                                            {{"PartyID", party}, {"WorksheetType", type}, {"SQLWhere", where}, {"SQLOrderBy", ""}}));
    }
    // A footer's four figures as they print, with the rates of one worksheet or none for the
    // report's totals.
    static QStringList footer(double sub, double tax, double tip, double grand, std::optional<double> taxRate = {},
                              std::optional<double> tipRate = {})
    {
        // With a rate the caption carries it in brackets before the colon; without one it is just
        // "Tax:" or "Tip:". An empty optional differs from a rate of 0, which is printed.
        const auto rated = [](const char* kind, std::optional<double> rate) {
            return QLatin1String(kind) + (rate ? QStringLiteral(" (%1)").arg(percent(*rate)) : QString()) + ':';
        };
        return {moneyLine("Sub Total:", {sub}), moneyLine(rated("Tax", taxRate), {tax}), moneyLine(rated("Tip", tipRate), {tip}),
                moneyLine("Grand Total:", {grand})};
    }
    // Each footer's four figures with their captions, in the order they print.
    static QStringList footers(const QStringList& lines)
    {
        // The pattern is not tied to the start of the line, so "Report Totals|Sub Total:|..." is
        // captured from "Sub Total" on, and the report's totals compare like any other footer. The
        // colon and bar it requires keep out column captions such as a plain "Tax".
        static const QRegularExpression figure(QStringLiteral(R"((Sub Total|Tax|Tip|Grand Total)( \([^)]*\))?:\|.*$)"));
        QStringList out;
        for (const QString& l : lines)
            if (const auto m = figure.match(l); m.hasMatch()) out << m.captured(0);
        return out;
    }
};

// Cake adds up to 120 with both items taxed: 8.25 % is 9.90. Only the tiered cake is tipped, so
// the tip is 15 % of 100 and the total 144.90. Decor has 40 plus 7.5 % tax, 43. The report's
// totals add the two footers: 160, 12.90, 15 and 187.90.
TEST_F(BudgetWorksheetsTest, EachCategoryAtItsOwnRatesWithItsOwnFooterAndTheReportsTotals)
{
    const qint64 cake = worksheet(category(party, "Cake", false), 0, 8.25, 15);
    item(cake, "Tiered cake", 100, 1, true, true, "Three layers", "Hosts");
    item(cake, "Topper", 20, 1, true);
    item(worksheet(category(party, "Decor", false), 0, 7.5, 0), "Candles", 10, 4, true);
    const QStringList lines = worksheets(QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party), 0);
    // The two check boxes print no text.
    EXPECT_TRUE(lines.contains("||Tiered cake|Three layers|" + money(100) + "|1|" + money(100) + "|Hosts")) << shown(lines);
    const QStringList expected = footer(120, 9.9, 15, 144.9, 8.25, 15) + footer(40, 3, 0, 43, 7.5, 0) + footer(160, 12.9, 15, 187.9);
    EXPECT_EQ(footers(lines), expected) << shown(lines);
    // The report's totals must follow directly on the last category's footer, with no line between
    // them.
    EXPECT_EQ(lines.indexOf(moneyLine("Report Totals|Sub Total:", {160})), lines.indexOf(moneyLine("Grand Total:", {43})) + 1)
        << shown(lines);
}

// A price of one unit prints the decimals it holds, as the worksheet shows it; the line's amount
// is to the cent: 1,000 favours at 0.125 print 0.125 and 125.00.
TEST_F(BudgetWorksheetsTest, APricePrintsTheDecimalsItHolds)
{
    const qint64 favours = worksheet(category(party, "Favors", false), 0, 0, 0);
    item(favours, "Favors", 0.125, 1000);
    // 3 × 0.1234 is 0.3702, so the amount prints 0.37 while the price keeps its four decimals.
    item(favours, "Ribbon", 0.1234, 3);
    const QStringList lines = worksheets(QString(), 0);
    const QLocale locale;
    // A unit is a ten-thousandth, so 1250 units are 0.125.
    EXPECT_TRUE(lines.contains("||Favors||" + Currency::fromUnits(1250).toPriceString(locale) + "|1000|" + money(125) + "|")) << shown(lines);
    EXPECT_TRUE(lines.contains("||Ribbon||" + Currency::fromUnits(1234).toPriceString(locale) + "|3|" + money(0.37) + "|")) << shown(lines);
    // The expected lines are built with toPriceString itself, so this checks separately that it
    // really shows three decimals.
    EXPECT_TRUE(Currency::fromUnits(1250).toPriceString(locale).contains(locale.toString(0.125, 'f', 3))) << shown(lines);
}

TEST_F(BudgetWorksheetsTest, TaxIsWorkedOutOnTheExactAmountAsTheRollUpAddsIt)
{
    // 2.025 prints 2.02; its tax is 25 % of 2.025, 0.50625, printed 0.51; the grand total
    // 2.53125 prints 2.53, the category's figure on every budget page.
    item(worksheet(category(party, "Cake", false), 0, 25, 0), "Cake", 2.025, 1, true);
    // Working from the printed 2.02 instead would give a tax of 0.505, printed 0.50, and a grand
    // total of 2.525, printed 2.52. Both figures would then be a cent short.
    const QStringList lines = worksheets(QString(), 0);
    const QStringList expected = footer(2.02, 0.51, 0, 2.53, 25, 0) + footer(2.02, 0.51, 0, 2.53, 25, 0);
    EXPECT_EQ(footers(lines), expected) << shown(lines);
}

// A category's figures agree to the cent in the budget summary, the budget and actual-cost
// worksheets and on the Party Finances screen, on amounts with fractions of a cent: 2.5 × 33.33
// is 83.325, shown 83.32 and twice 166.64 (not 166.65, the exact sum rounded), and the actual
// cost 10,170.375.
TEST_F(BudgetWorksheetsTest, ACategorysFiguresAgreeOnEveryBudgetPageAndTheScreen)
{
    const qint64 catering = category(party, "Catering", false);
    // Two equal items on one sheet tell the two ways of adding apart: a single line of 83.325
    // would print 83.32 either way.
    const qint64 budgetSheet = worksheet(catering, 0);
    item(budgetSheet, "Buffet", 33.33, 2.5);
    item(budgetSheet, "Desserts", 33.33, 2.5);
    item(worksheet(catering, 1), "Buffet", 4068.15, 2.5);
    CDBConnection cnn = CDBConnection::onFile(databaseFile());
    // The roll-up is brought up to date before the screen opens, since storing the items here does
    // not go through the budget screens.
    updateMasterBudgetOn(cnn, long(catering), true, false);
    updateMasterBudgetOn(cnn, long(catering), false, false);

    const QStringList lines = summary(party, partyWhere());
    // These are assertions because the later checks compare the worksheets and the screen with the
    // same figures. The difference is 10,170.38 - 166.64 = 10,003.74.
    ASSERT_TRUE(lines.contains(moneyLine("Catering", {166.64, 10170.38, 10003.74}))) << shown(lines);
    ASSERT_TRUE(lines.contains(moneyLine("Totals:", {166.64, 10170.38, 10003.74}))) << shown(lines);
    const QString where = QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party);
    EXPECT_TRUE(footers(worksheets(where, 0)).contains(moneyLine("Grand Total:", {166.64}))) << shown(worksheets(where, 0));
    EXPECT_TRUE(footers(worksheets(where, 1)).contains(moneyLine("Grand Total:", {10170.38}))) << shown(worksheets(where, 1));

    // The screen is given no party of its own, so the context must hold it before the screen is
    // shown.
    context().setEventID(party);
    // Declared before the screen, the shell is destroyed after it, so the pointer handed over
    // stays valid for the screen's whole life.
    tavrin::test::RecordingShell shell;
    frmMasterBudget screen;
    screen.setShell(&shell);
    screen.show();
    RecordGridModel& grid = *screen.categories();
    // Joins the displayed cells with '|' in the order of the summary's columns, so that a grid row
    // can be compared with the same text as a printed line.
    auto row = [&grid](int r) {
        QStringList cells;
        for (const char* column : {"Category", "Budget", "Actual", "OverUnder"})
            cells << grid.index(r, grid.columnIndex(QLatin1String(column))).data().toString();
        return cells.join('|');
    };
    // One category and the totals row; the rows are read by number below, so a different count
    // ends the test.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(row(0), moneyLine("Catering", {166.64, 10170.38, 10003.74}));
    EXPECT_EQ(row(1), moneyLine("Totals:", {166.64, 10170.38, 10003.74}));
    // No payment was stored, so the whole actual cost is still due.
    EXPECT_EQ(grid.index(0, grid.columnIndex("BalanceDue")).data().toString(), money(10170.38));
}

// Each absent text is left out for its own reason: "Leftover sheet" is an actual-costs sheet under
// a vendor category, "Dinner" is a contracted quote, and "Band" stands on a budget worksheet. Only
// Flowers has both the right type and a category without a vendor.
TEST_F(BudgetWorksheetsTest, ActualCostsListOnlyCategoriesBoughtWithoutAVendor)
{
    item(worksheet(category(party, "Flowers", false), 1, 7.5, 0), "Bouquet", 30, 1);
    const qint64 catering = category(party, "Catering", true);
    item(worksheet(catering, 1), "Leftover sheet", 99, 1);
    item(worksheet(catering, 2, 0, 0, true, vendor("Toledo Caterers")), "Dinner", 300, 1);
    item(worksheet(category(party, "Music", false), 0), "Band", 300, 1);
    const QString text = worksheets(QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party), 1).join('\n');
    EXPECT_TRUE(text.contains("Bouquet")) << text.toStdString();
    for (const char* absent : {"Leftover sheet", "Dinner", "Band", "Catering"}) EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST_F(BudgetWorksheetsTest, NoItemsPrintTheFrameAlone)
{
    // The category has no worksheet at all, so it must print neither a heading with empty figures
    // nor a footer of zeros.
    category(party, "Flowers", false);
    const QStringList lines = worksheets(QStringLiteral(" Where ExpenseCategories.PartyID = %1 ").arg(party), 0);
    EXPECT_EQ(lines.first(), "Party Finances - Budget Worksheets");
    EXPECT_TRUE(footers(lines).isEmpty()) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Report Totals"));
    EXPECT_EQ(lines.last(), printedFooter(1, 1));
}

class MasterBudgetTest : public BudgetFixture {
protected:
    // Writes the category's amounts directly, without items or the roll-up, so that a test can
    // choose fractions of a cent for each column.
    void stored(qint64 cat, double budget, double actual, double payments)
    {
        db().execute("UPDATE ExpenseCategories SET Budget = ?, Actual = ?, PaymentsMade = ? WHERE CategoryID = ?",
                     {budget, actual, payments, cat});
    }
    QStringList master(const QVariantMap& members)
    {
        return documentLines(*runReportWith("Master Budget Summary", databaseFile(), members));
    }
};

TEST_F(MasterBudgetTest, BalanceOverUnderAndTotalsComeFromThePrintedAmounts)
{
    // 1.005 prints 1.00, 2.015 prints 2.02, 0.505 prints 0.50.
    stored(category(party, "Cake", false, 50), 1.005, 2.015, 0.505);
    stored(category(party, "Decor", false, 50), 1.005, 3, 3);
    stored(category(ReportFixtures(db()).party("Other Party"), "Tent", false, 100), 9, 9, 9);
    // The condition names a column that does not exist, yet the lines print: this report picks its
    // rows by EventID and does not use SQLWhere. The other party's Tent shows that the choice by
    // party works.
    const QStringList lines = master({{"EventID", party}, {"SQLWhere", " Where Nothing = 1 "}});
    EXPECT_TRUE(lines.contains("Expense Category|Budget Corvane|Budget|Actual|Payments|Balance|Over/(Under)")) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {1, 1, 2.02, 0.5, 1.52, 1.02}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Decor", {1, 1, 3, 3, 0, 2}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Totals:", {2, 2, 5.02, 3.5, 1.52, 3.02}))) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Tent"));
}

TEST_F(MasterBudgetTest, NullAmountPrintsEmptyAndEmptiesTheDifferencesThatUseIt)
{
    // The lines may come from a table of that name as well as from the shipped view.
    db().execute("DROP VIEW spCategories");
    db().execute("CREATE TABLE spCategories (EventID INTEGER, Category TEXT, ABudget REAL, Budget REAL, Actual REAL, "
                 "PaymentsMade REAL)");
    db().execute("INSERT INTO spCategories VALUES (?, 'Cake', 5, NULL, 20, 5), (?, 'Decor', NULL, 10, 30, NULL)", {party, party});
    const QStringList lines = master({{"EventID", party}});
    EXPECT_TRUE(lines.contains(moneyLine("Cake", {5, std::nullopt, 20, 5, 15, std::nullopt}))) << shown(lines);
    EXPECT_TRUE(lines.contains(moneyLine("Decor", {std::nullopt, 10, 30, std::nullopt, std::nullopt, 20}))) << shown(lines);
    // In the totals a null counts as nothing: budgets 10, actuals 50, payments 5. Balance and
    // over/under are then taken from those totals, 50 - 5 = 45 and 50 - 10 = 40, and not added up
    // from the lines, which show only 15 and 20.
    EXPECT_TRUE(lines.contains(moneyLine("Totals:", {5, 10, 50, 5, 45, 40}))) << shown(lines);
}

TEST_F(MasterBudgetTest, WithoutAPartyPrintsNoLines)
{
    // Amounts are stored so that there is a line to leave out when no EventID is given.
    stored(category(party, "Cake", false, 50), 10, 20, 5);
    const QStringList lines = master({});
    EXPECT_FALSE(lines.join('\n').contains("Cake")) << shown(lines);
    EXPECT_FALSE(lines.join('\n').contains("Totals:")) << shown(lines);
    EXPECT_EQ(lines.last(), printedFooter(1, 1));
}

} // namespace
