#pragma once
#include <QString>

namespace tavrin {

// How the name text of a household or guest is written for one list of names. The stored
// value is the sum of the chosen bits.
enum LabelConfigurationFlags : long {
    lcLabelPerFamily = 0x1,
    lcLabelPerIndividual = 0x2,
    lcFormalNames = 0x4,
    lcCasualNames = 0x8,
    lcTitles = 0x10,
    lcFirstNames = 0x20,
    lcOmitPartnerFirstName = 0x40,
    lcLastNames = 0x80,
    lcSuffixes = 0x100,
    lcSeparateLastNames = 0x200,
    lcExcludeGuestsOf = 0x400,
    lcIncludeChildren = 0x800,
    lcChildrenOnSeparateLine = 0x1000,
    lcUseChildrenNames = 0x2000,
    lcUseChildrenFormat = 0x4000,
    lcIncludeAddress = 0x8000,
    lcIncludeCountry = 0x10000,
    lcTheFamily = 0x20000,
};

// Which row holds a configuration, and which texts are built from it.
enum PaperType : long {
    ptEnvelope = 1,       // EnvelopeSetup -> EnvelopeText
    ptLabel = 2,          // LabelSetup -> LabelText
    ptStationery = 4,     // StationerySetup -> StationeryText
    ptPartyNames = 16,    // Parties -> PartyDetails.FormalLabel / CasualLabel
    ptGroupLabel = 32,    // DBInfo -> GroupIDs.Label / LookUp
};

struct LabelConfiguration {
    long flags = 0;
    QString separator;          // the word between joined names
    QString showChildNamesAs;   // the words standing for all children

    bool has(long bit) const { return (flags & bit) != 0; }
};

} // namespace tavrin
