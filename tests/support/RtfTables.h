#pragma once
#include <QByteArray>
#include <initializer_list>

namespace tavrin::test {

// The cells of an RTF row definition: each ends at its right edge (twips from the row's
// left) and has a single border of `borderTwips` on every side.
inline QByteArray borderedCells(std::initializer_list<int> rightEdges, int borderTwips)
{
    QByteArray cells;
    for (int right : rightEdges) {
        for (const char* side : {"t", "l", "b", "r"})
            cells += QByteArray("\\clbrdr") + side + "\\brdrs\\brdrw" + QByteArray::number(borderTwips);
        cells += "\\cellx" + QByteArray::number(right);
    }
    return cells;
}

} // namespace tavrin::test
