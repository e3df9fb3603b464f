#pragma once
#include <QDialog>
#include <QWidget>

class QPushButton;

namespace tavrin {

// The picture of "Label Dimensions": the top-left corner of a label sheet, two labels by two,
// with arrows naming the measures of a stock.
class LabelSheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit LabelSheetPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {388, 212}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// "Label Dimensions": what the label stock's measures mean.
class frmLabelDimensions : public QDialog {
    Q_OBJECT
public:
    static void Show(QWidget* owner);
    explicit frmLabelDimensions(QWidget* owner = nullptr);

    LabelSheetPicture* picture;
    QPushButton* cmdOK;
};

} // namespace tavrin
