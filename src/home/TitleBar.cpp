/*
 * Builds a heading label, applying the title colours first and then setting its own font back as
 * bold 13.5 point.
 */
#include "TitleBar.h"
#include "TitleColours.h"

namespace tavrin {

QLabel* makeTitleBar(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblHeader"));
    useTitleColours(label);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(13.5);
    label->setFont(bold);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

} // namespace tavrin
