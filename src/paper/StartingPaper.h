#pragma once
#include "CDocument.h"

namespace tavrin {

namespace StartingPaper {

// The sheet of a label stock being defined starts on the desktop's paper (DesktopPaper), upright,
// in the desktop's unit.
void startPage(CDocument& record);

} // namespace StartingPaper

} // namespace tavrin
