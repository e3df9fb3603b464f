#pragma once

namespace tavrin {

class AppContext;
class BackupAndRestore;

// Registers the screens the shell itself provides.
void registerShellScreens();

// The backup offered when the program ends (after the main window has closed).
void offerBackupOnExit(AppContext& context);
void offerBackupOnExit(BackupAndRestore& files);

} // namespace tavrin
