#pragma once
#include <QList>
#include <QString>
#include <QTextDocument>
#include <array>

namespace tavrin {

// Qt reads a cell's `border: none` as no rule of its own, and then draws its table's frame
// round it as round every cell set apart. The sides a cell's style takes every rule from are
// marked in the HTML before Qt reads it, and kept bare on the cells once read.
class HtmlBareCells {
public:
    using Sides = std::array<bool, 4>;   // top, left, bottom, right
    // `html` with each cell that has bare sides marked; `sides` gets each mark's sides.
    static QString marked(const QString& html, QList<Sides>& sides);
    // The marked cells of `doc`'s tables of cells apart given their bare sides.
    static void keep(QTextDocument& doc, const QList<Sides>& sides);
};

} // namespace tavrin
