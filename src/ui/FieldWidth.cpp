#include "FieldWidth.h"

#include <QLineEdit>

namespace tavrin {

int fieldWidthFor(const QLineEdit& field, const QString& sample)
{
    // The least width less its one character, plus the text's 2 px margin a side and the cursor.
    const QFontMetrics metrics = field.fontMetrics();
    return field.QLineEdit::minimumSizeHint().width() - metrics.maxWidth() + metrics.horizontalAdvance(sample) + 5;
}

} // namespace tavrin
