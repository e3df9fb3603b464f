#pragma once
#include <QString>

namespace tavrin {

// Converts lengths between the text typed in a dialog and twips.
// Units: 0 inch, 1 centimetre, 2 millimetre.
class CTextFunctions {
public:
    static int DlgString2Twips(QString sDlg, long lngCurrentUnits);
    static QString Twips2DlgString(float n, long lngCurrentUnits);
};

// Twips per unit; 0 for an unknown unit code.
double twipsPerUnit(long units);

} // namespace tavrin
