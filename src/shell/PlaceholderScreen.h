#pragma once
#include "Screen.h"

namespace tavrin {

// Stands in for a screen whose subsystem has not registered it: its heading and nothing else.
class PlaceholderScreen : public Screen {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& formName, const QString& title, QWidget* parent = nullptr);
};

} // namespace tavrin
