#include "WorksheetItemAmount.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tavrin;

namespace {

struct Line {
    double price, qty;
    bool tax, tip;
};

struct Case {
    const char* name;
    QList<Line> lines;
    double taxRate, tipRate;
    const char *sub, *tax, *tip, *grand;
};

QString text(Currency c) { return c.isValid() ? QString::number(c.toDouble(), 'f', 2) : Currency::errorText(); }

} // namespace

// One rule for a worksheet's figures: the sub-total is the sum of the lines' totals as shown,
// the grand total the sum of the lines' grand totals as shown; tax and tip shown make the parts
// add up to the grand total, on awkward amounts.
TEST(WorksheetTotalsTest, ShownPartsAddUpToTheSumOfTheLinesAsShown)
{
    const QList<Line> halfCents(9, Line{0.125, 1, true, true});
    const Case cases[] = {
        {"33.33 × 2.5 at 7.5%", {{33.33, 2.5, true, false}}, 7.5, 0, "83.32", "6.25", "0.00", "89.57"},
        {"10,170.375", {{4068.15, 2.5, false, false}}, 0, 0, "10170.38", "0.00", "0.00", "10170.38"},
        {"catering at 8.25% and 18%", {{4.5, 60, true, false}, {34.95, 60, true, true}, {2.99, 4, true, false}, {150, 1, false, false}},
         8.25, 18, "2528.96", "196.27", "377.46", "3102.69"},
        {"nine half-cent lines at 8.25% and 15%", halfCents, 8.25, 15, "1.08", "0.18", "0.09", "1.35"},
        {"two half-cent lines", {{0.005, 1, false, false}, {0.1, 0.05, true, false}}, 10, 15, "0.00", "0.01", "0.00", "0.01"},
        {"negative line", {{-33.33, 2.5, true, true}}, 7.5, 15, "-83.32", "-6.25", "-12.50", "-102.07"},
    };
    for (const Case& c : cases) {
        WorksheetTotals totals;
        Currency lines;   // the lines' grand totals as each is shown
        for (const Line& l : c.lines) {
            const WorksheetItemAmounts item = worksheetItemAmounts(Currency::fromDouble(l.price), l.qty, l.tax, l.tip, c.taxRate, c.tipRate);
            totals.add(item);
            lines += item.grandTotal.roundedAsShown(QLocale());
        }
        const WorksheetTotals::Shown shown = totals.shown();
        EXPECT_EQ(text(shown.subTotal), c.sub) << c.name;
        EXPECT_EQ(text(shown.tax), c.tax) << c.name;
        EXPECT_EQ(text(shown.tip), c.tip) << c.name;
        EXPECT_EQ(text(shown.grandTotal), c.grand) << c.name;
        EXPECT_EQ(shown.subTotal + shown.tax + shown.tip, shown.grandTotal) << c.name;
        EXPECT_EQ(shown.grandTotal, lines) << c.name;
    }
}

TEST(WorksheetTotalsTest, ALineBeyondWhatMoneyHoldsMakesEveryFigureAnError)
{
    WorksheetTotals totals;
    totals.add(worksheetItemAmounts(Currency::fromDouble(900000000000000.0), 1000.5, true, false, 7.5, 0));
    EXPECT_FALSE(totals.shown().isValid());
    EXPECT_EQ(text(totals.shown().grandTotal), "#Error");
}

namespace {

// A locale's worksheet: three items of 1.235 and one of 0.5; the totals it shows.
struct WorksheetInALocale {
    const char* locale;
    double line, subTotal;   // each line and the sub-total as shown
};

class LocaleWorksheetTotals : public ::testing::TestWithParam<WorksheetInALocale> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLatin1String(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

} // namespace

// Lines and totals show the currency's own decimals, each line rounded once from its stored
// amount and the total their sum: three dinar lines of 1.235 total 4.205, not the cents' 4.200;
// yen lines of 1.235 and 0.5 show 1 and 0 and total 3 yen.
TEST_P(LocaleWorksheetTotals, ShowTheSumOfTheStoredAmountsInTheCurrencysDecimals)
{
    const WorksheetInALocale& c = GetParam();
    WorksheetTotals totals;
    for (double price : {1.235, 1.235, 1.235, 0.5}) totals.add(worksheetItemAmounts(Currency::fromDouble(price), 1, false, false, 0, 0));
    const WorksheetTotals::Shown shown = totals.shown();
    EXPECT_EQ(shown.subTotal, Currency::fromDouble(c.subTotal));
    EXPECT_EQ(shown.grandTotal, shown.subTotal);
    EXPECT_EQ(shownBudgetFigure(Currency::fromDouble(1.235)), Currency::fromDouble(c.line));
    EXPECT_EQ(shownBudgetFigure(Currency::fromDouble(1.235)).toString(QLocale()), Currency::fromDouble(1.235).toString(QLocale()));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleWorksheetTotals,
                         ::testing::Values(WorksheetInALocale{"ar_KW", 1.235, 4.205}, WorksheetInALocale{"ja_JP", 1, 3},
                                           WorksheetInALocale{"en_US", 1.24, 4.22}),
                         [](const ::testing::TestParamInfo<WorksheetInALocale>& info) { return std::string(info.param.locale); });
