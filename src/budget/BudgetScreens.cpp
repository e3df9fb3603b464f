/*
 * Gives the screen registry a factory for each of three screens under its name; each call of a
 * factory builds a new object.
 */
#include "BudgetScreens.h"
#include "ScreenRegistry.h"
#include "frmBusinesses.h"
#include "frmMasterBudget.h"
#include "frmWedPros.h"

namespace tavrin {

void registerBudgetScreens()
{
    ScreenRegistry::add(QStringLiteral("frmMasterBudget"), [] { return new frmMasterBudget; });
    ScreenRegistry::add(QStringLiteral("frmBusinesses"), [] { return new frmBusinesses; });
    ScreenRegistry::add(QStringLiteral("frmWedPros"), [] { return new frmWedPros; });
}

} // namespace tavrin
