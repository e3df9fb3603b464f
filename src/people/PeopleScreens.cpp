/*
 * Ties two screen names to factories; a form is built only when its factory is called.
 */
#include "PeopleScreens.h"
#include "ScreenRegistry.h"
#include "frmGuests.h"
#include "frmImport.h"

namespace tavrin {

void registerPeopleScreens()
{
    ScreenRegistry::add(QStringLiteral("frmImport"), [] { return new frmImport; });
    ScreenRegistry::add(QStringLiteral("frmGuests"), [] { return new frmGuests; });
}

} // namespace tavrin
