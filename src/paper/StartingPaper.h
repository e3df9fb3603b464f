#pragma once
#include "CDocument.h"

namespace tavrin {

// The shipped setups are American: Letter pages and #10 envelopes in inches. Where nothing was
// chosen for a setup yet (no printer, and the shipped paper unchanged), it starts on the paper
// and units of the desktop's locale instead: A4 pages, DL envelopes and millimetres under a
// metric locale; Letter, #10 and inches elsewhere. A setup the user chose anything for keeps it.
namespace StartingPaper {

bool metricDesktop();
// A stationery page, or the sheet of a label stock being defined.
void startPage(CDocument& record);
// The envelope laid wide, as it prints; true when it started here, so that a printer's size of
// its dimensions is shown by name.
bool startEnvelope(CDocument& record);

} // namespace StartingPaper

} // namespace tavrin
