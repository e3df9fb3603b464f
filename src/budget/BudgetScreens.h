#pragma once

namespace tavrin {

// Registers the budget screens ("frmMasterBudget") with the screen registry.
void registerBudgetScreens();

} // namespace tavrin
