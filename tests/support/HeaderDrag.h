/*
 * Plays a column resize by sending mouse events straight to the header's viewport: hover, press,
 * four moves and release, after which the event loop runs for what they set off.
 */
#pragma once
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace tavrin::test {

// Drags the right edge of the grid's column `column` by `by` pixels, as the user does with the mouse.
inline void dragColumnEdge(QTableView* grid, int column, int by)
{
    QHeaderView* header = grid->horizontalHeader();
    QWidget* headings = header->viewport();
    // The column's last dot: a column starting at 100 and 80 wide is gripped at x 179.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    const auto send = [headings](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(headings->mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(headings, &event);
    };
    send(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    // Multiplying before dividing makes the last step land on `by`: 10 goes 2, 5, 7, 10.
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, edge + QPoint(by * step / 4, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + QPoint(by, 0), Qt::LeftButton, Qt::NoButton);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace tavrin::test
