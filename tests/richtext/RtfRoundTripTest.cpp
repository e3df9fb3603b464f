#include "MergeFields.h"
#include "RichDocument.h"
#include "RtfReader.h"
#include "RtfWriter.h"

#include <QTextBlock>
#include <gtest/gtest.h>

using namespace tavrin;

TEST(RtfSmoke, ReadsPlainText)
{
    auto doc = RichDocument::create();
    const auto result = RtfReader::read("{\\rtf1\\ansi {\\b Hello} world\\par second}", *doc);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(doc->toPlainText(), QStringLiteral("Hello world\nsecond"));
    const QByteArray rtf = RtfWriter::write(*doc);
    auto again = RichDocument::create();
    RtfReader::read(rtf, *again);
    EXPECT_EQ(RtfWriter::write(*again), rtf) << rtf.constData();
}
