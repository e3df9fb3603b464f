#include "TitleBar.h"

namespace tavrin {

QLabel* makeTitleBar(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblHeader"));
    label->setAutoFillBackground(true);
    QPalette title = label->palette();
    title.setColor(QPalette::Window, title.color(QPalette::Active, QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::Active, QPalette::HighlightedText));
    label->setPalette(title);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(13.5);
    label->setFont(bold);
    label->setContentsMargins(4, 2, 4, 2);
    return label;
}

} // namespace tavrin
