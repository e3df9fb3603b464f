#pragma once
#include "ScreenShot.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tavrin::test {

// How wide a line edit's text is inked on its painted picture, and how wide the whole text
// would be: a text cut at the field's edge inks less than its whole width.
struct InkedWidth {
    int inked = 0;
    int whole = 0;
};

inline InkedWidth inkedTextWidth(QLineEdit* field)
{
    const QImage shot = field->grab().toImage();
    QStyleOptionFrame option;
    option.initFrom(field);
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QColor paper = field->palette().color(QPalette::Base);
    const QRect ink = inkBox(shot, contents.adjusted(1, 1, -1, -1), [&](const QColor& c) {
        return std::abs(c.lightness() - paper.lightness()) > 96;
    });
    return {ink.width(), field->fontMetrics().boundingRect(field->text()).width()};
}

} // namespace tavrin::test
