/*
 * Puts the desktop page's size code, dimensions and unit into a record, replacing what it held
 * there.
 */
#include "StartingPaper.h"
#include "DesktopPaper.h"

namespace tavrin::StartingPaper {

void startPage(CDocument& record)
{
    const DesktopPaper::Paper paper = DesktopPaper::page();
    // An orientation other than 0 is kept.
    if (record.Orientation() == 0) record.setOrientation(1);
    record.setPaperSize(paper.code);
    record.setWidth(paper.width);
    record.setHeight(paper.height);
    record.setUnitsOfMeasure(paper.units);
}

} // namespace tavrin::StartingPaper
