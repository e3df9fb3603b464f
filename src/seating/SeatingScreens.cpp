/*
 * Registers by name a factory that makes a fresh seating screen per call.
 */
#include "SeatingScreens.h"

#include "ScreenRegistry.h"
#include "frmTablesAssign.h"

namespace tavrin {

void registerSeatingScreens()
{
    ScreenRegistry::add(QStringLiteral("frmTablesAssign"), [] { return new frmTablesAssign; });
}

} // namespace tavrin
