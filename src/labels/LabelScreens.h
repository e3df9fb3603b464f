#pragma once

namespace tavrin {

// Makes "frmLabels" and "frmEnvelopes" known to the main window's screen switch.
void registerLabelScreens();

} // namespace tavrin
