/*
 * Registers the screens of twelve subsystems with one call, in a fixed order, so that a test need
 * not know which subsystem a screen comes from. A further subsystem needs both its include and its
 * entry in the list.
 */
#pragma once
#include "BudgetScreens.h"
#include "CardScreens.h"
#include "HomeScreens.h"
#include "InvitationScreens.h"
#include "LabelScreens.h"
#include "PartyScreens.h"
#include "PeopleScreens.h"
#include "ReportScreens.h"
#include "SeatingScreens.h"
#include "ShellScreens.h"
#include "StationeryScreens.h"
#include "UiScreens.h"

#include <initializer_list>

namespace tavrin::test {

// Registers every subsystem's screens, as the program does before its main window loads.
inline void registerAllScreens()
{
    // The list's type is deduced, so every function in it must have the same signature.
    for (auto registerScreens : {registerUiScreens, registerShellScreens, registerPeopleScreens, registerPartyScreens,
                                 registerSeatingScreens, registerCardScreens, registerBudgetScreens,
                                 registerInvitationScreens, registerReportScreens, registerHomeScreens,
                                 registerLabelScreens, registerStationeryScreens})
        registerScreens();
}

} // namespace tavrin::test
