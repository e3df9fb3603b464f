/*
 * Prints whole mail-outs and checks that the copies come out in the order of the Mail Merge grid,
 * for letters and for cards laid four to a sheet. Each case stores shuffled households, ticks them
 * in the grid, prints through the TavrinPDF queue and reads the names back from the PDF. Grid
 * labels and printed names go through the same clean-up before they are compared place by place.
 * The order of setup matters: the answers to the print prompt and to the preview must be waiting
 * before printing starts, because they are used while it runs.
 */
#include "PageInk.h"
#include "PdfQueue.h"
#include "RecordGridModel.h"
#include "StationeryScreenKit.h"
#include "frmPreview.h"
#include "frmPrintPreview.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>
#include <map>

using namespace tavrin;
using namespace tavrin::test;

namespace {

// A mail-out of households stored in no order of their names: the merged copies print in the
// order the Mail Merge grid lists them (by look-up name, as the labels and envelopes print), so
// each page goes into the envelope that comes with it.
enum class Way { OnePerPage, SeveralToASheet };

// One parameter set. The name becomes the end of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct MailOutCase {
    const char* name;
    bool japanese;
    Way way;
};

void PrintTo(const MailOutCase& c, std::ostream* os) { *os << c.name; }

// 116 households: accented and hyphenated family names, four of each.
QList<QPair<QString, QString>> latinHouseholds()
{
    const QStringList families{"O'Brien", "Brontë-Hughes", "Álvarez", "Åström", "Çelik", "Dvořák", "Édouard-Lévesque",
                               "Fernández-García", "Gödel", "Hård", "Ibáñez", "Jørgensen", "Kowalczyk-Nowak",
                               "Łukasiewicz", "Müller-Lüdenscheidt", "Núñez", "Øvergaard", "Pérez", "Quiñones",
                               "Rüdiger", "Šimek", "Thérien-Marchand", "Ünal", "Vázquez", "Wójcik", "Xuereb",
                               "Yılmaz", "Zoë-Clarke", "de la Cruz"};
    const QStringList given{"Seán", "Chloë", "José", "Renée"};
    QList<QPair<QString, QString>> households;
    for (const QString& first : given)
        for (const QString& last : families)
            households.append({first, last});
    return households;
}

// 157 households of a Japanese list.
QList<QPair<QString, QString>> japaneseHouseholds()
{
    const QStringList families{"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤",
                               "吉田", "山田", "佐々木", "山口", "松本", "井上", "木村", "林", "清水", "山崎",
                               "森", "池田", "橋本", "阿部", "石川", "山下", "中島", "石井", "小川", "前田",
                               "岡田", "長谷川", "藤田", "後藤", "近藤", "村上", "遠藤", "青木", "坂本"};
    const QStringList given{"太郎", "花子", "健", "美咲"};
    QList<QPair<QString, QString>> households;
    for (const QString& first : given)
        for (const QString& last : families)
            households.append({first, last});
    // 39 family names by four given names are 156; this one more makes 157, so the last sheet of
    // cards is only part filled.
    households.append(qMakePair(QStringLiteral("翔"), QStringLiteral("西村")));
    return households;
}

class MailOutOrder : public StationeryMailMergeTest, public ::testing::WithParamInterface<MailOutCase> {
protected:
    void TearDown() override
    {
        // The test hands setPrinting() the address of a local object that is gone by now, so the
        // pointer is dropped before the base class tears down.
        setPrinting(nullptr);
        StationeryMailMergeTest::TearDown();
    }
    // The households in the order they are stored: shuffled, the first Seán O'Brien's.
    void storeHouseholds(QList<QPair<QString, QString>> households)
    {
        QRandomGenerator random(89);
        std::shuffle(households.begin() + 1, households.end(), random);
        for (const auto& [first, last] : households)
            household(first, last, partyId, true);
    }
    // The name of a copy's text "Dear <name>,", without blanks: a reader of the page's text may
    // part East Asian names into words of their own.
    static QString nameIn(const QString& copy)
    {
        // A copy without the greeting gives an empty name, which then fails the comparison with
        // its label. "Dear Seán O'Brien," gives "SeánO'Brien".
        static const QRegularExpression dear(QStringLiteral("^\\s*Dear (.*),\\s*$"));
        return unblanked(dear.match(copy.simplified()).captured(1));
    }
    // A reader may also give an ideograph as the radical its glyph shares: NFKC maps the Kangxi
    // radicals back (U+2FBC for 高), sameName() takes the others (U+2ED8 for 青) for any ideograph.
    static QString unblanked(QString text)
    {
        // Normalising comes first because NFKC also turns the ideographic space U+3000 into a
        // plain one, which \s then removes.
        return text.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
    }
    static bool sameName(const QString& printed, const QString& listed)
    {
        if (printed.size() != listed.size()) return false;
        for (qsizetype i = 0; i < printed.size(); ++i) {
            // Only the printed side may hold a radical. Printed U+2ED8 passes against listed 青
            // (U+9752), and would pass against another ideograph too, but not against a Latin
            // letter.
            const bool radical = printed[i].unicode() >= 0x2E80 && printed[i].unicode() <= 0x2EFF;
            if (printed[i] != listed[i] && !(radical && listed[i].script() == QChar::Script_Han)) return false;
        }
        return true;
    }
    // Each copy's name, in the order the copies come off the printer.
    QStringList printedNames(const QString& pdf, Way way)
    {
        QStringList names;
        if (way == Way::OnePerPage) {
            // A page without a greeting still adds an empty name, so the count keeps to the pages
            // and later names stay at their own places.
            for (const QString& page : pdfPages(pdf))
                names << nameIn(page);
            return names;
        }
        // Down the first column of cards, then down the next.
        const QSqlRecord stock = *db().selectOne("SELECT * FROM LabelDefinitions WHERE LabelID = 2");
        // The stock's measures are stored in twips, 20 to the point, while the word boxes are in
        // points.
        const auto points = [&stock](const char* column) { return stock.value(QLatin1String(column)).toDouble() / 20; };
        for (int page = 1; page <= PageInk::pageCount(pdf); ++page) {
            // Keyed by column, then row, so walking the map goes down one column before the next.
            // Places without words get no entry, so a part-filled last sheet yields names for its
            // printed cards alone.
            std::map<std::pair<int, int>, QList<PdfWord>> cards;
            // A word belongs to the card its centre falls on: the distance from the margin divided
            // by the pitch, cut to a whole number. At 1.4 pitches from the left margin the column
            // is 1.
            for (const PdfWord& w : pdfWords(pdf, page))
                cards[{int((w.box.center().x() - points("LeftMargin")) / points("HPitch")),
                       int((w.box.center().y() - points("TopMargin")) / points("VPitch"))}]
                    .append(w);
            for (auto& [place, words] : cards) {
                std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
                    return qAbs(a.box.top() - b.box.top()) > 2 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
                });
                QStringList text;
                for (const PdfWord& w : words) text << w.text;
                names << nameIn(text.join(u' '));
            }
        }
        return names;
    }
};

TEST_P(MailOutOrder, CopiesPrintInTheOrderOfTheMailMergeGrid)
{
    const MailOutCase& c = GetParam();
    setPrinting(nullptr);
    if (!printing().printers().contains("TavrinPDF")) GTEST_SKIP() << "no TavrinPDF queue (scripts/cups-queue)";
    const QList<QPair<QString, QString>> households = c.japanese ? japaneseHouseholds() : latinHouseholds();
    storeHouseholds(households);
    const QString font = c.japanese ? QStringLiteral("Noto Sans CJK JP") : QStringLiteral("Liberation Serif");
    // The merge field's name is written with RTF hex escapes: \'3c, \'27 and \'3e are <, ' and >.
    // LabelID 2 is the stock that printedNames() measures the sheet by, so the two must change
    // together.
    db().execute("UPDATE StationerySetup SET Document = ?, PrinterName = 'TavrinPDF', PaperSize = 9, Width = 11906, "
                 "Height = 16838, TopMargin = 1440, BottomMargin = 1440, LeftMargin = 1440, RightMargin = 1440, "
                 "Orientation = 1, MultiplePerPage = ?, LabelID = ? WHERE StationeryID = ?",
                 {QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 %1;}}\\pard\\f0\\fs24 Dear {\\field{\\*\\fldinst "
                                 "MERGEFIELD \"\\'3cGuest\\'27s Name Here\\'3e\"}{\\fldrslt <Guest's Name Here>}},\\par}")
                      .arg(font),
                  c.way == Way::SeveralToASheet ? 1 : 0, c.way == Way::SeveralToASheet ? 2 : 0, qlonglong(stationeryId)});

    auto screen = openParties();
    screen->tabPreview()->setCurrentIndex(1);
    QTest::mouseClick(screen->mailMerge()->selectAllButton(), Qt::LeftButton);
    const RecordGridModel& grid = *screen->mailMerge()->names();
    QStringList listed;
    for (int row = 0; row < grid.recordCount(); ++row) listed << unblanked(grid.value(row, "Label").toString());
    ASSERT_EQ(listed.size(), households.size());
    QStringList stored;
    for (const QSqlRecord& r : db().select("SELECT Label FROM StationeryText WHERE StationeryID = ? ORDER BY StationeryTextID",
                                           {qlonglong(stationeryId)}))
        stored << unblanked(r.value(0).toString());
    ASSERT_NE(listed, stored) << "the rows were stored in the grid's order: the case shows nothing";

    const QString kept = QDir(dataFolder()).filePath(QStringLiteral("given.pdf"));
    // Wraps the printing in use at this moment, so it must be built before setPrinting() puts it
    // in that place. The copy kept in given.pdf is what the names are read from.
    KeepingPrinting keeping(printing(), kept);
    setPrinting(&keeping);
    const PdfQueueTurn queue;
    promptStandIn.printChoices.enqueue(PrintChoice{"TavrinPDF", 1, 0, 0, false});
    // Letters open one kind of preview and cards the other, so one of the two casts gives null.
    // Closing the preview lets PrintStationery() go on.
    whenModal([](QWidget* modal) {
        if (auto* letters = qobject_cast<frmPrintPreview*>(modal)) letters->printDocument();
        if (auto* sheets = qobject_cast<frmPreview*>(modal)) sheets->miFPrint_Click();
        modal->close();
    });
    screen->PrintStationery();
    ASSERT_FALSE(keeping.lastOptions().title.isEmpty()) << promptStandIn.messages().join('|').toStdString();

    const auto landed = queue.waitForJobTitled(keeping.lastOptions().title);
    ASSERT_FALSE(landed.path.isEmpty()) << "no PDF from the queue in " << PdfQueueTurn::folder().toStdString();
    // Four cards to a sheet, rounded up: 116 gives 119 / 4 = 29, and 157 gives 160 / 4 = 40.
    const int sheets = c.way == Way::OnePerPage ? int(households.size()) : int((households.size() + 3) / 4);
    EXPECT_TRUE(landed.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(sheets))))
        << landed.info.toStdString();
    QFile::remove(landed.path);
    const QStringList printed = printedNames(kept, c.way);
    ASSERT_EQ(printed.size(), listed.size());
    for (int k = 0; k < listed.size(); ++k)
        EXPECT_TRUE(sameName(printed[k], listed[k]))
            << "copy " << k + 1 << ": " << printed[k].toStdString() << " printed, " << listed[k].toStdString() << " listed";
}

INSTANTIATE_TEST_SUITE_P(MailOut, MailOutOrder,
                         ::testing::Values(MailOutCase{"LatinLetters", false, Way::OnePerPage},
                                           MailOutCase{"JapaneseLetters", true, Way::OnePerPage},
                                           MailOutCase{"LatinPlaceCards", false, Way::SeveralToASheet},
                                           MailOutCase{"JapanesePlaceCards", true, Way::SeveralToASheet}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
