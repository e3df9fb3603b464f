#pragma once
#include "LabelConfiguration.h"

namespace tavrin {

class CDBConnection;

// Where a configuration lives: the setup row of an envelope, label or stationery (by its id),
// a party's formal or casual names (by PartyID and FormalCasual 1 or other), or DBInfo.
struct LabelConfigurationRow {
    PaperType paperType = ptGroupLabel;
    long paperId = 0;
    long formalCasual = 1;   // read for party names only: 1 formal, anything else casual
};

// Reads and writes a configuration row. A missing row or a Null bit set is a DbError;
// Null texts read as empty.
class LabelConfigurationStore {
public:
    static LabelConfiguration read(CDBConnection& cnn, const LabelConfigurationRow& row);
    static void write(CDBConnection& cnn, const LabelConfigurationRow& row, const LabelConfiguration& config);
};

} // namespace tavrin
