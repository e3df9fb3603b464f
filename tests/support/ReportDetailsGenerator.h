#pragma once
#include "CDBConnection.h"
#include "DatabaseGenerator.h"

namespace tavrin::test {

// Fills what the reports print and the first stream leaves empty, from its own random stream.
void addReportDetails(CDBConnection& db, quint32 seed, const GeneratorOptions& options, GeneratedDatabase& result);

} // namespace tavrin::test
