#pragma once
#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

namespace tavrin::test {

// A run of text as a widget paints it (a wrapped line, or part of one), and where its baseline
// starts in the widget.
struct PaintedText {
    QString text;
    QPointF at;
};

// Every run of text `widget` and its children paint, in painting order: what a user reads on it,
// drawn rather than what its model or label holds.
QList<PaintedText> paintedTexts(QWidget* widget);

} // namespace tavrin::test
