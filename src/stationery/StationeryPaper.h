#pragma once
#include "CDocument.h"

namespace tavrin {

class CDBConnection;

// The paper of a stationery item (printer, size, bin, orientation, page size) as a paper
// record. A missing item gives a portrait page on the default printer and answers false.
bool loadStationeryPaper(CDBConnection& cnn, long stationeryId, CDocument& paper);

// The title a stationery item's print job goes under: the item's name for its party.
QString stationeryJobTitle(CDBConnection& cnn, long stationeryId);

} // namespace tavrin
