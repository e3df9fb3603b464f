#include "LabelConfiguration.h"
#include "MergeScreenFixture.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "MergePrintRequest.h"
#include "ReportDocuments.h"
#include "Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A printer that takes every job; KeepingPrinting keeps the PDF it is given.
class AnyPrinter final : public Printing {
public:
    QStringList printers() override { return {"Office"}; }
    QString defaultPrinter() override { return "Office"; }
    bool isAvailable(const QString& p) override { return p == QLatin1String("Office"); }
    QList<PaperSize> paperSizes(const QString&) override
    {
        return {{1, "Letter", "na_letter_8.5x11in", 12240, 15840}, {9, "A4", "iso_a4_210x297mm", 11906, 16838}};
    }
    QList<PaperBin> bins(const QString&) override { return {}; }
    bool takesCustomPaper(const QString&) override { return true; }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 1; }
};

// Stocks a user makes in Page Setup, in twips: A4 3 x 7, 3 x 8 whose rows add up to the paper
// (as typed in millimetres and as rounded to twips), 2 x 8 with margins; Letter 3 x 10, 4 x 20
// return-address labels, 2 x 5.
struct CustomStock {
    const char* description;
    double width, height, left, top, hPitch, vPitch, paperWidth, paperHeight;
    int across, down;
};
const CustomStock kCustomStocks[] = {
    {"A4 3 x 7", 3969, 2398, 0, 26, 3969, 2398, 11906, 16838, 3, 7},
    {"A4 3 x 8 exact", 3969, 2104.72, 0, 0, 3969, 2104.72, 11906, 16838, 3, 8},
    {"A4 3 x 8 exact in twips", 3969, 2105, 0, 0, 3969, 2105, 11906, 16838, 3, 8},
    {"A4 2 x 8 with margins", 5618, 1922, 264, 731, 5760, 1922, 11906, 16838, 2, 8},
    {"Letter 3 x 10", 3780, 1440, 270, 720, 3960, 1440, 12240, 15840, 3, 10},
    {"Letter 4 x 20", 2520, 720, 405, 720, 2970, 720, 12240, 15840, 4, 20},
    {"Letter 2 x 5", 5760, 2880, 234, 720, 6030, 2880, 12240, 15840, 2, 5},
};

class SheetCapacity : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        setPrinting(&keeping);
        setup = addLabelSetup(party, kFamilyLabels);
        partyGroup = db().scalar("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = ?", {qlonglong(party)}).toLongLong();
        for (const CustomStock& s : kCustomStocks)
            db().execute("INSERT INTO LabelDefinitions (ManufacturerID, PartNumber, Description, LabelWidth, LabelHeight, "
                         "NumberAcross, NumberDown, LeftMargin, TopMargin, HPitch, VPitch, Width, Height) "
                         "VALUES (1, 'Custom', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {s.description, s.width, s.height, s.across, s.down, s.left, s.top, s.hPitch, s.vPitch,
                          s.paperWidth, s.paperHeight});
    }
    void TearDown() override
    {
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }

    // Prints `count` labels "L000", "L001", ... on the stock as the label screen prints them;
    // answers the words of the first sheet of the job's PDF.
    QList<PdfWord> printFirstSheet(qlonglong labelId, int count, int startRow, int startColumn)
    {
        db().execute("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?", {labelId, qlonglong(setup)});
        db().execute("DELETE FROM LabelText WHERE LabelSetupID = ?", {qlonglong(setup)});
        for (int k = 0; k < count; ++k)
            db().execute("INSERT INTO LabelText (LabelSetupID, PartyGroupID, Lookup, Label, Print) VALUES (?, ?, ?, ?, 1)",
                         {qlonglong(setup), partyGroup, name(k), name(k)});
        CDBConnection cnn;
        MergePrintRequest::LabelChoice choice{party, 1, startRow, startColumn, MergeFont{"Liberation Sans", 8, false, false, 0}};
        const auto sheet = GetReportDocument(QStringLiteral("rptLabels"));
        MergePrintRequest::applyTo(*sheet, MergePrintRequest::labels(cnn, choice));
        sheet->Run();
        QFile::remove(kept);
        if (!sheet->PrintReport(false) || !QFile::exists(kept)) return {};
        return pdfWords(kept, 1);
    }
    static QString name(int k) { return QStringLiteral("L%1").arg(k, 3, 10, QLatin1Char('0')); }

    AnyPrinter printer;
    const QString kept = QDir::temp().filePath(QStringLiteral("sheet-capacity-%1.pdf").arg(QCoreApplication::applicationPid()));
    KeepingPrinting keeping{printer, kept};
    long setup = 0;
    qlonglong partyGroup = 0;
};

// Every stock of the catalogue and every size a user makes: the first sheet holds exactly
// across x down labels, each on its own label of the stock, filled down then across, none
// below the last row; a sheet begun at its last position holds that one label there.
TEST_F(SheetCapacity, FirstSheetHoldsEveryLabelOfItsStockAndNoMore)
{
    const auto stocks = db().select("SELECT LabelID, Description, LeftMargin, TopMargin, LabelWidth, LabelHeight, HPitch, "
                                    "VPitch, NumberAcross, NumberDown FROM LabelDefinitions ORDER BY LabelID");
    ASSERT_GT(stocks.size(), 100);
    for (const QSqlRecord& s : stocks) {
        SCOPED_TRACE(QStringLiteral("stock %1 (%2)").arg(s.value(0).toInt()).arg(s.value(1).toString()).toStdString());
        const auto points = [&s](int i) { return s.value(i).toDouble() / 20; };
        const int across = s.value(8).toInt(), down = s.value(9).toInt();
        const auto label = [&](int position) {   // down then across
            return QRectF(points(2) + position / down * points(6), points(3) + position % down * points(7), points(4), points(5))
                .adjusted(-0.5, -0.5, 0.5, 0.5);
        };
        const QList<PdfWord> words = printFirstSheet(s.value(0).toLongLong(), across * down + across + 1, 1, 1);
        ASSERT_EQ(words.size(), across * down);
        QSet<int> printed;
        for (const PdfWord& w : words) {
            const int k = w.text.mid(1).toInt();
            printed.insert(k);
            EXPECT_LT(k, across * down) << w.text.toStdString();
            EXPECT_TRUE(label(k).contains(w.box.center())) << w.text.toStdString() << " stands elsewhere";
        }
        EXPECT_EQ(printed.size(), across * down);
        const QList<PdfWord> last = printFirstSheet(s.value(0).toLongLong(), 2, down, across);
        ASSERT_EQ(last.size(), 1);
        EXPECT_TRUE(label(across * down - 1).contains(last[0].box.center()));
    }
}

} // namespace
