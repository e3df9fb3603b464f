#include "DatabaseGenerator.h"
#include "MemberRun.h"
#include "OfficeConvert.h"
#include "PageInk.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tavrin;
using namespace tavrin::reports;
using namespace tavrin::reports::test;
using tavrin::test::PdfWord;

namespace {

// The generated database (fixed seed): the party with the most invitations, and the party of the
// most worksheet items that has categories of both kinds.
struct GeneratedParties {
    QTemporaryDir dir;
    QString file;
    qint64 guests = 0, budget = 0;

    GeneratedParties()
    {
        file = tavrin::test::generateDatabase(dir.path(), 40, 2026).file;
        CDBConnection db(dir.path());
        guests = db.scalar("SELECT PartyID FROM PartyDetails GROUP BY PartyID ORDER BY count(*) DESC, PartyID").toLongLong();
        budget = db.scalar("SELECT c.PartyID FROM ExpenseCategories c JOIN BusinessPartyAssignments w USING (CategoryID) "
                           "JOIN ExpenseItems i USING (BusinessAssignmentID) GROUP BY c.PartyID "
                           "HAVING max(c.VendorRequired) <> 0 AND min(c.VendorRequired) = 0 ORDER BY count(*) DESC, c.PartyID")
                     .toLongLong();
    }
    static GeneratedParties& instance()
    {
        static GeneratedParties data;
        return data;
    }
};

// A word on its page: the page, and the line it reads on by its place down the page.
struct PlacedWord {
    int page = 0;
    PdfWord word;
};

// Every word of a PDF in reading order: page by page, lines top to bottom (words whose feet lie
// within 3 points of the line's first one read on that line), each line left to right.
QList<PlacedWord> readingOrder(const QString& pdf)
{
    QList<PlacedWord> all;
    const int pages = tavrin::test::PageInk::pageCount(pdf);
    for (int p = 1; p <= pages; ++p) {
        QList<PdfWord> words = tavrin::test::pdfWords(pdf, p);
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.bottom() < b.box.bottom(); });
        for (qsizetype start = 0; start < words.size();) {
            qsizetype end = start + 1;
            while (end < words.size() && words[end].box.bottom() - words[start].box.bottom() <= 3) ++end;
            std::stable_sort(words.begin() + start, words.begin() + end,
                             [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
            start = end;
        }
        for (const PdfWord& w : words) all << PlacedWord{p, w};
    }
    return all;
}

QString describe(const PlacedWord& w)
{
    return QStringLiteral("\"%1\" p%2 x%3 y%4").arg(w.word.text).arg(w.page).arg(w.word.box.left(), 0, 'f', 1).arg(w.word.box.bottom(), 0, 'f', 1);
}

struct ExportCase {
    const char* name;
    const char* reportName;
    const char* where;         // %1 the party
    bool budgetParty;          // the budget's party rather than the guests'
    ExportFormat format;
    const char* suffix;
};

inline void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportLayout : public tavrin::test::TavrinTest, public ::testing::WithParamInterface<ExportCase> {};

// An RTF or HTML export opened in LibreOffice (converted to PDF as it opens it) reads as the
// preview's PDF: every word of the preview there, in the same order, on as many pages, each in
// its column (its left edge within 4 points of the preview's, after the one shift that lines
// the two pages up, which is itself small).
TEST_P(ExportLayout, OpensInLibreOfficeAsThePreviewShowsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    const ExportCase& c = GetParam();
    const GeneratedParties& data = GeneratedParties::instance();
    const qint64 party = c.budgetParty ? data.budget : data.guests;
    ASSERT_NE(party, 0);
    QVariantMap members{{"SQLWhere", QString::fromLatin1(c.where).arg(party)}, {"SQLOrderBy", ""}};
    if (c.budgetParty) members.insert("PartyID", party);
    const auto doc = runReportWith(QString::fromLatin1(c.reportName), data.file, members);
    const QDir out(dataFolder());
    ExportTarget preview, exported;
    preview.fileName = out.filePath(QStringLiteral("preview.pdf"));
    exported.fileName = out.filePath(QStringLiteral("report") + QLatin1String(c.suffix));
    doc->exportTo(ExportFormat::Pdf, preview);
    doc->exportTo(c.format, exported);
    const QString opened = tavrin::test::convertedByLibreOffice(exported.fileName, QStringLiteral("pdf"), QStringLiteral(".pdf"),
                                                                out.filePath(QStringLiteral("office")));
    ASSERT_FALSE(opened.isEmpty()) << "LibreOffice did not open " << exported.fileName.toStdString();

    EXPECT_EQ(tavrin::test::PageInk::pageCount(opened), tavrin::test::PageInk::pageCount(preview.fileName));
    const QList<PlacedWord> shown = readingOrder(preview.fileName), read = readingOrder(opened);
    ASSERT_GT(shown.size(), 20);
    // Each word of the preview found in the export after the one found before it.
    QList<QPair<PlacedWord, PlacedWord>> pairs;
    QStringList lost;
    qsizetype from = 0;
    for (const PlacedWord& w : shown) {
        qsizetype at = from;
        while (at < read.size() && read[at].word.text != w.word.text) ++at;
        if (at == read.size()) {
            lost << describe(w);
            continue;
        }
        pairs.append({w, read[at]});
        from = at + 1;
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " of " << shown.size() << " words missing or out of order, first: "
                                << lost.mid(0, 8).join(QStringLiteral(", ")).toStdString();
    ASSERT_FALSE(pairs.isEmpty());
    QList<double> shifts;
    for (const auto& [a, b] : pairs) shifts << b.word.box.left() - a.word.box.left();
    std::sort(shifts.begin(), shifts.end());
    const double shift = shifts[shifts.size() / 2];
    EXPECT_LT(std::abs(shift), 36) << "the page is shifted " << shift << " points";
    QStringList moved;
    for (const auto& [a, b] : pairs)
        if (std::abs(b.word.box.left() - a.word.box.left() - shift) > 4) moved << describe(a) + QStringLiteral(" at x") + QString::number(b.word.box.left(), 'f', 1);
    EXPECT_TRUE(moved.isEmpty()) << moved.size() << " of " << pairs.size() << " words out of their column, first: "
                                 << moved.mid(0, 8).join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ExportLayout,
    ::testing::Values(ExportCase{"GiftsByPartyRtf", "Gifts by Party", " Where Parties.PartyID = %1 ", false, ExportFormat::Rtf, ".rtf"},
                      ExportCase{"GiftsByPartyHtml", "Gifts by Party", " Where Parties.PartyID = %1 ", false, ExportFormat::Html, ".htm"},
                      ExportCase{"BudgetSummaryRtf", "Party Finances - Budget Summary", " Where PartyID = %1 ", true, ExportFormat::Rtf, ".rtf"},
                      ExportCase{"BudgetSummaryHtml", "Party Finances - Budget Summary", " Where PartyID = %1 ", true, ExportFormat::Html,
                                 ".htm"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
