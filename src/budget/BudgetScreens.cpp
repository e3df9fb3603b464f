#include "BudgetScreens.h"
#include "ScreenRegistry.h"
#include "frmMasterBudget.h"

namespace tavrin {

void registerBudgetScreens()
{
    ScreenRegistry::add(QStringLiteral("frmMasterBudget"), [] { return new frmMasterBudget; });
}

} // namespace tavrin
