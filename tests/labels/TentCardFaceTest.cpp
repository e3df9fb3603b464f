/*
 * Prints a full sheet of two-line cards on each tent-card stock and checks that one job from two
 * sides. printSheet points the fixture's single label setup at a stock, refills its LabelText rows
 * and prints, which leaves two files: the PDF handed to the queue, kept by KeepingPrinting, and
 * the PDF the queue itself produces. The test reads word boxes from the first and looks for ink in
 * the second, measuring both against card rectangles worked out from the stock's own columns.
 */
#include "LabelConfiguration.h"
#include "MergePrintRequest.h"
#include "MergeScreenFixture.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "Printing.h"
#include "ReportDocuments.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Every folded-card stock of the catalogue, a sheet of place cards printed through the queue as
// the label screen prints it: each card's words stand on its lower half, the face that stands
// the right way up once the card is folded across its middle, centred on that face; nothing
// crosses the fold or lands on the upper half.
class TentCardFace : public MergeScreenTest {
protected:
    void SetUp() override
    {
        MergeScreenTest::SetUp();
        setup = addLabelSetup(party, kFamilyLabels);
        // Set once for the whole test, since printSheet changes only LabelID on this row.
        db().execute("UPDATE LabelSetup SET ContentJustification = 1 WHERE LabelSetupID = ?", {qlonglong(setup)});
        partyGroup = db().scalar("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = ?", {qlonglong(party)}).toLongLong();
    }
    void TearDown() override
    {
        // printSheet installs a KeepingPrinting that lives on its stack. Clearing it here too
        // covers a print that ends in an exception before reaching its own reset.
        setPrinting(nullptr);
        MergeScreenTest::TearDown();
    }
    // A full sheet of two-line cards on the stock, printed; answers the queue's file.
    PdfQueueTurn::Landed printSheet(const QSqlRecord& stock, const QString& kept)
    {
        db().execute("UPDATE LabelSetup SET LabelID = ? WHERE LabelSetupID = ?", {stock.value("LabelID"), qlonglong(setup)});
        db().execute("DELETE FROM LabelText WHERE LabelSetupID = ?", {qlonglong(setup)});
        const int cards = stock.value("NumberAcross").toInt() * stock.value("NumberDown").toInt();
        // Both %1 marks take the same number, so card 3 reads "Seán O'Brien-Hughes 3" above "Table
        // 3". One row per position fills the sheet exactly.
        for (int k = 0; k < cards; ++k)
            db().execute("INSERT INTO LabelText (LabelSetupID, PartyGroupID, Lookup, Label, Print) VALUES (?, ?, ?, ?, 1)",
                         {qlonglong(setup), partyGroup, k, QStringLiteral("Seán O'Brien-Hughes %1\r\nTable %1").arg(k)});
        // Wraps whatever printing() answers at this moment, so it has to be built before
        // setPrinting puts it in that place.
        KeepingPrinting keeping(printing(), kept);
        setPrinting(&keeping);
        CDBConnection cnn;
        const MergePrintRequest::LabelChoice choice{party, 1, 1, 1, MergeFont{"Liberation Sans", 18, true, false, 0}};
        const auto sheet = GetReportDocument(QStringLiteral("rptLabels"));
        MergePrintRequest::applyTo(*sheet, MergePrintRequest::labels(cnn, choice));
        sheet->Run();
        const PdfQueueTurn queue;
        // The answer has to be waiting before PrintReport(true) asks for a printer.
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        const bool printed = sheet->PrintReport(true);
        // Reset before any return: keeping dies with this call, and the next stock would otherwise
        // wrap a dead object.
        setPrinting(nullptr);
        if (!printed) return {};
        // The title comes from the options the job was really submitted with, so the wait is for
        // this job and not for another in the same queue.
        return queue.waitForJobTitled(keeping.lastOptions().title);
    }
    long setup = 0;
    qlonglong partyGroup = 0;
};

TEST_F(TentCardFace, EveryFoldedCardStockPrintsItsTextOnTheFaceThatStandsUp)
{
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const auto stocks = db().select("SELECT * FROM LabelDefinitions WHERE TentCard <> 0 ORDER BY LabelID");
    // Keeps the loop from passing on an empty or nearly empty catalogue.
    ASSERT_GE(stocks.size(), 10);
    const QString kept = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
    for (const QSqlRecord& s : stocks) {
        SCOPED_TRACE(QStringLiteral("stock %1 (%2)").arg(s.value("PartNumber").toString(), s.value("Description").toString())
                         .toStdString());
        // Twips to points: 1440 twips are 72 pt, one inch.
        const auto points = [&s](const char* column) { return s.value(QLatin1String(column)).toDouble() / 20; };
        const int across = s.value("NumberAcross").toInt(), down = s.value("NumberDown").toInt();
        // Column and row count from 0. The pitch is the step from one card to the next, which may
        // be more than the card's own size.
        const auto card = [&](int column, int row) {
            return QRectF(points("LeftMargin") + column * points("HPitch"), points("TopMargin") + row * points("VPitch"),
                          points("LabelWidth"), points("LabelHeight"));
        };
        const auto landed = printSheet(s, kept);
        ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
        PageInk ink(landed.path, 1);
        // ink is still used further down, so PageInk has to have read the page before the file
        // goes.
        QFile::remove(landed.path);

        // The document the queue was given, word by word.
        QMap<QPair<int, int>, QRectF> inked;   // each card's words, as one box
        for (const PdfWord& w : pdfWords(kept, 1)) {
            // The cast drops the fraction: with a left margin of 36 pt and a pitch of 252 pt, a
            // word centred at 300 gives 264 / 252 = 1.04, column 1.
            const int column = int((w.box.center().x() - points("LeftMargin")) / points("HPitch"));
            const int row = int((w.box.center().y() - points("TopMargin")) / points("VPitch"));
            // Y grows downwards, so moving the top edge by half the height leaves the lower half:
            // a card from 36 to 180 pt has its face from 108 to 180.
            const QRectF face = card(column, row).adjusted(0, points("LabelHeight") / 2, 0, 0);
            EXPECT_TRUE(face.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                << "\"" << w.text.toStdString() << "\" from " << w.box.top() << " to " << w.box.bottom()
                << " pt, the lower face from " << face.top() << " to " << face.bottom();
            // A card's first word meets a null rectangle, and united() with a null rectangle gives
            // back the other one.
            inked[{column, row}] = inked.value({column, row}).united(w.box);
        }
        // A card without words makes the count too small, and a word outside the grid adds a key
        // of its own.
        ASSERT_EQ(inked.size(), across * down);
        for (auto it = inked.cbegin(); it != inked.cend(); ++it) {
            const QRectF face = card(it.key().first, it.key().second).adjusted(0, points("LabelHeight") / 2, 0, 0);
            // The box spans both lines, so this measures the text block as a whole and not each
            // line.
            EXPECT_NEAR(it.value().center().y(), face.center().y(), 4) << "card " << it.key().first << "," << it.key().second;
        }

        // The queue's page: ink on each card's lower half only.
        ASSERT_TRUE(ink.ok());
        // The queue's page may lie the other way from the stock. A quarter turn brings it into the
        // same coordinates as card().
        if ((points("Width") > points("Height")) != ink.landscape()) ink.turnClockwise(90);
        for (int column = 0; column < across; ++column)
            for (int row = 0; row < down; ++row) {
                const QRectF c = card(column, row);
                // Two points are left out at the edges and on each side of the fold. On a card 144
                // pt high this looks from 2 to 70 pt, and the next check from 74 to 142.
                EXPECT_TRUE(ink.blank(c.adjusted(2, 2, -2, -c.height() / 2 - 2)))
                    << "ink on the upper half of card " << column << "," << row;
                // Without this, a blank page would pass the check above.
                EXPECT_FALSE(ink.blank(c.adjusted(2, c.height() / 2 + 2, -2, -2)))
                    << "no ink on the lower half of card " << column << "," << row;
            }
    }
}

} // namespace
