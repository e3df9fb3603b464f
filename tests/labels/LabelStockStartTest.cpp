/*
 * Checks which stock a label set starts on for a given desktop, and how the label screen shows
 * stocks. The first fixture puts a desktop in place before a test creates its label set, then
 * opens the screen and compares the selected row, the stored LabelID and the panel's texts.
 * Another of its tests reads back the painted text of the stock list at three widths. The last
 * fixture needs no desktop: it walks the makers and their stocks and converts the stored twips
 * itself to check the millimetres shown.
 */
#include "CDBConnection.h"
#include "DefaultPrinter.h"
#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "NewParty.h"
#include "PaintedText.h"
#include "PaperNames.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A desktop and what its label screen starts on: the sheet of its paper, and the first label
// stock of the shipped maker on that sheet with its lengths as the stock panel shows them.
struct StockCase {
    PaperDesktop desktop;
    // Compared with PaperSize of the stock's LabelDefinitions row; in the cases below 9 goes with
    // 210 x 297 mm and 1 with 8.5 x 11 in.
    long paper;                // the sheet's paper code
    // Matched against the start of the row's text, together with the " - " that follows it, so
    // "Address 30" cannot match a longer number such as "Address 300".
    const char* stock;         // the part number
    // The three lengths are written with a decimal point here; expectStartStock puts in the
    // locale's own separator.
    const char* height;        // "Label Height:"
    const char* width;         // "Label Width:"
    const char* sheet;         // "Paper Size:"
};

void PrintTo(const StockCase& c, std::ostream* os) { PrintTo(c.desktop, os); }

class LabelStockStart : public MergeScreenTest, public ::testing::WithParamInterface<StockCase> {
protected:
    // The desktop goes on last, after the base fixture is ready and the printing object is
    // cleared, so the label sets made in the test bodies already see it.
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        setPrinting(nullptr);
        desktop_.emplace(GetParam().desktop);
    }
    // Undoes SetUp in reverse: the desktop is taken off while the base fixture still stands.
    void TearDown() override
    {
        desktop_.reset();
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }
    QString shown(frmMergeList& screen, const char* box) { return screen.findChild<QLineEdit*>(box)->text(); }

    // Opens the screen on the given setup and compares list, database and panel. It returns void
    // because the ASSERT macros need that; a fatal failure leaves just this helper, so the tests
    // call it as their last step.
    void expectStartStock(long setup)
    {
        const StockCase& c = GetParam();
        auto screen = open(MergeScreenKind::labels(), "frmLabels");
        auto* stocks = screen->findChild<QListWidget*>("lstLabels");
        ASSERT_NE(stocks->currentItem(), nullptr);
        const qlonglong stock = db().scalar("SELECT LabelID FROM LabelSetup WHERE LabelSetupID = ?", {qlonglong(setup)}).toLongLong();
        EXPECT_EQ(stocks->currentItem()->data(Qt::UserRole).toLongLong(), stock);
        EXPECT_EQ(db().scalar("SELECT PaperSize FROM LabelDefinitions WHERE LabelID = ?", {stock}).toLongLong(), c.paper);
        EXPECT_TRUE(stocks->currentItem()->text().startsWith(QString::fromLatin1(c.stock) + " - ")) << stocks->currentItem()->text().toStdString();
        EXPECT_EQ(screen->findChild<QComboBox*>("cboLabelSetup")->currentText(), QStringLiteral("Generic"));
        const QLocale locale;
        // Replaces a point between two digits. With a decimal comma "38.1 mm" becomes "38,1 mm",
        // while the point that ends "1 in." has no digit after it and stays.
        const auto inLocale = [&locale](const char* text) {
            return QString::fromLatin1(text).replace(QRegularExpression(QStringLiteral("(\\d)\\.(\\d)")),
                                                     QStringLiteral("\\1") + locale.decimalPoint() + QStringLiteral("\\2"));
        };
        EXPECT_EQ(shown(*screen, "txtLabel0"), inLocale(c.height));
        EXPECT_EQ(shown(*screen, "txtLabel1"), inLocale(c.width));
        EXPECT_EQ(shown(*screen, "txtLabel2"), inLocale(c.sheet));
    }

private:
    // Optional, so that the desktop can be put on in SetUp and taken off in TearDown rather than
    // living as long as the fixture object.
    std::optional<OnPaperDesktop> desktop_;
};

// A label set named on the label screen ("Add") starts on a stock of the desktop's paper.
TEST_P(LabelStockStart, ALabelSetNamedThereStartsOnAStockOfTheDesktopsPaper)
{
    CDBConnection cnn;
    expectStartStock(PaperNames(cnn).add(party, PaperLabel, 0, QStringLiteral("Address Labels")));
}

// A new party's label sets too.
TEST_P(LabelStockStart, ANewPartysLabelSetsStartOnAStockOfTheDesktopsPaper)
{
    // The new party replaces the fixture's own, and the context must point to it before the screen
    // opens.
    party = NewParty::create(db(), {6, QString(), QStringLiteral("Our Wedding")});
    context().setEventID(party);
    // With no label set, min() yields NULL, which reads as 0 and is caught by the assertion below.
    const qlonglong setup = db().scalar("SELECT min(LabelSetupID) FROM LabelSetup WHERE PartyID = ?", {qlonglong(party)}).toLongLong();
    ASSERT_NE(setup, 0);
    expectStartStock(long(setup));
}

// The stock list, painted with the screen 1024 pixels wide and narrower, names each stock whole
// enough to tell it from its neighbours: its part number whole and no two rows reading alike.
TEST_P(LabelStockStart, TheStockListTellsEachStockFromItsNeighbours)
{
    CDBConnection cnn;
    PaperNames(cnn).add(party, PaperLabel, 0, QStringLiteral("Address Labels"));
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* stocks = screen->findChild<QListWidget*>("lstLabels");
    // The list paints nothing on a hidden page, so each tab widget that holds it, nested ones
    // included, is turned to the page with the list.
    for (QTabWidget* tabs : screen->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(stocks)) tabs->setCurrentIndex(i);
    auto* makers = screen->findChild<QComboBox*>("cboLabelSetup");
    for (int width : {1024, 800, 640}) {
        screen->resize(width, 768);
        for (int maker = 0; maker < makers->count(); ++maker) {
            makers->setCurrentIndex(maker);
            // Lets the pending layout and list updates run before the viewport's painted text is
            // read.
            QApplication::processEvents();
            const std::string where = makers->currentText().toStdString() + " at " + std::to_string(width);
            const QList<PaintedText> runs = paintedTexts(stocks->viewport());
            QStringList rows;
            for (int row = 0; row < stocks->count(); ++row) {
                const QRect place = stocks->visualItemRect(stocks->item(row));
                // Rows scrolled out of the viewport are not painted and have nothing to compare.
                if (!stocks->viewport()->rect().intersects(place)) continue;
                QString painted;
                // A row may be painted in several runs; those whose position falls inside the
                // row's rectangle are joined in the order they were painted.
                for (const PaintedText& run : runs)
                    if (place.contains(run.at.toPoint())) painted += run.text;
                const QString part = stocks->item(row)->text().section(QStringLiteral(" - "), 0, 0);
                EXPECT_TRUE(painted.startsWith(part)) << where << ": " << painted.toStdString();
                // The rows are collected afresh for each maker and width, so two makers may paint
                // the same text.
                EXPECT_FALSE(rows.contains(painted)) << where << ": " << painted.toStdString();
                rows << painted;
            }
            // Guards against a pass in which no row was in view and the loop above checked
            // nothing.
            EXPECT_FALSE(rows.isEmpty()) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LabelStockStart,
    ::testing::Values(StockCase{{"de_CH", "", true}, 9, "Address 21 A4", "38.1 mm", "63.5 mm", "210 x 297 mm"},
                      StockCase{{"en_GB", "TavrinTrays", true}, 9, "Address 21 A4", "38.1 mm", "63.5 mm", "210 x 297 mm"},
                      StockCase{{"de_DE", "TavrinPDF", true}, 9, "Address 21 A4", "38.1 mm", "63.5 mm", "210 x 297 mm"},
                      StockCase{{"en_US", "TavrinPDF", false}, 1, "Address 30", "1 in.", "2.62 in.", "8.5 x 11 in."}),
    [](const auto& info) { return desktopName({info.param.desktop, info.index}); });

// Every stock measured in millimetres, walked on the label screen maker by maker: the stock panel
// shows its label's height and width to a tenth of a millimetre, as the maker gives them.
class EveryStock : public MergeScreenTest {};

TEST_F(EveryStock, InMillimetresShowsItsLengthsToATenth)
{
    addLabelSetup(party, kFamilyLabels);
    auto screen = open(MergeScreenKind::labels(), "frmLabels");
    auto* makers = screen->findChild<QComboBox*>("cboLabelSetup");
    auto* stocks = screen->findChild<QListWidget*>("lstLabels");
    const QLocale locale;
    int walked = 0;
    // Choosing a maker refills the stock list, so the row count is read again for each one.
    for (int maker = 0; maker < makers->count(); ++maker) {
        makers->setCurrentIndex(maker);
        for (int row = 0; row < stocks->count(); ++row) {
            stocks->setCurrentRow(row);
            const auto stock = db().selectOne("SELECT UnitsOfMeasure, LabelHeight, LabelWidth, PartNumber FROM LabelDefinitions "
                                              "WHERE LabelID = ?",
                                              {stocks->item(row)->data(Qt::UserRole)});
            ASSERT_TRUE(stock);
            // Stocks in other units are passed over; 1 marks millimetres.
            if (stock->value(0).toInt() != 1) continue;
            ++walked;
            const QString part = stock->value(3).toString();
            for (const auto& [box, twips] : {std::pair{"txtLabel0", stock->value(1).toDouble()},
                                             std::pair{"txtLabel1", stock->value(2).toDouble()}}) {
                const QString text = screen->findChild<QLineEdit*>(box)->text();
                ASSERT_TRUE(text.endsWith(QStringLiteral(" mm"))) << part.toStdString() << ": " << text.toStdString();
                // Drops the three characters of " mm", leaving the number to be read in the
                // current locale.
                const QString number = text.chopped(3);
                bool read = false;
                const double mm = locale.toDouble(number, &read);
                ASSERT_TRUE(read) << text.toStdString();
                // 567 twips make a centimetre, so 2400 twips are 42.328 mm and "42.3" lies within
                // half a tenth. The extra 1e-9 lets an exact half pass despite floating-point
                // error.
                EXPECT_NEAR(mm, twips * 10 / 567, 0.05 + 1e-9) << part.toStdString() << " " << box << ": " << text.toStdString();
                // At most one digit after the separator: "42.3" leaves "3", and a whole "100"
                // leaves nothing.
                EXPECT_LE(number.section(locale.decimalPoint(), 1).size(), 1) << text.toStdString();
            }
        }
    }
    // Fails if too few stocks were walked, since empty lists would pass the loops without a single
    // comparison.
    EXPECT_GT(walked, 20);
}

} // namespace
