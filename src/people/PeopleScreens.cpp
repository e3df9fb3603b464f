#include "PeopleScreens.h"
#include "ScreenRegistry.h"
#include "frmImport.h"

namespace tavrin {

void registerPeopleScreens()
{
    ScreenRegistry::add(QStringLiteral("frmImport"), [] { return new frmImport; });
}

} // namespace tavrin
