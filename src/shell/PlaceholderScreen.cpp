/*
 * Shows only a heading, edge to edge without margins; the stretch below it keeps it at the top.
 */
#include "PlaceholderScreen.h"
#include "ScreenHeader.h"

#include <QVBoxLayout>

namespace tavrin {

PlaceholderScreen::PlaceholderScreen(const QString& formName, const QString& title, QWidget* parent)
    : Screen(formName, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ScreenHeader(title, this));
    layout->addStretch(1);
}

} // namespace tavrin
