/*
 * Reads PPD files through readPpd() and compares the result with tables written out by hand. Sizes
 * and bins come from one file in the folder that PRINTING_TEST_DIR names, and are compared by
 * position, so the order of the lists counts as much as their contents. The last test gives a
 * missing path and a file of other text, and expects no result from either.
 */
#include "CupsPpd.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tavrin;
using namespace tavrin::cups;

namespace {

const QString twoTrays = QStringLiteral(PRINTING_TEST_DIR "/TwoTrays.ppd");

TEST(Ppd, SizesKeepTheDriversOrderAndText)
{
    const auto ppd = readPpd(twoTrays);
    ASSERT_TRUE(ppd);
    const QList<PaperSize> sizes = codedPaperSizes(ppd->sizes);
    ASSERT_EQ(sizes.size(), 4);
    // Lengths are in twips, 1440 to the inch: 3.5 x 5 in is 5040 x 7200. A4 has to come from its
    // exact size, as whole points, 595 x 842, would give 11900 x 16840.
    const struct { const char* name; const char* media; int code, width, height; } expected[] = {
        {"US Letter", "Letter", 1, 12240, 15840},
        {"A4", "A4", 9, 11906, 16838},
        {"3.5 x 5 in", "Photo3x5", 257, 5040, 7200},
        {"Envelope #10", "Env10", 20, 5940, 13680},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sizes[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(sizes[i].media, QString::fromLatin1(expected[i].media));
        EXPECT_EQ(sizes[i].code, expected[i].code);
        EXPECT_EQ(sizes[i].widthTwips, expected[i].width);
        EXPECT_EQ(sizes[i].heightTwips, expected[i].height);
    }
}

// Well-known slots keep their codes; others are 257 + their position, so a stored code
// names the same bin when the list changes.
TEST(Ppd, BinsAreTheInputSlotChoicesWithStableCodes)
{
    const auto ppd = readPpd(twoTrays);
    ASSERT_TRUE(ppd);
    ASSERT_EQ(ppd->bins.size(), 3);
    // Tray 1 stands at index 1, so its code is 257 + 1 = 258. The other two have well-known codes
    // in place of 257 and 259.
    const struct { int code; const char* name; const char* media; } expected[] = {
        {7, "Automatic Select", "Auto"}, {258, "Tray 1", "Tray1"}, {4, "Manual Feed", "Manual"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ppd->bins[i].code, expected[i].code);
        EXPECT_EQ(ppd->bins[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(ppd->bins[i].media, QString::fromLatin1(expected[i].media));
    }
}

TEST(Ppd, MissingFileOrOtherTextIsNoPpd)
{
    QTemporaryDir dir;
    EXPECT_FALSE(readPpd(dir.filePath("absent.ppd")));
    QFile notPpd(dir.filePath("notes.ppd"));
    ASSERT_TRUE(notPpd.open(QIODevice::WriteOnly));
    notPpd.write("Shopping list\nflowers\n");
    // QFile buffers what is written, so the file is closed before readPpd() opens it by name.
    notPpd.close();
    EXPECT_FALSE(readPpd(notPpd.fileName()));
}

} // namespace
