#include "PdfQueue.h"
#include "KitDocumentPrinting.h"
#include "StationeryKit.h"
#include "StationeryMerge.h"
#include "StationeryPaper.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct OrderCase {
    const char* name;
    int copies;
    int from;
    int to;
    QList<int> sheets;
};

class SheetOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SheetOrder, EachCopyOfTheRangeInTurn)
{
    PrintChoice choice;
    choice.copies = GetParam().copies;
    choice.fromPage = GetParam().from;
    choice.toPage = GetParam().to;
    EXPECT_EQ(KitDocumentPrinting::sheetOrder(choice, 3), GetParam().sheets);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetOrder,
                         ::testing::Values(OrderCase{"TwoCopiesOfTwoToThree", 2, 2, 3, {2, 3, 2, 3}},
                                           OrderCase{"AllPages", 1, 0, 0, {1, 2, 3}},
                                           OrderCase{"RangeBeyondTheEnd", 1, 2, 9, {2, 3}},
                                           OrderCase{"NoCopiesMeansOne", 0, 1, 1, {1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real scheduler: two copies of pages 2-3 of a merged letter land on the cups-pdf queue
// as one four-page PDF at the item's paper size.
class CupsStationeryPrint : public StationeryTest {};

TEST_F(CupsStationeryPrint, OneJobOfFourSheetsOnTheItemsPaper)
{
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF"))
        GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const long item = addItem(1, 9, 0, "TavrinPDF");
    for (const char* name : {"Ann Archer", "Bob Baker", "Cy Carter"})
        addRecipient(item, name, true);
    auto doc = letterFromRtf(2);
    ASSERT_EQ(StationeryMerge::run(*doc, db(), item, dataFolder()), StationeryMerge::Outcome::Merged);
    CDocument paper;
    ASSERT_TRUE(loadStationeryPaper(db(), item, paper));

    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const PdfQueueTurn queue;
    PrintChoice choice = KitDocumentPrinting::initialChoice(paper, 3);
    choice.copies = 2;
    choice.fromPage = 2;
    QString error;
    ASSERT_TRUE(KitDocumentPrinting::print(*doc, paper, choice, "Tavrin stationery " + stamp, &error))
        << error.toStdString();

    const auto landed = queue.waitForJob("Tavrin_stationery_" + stamp + "*.pdf");
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    EXPECT_TRUE(landed.info.contains(QRegularExpression("Pages:\\s+4\\b"))) << landed.info.toStdString();
    EXPECT_TRUE(landed.info.contains("(A4)")) << landed.info.toStdString();
    QFile::remove(landed.path);
}

} // namespace
