/*
 * Checks that CDocument is a plain value record: it starts out zeroed, stores what it is given
 * without range checks, and copies to an equal object.
 */
#include "CDocument.h"

#include <gtest/gtest.h>

using namespace tavrin;

namespace {

TEST(CDocument, NewRecordReadsZeroEmptyAndFalse)
{
    const CDocument r;
    for (long v : {r.DocID(), r.DocTypeID(), r.UnitsOfMeasure(), r.PaperBin(), r.PaperSize(), r.Orientation(),
                   r.ManufacturerID(), r.LabelID(), r.NumberAcross(), r.NumberDown(), r.TextAngle()})
        EXPECT_EQ(v, 0);
    for (float v : {r.TopMargin(), r.BottomMargin(), r.LeftMargin(), r.RightMargin(), r.Height(), r.Width(),
                    r.LabelHeight(), r.LabelWidth(), r.HPitch(), r.VPitch()})
        EXPECT_EQ(v, 0.0f);
    for (const QString& v : {r.PrinterName(), r.Manufacturer(), r.PartNumber(), r.Description()})
        EXPECT_TRUE(v.isEmpty());
    EXPECT_FALSE(r.MultiplePerPage());
}

// The setters must neither clamp nor reject odd codes. The height is compared exactly, which works
// because the same float literal is stored and expected with no arithmetic between.
TEST(CDocument, ValuesOutsideTheCodeSetsReadBackUnchanged)
{
    CDocument r;
    r.setOrientation(3);
    r.setLabelID(-1);
    r.setLabelHeight(1919.952f);
    r.setPrinterName(QStringLiteral("Office \"A\""));
    EXPECT_EQ(r.Orientation(), 3);
    EXPECT_EQ(r.LabelID(), -1);
    EXPECT_EQ(r.LabelHeight(), 1919.952f);
    EXPECT_EQ(r.PrinterName(), QStringLiteral("Office \"A\""));
    const CDocument copy = r;
    EXPECT_EQ(copy, r);
}

} // namespace
