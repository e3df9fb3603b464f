#include "CheckBoxPlace.h"
#include "PageInk.h"
#include "PdfQueue.h"
#include "StationeryScreenKit.h"
#include "frmPreview.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <map>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Place cards printed from the Stationery screen on every folded-card stock of the catalogue:
// each copy stands on the lower half of its card, the face that stands the right way up once
// the card is folded across its middle; nothing lands on the half that faces backwards.
enum class Card { Shipped, OwnMade };

struct PlaceCardCase {
    const char* name;
    Card card;
    int names;
};

void PrintTo(const PlaceCardCase& c, std::ostream* os) { *os << c.name; }

// A card a user wrote in the designer: the name large and centred, then the table.
const char* const kOwnCard =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qc\\f0\\fs36 {\\field{\\*\\fldinst MERGEFIELD "
    "\"\\'3cGuest\\'27s Name Here\\'3e\"}{\\fldrslt <Guest's Name Here>}}\\par\\pard\\qc\\f0\\fs20 Table "
    "{\\field{\\*\\fldinst MERGEFIELD \"\\'3cTable#\\'3e\"}{\\fldrslt <Table#>}}\\par}";

class PlaceCardFace : public StationeryMailMergeTest, public ::testing::WithParamInterface<PlaceCardCase> {
protected:
    void TearDown() override
    {
        setPrinting(nullptr);
        StationeryMailMergeTest::TearDown();
    }
    QString cardDocument()
    {
        if (GetParam().card == Card::OwnMade) return QString::fromLatin1(kOwnCard);
        return db().scalar("SELECT Document FROM StationeryTemplates WHERE Style = 'Place Card'").toString();
    }
    // The first `count` households listed on the Mail Merge tab ticked there, the others not.
    void tickFirst(frmStationery& screen, int count)
    {
        screen.tabPreview()->setCurrentIndex(1);
        StationeryMailMerge& tab = *screen.mailMerge();
        QTest::mouseClick(tab.deselectAllButton(), Qt::LeftButton);
        QTableView& grid = *tab.vsfNames();
        QTest::qWait(50);   // the grid laid out as shown
        const int print = tab.names()->columnIndex("Print");
        for (int row = 0; row < count; ++row) {
            const QModelIndex box = grid.model()->index(row, print);
            grid.scrollTo(box);
            QTest::qWait(20);
            clickAt(grid.viewport()->mapToGlobal(checkBoxCentre(grid, box)));
        }
    }
    // The sheets printed: the document the printer is given, kept instead of queued. Forty jobs a
    // run through the shared queue made the turn of every other printing test wait on this one.
    class KeptSheets final : public ForwardingPrinting {
    public:
        KeptSheets(Printing& real, QString keepAs) : ForwardingPrinting(real), keepAs_(std::move(keepAs)) {}
        int submitPdf(const QString&, const QString& pdf, const PrintJobOptions&, QString*) override
        {
            QFile::remove(keepAs_);
            kept_ = QFile::copy(pdf, keepAs_);
            return 1;
        }
        bool kept() const { return kept_; }

    private:
        QString keepAs_;
        bool kept_ = false;
    };
    QString print(frmStationery& screen)
    {
        const QString given = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
        KeptSheets keeping(printing(), given);
        setPrinting(&keeping);
        promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
        whenModal([](QWidget* modal) {
            if (auto* sheets = qobject_cast<frmPreview*>(modal)) sheets->miFPrint_Click();
            modal->close();
        });
        screen.PrintStationery();
        setPrinting(nullptr);
        return keeping.kept() ? given : QString();
    }
};

TEST_P(PlaceCardFace, EveryFoldedStockCarriesEachNameOnTheFaceThatStandsUp)
{
    const PlaceCardCase& c = GetParam();
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    for (int k = 0; k < 30; ++k)
        household(QStringLiteral("Guest%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("Brontë-Hughes"), partyId, true);
    db().execute("UPDATE StationerySetup SET Document = ?, MultiplePerPage = 1 WHERE StationeryID = ?",
                 {cardDocument(), qlonglong(stationeryId)});
    const auto stocks = db().select("SELECT * FROM LabelDefinitions WHERE TentCard <> 0 ORDER BY LabelID");
    ASSERT_GE(stocks.size(), 10);
    for (const QSqlRecord& s : stocks) {
        SCOPED_TRACE(QStringLiteral("stock %1 (%2)").arg(s.value("PartNumber").toString(), s.value("Description").toString())
                         .toStdString());
        db().execute("UPDATE StationerySetup SET LabelID = ? WHERE StationeryID = ?", {s.value("LabelID"), qlonglong(stationeryId)});
        auto screen = openParties();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        tickFirst(*screen, c.names);
        ASSERT_EQ(screen->mailMerge()->lblCount()->text(), QString::number(c.names));
        const QString given = print(*screen);
        ASSERT_FALSE(given.isEmpty()) << "nothing printed: " << promptStandIn.messages().join('|').toStdString();

        const auto points = [&s](const char* column) { return s.value(QLatin1String(column)).toDouble() / 20; };
        const int across = s.value("NumberAcross").toInt(), down = s.value("NumberDown").toInt();
        const auto card = [&](int column, int row) {
            return QRectF(points("LeftMargin") + column * points("HPitch"), points("TopMargin") + row * points("VPitch"),
                          points("LabelWidth"), points("LabelHeight"));
        };
        const auto face = [&](int column, int row) { return card(column, row).adjusted(0, points("LabelHeight") / 2, 0, 0); };
        const int sheets = PageInk::pageCount(given);
        ASSERT_EQ(sheets, (c.names + across * down - 1) / (across * down));
        int copies = 0;
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            // The document the printer was given, word by word: each card's words on its standing face.
            std::map<std::pair<int, int>, int> words;
            for (const PdfWord& w : pdfWords(given, sheet)) {
                const int column = int((w.box.center().x() - points("LeftMargin")) / points("HPitch"));
                const int row = int((w.box.center().y() - points("TopMargin")) / points("VPitch"));
                EXPECT_TRUE(face(column, row).adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
                    << "sheet " << sheet << ": \"" << w.text.toStdString() << "\" from " << w.box.top() << " to "
                    << w.box.bottom() << " pt, the standing face from " << face(column, row).top() << " to "
                    << face(column, row).bottom();
                ++words[{column, row}];
            }
            copies += int(words.size());
            if (sheet > 1) continue;
            // The first sheet as it prints: ink on the standing faces of the cards printed, none above.
            PageInk ink(given, 1);
            ASSERT_TRUE(ink.ok());
            if ((points("Width") > points("Height")) != ink.landscape()) ink.turnClockwise(90);
            for (int column = 0; column < across; ++column)
                for (int row = 0; row < down; ++row) {
                    const QRectF whole = card(column, row);
                    EXPECT_TRUE(ink.blank(whole.adjusted(2, 2, -2, -whole.height() / 2 - 2)))
                        << "ink on the half of card " << column << "," << row << " that faces backwards";
                    EXPECT_EQ(ink.blank(face(column, row).adjusted(2, 2, -2, -2)), !words.count({column, row}))
                        << "card " << column << "," << row;
                }
        }
        EXPECT_EQ(copies, c.names);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, PlaceCardFace,
                         ::testing::Values(PlaceCardCase{"ShippedOne", Card::Shipped, 1},
                                           PlaceCardCase{"ShippedThirty", Card::Shipped, 30},
                                           PlaceCardCase{"OwnMadeOne", Card::OwnMade, 1},
                                           PlaceCardCase{"OwnMadeThirty", Card::OwnMade, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
