#include "Printing.h"

#include <gtest/gtest.h>
#include <optional>

using namespace tavrin;

namespace {

// A printer with Letter, A4 and the #10 envelope; custom sizes named by their twips.
class ThreeSizes final : public Printing {
public:
    QStringList printers() override { return {"P"}; }
    QString defaultPrinter() override { return "P"; }
    bool isAvailable(const QString&) override { return true; }
    QList<PaperSize> paperSizes(const QString&) override
    {
        // Fields are code, shown name, media name, width and height. The sizes are stored upright,
        // so wide pages can match only when their sides are swapped.
        return {{1, "Letter", "na_letter_8.5x11in", 12240, 15840},
                {9, "A4", "iso_a4_210x297mm", 11906, 16838},
                {20, "Envelope #10", "na_number-10_4.125x9.5in", 5940, 13680}};
    }
    QList<PaperBin> bins(const QString&) override { return {}; }
    // Writes width and height in the order received, so swapped sides would show up in the
    // expected text.
    QString customPaperMedia(const QString&, int w, int h) override { return QStringLiteral("custom_%1x%2").arg(w).arg(h); }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 0; }
};

// The code is what the caller asks for and pageTwips is what the pages measure; media is the
// result when the two are weighed.
struct PaperCase {
    const char* name;
    int paperCode;
    QSize pageTwips;
    const char* media;
};

class JobPaper : public ::testing::TestWithParam<PaperCase> {};

// The job names the paper the pages were laid out on: a custom size in the pages' own shape,
// a listed size in either shape (a wide page goes onto it as printers print landscape).
TEST_P(JobPaper, NamesThePagesPaper)
{
    const PaperCase& c = GetParam();
    ThreeSizes printer;
    PrintJobOptions options;
    // Filled beforehand to prove that the old paper never survives, not even when there are no
    // pages and the result is empty.
    options.paperMedia = QStringLiteral("stale");
    printer.setJobPaper(options, "P", c.paperCode, c.pageTwips);
    EXPECT_EQ(options.paperMedia, QString::fromLatin1(c.media));
}

// Code 256 asks for a custom size, so 13680 x 5940 stays custom although it is the listed #10
// envelope turned; code 20 with the same pages gives the envelope. Otherwise the pages outrank the
// code: Letter pages with code 9 still name Letter. An unlisted 10000 x 6000 goes custom despite
// code 1. The last case has a default QSize, which is invalid, and names no paper.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobPaper,
    ::testing::Values(PaperCase{"WideCustomEnvelope", 256, {13680, 5940}, "custom_13680x5940"},
                      PaperCase{"NarrowCustomEnvelope", 256, {5940, 13680}, "custom_5940x13680"},
                      PaperCase{"LetterPagesOnAnA4Printer", 9, {12240, 15840}, "na_letter_8.5x11in"},
                      PaperCase{"LetterPagesWithoutACode", 0, {12240, 15840}, "na_letter_8.5x11in"},
                      PaperCase{"LandscapeLetter", 1, {15840, 12240}, "na_letter_8.5x11in"},
                      PaperCase{"NamedEnvelopeLaidOutWide", 20, {13680, 5940}, "na_number-10_4.125x9.5in"},
                      PaperCase{"NamedEnvelopeLaidOutNarrow", 20, {5940, 13680}, "na_number-10_4.125x9.5in"},
                      PaperCase{"UnlistedWidePagesGoCustom", 1, {10000, 6000}, "custom_10000x6000"},
                      PaperCase{"NoPagesNameNoPaper", 1, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A printer that lists `sizes`, or that cannot answer at all.
class ListedSizes final : public Printing {
public:
    explicit ListedSizes(std::optional<QList<PaperSize>> sizes) : sizes_(std::move(sizes)) {}
    QStringList printers() override { return {"P"}; }
    QString defaultPrinter() override { return "P"; }
    bool isAvailable(const QString&) override { return true; }
    QList<PaperSize> paperSizes(const QString&) override
    {
        // An absent list means the printer cannot answer, which is a different case from answering
        // with an empty list.
        if (!sizes_)
            throw PrinterError(1042, QStringLiteral("The printer is not responding"));
        return *sizes_;
    }
    QList<PaperBin> bins(const QString&) override { return {}; }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 0; }

private:
    std::optional<QList<PaperSize>> sizes_;
};

// current is the code in use before the question, and code is the one expected back.
struct CodeCase {
    const char* name;
    std::optional<QList<PaperSize>> sizes;
    QSize pageTwips;
    int current;
    int code;
};

class PaperCode : public ::testing::TestWithParam<CodeCase> {};

// Pages of a size take the code of the printer's paper of that size, as a job would find it.
TEST_P(PaperCode, IsThePrintersSizeOfThePages)
{
    const CodeCase& c = GetParam();
    ListedSizes printer(c.sizes);
    // The silent cases expect a code back, so a PrinterError thrown by paperSizes() must not
    // escape from this call.
    EXPECT_EQ(printer.paperCodeFor("P", c.pageTwips, c.current), c.code);
}

// Three entries share Letter's measures, two with code 1 and one with 300, so a match by size
// alone is ambiguous. The A5 entry is 29 twips wider and 6 shorter than the 8391 x 11906 asked for
// below, so the match has to allow a small difference.
const QList<PaperSize> kListed = {{1, "Letter", "na_letter_8.5x11in", 12240, 15840},
                                  {9, "A4", "iso_a4_210x297mm", 11906, 16838},
                                  {267, "A5", "A5", 8420, 11900},
                                  {1, "ANSI A", "AnsiA", 12240, 15840},
                                  {300, "Letter borderless", "LetterFullBleed", 12240, 15840}};

// The printer's own list comes first: A5 pages get its 267. The current code wins if its paper
// fits, so 300 stays 300 although code 1 is listed earlier with the same size. With a silent
// printer or an empty list the standard codes step in, giving 5 for 12240 x 20160. Whatever
// matches neither, such as 10080 x 12960, becomes 256, and so does a missing page size.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperCode,
    ::testing::Values(CodeCase{"A4OnALetterItem", kListed, {11906, 16838}, 1, 9},
                      CodeCase{"TheDriversOwnA5", kListed, {8391, 11906}, 1, 267},
                      CodeCase{"LandscapeA4", kListed, {16838, 11906}, 1, 9},
                      CodeCase{"TheCurrentCodeKeptWhenItFits", kListed, {12240, 15840}, 300, 300},
                      CodeCase{"UnlistedGoesCustom", kListed, {10080, 12960}, 1, 256},
                      CodeCase{"NoPageIsCustom", kListed, {}, 1, 256},
                      CodeCase{"SilentPrinterGivesTheStandardCode", std::nullopt, {11906, 16838}, 1, 9},
                      CodeCase{"EmptyListGivesTheStandardCode", QList<PaperSize>{}, {12240, 20160}, 1, 5},
                      CodeCase{"SilentPrinterAndOddSizeGoCustom", std::nullopt, {10080, 12960}, 1, 256}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
