#pragma once
#include <QString>

namespace tavrin {

// Where a file dialog starts: the folder of the file last chosen for the same purpose ("Backup",
// "Import"), kept in the settings, else the caller's fallback. Never the folder the program
// happened to be started from.
QString dialogFolder(const QString& purpose, const QString& fallback);
// Keeps the folder of `chosenFile` for the purpose's next dialog.
void keepDialogFolder(const QString& purpose, const QString& chosenFile);

} // namespace tavrin
