#pragma once
#include "CDocument.h"

namespace tavrin {

namespace StartingPaper {

// The sheet of a label stock being defined starts on the desktop's paper (DesktopPaper), upright,
// in that paper's unit: ISO sizes in millimetres, US sizes in inches.
void startPage(CDocument& record);

} // namespace StartingPaper

} // namespace tavrin
