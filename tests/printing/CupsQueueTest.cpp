/*
 * Checks the CUPS side of printing() against a live scheduler and the queue named below, then the
 * parts that need no scheduler. Tests built on the CupsQueueTest fixture are skipped when no
 * scheduler answers and fail when the queue is missing. Tests that print make a one-page PDF in a
 * temporary directory, take a PdfQueueTurn, submit, and use that turn to wait for the output by
 * job title before deleting it. Two of them also read the job back over IPP, so they check what
 * the scheduler recorded and not just what was sent.
 */
#include "CupsIpp.h"
#include "DefaultPrinter.h"
#include "PdfQueue.h"
#include "Printing.h"

#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace tavrin;
using tavrin::test::DefaultPrinter;
using tavrin::test::PdfQueueTurn;

namespace {

// The PDF queue scripts/cups-queue sets up on cups-pdf.
const QString queue = QStringLiteral("TavrinPDF");
// The refusal message expected in the RefusedJob table spells this name out, so change both
// together.
const QString unknownPrinter = QStringLiteral("NoSuchTavrinPrinter");

// Opens a connection and drops it at once, because being able to connect is the whole answer. The
// attempt gets 3000 milliseconds, so an absent scheduler leads to a skip instead of a long wait.
bool schedulerReachable()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http) return false;
    httpClose(http);
    return true;
}

// The file lies inside dir, so it lasts only as long as the caller's QTemporaryDir, which must
// outlive the submission. Its name matters too: jobs sent without a title are expected to be
// called page.pdf.
QString onePagePdf(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("page.pdf");
    QPdfWriter writer(path);
    // Set before the painter begins, so that it applies to the first page.
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("Tavrin test page"));
    // Ending the painter completes the PDF, so the path returned names a finished file.
    painter.end();
    return path;
}

// The job as the scheduler recorded it: attribute name to its text.
QMap<QString, QString> jobAttributes(int jobId)
{
    // Get-Job-Attributes accepts a printer URI together with a job id, so the job can be found
    // without building a job URI.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request, which leaves only the response to delete here. If the
    // request fails the response is null; the ipp calls below accept that, and the caller gets an
    // empty map.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QMap<QString, QString> attributes;
    for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Separators between attribute groups have no name and would otherwise enter the map as a
        // null key.
        if (!ippGetName(a)) continue;
        char text[1024];
        // Text longer than the buffer is cut at 1023 bytes, which is ample for the short values
        // compared here. Ranges and enums arrive as text as well, such as 1-1 or landscape.
        ippAttributeString(a, text, sizeof text);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(text));
    }
    ippDelete(response);
    return attributes;
}

class CupsQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A machine without CUPS is a reason to skip, while a scheduler without the queue is a
        // setup mistake and fails below. Either way googletest leaves out the test body.
        if (!schedulerReachable()) GTEST_SKIP() << "no CUPS scheduler is reachable at " << cupsServer();
        ASSERT_TRUE(printing().printers().contains(queue))
            << "the CUPS scheduler runs but has no " << queue.toStdString() << " queue; run scripts/cups-queue";
    }
};

TEST_F(CupsQueueTest, QueueIsListedAndAvailable)
{
    EXPECT_TRUE(printing().isAvailable(queue));
    EXPECT_FALSE(printing().isAvailable(unknownPrinter));
    const QString byDefault = printing().defaultPrinter();
    // A machine may have no default printer, so an empty name passes; a name that is given has to
    // be one of the listed printers.
    EXPECT_TRUE(byDefault.isEmpty() || printing().printers().contains(byDefault)) << byDefault.toStdString();
}

TEST_F(CupsQueueTest, SizesIncludeLetterAndA4WithWindowsCodesAndTwips)
{
    const QList<PaperSize> sizes = printing().paperSizes(queue);
    // A missing size yields an empty PaperSize, so the expectations on its name and measures fail
    // with readable values.
    auto find = [&](const QString& media) {
        for (const PaperSize& s : sizes)
            if (s.media == media) return s;
        return PaperSize{};
    };
    // Twips are 1/1440 inch: 8.5 x 11 inches gives 12240 x 15840. A4 is 210 x 297 mm, about
    // 11905.5 x 16837.8 twips, rounded to 11906 x 16838.
    const PaperSize letter = find("Letter");
    EXPECT_EQ(letter.code, 1);
    EXPECT_EQ(letter.name, QStringLiteral("US Letter"));
    EXPECT_EQ(letter.widthTwips, 12240);
    EXPECT_EQ(letter.heightTwips, 15840);
    const PaperSize a4 = find("A4");
    EXPECT_EQ(a4.code, 9);
    EXPECT_EQ(a4.name, QStringLiteral("A4"));
    EXPECT_EQ(a4.widthTwips, 11906);
    EXPECT_EQ(a4.heightTwips, 16838);

    // Driver-only sizes count up from 257 in the printer's order; 256 stays free for "Custom".
    int nextDriverCode = 257;
    for (const PaperSize& s : sizes) {
        EXPECT_NE(s.code, 256) << s.name.toStdString();
        EXPECT_GT(s.code, 0) << s.name.toStdString();
        // The counter moves on only for driver sizes, so standard sizes in between leave no gap:
        // codes 257, 1, 9, 258 would pass.
        if (s.code > 256) EXPECT_EQ(s.code, nextDriverCode++) << s.name.toStdString();
    }
    // Without at least one driver size the numbering check in the loop would pass without having
    // compared anything.
    EXPECT_GT(nextDriverCode, 257) << "cups-pdf offers sizes Windows has no id for (A0, 8x10, ...)";
}

TEST_F(CupsQueueTest, BinsAreThoseThePpdOffers)
{
    // cups-pdf's PPD has no InputSlot, so the queue has no bins and the bin list selects nothing.
    EXPECT_TRUE(printing().bins(queue).isEmpty());
    EXPECT_TRUE(printing().bins(unknownPrinter).isEmpty());
    EXPECT_TRUE(printing().paperSizes(unknownPrinter).isEmpty());
}

// Sends a value for every option set here and compares it with the scheduler's record. The page
// range 1 comes back as 1-1, because IPP stores ranges as a lower and an upper bound.
TEST_F(CupsQueueTest, OnePagePdfIsAcceptedAsAJobWithItsOptions)
{
    QTemporaryDir dir;
    PrintJobOptions options;
    options.title = QStringLiteral("Tavrin test page");
    options.copies = 2;
    options.pageRanges = QStringLiteral("1");
    options.paperMedia = QStringLiteral("A4");
    // The queue offers no bins, yet the job is still expected to carry the choice, which shows
    // under which attribute name it is sent.
    options.binMedia = QStringLiteral("Tray1");
    // Starts out filled to prove that a successful submission clears the error text.
    QString error = QStringLiteral("stale");
    // Taken before submitting and held to the end of the test, so it covers both the submission
    // and the wait for the output.
    const PdfQueueTurn turn;
    const int jobId = printing().submitPdf(queue, onePagePdf(dir), options, &error);
    ASSERT_GT(jobId, 0) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    const QMap<QString, QString> job = jobAttributes(jobId);
    EXPECT_EQ(job.value("job-name"), options.title);
    EXPECT_EQ(job.value("copies"), QStringLiteral("2"));
    EXPECT_EQ(job.value("page-ranges"), QStringLiteral("1-1"));
    EXPECT_EQ(job.value("media"), QStringLiteral("A4"));
    EXPECT_EQ(job.value("InputSlot"), QStringLiteral("Tray1")) << "a PPD queue names its bins by InputSlot";
    // The wait finds the output by title, so it must be given the same title the job was sent
    // with.
    QFile::remove(turn.waitForJobTitled(options.title).path);
}

// With default options the job takes its name from the PDF's file name and prints one copy.
TEST_F(CupsQueueTest, PlainJobLeavesThePrintersDefaults)
{
    QTemporaryDir dir;
    QString error;
    const PdfQueueTurn turn;
    const int jobId = printing().submitPdf(queue, onePagePdf(dir), PrintJobOptions{}, &error);
    ASSERT_GT(jobId, 0) << error.toStdString();
    const QMap<QString, QString> job = jobAttributes(jobId);
    EXPECT_EQ(job.value("job-name"), QStringLiteral("page.pdf"));
    EXPECT_EQ(job.value("copies"), QStringLiteral("1"));
    // Uses contains() because value() would give an empty string for an absent attribute as well
    // as for an empty one.
    EXPECT_FALSE(job.contains("page-ranges"));
    EXPECT_FALSE(job.contains("InputSlot"));
    // Also passes when the job has no such attribute; what must not appear is a forced landscape.
    EXPECT_NE(job.value("orientation-requested"), QStringLiteral("landscape"));
    QFile::remove(turn.waitForJobTitled(QStringLiteral("page.pdf")).path);
}

// LPDEST names the user's default printer for this process only; the machine's stays as it is.
class DefaultPrinterTest : public CupsQueueTest {
protected:
    void SetUp() override
    {
        // A skip or failed assertion in the base only returns from the base's SetUp, so the next
        // line runs regardless. TearDown runs in that case too and drops the object again.
        CupsQueueTest::SetUp();
        defaultPrinter_.emplace(queue);
    }
    void TearDown() override { defaultPrinter_.reset(); }

private:
    // Optional so that it can be created after the base's checks and destroyed in TearDown, not
    // along with the fixture object.
    std::optional<DefaultPrinter> defaultPrinter_;
};

TEST_F(DefaultPrinterTest, EmptyPrinterNameMeansTheDefaultPrinter)
{
    // The comparisons below mean something only if the default really is this queue, so the test
    // stops here otherwise.
    ASSERT_EQ(printing().defaultPrinter(), queue);
    EXPECT_TRUE(printing().isAvailable(QString()));
    const QList<PaperSize> sizes = printing().paperSizes(QString());
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(sizes.size(), printing().paperSizes(queue).size());
    EXPECT_EQ(sizes.first().media, printing().paperSizes(queue).first().media);

    QTemporaryDir dir;
    QString error;
    const PdfQueueTurn turn;
    const int jobId = printing().submitPdf(QString(), onePagePdf(dir), PrintJobOptions{}, &error);
    ASSERT_GT(jobId, 0) << error.toStdString();
    // A positive job id shows acceptance only; an output path shows that the job reached the PDF
    // queue and was printed.
    const QString landed = turn.waitForJobTitled(QStringLiteral("page.pdf")).path;
    EXPECT_FALSE(landed.isEmpty()) << "the default printer printed nothing";
    QFile::remove(landed);
}

// The route for printers without a PPD, taken here on the PDF queue's IPP description.
// The default printer's paper as its queue says: TavrinPDF's PPD defaults to A4, TavrinTrays'
// to Letter; without a default printer there is none to tell.
struct DefaultPaperCase {
    const char* queue;   // "" for no default printer
    int code;            // 0: no paper
    int widthTwips, heightTwips;
};

class DefaultPaperTest : public CupsQueueTest, public ::testing::WithParamInterface<DefaultPaperCase> {};

TEST_P(DefaultPaperTest, IsTheQueuesOwnDefault)
{
    const DefaultPaperCase& c = GetParam();
    // The empty name stands for having no default printer, so there is no queue to look for. The
    // fixture has already insisted on TavrinPDF, which leaves TavrinTrays as the one that can
    // cause a skip.
    if (*c.queue && !printing().printers().contains(QString::fromLatin1(c.queue))) GTEST_SKIP() << "no " << c.queue << " queue";
    // Must exist before defaultPaper() is asked, and stays in force until the test returns.
    const DefaultPrinter byDefault{QString::fromLatin1(c.queue)};
    const std::optional<PaperSize> paper = printing().defaultPaper();
    if (c.code == 0) {
        EXPECT_FALSE(paper.has_value());
        return;
    }
    ASSERT_TRUE(paper.has_value());
    EXPECT_EQ(paper->code, c.code);
    EXPECT_EQ(paper->widthTwips, c.widthTwips);
    EXPECT_EQ(paper->heightTwips, c.heightTwips);
}

// Googletest does not accept an empty test name, so the case with an empty queue gets a name of
// its own.
INSTANTIATE_TEST_SUITE_P(Queues, DefaultPaperTest,
                         ::testing::Values(DefaultPaperCase{"TavrinPDF", 9, 11906, 16838},
                                           DefaultPaperCase{"TavrinTrays", 1, 12240, 15840},
                                           DefaultPaperCase{"", 0, 0, 0}),
                         [](const auto& info) { return std::string(*info.param.queue ? info.param.queue : "NoDefaultPrinter"); });

// Sizes read over IPP carry PWG media names such as iso_a4_210x297mm instead of the PPD's A4, but
// must end up with the same codes and twips.
TEST_F(CupsQueueTest, IppMediaGetCodesTwipsAndPwgNames)
{
    const QList<PaperSize> sizes = cups::codedPaperSizes(cups::ippSizes(queue));
    QStringList media;
    for (const PaperSize& s : sizes) media.append(s.media);
    // Zero removals shows that no media name is listed twice. It also keeps the two lists in step,
    // so an index found in media is valid for sizes.
    EXPECT_EQ(media.removeDuplicates(), 0);

    const qsizetype letter = media.indexOf("na_letter_8.5x11in");
    ASSERT_GE(letter, 0);
    EXPECT_EQ(sizes[letter].code, 1);
    EXPECT_EQ(sizes[letter].name, QStringLiteral("Letter / ANSI A"));
    EXPECT_EQ(sizes[letter].widthTwips, 12240);
    EXPECT_EQ(sizes[letter].heightTwips, 15840);
    const qsizetype a4 = media.indexOf("iso_a4_210x297mm");
    ASSERT_GE(a4, 0);
    EXPECT_EQ(sizes[a4].code, 9);
    EXPECT_EQ(sizes[a4].name, QStringLiteral("A4"));
    EXPECT_EQ(sizes[a4].widthTwips, 11906);
    EXPECT_EQ(sizes[a4].heightTwips, 16838);

    EXPECT_TRUE(cups::ippBins(queue).isEmpty()) << "cups-pdf has no media sources";
    EXPECT_TRUE(cups::ippSizes(unknownPrinter).isEmpty());
}

// Hyphens become spaces and the first letter a capital, while later words stay as they are. An
// empty keyword stays empty.
TEST(IppKeywords, ShownReadablyWhenThePrinterHasNoText)
{
    EXPECT_EQ(cups::readableKeyword("tray-1"), QStringLiteral("Tray 1"));
    EXPECT_EQ(cups::readableKeyword("by-pass-tray"), QStringLiteral("By pass tray"));
    EXPECT_EQ(cups::readableKeyword("auto"), QStringLiteral("Auto"));
    EXPECT_EQ(cups::readableKeyword(""), QString());
}

struct RefusedJob {
    const char* label;
    QString printer;
    bool fileExists;
    QString expectedError;   // %1 = the PDF's path
};

class RefusedJobTest : public ::testing::TestWithParam<RefusedJob> {};

// These hold with or without a scheduler: nothing reaches CUPS.
TEST_P(RefusedJobTest, GivesZeroAndAClearError)
{
    const RefusedJob& c = GetParam();
    QTemporaryDir dir;
    // The directory is fresh, so missing.pdf cannot exist in it.
    const QString pdf = c.fileExists ? onePagePdf(dir) : dir.filePath("missing.pdf");
    QString error;
    EXPECT_EQ(printing().submitPdf(c.printer, pdf, PrintJobOptions{}, &error), 0);
    // Fills in the path only where the message has a place for it, since QString::arg warns when
    // there is no marker to replace.
    EXPECT_EQ(error, c.expectedError.contains("%1") ? c.expectedError.arg(pdf) : c.expectedError);
}

// The last case fixes the order of the checks: with both file and printer missing, the file is the
// one reported.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedJobTest, ::testing::Values(
    RefusedJob{"UnknownPrinter", unknownPrinter, true,
               QStringLiteral("The printer \"NoSuchTavrinPrinter\" is not available.")},
    RefusedJob{"MissingFile", queue, false, QStringLiteral("The file \"%1\" does not exist.")},
    RefusedJob{"MissingFileOnUnknownPrinter", unknownPrinter, false, QStringLiteral("The file \"%1\" does not exist.")}),
    [](const auto& info) { return std::string(info.param.label); });

// Its one printer name, Fake, is the marker by which the test below tells it from the real
// implementation.
class FakePrinting final : public Printing {
public:
    QStringList printers() override { return {QStringLiteral("Fake")}; }
    QString defaultPrinter() override { return {}; }
    bool isAvailable(const QString&) override { return false; }
    QList<PaperSize> paperSizes(const QString&) override { return {}; }
    QList<PaperBin> bins(const QString&) override { return {}; }
    int submitPdf(const QString&, const QString&, const PrintJobOptions&, QString*) override { return 0; }
};

TEST(PrintingSeam, StandInReplacesCupsUntilReset)
{
    FakePrinting fake;
    setPrinting(&fake);
    EXPECT_EQ(&printing(), &fake);
    setPrinting(nullptr);
    EXPECT_NE(&printing(), &fake);
    EXPECT_FALSE(printing().printers().contains(QStringLiteral("Fake")));
}

} // namespace
