#pragma once
#include "CDocument.h"

namespace tavrin {

// The shipped setups are American: Letter pages and #10 envelopes in inches. Where nothing was
// chosen for a setup yet (no printer, and the shipped paper unchanged), it starts on the paper
// of the default printer, in that paper's units: ISO sizes in millimetres, US sizes in inches.
// Without a default printer that says which, the desktop's locale decides: A4 pages, DL
// envelopes and millimetres under a metric locale; Letter, #10 and inches elsewhere. A setup
// the user chose anything for keeps it.
namespace StartingPaper {

// A stationery page, or the sheet of a label stock being defined.
void startPage(CDocument& record);
// The envelope, laid wide as it prints. An envelope whose addresses were placed by hand is a
// choice made for it, and stays.
void startEnvelope(CDocument& record, bool addressesPlacedByHand);

} // namespace StartingPaper

} // namespace tavrin
