/*
 * Copies the active highlight pair into the widget's own palette for every state, so the band
 * looks the same in an inactive window.
 */
#include "TitleColours.h"

#include <QPalette>
#include <QWidget>

namespace tavrin {

void useTitleColours(QWidget* band)
{
    // Without this a child widget leaves its background unpainted.
    band->setAutoFillBackground(true);
    QPalette title = band->palette();
    title.setColor(QPalette::Window, title.color(QPalette::Active, QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::Active, QPalette::HighlightedText));
    band->setPalette(title);
}

}
