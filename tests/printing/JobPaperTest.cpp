#include "Printing.h"

#include <gtest/gtest.h>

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
        return {{1, "Letter", "na_letter_8.5x11in", 12240, 15840},
                {9, "A4", "iso_a4_210x297mm", 11906, 16838},
                {20, "Envelope #10", "na_number-10_4.125x9.5in", 5940, 13680}};
    }
    QList<PaperBin> bins(const QString&) override { return {}; }
    QString customPaperMedia(const QString&, int w, int h) override { return QStringLiteral("custom_%1x%2").arg(w).arg(h); }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 0; }
};

struct PaperCase {
    const char* name;
    int paperCode;
    QSize pageTwips;
    bool landscapeChosen;
    const char* media;
    bool turned;
};

class JobPaper : public ::testing::TestWithParam<PaperCase> {};

// The job names the paper the pages were laid out on, and the pages' shape reaches the printer
// once: a custom size wider than high is the landscape page already.
TEST_P(JobPaper, NamesThePagesPaperAndTurnsOnce)
{
    const PaperCase& c = GetParam();
    ThreeSizes printer;
    PrintJobOptions options;
    printer.setJobPaper(options, "P", c.paperCode, c.pageTwips, c.landscapeChosen);
    EXPECT_EQ(options.paperMedia, QString::fromLatin1(c.media));
    EXPECT_EQ(options.landscape, c.turned);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobPaper,
    ::testing::Values(PaperCase{"WideCustomEnvelope", 256, {13680, 5940}, true, "custom_13680x5940", false},
                      PaperCase{"NarrowCustomTurnedWhenAsked", 256, {5940, 13680}, true, "custom_5940x13680", true},
                      PaperCase{"LetterPagesOnAnA4Printer", 9, {12240, 15840}, false, "na_letter_8.5x11in", false},
                      PaperCase{"LetterPagesWithoutACode", 0, {12240, 15840}, false, "na_letter_8.5x11in", false},
                      PaperCase{"LandscapeLetterKeepsItsTurn", 1, {15840, 12240}, true, "na_letter_8.5x11in", true},
                      PaperCase{"NamedEnvelopeLaidOutWide", 20, {13680, 5940}, true, "na_number-10_4.125x9.5in", true},
                      PaperCase{"UnlistedWidePagesGoCustom", 1, {10000, 6000}, true, "custom_10000x6000", false},
                      PaperCase{"NoPagesNameNoPaper", 1, {}, true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
