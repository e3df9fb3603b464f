#pragma once
#include "HouseholdCopier.h"

#include <QString>

namespace tavrin {

// One older product the utility imports from, as its window offers it.
struct SourceOption {
    QString caption;    // "Import Names and Addresses From Sondrel 3.0 to Tavrin"
    QString tag;        // shown before " Database location:", blanks and all
    QString path;       // the product's default database file
    QString folder;     // where the file dialog starts
    QString fileName;   // the file dialog's preset name
    bool derivesGuestOf = false;   // the first layout (else the second)

    SourceLayout layout() const { return derivesGuestOf ? SourceLayout::derivingGuestOf() : SourceLayout::copyingGuestOf(); }
};

constexpr int kSourceOptionCount = 5;

// Options 0 to 4. The older products were Windows programs: their default folders under
// "c:\" are looked for in the Wine prefix ($WINEPREFIX, else ~/.wine). Option 2 reads the
// version 5.0 product's own DataPath setting each time it is asked for.
SourceOption sourceOption(int index);

// "c:\Program Files\X\Y.mdb" as a path in the Wine prefix.
QString pathInWinePrefix(const QString& windowsPath);

} // namespace tavrin
