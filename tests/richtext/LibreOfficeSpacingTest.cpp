#include "DocumentFiles.h"
#include "PageInk.h"
#include "PageRenderer.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::test;

namespace {

QString foreign(const char* name) { return QStringLiteral(RICHTEXT_FIXTURES "/../foreign/") + QLatin1String(name); }

// A LibreOffice file in its default style, imported as the designer imports it, printed, and
// printed again after a save: every word where LibreOffice's own PDF of it has the word.
TEST(LibreOfficeSpacingTest, ATableAndTheEmptyParagraphsBeforeItStandAsLibreOfficePrintsThem)
{
    auto doc = RichDocument::create();
    const FileResult loaded = DocumentFiles::load(*doc, foreign("default-table.rtf"), FileFormat::Rtf);
    ASSERT_TRUE(loaded.ok) << loaded.error.toStdString();
    RichDocument::setPageSetup(*doc, loaded.carried);
    QTemporaryDir dir;
    const QHash<QString, QRectF> theirs = pdfWordBoxes(foreign("default-table.pdf"));
    ASSERT_TRUE(theirs.contains(QStringLiteral("Archer")));
    for (const char* when : {"imported", "saved and opened again"}) {
        const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
        ASSERT_TRUE(PageRenderer::writePdf(*doc, ours, 1, 1));
        const QHash<QString, QRectF> printed = pdfWordBoxes(ours);
        for (const QString& word : {QStringLiteral("Guests"), QStringLiteral("Ann"), QStringLiteral("Archer"),
                                    QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Dee"),
                                    QStringLiteral("Fay"), QStringLiteral("What"), QStringLiteral("Chairs"),
                                    QStringLiteral("Lemonade"), QStringLiteral("list.")}) {
            ASSERT_TRUE(printed.contains(word)) << when << ": " << word.toStdString();
            EXPECT_NEAR(printed[word].left(), theirs[word].left(), 1.5) << when << ": " << word.toStdString() << " across";
            EXPECT_NEAR(printed[word].top(), theirs[word].top(), 1.5) << when << ": " << word.toStdString() << " down";
        }
        auto again = RichDocument::create();
        ASSERT_TRUE(RtfReader::read(RtfWriter::write(*doc), *again).ok);
        RichDocument::setPageSetup(*again, loaded.carried);
        doc = std::move(again);
    }
}

} // namespace
