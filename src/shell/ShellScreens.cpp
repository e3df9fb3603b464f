#include "ShellScreens.h"

namespace tavrin {

void registerShellScreens() {}

void offerBackupOnExit(AppContext&) {}

} // namespace tavrin
