#pragma once
#include <QColor>
#include <QFont>
#include <optional>

namespace tavrin {

// How a grid column's data rows are drawn when a screen styles them; an unset part keeps the
// grid's own look.
struct CellLook {
    std::optional<QFont> font;
    std::optional<QColor> textColour;
    std::optional<Qt::Alignment> alignment;
};

} // namespace tavrin
