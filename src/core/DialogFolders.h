#pragma once
#include "Prompt.h"

#include <QString>

namespace tavrin {

// Where a file dialog starts: the folder of the file last chosen for the same purpose ("Backup",
// "Import"), kept in the settings, else the folder of an absolute preset name, else the
// dialog's directory while it exists, else the home folder. Never the folder the program
// happened to be started from.
QString dialogStartFolder(const FileDialogSpec& spec);
// The same folder with the preset name, when there is one.
QString dialogStartPath(const FileDialogSpec& spec);
// Keeps the folder of `chosenFile` for the purpose's next dialog.
void keepDialogFolder(const QString& purpose, const QString& chosenFile);

} // namespace tavrin
