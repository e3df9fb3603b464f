#pragma once
#include <QString>

class QLineEdit;

namespace tavrin {

// The width a line edit needs to show `sample` whole: the text, its margins, the frame and any
// button an action puts inside it. A line edit's own least width holds a single character.
int fieldWidthFor(const QLineEdit& field, const QString& sample);

} // namespace tavrin
