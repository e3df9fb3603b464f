#pragma once

namespace tavrin {

class AppContext;

// Registers the screens the shell itself provides.
void registerShellScreens();

// The backup offered when the program ends (after the main window has closed).
void offerBackupOnExit(AppContext& context);

} // namespace tavrin
