#pragma once
#include <QLabel>

namespace tavrin {

// A picture box that shows its picture whole, in the picture's own proportions, as large as
// the box allows and centred in it. Its size comes from the layout, never from the picture.
class AspectPicture : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tavrin
