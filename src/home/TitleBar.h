#pragma once
#include <QLabel>

namespace tavrin {

// The bold heading across the top of a home, task or calendar screen, in title colours.
QLabel* makeTitleBar(const QString& text, QWidget* parent);

} // namespace tavrin
