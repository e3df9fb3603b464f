#include "PageInk.h"
#include "ReportFixtures.h"
#include "SheetFixtures.h"
#include "TestEnvironment.h"
#include "TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <cmath>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;
using tavrin::test::PdfWord;

namespace {

// The first page of a document as exported to PDF, word by word.
QList<PdfWord> exportedWords(const IReportDocument& doc)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    doc.exportTo(ExportFormat::Pdf, ExportTarget{pdf, {}, {}, false});
    return tavrin::test::pdfWords(pdf);
}

bool overlap(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0.5 && both.height() > 0.5;
}

class TextFitTest : public tavrin::test::TavrinTest {};

// Six-line addresses on ½" return-address labels (stock 17): at the smallest size the lines
// that do not fit are left off whole. No word lands outside its label or on another word, and
// every label keeps its first line.
TEST_F(TextFitTest, LabelLinesThatDoNotFitAreLeftOffWhole)
{
    SheetFixtures sheets(db());
    const int stock = 17;
    const qint64 setup = sheets.labelSetup(stock);
    const int labels = 80;
    for (int k = 0; k < labels; ++k)
        sheets.labelRow(setup, QStringLiteral("L%1").arg(k, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Mr. George Ramirez and Mrs. Patricia Ramirez\nThe Ramirez Family Residence %1\n"
                                       "1234 Lakeview Boulevard\nApartment 17B\nSpringfield, IL 62704\nUSA")
                            .arg(k));
    auto doc = sheets.labelDocument(databaseFile(), setup, stock);
    doc->Run();
    const QSqlRecord s = *db().selectOne("SELECT * FROM LabelDefinitions WHERE LabelID = ?", {stock});
    auto pt = [&s](const char* column) { return s.value(QLatin1String(column)).toDouble() / 20.0; };
    const double left = pt("LeftMargin"), top = pt("TopMargin"), pitchX = pt("HPitch"), pitchY = pt("VPitch");
    const QList<PdfWord> words = exportedWords(*doc);
    ASSERT_FALSE(words.isEmpty());
    QSet<QPair<int, int>> withFirstLine;
    int outside = 0, overlapping = 0;
    for (int i = 0; i < words.size(); ++i) {
        const QRectF box = words[i].box;
        const int column = int((box.center().x() - left) / pitchX), row = int((box.center().y() - top) / pitchY);
        const QRectF label(left + column * pitchX, top + row * pitchY, pt("LabelWidth"), pt("LabelHeight"));
        if (!label.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) {
            ++outside;
            ADD_FAILURE() << "\"" << words[i].text.toStdString() << "\" runs out of label " << column << "," << row;
        }
        if (words[i].text == "George") withFirstLine << qMakePair(column, row);
        for (int j = i + 1; j < words.size(); ++j)
            if (overlap(box, words[j].box)) ++overlapping;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(withFirstLine.size(), labels);
}

// Labels of words too long for any line, at 12 pt on a 2.625 x 1 in label: each line that
// still does not fit at the smallest size is cut, and ends inside the label as it prints, placed
// left, centred or right.
struct LongWordCase {
    const char* name;
    int letters;     // the longest word's letters
    int labels;
    bool everyLine;  // long words in the names, the street and the town, not in the street alone
};

inline void PrintTo(const LongWordCase& c, std::ostream* os) { *os << c.name; }

class LongWordsOnALabel : public ::testing::TestWithParam<LongWordCase> {};

TEST_P(LongWordsOnALabel, EveryLinePrintsInsideTheLabel)
{
    const LongWordCase& c = GetParam();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(12);
    const int width = 3780, height = 1440;
    QRandomGenerator random(uint(c.letters) + (c.everyLine ? 1 : 0));
    const auto longWord = [&] {
        QString word;
        const int letters = c.letters - random.bounded(c.everyLine ? c.letters - 9 : c.letters / 4);
        for (int i = 0; i < letters; ++i) word += QChar('a' + random.bounded(26));
        return word;
    };
    // Where each line ends as the painter draws it, measured in the font it draws with.
    QImage page(8, 8, QImage::Format_RGB32);
    QPainter painter(&page);
    int cut = 0;
    for (int k = 0; k < c.labels; ++k) {
        const QString text = c.everyLine ? QStringLiteral("Mr. and Mrs. %1 %2\r\n%3 %4 %5 Street\r\n%6, 97301")
                                               .arg(longWord(), longWord())
                                               .arg(k)
                                               .arg(longWord(), longWord(), longWord())
                                         : QStringLiteral("Mr. Carlos Rivera\r\n%1 %2\r\nSalem, OR 97301").arg(k).arg(longWord());
        const TextFit fit = fitLinesInBox(font, text, width, height, 6.0);
        ASSERT_FALSE(fit.lines.isEmpty());
        cut += fit.linesCut;
        for (const TextLine& line : fit.lines) {
            EXPECT_LE(line.width, width) << line.text.toStdString() << " at " << line.font.pointSizeF() << " pt";
            painter.setFont(twipsFont(line.font));
            const double drawn = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(line.text);
            for (const double left : {0.0, (width - line.width) / 2, width - line.width}) {
                EXPECT_GE(left, 0) << line.text.toStdString();
                EXPECT_LE(left + drawn, width) << line.text.toStdString() << " at " << line.font.pointSizeF() << " pt";
            }
        }
        EXPECT_LE(fit.lines.last().bottom, height + 1);
    }
    if (c.letters >= 60) EXPECT_GT(cut, 0) << "no word was long enough to be cut";
}

INSTANTIATE_TEST_SUITE_P(Words, LongWordsOnALabel,
                         ::testing::Values(LongWordCase{"Forty", 40, 200, false}, LongWordCase{"Sixty", 60, 200, false},
                                           LongWordCase{"Eighty", 80, 400, false},
                                           LongWordCase{"EightyOnEveryLine", 80, 400, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One long e-mail address in the Guest List's contact cell makes only its own line smaller:
// the household's phone number keeps the report's size, as another household's does.
TEST_F(TextFitTest, OnlyTheContactLineThatDoesNotFitIsMadeSmaller)
{
    ReportFixtures f(db());
    const qint64 party = f.party("Picnic");
    const qint64 longs = f.household("Friends", "(555) 201-3344");
    const QString longMail = "bartholomew.featherstonehaugh-whittington@long-company-domain.example";
    const qint64 bart = f.guest(longs, 0, "Bart", "Long", {{"PersonalEMail", longMail}});
    const qint64 shorts = f.household("Friends", "(555) 909-7788");
    const qint64 ann = f.guest(shorts, 0, "Ann", "Short", {{"PersonalEMail", "ann@example.com"}});
    f.invite(party, longs, "The Long Family");
    f.inviteGuest(party, bart, true, true);
    f.invite(party, shorts, "The Short Family");
    f.inviteGuest(party, ann, true, true);
    const auto doc = runReport("Guest List - with notes", databaseFile(), QString(" Where Parties.PartyID = %1 ").arg(party));
    const QList<PdfWord> words = exportedWords(*doc);
    QMap<QString, QRectF> boxes;
    for (const PdfWord& w : words) boxes.insert(w.text, w.box);
    ASSERT_TRUE(boxes.contains("201-3344") && boxes.contains("909-7788") && boxes.contains("ann@example.com"));
    EXPECT_NEAR(boxes["201-3344"].height(), boxes["909-7788"].height(), 0.2);
    EXPECT_NEAR(boxes["201-3344"].width(), boxes["909-7788"].width(), 0.5);
    // The long address stays in its column (6480 to 8730 twips from the margin).
    double right = 0;
    for (const PdfWord& w : words)
        if (w.text.contains("featherstonehaugh") || w.text.contains("domain")) right = qMax(right, w.box.right());
    EXPECT_GT(right, 0);
    EXPECT_LE(right, (720 + 6480 + 2250) / 20.0 + 0.5);
}

} // namespace
