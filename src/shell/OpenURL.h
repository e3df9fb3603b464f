#pragma once
#include <QString>

namespace tavrin {

// Opens a web address the user typed (or the program holds) in the default browser.
// The text becomes a parsed URL; it never reaches a command line.
void OpenURL(const QString& address);

} // namespace tavrin
