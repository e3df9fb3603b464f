#include "Screen.h"

namespace tavrin {

Screen::Screen(const QString& formName, QWidget* parent) : QWidget(parent), formName_(formName)
{
    setObjectName(formName);
}

void Screen::setScreenProperty(const QString&, const QString&) {}

} // namespace tavrin
