#pragma once
#include <QIcon>
#include <QString>

namespace tavrin {

// The pictures of the side bar, the command bar and the window, drawn by the program so that
// it looks the same whatever icon theme the desktop has.
QIcon shellIcon(const QString& toolName);

} // namespace tavrin
